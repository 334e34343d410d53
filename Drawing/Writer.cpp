// Writes drawings as DXF and DWG.
// Since the 2000 format every object has a handle and an owner, and readers insist on a fixed set of them.
#include "Drawing/Writer.h"

#include "Drawing/DwgConverter.h"
#include "Drawing/Dxf/Output.h"
#include "Geometry/BoundBox.h"
#include "Support/Files.h"

#include <algorithm>

namespace Drawing {
namespace {

using Dxf::Handle;
using Dxf::Output;

/// Frames the first view. Bulges may stick out a little.
Geometry::BoundBox3d roughExtents(const Model& model)
{
    Geometry::BoundBox3d box;
    for (const Entity& entity : model.entities) {
        if (const auto* polyline = std::get_if<Polyline>(&entity.shape)) {
            for (const Vertex& vertex : polyline->vertices)
                box.add(vertex.point);
        } else if (const auto* circle = std::get_if<Circle>(&entity.shape)) {
            box.add(circle->centre - Point(circle->radius, circle->radius));
            box.add(circle->centre + Point(circle->radius, circle->radius));
        } else if (const auto* image = std::get_if<Image>(&entity.shape)) {
            box.add(image->origin);
            // Two opposite corners are enough for an upright image; a turned one may stick out.
            box.add(image->origin + image->u + image->v);
        }
    }
    // An empty model or a single point has no size to frame, so a 12 by 9 sheet stands in and the
    // view height cannot become 0.
    return box.isValid() && box.diagonalLength() > 0.0 ? box
                                                       : Geometry::BoundBox3d::spanning({}, {12.0, 9.0});
}

// Builds one file per instance: `run` appends to `m_out` and `m_images`, so it must be called
// once. Handles that several sections share are drawn while the members are initialised, so early
// tables can point at objects that are written near the end. The model is held by reference and
// must outlive the writer.
class DxfWriter {
public:
    DxfWriter(const Model& model, Version version)
        : m_model(model), m_out(version), m_extents(roughExtents(model))
    {}

    std::string run()
    {
        writeClasses();
        writeTables();
        m_out.beginSection("BLOCKS");
        writeBlock(m_modelSpace);
        writeBlock(m_paperSpace);
        m_out.endSection().beginSection("ENTITIES");
        // Entities must come before writeObjects, because writeImage collects in `m_images` the
        // definitions and reactors that are still to be written there.
        for (const Entity& entity : m_model.entities)
            writeEntity(entity);
        m_out.endSection();
        writeObjects();
        m_out.text(0, "EOF");
        // The header comes first, but tells the first free handle.
        return header(m_out.newHandle()) + m_out.bytes();
    }

private:
    // A block record and its layout point at each other, so both handles must exist before either
    // object is written. Entities in the space are owned by `record`.
    struct Space {
        const char* blockName;
        const char* layoutName;
        Handle record;
        Handle layout;
    };

    // Remembers what an image entity has already referred to, until writeObjects writes those
    // objects. `image` points into the model.
    struct PlacedImage {
        const Image* image;
        Handle entity;
        Handle definition;
        Handle reactor;
    };

    using Entries = std::vector<std::pair<std::string, Handle>>;

    // Uses an output of its own, as the result is put in front of bytes that already exist.
    // `firstFree` must lie above every handle in use, or objects added later could collide with
    // existing ones.
    std::string header(Handle firstFree) const
    {
        Output out(m_out.version());
        out.beginSection("HEADER");
        out.text(9, "$ACADVER").text(1, versionTag(out.version()));
        out.text(9, "$DWGCODEPAGE").text(3, "ANSI_1252");
        out.text(9, "$HANDSEED").handle(5, firstFree);
        out.text(9, "$CLAYER").text(8, "0");
        out.text(9, "$TEXTSTYLE").text(7, "Standard");
        out.text(9, "$DIMSTYLE").text(2, "Standard");
        out.text(9, "$INSUNITS").integer(70, static_cast<int>(m_model.units));
        // 0 stands for English and 1 for metric, so any unit but inches counts as metric.
        out.text(9, "$MEASUREMENT").integer(70, m_model.units == Units::Inches ? 0 : 1);
        return out.endSection().bytes();
    }

