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

/// What one copy of a block expands to. Counts are doubles, since hostile ones overflow any integer.
struct Cost {
    double copies = 0.0; ///< Entities and blocks.
    double bytes = 0.0;  ///< Held by the entities' lists and strings.
    int depth = 0;
};

std::size_t bytesOf(const std::optional<TextStyle>& style)
{
    return style ? style->font.typeface.size() + style->font.file.size() + style->font.bigFontFile.size() : 0;
}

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

struct Block {
    std::vector<Item> items;
    Point basePoint;
    Cost cost;
    bool loaded = false;
};

class Expander {
public:
    Expander(const Contents& contents, Model& model) : m_contents(contents), m_model(model) {}

    void run()
    {
        Cost total;
        for (const RecordReader& list : m_contents.entityLists) {
            const std::vector<Item> items = readItems(list, m_contents, ListKind::ModelSpace);
            addReferenceCosts(items, 0, total);
            place(items, Transform());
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
            const double count = static_cast<double>(reference->columns) * reference->rows;
            total.copies += count * (cost.copies + 1.0);
            total.bytes += count * cost.bytes;
            total.depth = std::max(total.depth, cost.depth + 1);
            checkDepth(total.depth, item.location);
            if (total.copies > kMostCopies || total.bytes > kMostCopiedBytes) {
                fail(item.location,
                     "the copies of block " + excerpt(reference->name) + " make the drawing too large");
            }
        }
    }

    const Block& load(const BlockReference& reference, const Location& where, int level)
    {
        const std::string key = nameKey(reference.name);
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
            m_model.notices.push_back("Block " + excerpt(reference.name) + " is used but not defined.");
        } else {
            block.basePoint = definition->second.header.point(10);
            block.items = readItems(definition->second.entities, m_contents, ListKind::Block);
        }
        for (const Item& item : block.items) {
            if (const auto* entity = std::get_if<Entity>(&item.content)) {
                block.cost.copies += 1.0;
                block.cost.bytes += static_cast<double>(bytesOf(*entity));
            }
        }
        addReferenceCosts(block.items, level, block.cost);
        block.loaded = true;
        return block;
    }

    static void checkDepth(int depth, const Location& where)
    {
        if (depth > kDeepestNesting)
            fail(where, "blocks are nested more than " + std::to_string(kDeepestNesting) + " deep");
    }

    void place(const std::vector<Item>& items, const Transform& toModel)
    {
        for (const Item& item : items)
            if (const auto* entity = std::get_if<Entity>(&item.content))
                placeEntity(*entity, toModel * item.toBlock, item.location);
            else
                placeCopies(std::get<BlockReference>(item.content), toModel * item.toBlock);
    }

    void placeEntity(const Entity& entity, const Transform& toModel, const Location& where)
    {
        Shape shape = inPlan(entity.shape, toModel);
        if (reachOf(shape) > kLargestCoordinate)
            fail(where, "the entity's coordinates are too large");
        m_model.entities.push_back(
            {std::move(shape), entity.layer, entity.lineType, entity.fullyTransparent});
    }

    void placeCopies(const BlockReference& reference, const Transform& toModel)
    {
        const Block& block = m_blocks.at(nameKey(reference.name));
        const Transform toCell = reference.scaling * Transform::translation(-block.basePoint);
        for (int row = 0; row < reference.rows; ++row) {
            for (int column = 0; column < reference.columns; ++column) {
                const Point cell{column * reference.columnSpacing, row * reference.rowSpacing, 0.0};
                place(block.items, toModel * Transform::translation(cell) * toCell);
            }
        }
    }

    const Contents& m_contents;
    Model& m_model;
    std::map<std::string, Block> m_blocks;
};

} // namespace

void expandModelSpace(const Contents& contents, Model& model)
{
    Expander(contents, model).run();
}

} // namespace Drawing::Dxf
