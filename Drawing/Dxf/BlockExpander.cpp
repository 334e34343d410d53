// Replaces the block references of the model space by the entities that they show.
// Each block is read once; its entities are transformed once, by the product of all enclosing references.
#include "Drawing/Dxf/BlockExpander.h"

#include "Drawing/Dxf/EntityReader.h"

#include <algorithm>

namespace Drawing::Dxf {
namespace {

/// Far beyond any job, and still safe for the stack and the memory.
constexpr int kDeepestNesting = 100;
constexpr double kMostCopies = 1e6;
constexpr double kMostCopiedBytes = 500e6;
/// Later steps hold coordinates as 64-bit counts of 0.00001 mm, and the unit may be the inch.
constexpr double kLargestCoordinate = 1e12;

// Bit of a block's flags, group 70, that marks an external reference.
constexpr int kExternalBlock = 4;

/// What one copy of a block expands to. Counts are doubles, since hostile ones overflow any integer.
struct Cost {
    double copies = 0.0; ///< Entities and blocks.
    double bytes = 0.0;  ///< Held by the entities' lists and strings.
    int depth = 0;
    std::size_t longestLayer = 0; ///< Of the references; each copy may inherit that name.

    // Charges each copy with the longest layer name, an upper bound for the inherited name that
    // placeEntity may store. With 1000 copies and a name of 20 bytes, this adds 20,000 bytes.
    double allBytes() const { return bytes + copies * static_cast<double>(longestLayer); }
};

std::size_t bytesOf(const std::optional<TextStyle>& style)
{
    return style ? style->font.typeface.size() + style->font.file.size() + style->font.bigFontFile.size() : 0;
}

// Counts only what grows with the contents; the fixed size of an entity is left to the limit on
// the number of copies.
std::size_t bytesOf(const Entity& entity)
{
    std::size_t bytes = entity.layer.size();
    if (const auto* polyline = std::get_if<Polyline>(&entity.shape))
        bytes += polyline->vertices.size() * sizeof(Vertex);
    else if (const auto* spline = std::get_if<Spline>(&entity.shape))
        bytes += spline->controlPoints.size() * (sizeof(Point) + 2 * sizeof(double));
    else if (const auto* text = std::get_if<Text>(&entity.shape))
        bytes += text->text.size() + bytesOf(text->style);
    else if (const auto* mtext = std::get_if<MText>(&entity.shape))
        bytes += mtext->contents.size() + bytesOf(mtext->style);
    else if (const auto* image = std::get_if<Image>(&entity.shape))
        bytes += image->file.size();
    return bytes;
}

// Skips references among the items. addReferenceCosts adds those, multiplied by their grids.
Cost costOfEntities(const std::vector<Item>& items)
{
    Cost cost;
    for (const Item& item : items) {
        if (const auto* entity = std::get_if<Entity>(&item.content)) {
            cost.copies += 1.0;
            cost.bytes += static_cast<double>(bytesOf(*entity));
        }
    }
    return cost;
}

/// What the references around a list of items hand down to them.
struct Surroundings {
    Transform toModel;
    std::string_view layer = {}; ///< Empty in the model space.
    bool hidden = false;
    // The innermost reference, whose filled tags replace attribute definitions; null in the model
    // space.
    const BlockReference* reference = nullptr;

    std::string_view shownLayer(std::string_view own) const
    {
        // An entity on layer "0" in a block placed on "Walls" shows on "Walls", while one on
        // "Doors" stays there. The result is a view of one of the two names, so their strings must
        // outlive it.
        return own == "0" && !layer.empty() ? layer : own;
    }
};

// One per block name, shared by all references to it. `loaded` stays false while the contents are
// being read, which is how load() recognises a block inside itself.
struct Block {
    std::vector<Item> items;
    Point basePoint;
    Cost cost;
    bool loaded = false;
};

// Takes each list in two passes. addReferenceCosts loads the blocks that are used and checks the
// limits; parseBlock then walks the same items and adds transformed entities to the model.
class Expander {
public:
    Expander(const Contents& contents, Model& model) : m_contents(contents), m_model(model) {}

    void run()
    {
        Cost total;
        for (const RecordReader& list : m_contents.entityLists) {
            const std::vector<Item> items = readItems(list, m_contents, ListKind::ModelSpace);
            // Has to come before parseBlock: placeCopies looks blocks up with at(), which throws
            // for one that was not loaded. The total runs on over all lists, so the limits hold
            // for their sum.
            addReferenceCosts(items, 0, total);
            parseBlock(items, {});
        }
    }

private:
    void addReferenceCosts(const std::vector<Item>& items, int level, Cost& total)
    {
        for (const Item& item : items) {
            const auto* reference = std::get_if<BlockReference>(&item.content);
            if (!reference)
                continue;
            const Cost cost = load(*reference, item.location, level + 1).cost;
            // The first factor is converted so that the product is a double; 50,000 columns by
            // 50,000 rows would overflow a 32-bit integer.
            const double count = static_cast<double>(reference->columns) * reference->rows;
            const Cost attributes = costOfEntities(reference->attributes);
            // The extra one stands for the block itself, so a huge grid of an empty block counts
            // too. A block of 3 entities with 2 attributes in a grid of 4 by 5 gives 20 * (3 + 2 +
            // 1) = 120 copies.
            total.copies += count * (cost.copies + attributes.copies + 1.0);
            total.bytes += count * (cost.bytes + attributes.bytes);
            total.longestLayer = std::max({total.longestLayer, cost.longestLayer, reference->layer.size()});
            total.depth = std::max(total.depth, cost.depth + 1);
            // load() checks only the way down to a block. A block loaded earlier returns at once,
            // so its known depth is added here: a chain of 60 below a new one of 50 is refused.
            checkDepth(total.depth, item.location);
            if (total.copies > kMostCopies || total.allBytes() > kMostCopiedBytes) {
                fail(item.location,
                     "the copies of block " + excerpt(reference->name) + " make the drawing too large");
            }
        }
    }

