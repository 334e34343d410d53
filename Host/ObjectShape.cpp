// A feature's shape, which crosses to and from the host as BREP text, and an object's placement.
// The copy on our side is kept until the host says that the shape has changed; a move only relocates it. A
// placement is kept until the host says that it has changed, or, when it is our own, as we handed it over if
// the host keeps it so.
#include "Host/Python/Bridge.h"

#include "Geometry/Shapes.h"
#include "Host/ManyObjects.h"
#include "Host/Python/Internals.h"

#include <BRepBuilderAPI_Transform.hxx>

#include <cmath>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Host {

using namespace Python;

namespace {

struct CachedShape {
    TopoDS_Shape unplaced;
    std::optional<TopoDS_Shape> placed;
    std::optional<Geometry::BoundBox3d> box;
};

using DocumentShapes = std::unordered_map<std::string, CachedShape>;

struct DocumentGeometry {
    DocumentShapes shapes;
    std::unordered_map<std::string, Geometry::Placement> placements;
};

/// Never destroyed, since OpenCASCADE's allocator may go first.
std::map<Document, DocumentGeometry>& cache()
{
    static auto* const geometry = new std::map<Document, DocumentGeometry>;
    return *geometry;
}

DocumentShapes& shapesOf(const Document& document)
{
    return cache()[document].shapes;
}

void keepPlacement(const Object& object, const Geometry::Placement& placement)
{
    cache()[object.document()].placements.insert_or_assign(object.name(), placement);
}

/// The host's text of a feature's shape, empty for a null shape or an object that is no feature. Always the
/// host's text, never the shape that we handed over: the text has fewer digits, and a job must be the same
/// before a project is saved and after it is opened again.
std::string shapeText(py::handle feature)
{
    if (!feature.attr("isDerivedFrom")(Type::kFeature).cast<bool>())
        return {};
    const py::object shape = feature.attr("Shape");
    return shape.attr("isNull")().cast<bool>() ? std::string()
                                               : shape.attr("exportBrepToString")().cast<std::string>();
}

TopoDS_Shape unplacedShape(const std::string& text)
{
    return Geometry::fromBrep(text).Located(TopLoc_Location());
}

TopoDS_Shape fetchShape(const Object& object)
{
    return unplacedShape(call([&] { return shapeText(require(object)); }));
}

CachedShape& cached(const Object& object)
{
    DocumentShapes& shapes = shapesOf(object.document());
    auto found = shapes.find(object.name());
    if (found == shapes.end())
        found = shapes.emplace(object.name(), CachedShape{fetchShape(object), {}, {}}).first;
    return found->second;
}

} // namespace

void Python::forgetShape(const Object& object)
{
    DocumentGeometry& geometry = cache()[object.document()];
    geometry.shapes.erase(object.name());
    // A new shape can bring its own placement, which the host reports on its own; forgotten all the same.
    geometry.placements.erase(object.name());
}

void Python::forgetPlacement(const Object& object)
{
    DocumentGeometry& geometry = cache()[object.document()];
    geometry.placements.erase(object.name());
    if (const auto found = geometry.shapes.find(object.name()); found != geometry.shapes.end())
        found->second = {found->second.unplaced, {}, {}};
}

std::optional<Geometry::Placement> Python::knownPlacement(const Object& object)
{
    const auto document = cache().find(object.document());
    if (document == cache().end())
        return std::nullopt;
    const auto found = document->second.placements.find(object.name());
    return found == document->second.placements.end() ? std::nullopt : std::optional(found->second);
}

void Python::notePlacement(const Object& object, const Geometry::Placement& placement)
{
    // The host scales a rotation's quaternion to unit length, which changes the last bits of one whose length
    // is not exactly 1 as a double; one that is, it keeps bit for bit, as it keeps the position.
    const Geometry::Rotation& r = placement.rotation;
    if (std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w) == 1.0)
        keepPlacement(object, placement);
}

void Python::keepReadPlacement(const Object& object, const Geometry::Placement& placement)
{
    keepPlacement(object, placement);
}

void Python::forgetShapes(const Document& document)
{
    cache().erase(document);
}

Geometry::Placement Object::placement() const
{
    if (const std::optional<Geometry::Placement> known = knownPlacement(*this))
        return *known;
    const auto read = get<Geometry::Placement>("Placement");
    keepPlacement(*this, read);
    return read;
}

