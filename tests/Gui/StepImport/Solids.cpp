// Plates and tubes built in OpenCASCADE.
// A tube is its outer prism less its inner one, as a CAD system would model it.
#include "tests/Gui/StepImport/Solids.h"

#include "Geometry/BoxIndex.h"
#include "Geometry/Units.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GCPnts_QuasiUniformAbscissa.hxx>
#include <Message.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <stdexcept>

namespace Testing {

using Geometry::Placement;
using Geometry::Rotation;

namespace {

// Each prism runs along X from 0 to this length. The places of the tools in workedTube and the
// test for the ends in cuts() depend on it.
constexpr double kLength = 300.0;

// Centred on the X axis. The round case is told by exact comparison, which the bore passes too: a
// tube of 50 with radius 25 and wall 2 has a bore of 46 with radius 23. A radius of zero or less
// gives sharp edges, so callers may pass radius - wall as it comes.
TopoDS_Shape prism(double width, double height, double radius)
{
    if (width == height && radius == width / 2.0)
        return drill({kLength / 2.0, 0, 0}, {1, 0, 0}, width, kLength / 2.0);
    TopoDS_Shape bar = block({0, -width / 2.0, -height / 2.0}, {kLength, width / 2.0, height / 2.0});
    if (radius <= 0.0)
        return bar;
    BRepFilletAPI_MakeFillet fillet(bar);
    // Only the edges that run along the bar have any extent in X to speak of; those around the two
    // ends stay sharp.
    for (TopExp_Explorer edges(bar, TopAbs_EDGE); edges.More(); edges.Next())
        if (Geometry::boundingBox(edges.Current()).lengthX() > 1.0)
            fillet.Add(radius, TopoDS::Edge(edges.Current()));
    return fillet.Shape();
}

/// Where the tools pass through the long sides of a prism.
Curves traces(const TopoDS_Shape& bar, const std::vector<TopoDS_Shape>& tools)
{
    // The two end faces have no extent in X and are left out, since a tool's trace across an end
    // is no cut in the wall.
    std::vector<TopoDS_Shape> sides;
    for (TopExp_Explorer faces(bar, TopAbs_FACE); faces.More(); faces.Next())
        if (Geometry::boundingBox(faces.Current()).lengthX() > 1.0)
            sides.push_back(faces.Current());
    Curves curves;
    for (const TopoDS_Shape& tool : tools) {
        const TopoDS_Shape section = BRepAlgoAPI_Section(Geometry::makeCompound(sides), tool).Shape();
        for (TopExp_Explorer edges(section, TopAbs_EDGE); edges.More(); edges.Next()) {
            const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
            // Gives 300 points to each edge, whatever its length, and counts them from 1.
            const GCPnts_QuasiUniformAbscissa steps(curve, 300);
            auto& points = curves.emplace_back();
            for (int i = 1; i <= steps.NbPoints(); ++i)
                points.push_back(Geometry::toVector(curve.Value(steps.Parameter(i))));
        }
    }
    return curves;
}

// Clamping the share keeps the foot on the segment. For p = (7, 4, 0) and a segment from the
// origin to (4, 0, 0) the share is 28 / 16, cut to 1, and the distance is 5, from the end point. A
// segment of no length counts as the point a, which avoids dividing by zero.
double distanceToSegment(const Vector3d& p, const Vector3d& a, const Vector3d& b)
{
    const double squared = (b - a).squaredLength();
    const double share = squared > 0.0 ? std::clamp((p - a).dot(b - a) / squared, 0.0, 1.0) : 0.0;
    return distance(p, a + share * (b - a));
}

} // namespace

TopoDS_Shape block(const Vector3d& from, const Vector3d& to)
{
    return BRepPrimAPI_MakeBox(Geometry::toPnt(from), Geometry::toPnt(to)).Shape();
}

// An angle of two legs, 3 thick, with a bend rounded inside and out. The cutting block stands 1
// beyond the open sides so that no faces coincide with those of the box.
TopoDS_Shape bentBracket()
{
    constexpr double kSheet = 3.0;
    constexpr double kInnerRadius = 3.0;
    const TopoDS_Shape angle =
        without(block({0, 0, 0}, {50, 50, 50}), {block({-1, kSheet, kSheet}, {51, 51, 51})});
    // The bend: round both edges that run along X at the corner.
    BRepFilletAPI_MakeFillet bend(angle);
    for (TopExp_Explorer edges(angle, TopAbs_EDGE); edges.More(); edges.Next()) {
        const Geometry::BoundBox3d box = Geometry::boundingBox(edges.Current());
        // Of the edges along X, this keeps the outer one at y = z = 0 and the inner one at y = z =
        // 3. Radii of 6 and 3 put both arcs around y = z = 6, so the wall stays 3 thick through
        // the bend.
        if (box.lengthX() > 1.0 && box.maxY < kSheet + 0.1 && box.maxZ < kSheet + 0.1)
            bend.Add(box.maxY < 0.1 ? kInnerRadius + kSheet : kInnerRadius, TopoDS::Edge(edges.Current()));
    }
    // Where a motor's collar goes through: in the middle of the box, as a tube's bore would be.
    return without(bend.Shape(), {drill({25, 0, 25}, {0, 1, 0}, 22, 10)});
}

// A floor and two walls of 3, open towards +Z. The slot is cut 1 past both ends and the top, to
// leave no skin there.
TopoDS_Shape uChannel()
{
    return without(block({0, 0, 0}, {200, 50, 50}), {block({-1, 3, 3}, {201, 47, 51})});
}

TopoDS_Shape reducer()
{
    constexpr double kWall = 3.0;
    const auto along = [](double x) { return gp_Ax2(gp_Pnt(x, 0, 0), gp::DX()); };
    // Builds the outside with inset 0 and the bore with inset 3. The inset also lengthens the
    // cylinders, so in the bore the wide one runs on to x = 56 and the narrow one starts at 147,
    // overlapping the cone between 50 and 150.
    const auto pipe = [&](double inset) {
        const TopoDS_Shape wide = BRepPrimAPI_MakeCylinder(along(-1), 30 - inset, 51 + 2 * inset).Shape();
        const TopoDS_Shape cone = BRepPrimAPI_MakeCone(along(50), 30 - inset, 20 - inset, 100).Shape();
        const TopoDS_Shape narrow =
            BRepPrimAPI_MakeCylinder(along(150 - inset), 20 - inset, 51 + 2 * inset).Shape();
        return BRepAlgoAPI_Fuse(BRepAlgoAPI_Fuse(wide, cone).Shape(), narrow).Shape();
    };
    // The pipes stick out at both ends, from x = -1 to beyond 200. The two blocks trim them, which
    // leaves a reducer from 0 to 200 with the bore open at each end.
    return without(BRepAlgoAPI_Cut(pipe(0), block({-9, -99, -99}, {0, 99, 99})).Shape(),
                   {pipe(kWall), block({200, -99, -99}, {209, 99, 99})});
}

// The cylinder goes reach to either side of centre, so it is twice that long. The axis may have
// any length but zero.
TopoDS_Shape drill(const Vector3d& centre, const Vector3d& axis, double diameter, double reach)
{
    const gp_Ax2 foot(Geometry::toPnt(centre - reach * axis.normalized()), gp_Dir(axis.x, axis.y, axis.z));
    return BRepPrimAPI_MakeCylinder(foot, diameter / 2.0, 2.0 * reach).Shape();
}

TopoDS_Shape without(const TopoDS_Shape& solid, const std::vector<TopoDS_Shape>& tools)
{
    TopTools_ListOfShape arguments;
    TopTools_ListOfShape cutters;
    arguments.Append(solid);
    for (const TopoDS_Shape& tool : tools)
        cutters.Append(tool);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(cutters);
    // Keeps the cut from altering its arguments, so a caller can go on using the same solid and
    // tools.
    cut.SetNonDestructive(true);
    cut.Build();
    // Hands back the first solid only: if the tools part the body, the other pieces are dropped.
    return TopExp_Explorer(cut.Shape(), TopAbs_SOLID).Current();
}

// The pocket is 1 deep, from z = 2 to the top at 3; its tool goes on to 4 so that it opens
// cleanly. Hole and pocket lie off the middle, so that a mirrored plate can be told from a true
// one.
TopoDS_Shape plate(bool withPocket)
{
    std::vector<TopoDS_Shape> tools{drill({50, 50, 0}, {0, 0, 1}, 20)};
    if (withPocket)
        tools.push_back(block({200, 100, 2}, {240, 130, 4}));
    return without(block({}, {300, 200, 3}), tools);
}

// Three turns times four rolls about X give twelve placements. All share one shift away from the
// origin, so a result that wrongly depends on position shows as well.
std::vector<Placement> quarterTurns()
{
    const auto turn = [](const Vector3d& axis, int quarters) {
        return Rotation::about(axis, quarters * Geometry::kHalfPi);
    };
    std::vector<Placement> placements;
    for (const Rotation& axis : {Rotation(), turn({0, 0, 1}, 1), turn({0, 1, 0}, 1)})
        for (int roll = 0; roll < 4; ++roll)
            placements.push_back({{17.5, -230.0, -41.0}, axis * turn({1, 0, 0}, roll)});
    return placements;
}

TopoDS_Shape placed(const TopoDS_Shape& shape, const Placement& placement)
{
    // With the copy the transformation goes into new geometry, and the shape passed in stays as it
    // was.
    return BRepBuilderAPI_Transform(shape, Geometry::toTrsf(placement), /*Copy=*/true).Shape();
}

void writeStep(const std::string& path, const std::vector<TopoDS_Shape>& shapes)
{
    // Silences the writer's report on the standard output. The messenger is shared, so this lasts
    // for the rest of the process.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    STEPControl_Writer writer;
    for (const TopoDS_Shape& shape : shapes)
        writer.Transfer(shape, STEPControl_AsIs);
    if (writer.Write(path.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("cannot write " + path);
}

TopoDS_Shape TubeModel::solid() const
{
    std::vector<TopoDS_Shape> tools = holes;
    tools.insert(tools.end(), ends.begin(), ends.end());
    // The corner radius shrinks with the wall: a square tube of 40 with radius 4 and wall 2 gets a
    // bore of 36 with radius 2, and one with radius 2 gets sharp corners.
    const TopoDS_Shape bore = prism(width - 2.0 * wall, height - 2.0 * wall, radius - wall);
    return without(without(prism(width, height, radius), {bore}), tools);
}

// Gives the expected cuts on the outer surface. Holes are traced there directly, but ends are
// traced on the bore and then moved out by the wall's thickness. Each tool is traced by itself, so
// tools must not overlap.
Curves TubeModel::cuts() const
{
    const double innerRadius = std::max(radius - wall, 0.0);
    // Half the sides of the core, the rectangle that the bore's corner arcs are centred on. For a
    // square tube of 40 with radius 4 and wall 2 it is 20 - 2 - 2 = 16.
    const double flatY = width / 2.0 - wall - innerRadius;
    const double flatZ = height / 2.0 - wall - innerRadius;
    Curves curves = traces(prism(width, height, radius), holes);
    for (std::vector<Vector3d>& edge :
         traces(prism(width - 2.0 * wall, height - 2.0 * wall, innerRadius), ends)) {
        // Curves that start in the planes of the prism's own ends, x = 0 or 300, are not counted
        // as cuts.
        if (edge.front().x < 1e-6 || edge.front().x > kLength - 1e-6)
            continue;
        // The middle point decides the side, since an end point may lie in a corner, where two
        // sides meet.
        const Vector3d middle = edge[edge.size() / 2];
        const Vector3d flatNormal = std::abs(middle.y) - flatY > std::abs(middle.z) - flatZ
                                        ? Vector3d(0, middle.y, 0)
                                        : Vector3d(0, 0, middle.z);
        for (Vector3d& p : edge) {
            // Points away from the core, straight out on a flat and radially in a corner: y = 18
            // with a core of 16 gives 2, and adding the wall of 2 makes 20, the outer face. With
            // sharp corners the bore lies on the core and this is zero, so flatNormal is used
            // there.
            const Vector3d fromCore(0, p.y - std::clamp(p.y, -flatY, flatY),
                                    p.z - std::clamp(p.z, -flatZ, flatZ));
            p += wall * (innerRadius > 0.0 ? fromCore : flatNormal).normalized();
        }
        curves.push_back(edge);
    }
    return curves;
}

TubeModel workedTube(const std::string& name, double width, double height, double radius, double wall)
{
    TubeModel tube{name, width, height, radius, wall};
    // The slanted cut crosses a square tube of 40 between about x = 26 and 64, clear of the end at
    // 0 and of the first hole at 90.
    const Placement mitre{{45, 0, 0}, Rotation::about({0, 1, 2}, Geometry::toRadians(35))};
    tube.ends = {placed(block({-150, -150, -150}, {0, 150, 150}), mitre), drill({305, 0, 0}, {0, 0, 1}, 80)};
    tube.holes = {drill({90, 0, 0}, {0, 1, 0}, 8), drill({110, 0, 1}, {0, 1, 0}, 8),
                  drill({130, 0, 0}, {0, 0, 1}, 10), drill({150, 0, 0}, {0, 0, 1}, 10),
                  block({180, width / 2.0 - 12, height / 2.0 - 7 - radius / 2.0}, {220, 99, 99})};
    return tube;
}

Curves moved(Curves curves, const Placement& placement)
{
    for (auto& curve : curves)
        for (Vector3d& point : curve)
            point = placement.apply(point);
    return curves;
}

// The greatest distance from a point of one set to the lines of the other, capped at 1. Either set
// being empty gives at least no false match: with nothing in from the result is 1, and with
// nothing in to each point counts as 1 away. It looks one way only, so curves missing from from
// need a second call with the sets exchanged.
double farthest(const Curves& from, const Curves& to)
{
    constexpr double kFar = 1.0;
    std::vector<std::pair<Vector3d, Vector3d>> segments;
    std::vector<Geometry::BoundBox2d> boxes;
    for (const auto& curve : to) {
        for (std::size_t i = 1; i < curve.size(); ++i) {
            segments.emplace_back(curve[i - 1], curve[i]);
            boxes.push_back(Geometry::BoundBox3d::spanning(curve[i - 1], curve[i]).plan());
        }
    }
    // The index works on the boxes in plan, without z; it only picks candidates, and the distance
    // itself is taken in space.
    const Geometry::BoxIndex index(boxes);
    double worst = from.empty() ? kFar : 0.0;
    for (const auto& curve : from) {
        for (const Vector3d& point : curve) {
            double nearest = kFar;
            for (const std::size_t i : index.around(point, kFar))
                nearest = std::min(nearest, distanceToSegment(point, segments[i].first, segments[i].second));
            worst = std::max(worst, nearest);
        }
    }
    return worst;
}

} // namespace Testing
