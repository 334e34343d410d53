// Moves and turns objects of a document.
// A move changes placements only; a turn goes into the geometry, and into the points of the tabs.
#include "Gui/EditTools/EditTools.h"

#include "App/Text/TextObject.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Host/ManyObjects.h"
#include "Support/ScopeGuard.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <TopoDS_Iterator.hxx>

#include <cstdint>

namespace CindralGui::EditTools {
namespace {

using Geometry::Vector3d;

/// A tab this near to its contour, in millimetres, is meant to lie on it.
constexpr double kOnContour = 0.001;

Geometry::Placement turnAbout(const Vector3d& centre, double radians)
{
    return Geometry::Placement::turning(Geometry::Rotation::aboutZ(radians), centre);
}

// The children of a face are its wires, so a single one is the outline of a face without holes. A
// face with one hole has two, and stays a face.
TopoDS_Shape outlineOfPlainFace(const TopoDS_Shape& shape)
{
    return shape.ShapeType() == TopAbs_FACE && shape.NbChildren() == 1 ? TopoDS_Iterator(shape).Value()
                                                                       : shape;
}

// Goes one level deep: a compound inside the compound keeps its faces.
TopoDS_Shape withoutPlainFaces(const TopoDS_Shape& shape)
{
    if (shape.ShapeType() != TopAbs_COMPOUND)
        return outlineOfPlainFace(shape);
    std::vector<TopoDS_Shape> children;
    for (TopoDS_Iterator child(shape); child.More(); child.Next())
        children.push_back(outlineOfPlainFace(child.Value()));
    TopoDS_Shape compound = Geometry::makeCompound(children);
    // The flag is copied by hand because turnedShape() reads it from this new compound.
    compound.Closed(shape.Closed());
    return compound;
}

/// Each turn rounds a tab's point to single precision. Over many turns it would wander off its contour, and
/// the job would leave the tab out.
void keepTabsOnContour(ToolPath& path, const Host::Object& feature)
{
    // A tab 0.0004 away is pulled back onto the contour. One that is 0.5 away keeps its point, as
    // does a tab for which no nearest point is found.
    for (ToolPathTab& tab : path.items)
        if (const auto nearest = nearestPointOn(feature.shape(), tab.point);
            nearest && Geometry::distance(*nearest, tab.point) <= kOnContour)
            tab.point = toObjectLocal(feature, *nearest);
}

// The turned shape is made first, so a feature that has no shape is left before anything about it
// has changed.
void rotateFeature(const Host::Object& feature, const Vector3d& centre, double radians)
{
    const TopoDS_Shape turned = turnedShape(feature.shape(), centre, radians);
    if (turned.IsNull())
        return;
    ManagerToolPaths& manager = ManagerToolPaths::instance();
    // Covers the rest of the function, as tabs and shape do not match between the next two calls.
    const Support::ScopedValue quiet(manager.updatesEnabled, false);
    manager.rotateToolPathItems(feature, centre, radians);
    feature.setShape(turned);
    if (ToolPath* path = manager.getToolPath(feature)) {
        // Has to follow setShape(), as it measures against feature.shape(). The offset shape is
        // refreshed last, when shape and tabs agree again. A feature without a tool path needs
        // neither step.
        keepTabsOnContour(*path, feature);
        manager.getDocData(feature.document()).refreshOffsetShape(feature);
    }
}

} // namespace

void moveObject(const Host::Object& object, const Vector3d& position, const Vector3d& displacement)
{
    if (object.isFeature())
        object.setPlacement({position, object.placement().rotation});
    else if (const auto text = Cindral::TextObject::from(object))
        text->move(displacement);
}

// All features get the same position, so they must share one beforehand, for example (0, 0).
// Features at different positions would lose their distances to each other; translateShape() keeps
// those.
void moveObjects(const std::vector<Host::Object>& objects, const Vector3d& position,
                 const Vector3d& displacement)
{
    std::vector<Host::Object> features;
    for (const Host::Object& object : objects) {
        if (object.isFeature())
            features.push_back(object);
        else if (const auto text = Cindral::TextObject::from(object))
            text->move(displacement);
    }
    const std::vector<Geometry::Placement> placements = Host::placements(features);
    std::vector<Host::Placed> placed;
    for (std::size_t i = 0; i < features.size(); ++i)
        placed.emplace_back(features[i], Geometry::Placement{position, placements[i].rotation});
    ManagerToolPaths::instance().placeFeatures(placed);
}

void translateShape(const std::vector<Host::Object>& objects, const Vector3d& displacement)
{
    // Thousands of contours move with one arrow key, so they go to the host at once.
    std::vector<Host::Object> placeable;
    // What Cindral::isText() asks of each object, and whether it has a placement, for all at once.
    constexpr std::uint32_t kText = 0b011;
    // Each bit stands for one name in the list below, the lowest for the first, so masks and list
    // must change together. An object with 0b101 has a label text but no alignment point, and
    // moves by its placement.
    constexpr std::uint32_t kPlaced = 0b100;
    const std::vector<std::uint32_t> properties =
        Host::propertiesOf(objects, {"LabelText", "AlignmentPoint", "Placement"});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Texts are tested first, so an object with all three properties, 0b111, moves once as a
        // text and not again by its placement.
        if ((properties[i] & kText) == kText)
            Cindral::TextObject(objects[i]).move(displacement);
        else if ((properties[i] & kPlaced) != 0)
            placeable.push_back(objects[i]);
    }
    const std::vector<Geometry::Placement> placements = Host::placements(placeable);
    std::vector<Host::Placed> moved;
    for (std::size_t i = 0; i < placeable.size(); ++i)
        moved.emplace_back(placeable[i], placements[i].moved(displacement));
    ManagerToolPaths::instance().placeFeatures(moved);
}

Geometry::BoundBox3d rotateObjects(const std::vector<Host::Object>& objects, const Vector3d& centre,
                                   double degrees)
{
    const double radians = Geometry::toRadians(degrees);
    Geometry::BoundBox3d box;
    for (const Host::Object& object : objects) {
        if (object.isFeature()) {
            rotateFeature(object, centre, radians);
            // Read after the turn, so that it is the box of the new shape.
            box.add(object.boundBox());
        } else if (const auto text = Cindral::TextObject::from(object)) {
            text->rotate(centre, radians);
        } else if (object.isA(Host::Type::kImagePlane)) {
            // The turn stands on the left, so it is applied after the picture's own placement,
            // about a centre in the coordinates of that placement's parent.
            object.setPlacement(turnAbout(centre, radians) * object.placement());
        }
    }
    return box;
}

TopoDS_Shape turnedShape(const TopoDS_Shape& shape, const Vector3d& centre, double radians)
{
    if (shape.IsNull())
        return shape;
    const TopoDS_Shape source = withoutPlainFaces(shape);
    const gp_Trsf turn = Geometry::toTrsf(turnAbout(centre, radians));
    // The location is taken off the shape and multiplied into the turn, so both go into the
    // geometry in one step. With a location 10 along x and a quarter turn counter-clockwise about
    // the origin, the point (1, 0) goes to (11, 0) and on to (0, 11). Without the copy, Open
    // CASCADE would leave the geometry alone for a mere turn and only give the shape a new
    // location.
    TopoDS_Shape turned = BRepBuilderAPI_Transform(source.Located(TopLoc_Location()),
                                                   turn * source.Location().Transformation(), /*Copy=*/true)
                              .Shape();
    turned.Closed(source.Closed()); // Only closed contours get a kerf.
    return turned;
}

} // namespace CindralGui::EditTools