void Object::setPlacement(const Geometry::Placement& placement) const
{
    set("Placement", placement);
    notePlacement(*this, placement);
}

TopoDS_Shape Object::shape() const
{
    CachedShape& entry = cached(*this);
    if (!entry.placed)
        entry.placed =
            entry.unplaced.IsNull() ? entry.unplaced : Geometry::moved(entry.unplaced, placement());
    return *entry.placed;
}

Geometry::BoundBox3d Object::boundBox() const
{
    CachedShape& entry = cached(*this);
    if (!entry.box)
        entry.box = Geometry::boundingBox(shape());
    return *entry.box;
}

std::vector<Geometry::BoundBox3d> boundBoxes(const std::vector<Object>& objects)
{
    // Entries are looked up again after the call into the host, which might have had them forgotten.
    std::vector<bool> needed;
    needed.reserve(objects.size());
    std::vector<Object> unplaced;
    for (const Object& object : objects) {
        const CachedShape& entry = cached(object);
        needed.push_back(!entry.box && !entry.placed && !entry.unplaced.IsNull());
        if (needed.back())
            unplaced.push_back(object);
    }
    const std::vector<Geometry::Placement> found = placements(unplaced);
    std::vector<Geometry::BoundBox3d> boxes;
    boxes.reserve(objects.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CachedShape& entry = cached(objects[i]);
        if (!entry.box) {
            if (!entry.placed)
                entry.placed =
                    entry.unplaced.IsNull()
                        ? entry.unplaced
                        : Geometry::moved(entry.unplaced, needed[i] ? found[next] : objects[i].placement());
            entry.box = Geometry::boundingBox(*entry.placed);
        }
        boxes.push_back(*entry.box);
        next += needed[i] ? 1 : 0;
    }
    return boxes;
}

void readShapes(const std::vector<Object>& objects)
{
    struct Read {
        std::string text;
        std::optional<Geometry::Placement> placement;
    };
    std::vector<Object> unknown;
    for (const Object& object : objects)
        if (const DocumentShapes& shapes = shapesOf(object.document());
            shapes.find(object.name()) == shapes.end())
            unknown.push_back(object);
    if (unknown.empty())
        return;
    std::vector<Read> read;
    read.reserve(unknown.size());
    call([&] {
        for (const Object& object : unknown) {
            const py::object feature = require(object);
            Read& next = read.emplace_back(Read{shapeText(feature), {}});
            if (!next.text.empty())
                next.placement = toPlacement(feature.attr("Placement"));
        }
    });
    // As Object::shape() would have had them, one by one.
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        DocumentShapes& shapes = shapesOf(unknown[i].document());
        if (shapes.count(unknown[i].name()) != 0)
            continue; // read meanwhile, by a handler that the call above woke
        CachedShape entry{unplacedShape(read[i].text), {}, {}};
        if (read[i].placement) {
            keepPlacement(unknown[i], *read[i].placement);
            entry.placed = entry.unplaced.IsNull() ? entry.unplaced
                                                   : Geometry::moved(entry.unplaced, *read[i].placement);
        }
        shapes.emplace(unknown[i].name(), std::move(entry));
    }
}

void Object::setShape(const TopoDS_Shape& shape) const
{
    call([&] { assignShape(require(*this), shape); });
}

void Python::leaveShapeUnsaved(py::handle feature)
{
    feature.attr("setPropertyStatus")("Shape", py::make_tuple("Transient", "NoModify"));
}

void Python::assignShape(py::handle feature, const TopoDS_Shape& shape)
{
    TopoDS_Shape unplaced = shape.Located(TopLoc_Location());
    gp_Trsf location = shape.Location().Transformation();
    if (location.ScaleFactor() != 1.0) // a placement can neither scale nor mirror
        unplaced = BRepBuilderAPI_Transform(unplaced, std::exchange(location, {}), /*Copy=*/true).Shape();

    const py::object theirs = py::module_::import("Part").attr("Shape")();
    if (!shape.IsNull()) {
        theirs.attr("importBrepFromString")(Geometry::toBrep(unplaced), /*progress bar*/ false);
        if (location.Form() != gp_Identity)
            theirs.attr("Placement") = toPython(Geometry::toPlacement(location));
    }
    feature.attr("Shape") = theirs;
}

} // namespace Host