    void writeClasses()
    {
        const auto declare = [this](const char* type, const char* name, const char* application, int flags) {
            m_out.text(0, "CLASS").text(1, type).text(2, name).text(3, application).integer(90, flags);
            // Group 91, the instance count, is part of a class record from R18 on.
            if (m_out.version() >= Version::R18)
                m_out.integer(91, 0);
            // Group 281 tells entities from plain objects, and IMAGE is the one class here that
            // goes into ENTITIES. The string_view makes this a comparison of characters; two
            // `const char*` would compare addresses.
            m_out.integer(280, 0).integer(281, std::string_view(type) == "IMAGE" ? 1 : 0);
        };
        m_out.beginSection("CLASSES");
        declare("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", 0);
        declare("ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", 0);
        declare("LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0);
        declare("RASTERVARIABLES", "AcDbRasterVariables", "ISM", 0);
        declare("IMAGEDEF", "AcDbRasterImageDef", "ISM", 0);
        declare("IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1);
        declare("IMAGE", "AcDbRasterImage", "ISM", 127);
        m_out.endSection();
    }

    // Sets the name and owner that tableEntry uses, so it must be called before the entries of
    // each table. The count is written ahead of the entries and is not checked against them, so
    // change both together. `name` is kept as a pointer and must stay valid until the table ends.
    void beginTable(const char* name, std::size_t entries)
    {
        m_tableName = name;
        m_table = m_out.newHandle();
        m_out.text(0, "TABLE").text(2, name).handle(5, m_table).handle(330, Handle::None);
        m_out.subclass("AcDbSymbolTable").integer(70, static_cast<int>(entries));
    }

    // Opens a record owned by the current table and returns the output for its remaining groups.
    // Pass `self` when the handle has been given out before, as for the block records; otherwise a
    // new one is drawn.
    Output& tableEntry(const char* subclass, std::string_view name, Handle self = Handle::None)
    {
        m_out.object(m_tableName, self == Handle::None ? m_out.newHandle() : self, m_table);
        return m_out.subclass("AcDbSymbolTableRecord").subclass(subclass).text(2, name);
    }

    void endTable() { m_out.text(0, "ENDTAB"); }

    void writeTables()
    {
        m_out.beginSection("TABLES");
        writeViewports();

        // Readers expect these three line types. Every layer written below refers to "Continuous"
        // by name.
        beginTable("LTYPE", 3);
        for (const char* name : {"ByBlock", "ByLayer", "Continuous"})
            tableEntry("AcDbLinetypeTableRecord", name)
                .integer(70, 0)
                .text(3, "")
                .integers({{72, 65}, {73, 0}})
                .real(40, 0.0);
        endTable();

        writeLayers();

        beginTable("STYLE", 1);
        tableEntry("AcDbTextStyleTableRecord", "Standard")
            .integer(70, 0)
            .reals({{40, 0.0}, {41, 1.0}, {50, 0.0}});
        m_out.integer(71, 0).real(42, 0.2).text(3, "txt").text(4, "");
        endTable();

        // Tables without entries are still written, since readers look for them.
        for (const char* name : {"VIEW", "UCS"}) {
            beginTable(name, 0);
            endTable();
        }

        beginTable("APPID", 1);
        tableEntry("AcDbRegAppTableRecord", "ACAD").integer(70, 0);
        endTable();

        beginTable("DIMSTYLE", 1);
        // This table carries a second subclass marker of its own, between its count and its first
        // entry.
        m_out.subclass("AcDbDimStyleTable");
        tableEntry("AcDbDimStyleTableRecord", "Standard").integer(70, 0);
        endTable();

        beginTable("BLOCK_RECORD", 2);
        // The records take the handles drawn at construction, because blocks, entities and layouts
        // name them as owner or target.
        for (const Space* space : {&m_modelSpace, &m_paperSpace})
            tableEntry("AcDbBlockTableRecord", space->blockName, space->record).handle(340, space->layout);
        endTable();
        m_out.endSection();
    }

    void writeViewports()
    {
        constexpr double kAspect = 1.5;
        constexpr double kMargin = 1.2;
        // The view is as high as the tallest need: the height itself, or the height at which the
        // width fits the aspect. Extents of 30 by 10 give 1.2 * max(10, 30 / 1.5) = 24, which
        // shows 36 across. The z length keeps a purely vertical drawing from getting height 0.
        const double height =
            kMargin * std::max({m_extents.lengthY(), m_extents.lengthX() / kAspect, m_extents.lengthZ()});
        beginTable("VPORT", 1);
        tableEntry("AcDbViewportTableRecord", "*Active").integer(70, 0).point2(10, {}).point2(11, {1.0, 1.0});
        m_out.point2(12, m_extents.center()).point2(13, {}).point2(14, {0.5, 0.5}).point2(15, {0.5, 0.5});
        m_out.point3(16, {0.0, 0.0, 1.0}).point3(17, {}).reals({{40, height}, {41, kAspect}, {42, 50.0}});
        m_out.integers({{71, 0}, {72, 1000}});
        endTable();
    }

    void writeLayers()
    {
        constexpr int kDefaultLineWeight = -3;
        std::vector<Layer> layers = m_model.layers;
        // Layer "0" must exist: the header makes it current and the block ends lie on it. It is
        // added to a copy, as the model is const, and before the count is taken.
        if (std::none_of(layers.begin(), layers.end(), [](const Layer& layer) { return layer.name == "0"; }))
            layers.insert(layers.begin(), Layer{"0"});
        beginTable("LAYER", layers.size());
        for (const Layer& layer : layers) {
            tableEntry("AcDbLayerTableRecord", layer.name).integers({{70, 0}, {62, layer.colourIndex}});
            // The plot style is written later, in writeObjects; its handle is already fixed.
            m_out.text(6, "Continuous").integer(370, kDefaultLineWeight).handle(390, m_plotStyle);
        }
        endTable();
    }

    // Writes an empty definition. The contents of model space follow in ENTITIES and are tied to
    // it by their owner handle.
    void writeBlock(const Space& space)
    {
        const auto begin = [&](const char* type) -> Output& {
            m_out.object(type, m_out.newHandle(), space.record).subclass("AcDbEntity");
            // Spaces are told apart by address, so callers must pass the members themselves and
            // not copies. Group 67 marks what belongs to paper space.
            if (&space == &m_paperSpace)
                m_out.integer(67, 1);
            return m_out.text(8, "0");
        };
        begin("BLOCK").subclass("AcDbBlockBegin").text(2, space.blockName).integer(70, 0).point3(10, {});
        m_out.text(3, space.blockName).text(1, "");
        begin("ENDBLK").subclass("AcDbBlockEnd");
    }

    // Writes the part that entities have in common and leaves the object open for the caller's
    // subclass. The owner is the block record for a top-level entity and the polyline for its
    // vertices and end mark. The handle is returned for objects that must point back.
    Handle beginEntity(const char* type, const std::string& layer, Handle owner)
    {
        const Handle self = m_out.newHandle();
        m_out.object(type, self, owner).subclass("AcDbEntity").text(8, layer);
        return self;
    }

    void writeEntity(const Entity& entity)
    {
        if (const auto* polyline = std::get_if<Polyline>(&entity.shape)) {
            // A polyline without vertices is left out silently.
            if (polyline->vertices.empty())
                return;
            if (polyline->kind == Polyline::Kind::ThreeD)
                writePolyline3d(*polyline, entity.layer);
            else
                writeLightweightPolyline(*polyline, entity.layer);
        } else if (const auto* circle = std::get_if<Circle>(&entity.shape)) {
            beginEntity("CIRCLE", entity.layer, m_modelSpace.record);
            m_out.subclass("AcDbCircle").point3(10, circle->centre).real(40, circle->radius);
        } else if (const auto* image = std::get_if<Image>(&entity.shape)) {
            writeImage(*image, entity.layer);
        } else {
            // Ends the whole export. The save functions write their file after the text is
            // complete, so an existing file is not touched.
            throw Error("Only polylines, circles and images can be written.");
        }
    }

    void writeLightweightPolyline(const Polyline& polyline, const std::string& layer)
    {
        beginEntity("LWPOLYLINE", layer, m_modelSpace.record);
        m_out.subclass("AcDbPolyline").integer(90, static_cast<int>(polyline.vertices.size()));
        m_out.integer(70, polyline.closed ? 1 : 0);
        for (const Vertex& vertex : polyline.vertices) {
            m_out.point2(10, vertex.point);
            // Group 42 belongs to the vertex written just before it, and 0 is its default.
            if (vertex.bulge != 0.0)
                m_out.real(42, vertex.bulge);
        }
    }

    void writePolyline3d(const Polyline& polyline, const std::string& layer)
    {
        constexpr int kThreeD = 8;
        constexpr int kThreeDVertex = 32;
        // The handle is kept because each vertex and the end mark name this polyline as their
        // owner.
        const Handle self = beginEntity("POLYLINE", layer, m_modelSpace.record);
        // Group 66 announces that vertices follow; SEQEND ends them. A closed polyline gets flags
        // 8 + 1 = 9.
        m_out.subclass("AcDb3dPolyline")
            .integer(66, 1)
            .point3(10, {})
            .integer(70, kThreeD + (polyline.closed ? 1 : 0));
        for (const Vertex& vertex : polyline.vertices) {
            beginEntity("VERTEX", layer, self);
            m_out.subclass("AcDbVertex").subclass("AcDb3dPolylineVertex").point3(10, vertex.point);
            m_out.integer(70, kThreeDVertex);
        }
        beginEntity("SEQEND", layer, self);
    }

    void writeImage(const Image& image, const std::string& layer)
    {
        // Show the image, show it even when it is not aligned with the screen, and honour
        // transparency.
        constexpr int kShownWithTransparency = 1 | 2 | 8;
        const Point pixels(image.columns, image.rows);
        const Point halfPixel(0.5, 0.5);
        // Braces evaluate from left to right, so the entity is opened before the other two handles
        // are drawn. The groups below continue that entity.
        const PlacedImage placed{&image, beginEntity("IMAGE", layer, m_modelSpace.record), m_out.newHandle(),
                                 m_out.newHandle()};
        m_out.subclass("AcDbRasterImage").integer(90, 0).point3(10, image.origin);
        // `u` and `v` span the whole image, but the format wants the step of one pixel: a `u` of
        // (200, 0) over 400 columns gives (0.5, 0). Columns and rows must not be 0.
        m_out.point3(11, image.u / pixels.x).point3(12, image.v / pixels.y).point2(13, pixels);
        m_out.handle(340, placed.definition);
        m_out.integers({{70, kShownWithTransparency}, {280, 0}, {281, 50}, {282, 50}, {283, 0}});
        m_out.handle(360, placed.reactor).integers({{71, 1}, {91, 2}});
        // The clip rectangle is in pixels whose centres lie on whole numbers, so the full image of
        // 400 by 300 runs from (-0.5, -0.5) to (399.5, 299.5).
        m_out.point2(14, -halfPixel).point2(14, pixels - halfPixel);
        // Group 290, the clip mode, is written for R24 and newer.
        if (m_out.version() >= Version::R24)
            m_out.integer(290, 0);
        m_images.push_back(placed);
    }

    // Lists the entries by name and handle; the objects themselves must be written separately,
    // with this dictionary as owner. Another `type` lets the caller append a further subclass, as
    // the plot styles do for their default.
    void writeDictionary(Handle self, Handle owner, const Entries& entries, const char* type = "DICTIONARY")
    {
        m_out.object(type, self, owner).subclass("AcDbDictionary").integer(281, 1);
        for (const auto& [key, object] : entries)
            m_out.text(3, key).handle(350, object);
    }

    void writeObjects()
    {
        // All handles are drawn first, because the root dictionary names its children before they
        // are written. The root has no owner and must be the first object in the section.
        const Handle root = m_out.newHandle();
        const Handle groups = m_out.newHandle();
        const Handle images = m_out.newHandle();
        const Handle imageSettings = m_out.newHandle();
        const Handle layouts = m_out.newHandle();
        const Handle plotStyles = m_out.newHandle();
        m_out.beginSection("OBJECTS");
        writeDictionary(root, Handle::None,
                        {{"ACAD_GROUP", groups},
                         {"ACAD_IMAGE_DICT", images},
                         {"ACAD_IMAGE_VARS", imageSettings},
                         {"ACAD_LAYOUT", layouts},
                         {"ACAD_PLOTSTYLENAME", plotStyles}});
        writeDictionary(groups, root, {});

        writeDictionary(plotStyles, root, {{"Normal", m_plotStyle}}, "ACDBDICTIONARYWDFLT");
        m_out.subclass("AcDbDictionaryWithDefault").handle(340, m_plotStyle);
        m_out.object("ACDBPLACEHOLDER", m_plotStyle, plotStyles);

        writeDictionary(
            layouts, root,
            {{m_paperSpace.layoutName, m_paperSpace.layout}, {m_modelSpace.layoutName, m_modelSpace.layout}});
        writeLayout(m_modelSpace, layouts);
        writeLayout(m_paperSpace, layouts);

        m_out.object("RASTERVARIABLES", imageSettings, root).subclass("AcDbRasterVariables");
        m_out.integers({{90, 0}, {70, 1}, {71, 1}, {72, imageUnit()}});
        Entries definitions;
        // The size is read before the entry is added, so the names run from OdRasterImage1. Images
        // that share a file still get a definition each, under different names.
        for (const PlacedImage& placed : m_images)
            definitions.emplace_back("OdRasterImage" + std::to_string(definitions.size() + 1),
                                     placed.definition);
        writeDictionary(images, root, definitions);
        for (const PlacedImage& placed : m_images)
            writeImageDefinition(placed, images);
        m_out.endSection();
    }

    void writeLayout(const Space& space, Handle dictionary)
    {
        // Compares addresses, so `space` must be one of the two members.
        const bool isModel = &space == &m_modelSpace;
        const int plotFlags = isModel ? 1712 : 688; // The defaults; they differ in the "model" bit.
        m_out.object("LAYOUT", space.layout, dictionary).subclass("AcDbPlotSettings");
        m_out.text(1, "").text(2, "none_device").text(4, "").text(6, "");
        for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141})
            m_out.real(code, 0.0);
        m_out.reals({{142, 1.0}, {143, 1.0}})
            .integers({{70, plotFlags}, {72, 0}, {73, 0}, {74, isModel ? 0 : 5}});
        m_out.text(7, "").integer(75, 0).reals({{147, 1.0}, {148, 0.0}, {149, 0.0}});
        m_out.subclass("AcDbLayout").text(1, space.layoutName).integers({{70, 1}, {71, isModel ? 0 : 1}});
        m_out.point2(10, {})
            .point2(11, {12.0, 9.0})
            .point3(12, {})
            .point3(14, {})
            .point3(15, {})
            .real(146, 0.0);
        // Group 330 points back at the block record, whose group 340 names this layout. Readers
        // need both directions to agree.
        m_out.point3(13, {})
            .point3(16, {1.0, 0.0})
            .point3(17, {0.0, 1.0})
            .integer(76, 0)
            .handle(330, space.record);
    }