    // Reads a block at its first use and returns the stored one afterwards. The returned reference
    // stays valid while nested blocks are added, because a std::map does not move its elements.
    const Block& load(const BlockReference& reference, const Location& where, int level)
    {
        const std::string key = nameKey(reference.name);
        // The entry is made before the contents are read, so that a reference to the same block
        // further down finds it unfinished.
        const auto [entry, isNew] = m_blocks.try_emplace(key);
        Block& block = entry->second;
        if (!isNew) {
            if (!block.loaded)
                fail(where, "block " + excerpt(reference.name) + " contains itself");
            return block;
        }
        checkDepth(level, where);
        const auto definition = m_contents.blocks.find(key);
        if (definition == m_contents.blocks.end()) {
            // The empty entry remains, so the notice appears once per name and the expansion goes
            // on without the block.
            m_model.notices.push_back("Block " + excerpt(reference.name) + " is used but not defined.");
        } else {
            block.basePoint = definition->second.header.point(10);
            block.items = readItems(definition->second.entities, m_contents, ListKind::Block);
            // The flag alone is not enough for the notice: an external block whose entities are in
            // the file is shown like any other.
            if (block.items.empty() && (definition->second.header.integer(70) & kExternalBlock) != 0)
                m_model.notices.push_back("Block " + excerpt(reference.name) + " is kept in another file.");
        }
        block.cost = costOfEntities(block.items);
        // Recurses into load() for nested references, so `loaded` may be set only after it.
        addReferenceCosts(block.items, level, block.cost);
        block.loaded = true;
        return block;
    }

    static void checkDepth(int depth, const Location& where)
    {
        if (depth > kDeepestNesting)
            fail(where, "blocks are nested more than " + std::to_string(kDeepestNesting) + " deep");
    }

    void parseBlock(const std::vector<Item>& items, const Surroundings& around)
    {
        for (const Item& item : items) {
            if (const auto* reference = std::get_if<BlockReference>(&item.content))
                placeCopies(*reference, item.toBlock, around);
            else if (!item.tag || !around.reference || around.reference->filledTags.count(*item.tag) == 0)
                placeEntity(item, around);
        }
    }

    void placeEntity(const Item& item, const Surroundings& around)
    {
        const auto& source = std::get<Entity>(item.content);
        // The rightmost transform acts first: from the entity's own plane to the block, then to
        // the model.
        Entity entity{inPlan(source.shape, around.toModel * item.toBlock), source.layer, source.lineType,
                      source.fullyTransparent};
        if (reachOf(entity.shape) > kLargestCoordinate)
            fail(item.location, "the entity's coordinates are too large");
        const std::string_view layer = around.shownLayer(source.layer);
        if (layer != source.layer)
            entity.inheritedLayer = layer;
        // Frozen and switched off layers are judged by the layer shown, not the entity's own.
        // Hidden entities still go into the model, marked as such.
        entity.hidden = source.hidden || around.hidden || isFrozen(layer) ||
                        m_contents.layersOff.count(nameKey(layer)) != 0;
        m_model.entities.push_back(std::move(entity));
    }

    void placeCopies(const BlockReference& reference, const Transform& placement, const Surroundings& around)
    {
        const Block& block = m_blocks.at(nameKey(reference.name));
        // Moves the base point to the origin before scaling. With the base point at x = 5 and a
        // scale of 2, x = 6 becomes 1 and then 2.
        const Transform toCell = reference.scaling * Transform::translation(-block.basePoint);
        // A frozen layer hides the whole reference; one that is off, only what inherits it.
        const std::string_view layer = around.shownLayer(reference.layer);
        Surroundings inside{{}, layer, around.hidden || reference.invisible || isFrozen(layer), &reference};
        for (int row = 0; row < reference.rows; ++row) {
            for (int column = 0; column < reference.columns; ++column) {
                const Point cell{column * reference.columnSpacing, row * reference.rowSpacing, 0.0};
                // The cell offset comes after the scaling and before the placement, so the spacing
                // is not scaled but turns with the reference.
                inside.toModel = around.toModel * placement * Transform::translation(cell) * toCell;
                parseBlock(block.items, inside);
                // Attributes already have their position outside the block, so they get only the
                // cell offset, turned by the placement. With a rotation of 90 degrees and a column
                // spacing of 10, the second column moves them by (0, 10).
                inside.toModel = around.toModel * Transform::translation(placement.mapVector(cell));
                parseBlock(reference.attributes, inside);
            }
        }
    }

    bool isFrozen(std::string_view layer) const { return m_contents.frozenLayers.count(nameKey(layer)) != 0; }

    const Contents& m_contents;
    Model& m_model;
    // Keyed by nameKey. Filled by load() and only read by placeCopies.
    std::map<std::string, Block> m_blocks;
};

} // namespace

void expandModelSpace(const Contents& contents, Model& model)
{
    Expander(contents, model).run();
}

} // namespace Drawing::Dxf