    void writeImageDefinition(const PlacedImage& placed, Handle dictionary)
    {
        const Image& image = *placed.image;
        // Written group by group because the reactor list has to stand between the object's handle
        // and its owner.
        m_out.text(0, "IMAGEDEF").handle(5, placed.definition);
        m_out.text(102, "{ACAD_REACTORS").handle(330, dictionary).handle(330, placed.reactor).text(102, "}");
        m_out.handle(330, dictionary).subclass("AcDbRasterImageDef").integer(90, 0).text(1, image.file);
        m_out.point2(10, Point(image.columns, image.rows));
        // The size of one pixel in drawing units: a `u` of length 200 over 400 columns gives 0.5.
        m_out.point2(11, {image.u.length() / image.columns, image.v.length() / image.rows});
        m_out.integers({{280, 1}, {281, imageUnit()}});
        // The reactor is owned by the image entity, whose group 360 names it, and not by the
        // dictionary.
        m_out.object("IMAGEDEF_REACTOR", placed.reactor, placed.entity);
        m_out.subclass("AcDbRasterImageDefReactor").integer(90, 2).handle(330, placed.entity);
    }

    /// Images number their units differently from the header.
    int imageUnit() const { return m_model.units == Units::Inches ? 5 : 0; }

    const Model& m_model;
    // Must be declared before the members below that draw handles from it, as members are
    // initialised in the order of declaration.
    Output m_out;
    Geometry::BoundBox3d m_extents;
    Space m_modelSpace{"*Model_Space", "Model", m_out.newHandle(), m_out.newHandle()};
    Space m_paperSpace{"*Paper_Space", "Layout1", m_out.newHandle(), m_out.newHandle()};
    Handle m_plotStyle = m_out.newHandle();
    const char* m_tableName = "";
    Handle m_table = Handle::None;
    std::vector<PlacedImage> m_images;
};

// Turns a file error into the Error of this library, so callers of the save functions have one
// type to catch.
void save(const std::string& path, const std::string& bytes)
{
    try {
        Support::writeFile(path, bytes);
    } catch (const Support::FileError& error) {
        throw Error(error.what());
    }
}

} // namespace

std::string writeDxf(const Model& model, Version version)
{
    return DxfWriter(model, version).run();
}

void saveDxf(const Model& model, Version version, const std::string& path)
{
    save(path, writeDxf(model, version));
}

void saveDwg(const Model& model, Version version, const std::string& path)
{
    // Checked before any text is built, so an unsupported version costs nothing and leaves the
    // target file alone.
    if (!DwgConverter::canWrite(version))
        throw Error(std::string("DWG version ") + versionTag(version) + " cannot be written.");
    // The DWG is converted from the finished DXF, so whatever writeDxf refuses or leaves out
    // applies here too.
    save(path, DwgConverter().toDwg(writeDxf(model, version)));
}

} // namespace Drawing
