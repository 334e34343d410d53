// Walks wires, samples edges, and sorts the edges of other shapes into loops.
// Only lines and circles that lie in the plan keep their form; everything else becomes points.
#include "Gui/Contours/FromShape.h"

#include "Geometry/BoxIndex.h"
#include "Geometry/CurveSampling.h"
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Resampling.h"
#include "Gui/Contours/U5_Polyline.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Poly_Polygon3D.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

namespace CindralGui {

namespace {

constexpr double kDeflection = 0.01;
/// Ends of edges closer than this meet, and an arc this near to its chord is straight.
constexpr double kMeet = 0.001;

bool isReversed(const TopoDS_Edge& edge)
{
    return edge.Orientation() == TopAbs_REVERSED;
}

// Takes the edge's points from the mesh of a face that borders it; it works only if that face has
// been meshed already, and appends nothing otherwise. The edge's orientation is not applied, which
// does no harm in chainRuns, as it joins runs in either direction.
bool appendMeshPolygon(Contour& contour, const TopoDS_Edge& edge, const TopoDS_Face& face)
{
    TopLoc_Location location;
    const auto mesh = BRep_Tool::Triangulation(face, location);
    if (mesh.IsNull())
        return false;
    const auto polygon = BRep_Tool::PolygonOnTriangulation(edge, mesh, location);
    if (polygon.IsNull())
        return false;
    for (const int node : polygon->Nodes())
        contour.emplace_back(mesh->Node(node).Transformed(location));
    return true;
}

/// The points of each edge of a shape; none for an edge that cannot be sampled.
ContourList sampleEdges(const TopoDS_Shape& shape)
{
    // The map ignores orientation, so an edge shared by two faces is sampled once. Its indices
    // start at 1.
    TopTools_IndexedMapOfShape edges;
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
    ContourList runs;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        const TopTools_ListOfShape* owners = faces.Seek(edge);
        Contour run;
        if (!discretizeEdge(run, edge) && owners && !owners->IsEmpty())
            appendMeshPolygon(run, edge, TopoDS::Face(owners->First()));
        // A degenerate edge has no length and may be dropped. Any other edge without points stays
        // as an empty run, by which shapeToLoops sees that the shape could not be converted.
        if (!run.empty() || !BRep_Tool::Degenerated(edge))
            runs.push_back(std::move(run));
    }
    return runs;
}

/// The last resort for a curve: equal steps of its parameter.
void appendByParameter(Contour& contour, const BRepAdaptor_Curve& curve, double from, double to)
{
    constexpr double kStep = 0.2032;
    constexpr double kMaxPoints = 1e6;
    // At least two points, so that both ends are included and count - 1 is not zero. A range of 2
    // gives 9 points, 0.25 apart. When `from` is the larger, the steps run backwards.
    const int count = static_cast<int>(std::fmax(2, std::fmin(std::abs(to - from) / kStep, kMaxPoints)));
    for (int i = 0; i < count; ++i)
        contour.emplace_back(curve.Value(from + i * (to - from) / (count - 1)));
}

// Builds the arc vertex from the end points rather than from the curve's parameters, whose zero
// direction depends on the circle's own axes. The direction lies in the order of the angles: the
// end is the larger one when the arc runs counter-clockwise, the start when it runs clockwise.
U5_Pnt arcBetween(const gp_Circ& circle, const U5_Pnt& start, const U5_Pnt& end, bool counterClockwise,
                  double span)
{
    const U5_Pnt centre(circle.Location());
    U5_Pnt arc(centre, circle.Radius(), std::atan2(start.y - centre.y, start.x - centre.x),
               std::atan2(end.y - centre.y, end.x - centre.x));
    // Ends that agree give equal angles for a full circle and for a tiny arc alike; only the span
    // tells them apart. Without the added turn the circle would have no sweep.
    if (span > Geometry::kPi && start.isEqualXY(end, 1e-6)) {
        // The machine cuts a full circle against the direction of its edge.
        (counterClockwise ? arc.startAngle : arc.endAngle) += Geometry::kTwoPi;
        return arc;
    }
    // atan2 keeps both angles within half a turn of zero, so an arc from 170 to 190 degrees comes
    // out as 170 and -170. The angle that must be the larger one is lifted above the other.
    const double lower = counterClockwise ? arc.startAngle : arc.endAngle;
    double& upper = counterClockwise ? arc.endAngle : arc.startAngle;
    upper = raisedTo(upper, lower);
    // Rounding can carry the end of a tiny arc behind its start, which would make it almost a circle.
    if (std::abs(upper - lower - span) > Geometry::kPi)
        upper = lower + span;
    return arc;
}

// Expects the arc's start to be in the contour already, since a flat arc is replaced by its end
// point alone.
void appendArc(Contour& contour, const U5_Pnt& arc, const U5_Pnt& end, const WrapQVJ& wrap)
{
    if (sampleTubeArc(contour, arc, wrap))
        return;
    const double span = std::abs(arc.endAngle - arc.startAngle);
    // The height of the arc above its chord is r (1 - cos(span / 2)): radius 10 and span 0.02 give
    // 0.0005, which counts as straight. The limit on the span keeps a very small circle from
    // shrinking to a point.
    const bool isFlat = span < Geometry::kPi && arc.radius * (1 - std::cos(span / 2)) <= kMeet;
    contour.push_back(isFlat ? end : arc);
}

bool appendEdge(Contour& contour, const TopoDS_Edge& edge, bool wireIsClosed, const WrapQVJ& wrap)
{
    TopLoc_Location location;
    double from = 0;
    double to = 0;
    // An edge without a 3D curve is passed over if it is degenerate; otherwise its stored polygon
    // is the remaining source of points.
    if (BRep_Tool::Curve(edge, location, from, to).IsNull())
        return BRep_Tool::Degenerated(edge) || discretizeEdge(contour, edge);
    // The adaptor ignores the edge's orientation. After the swap `from` is where the path enters
    // the edge.
    if (isReversed(edge))
        std::swap(from, to);
    const BRepAdaptor_Curve curve(edge);
    const U5_Pnt start(curve.Value(from));
    U5_Pnt end(curve.Value(to));
    // Only a circle whose axis is parallel to Z is a circle in the plan. A tilted one stays near
    // or at a smaller value here and is sampled like any other curve.
    const double axisZ = curve.GetType() == GeomAbs_Circle ? curve.Circle().Axis().Direction().Z() : 0;

    if (curve.GetType() == GeomAbs_Line) {
        contour.insert(contour.end(), {start, end});
    } else if (std::abs(axisZ) > 1 - 1e-9) {
        // Snaps the last arc of a closed wire onto the contour's first point, so that its end
        // angle is worked out from that very point. The size test comes first and also guards
        // front() on an empty contour.
        if (wireIsClosed && contour.size() >= 3 && end.isEqualXY(contour.front(), kMeet))
            end = contour.front();
        // A downward axis and a reversed edge each flip the direction, so both together give
        // counter-clockwise again.
        const U5_Pnt arc =
            arcBetween(curve.Circle(), start, end, (axisZ > 0) != isReversed(edge), std::abs(to - from));
        // An arc vertex does not say where the path comes from, so its start goes in as a point.
        // Joints between edges therefore appear twice, until removeDuplicatePoints runs.
        contour.push_back(start);
        appendArc(contour, arc, end, wrap);
    } else if (!discretizeEdge(contour, edge)) {
        appendByParameter(contour, curve, from, to);
    }
    return true;
}

/// False, with an empty contour, unless every edge was reached and converted.
bool wireToContourPass(const TopoDS_Wire& wire, bool isClosed, Contour& contour, const WrapQVJ& wrap)
{
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(wire, TopAbs_EDGE, edges);
    // The explorer follows connected edges and stops at a break, so edges left over here show that
    // the wire was not walked to its end.
    int remaining = edges.Extent();
    contour.clear();
    for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next()) {
        if (!appendEdge(contour, explorer.Current(), isClosed, wrap))
            break;
        --remaining;
    }
    if (remaining > 0) {
        contour.clear();
        return false;
    }
    if (contour.empty())
        return true;
    // Copies, because the insertion below may move the contour's storage. endOf is needed as an
    // arc vertex holds its centre and not its end.
    const U5_Pnt first = contour.front();
    const U5_Pnt last = endOf(contour.back());
    // A wire flagged as closed whose ends lie further apart than 0.0001 gets a straight closing
    // line.
    if (isClosed && !first.isEqualXY(last, kDuplicateTolerance))
        contour.insert(contour.end(), {last, first});
    contour.front().penUp = true;
    return true;
}

/// Joins runs of points end to end, whatever their order and direction, until each closes or finds no more.
std::vector<Loop> chainRuns(const ContourList& runs)
{
    // Two boxes without extent for each run, so id / 2 is the run and an even id is its start: id
    // 7 is the end of run 3. Every run needs a point, which shapeToLoops checks beforehand.
    std::vector<Geometry::BoundBox2d> ends;
    for (const Contour& run : runs) {
        for (const U5_Pnt& end : {run.front(), run.back()})
            ends.push_back({end.x, end.y, end.x, end.y});
    }
    const Geometry::BoxIndex index(ends);
    std::vector<bool> isTaken(runs.size());
    const auto extend = [&](Contour& chain) {
        for (const std::size_t id : index.around(chain.back().toVector(), kMeet)) {
            const Contour& run = runs[id / 2];
            const bool atStart = id % 2 == 0;
            // The index looks in the plan only, so ends that lie above one another are told apart
            // here by z.
            if (isTaken[id / 2] || !chain.back().isEqualXYZ(atStart ? run.front() : run.back(), kMeet))
                continue;
            isTaken[id / 2] = true;
            if (atStart)
                chain.insert(chain.end(), run.begin(), run.end());
            else
                chain.insert(chain.end(), run.rbegin(), run.rend());
            return true;
        }
        return false;
    };

    std::vector<Loop> loops;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (isTaken[i])
            continue;
        isTaken[i] = true;
        Contour chain = runs[i];
        // The first round extends the end, the second the start, which the reversal has brought to
        // the back. The second reversal restores the direction of the first run. A chain of fewer
        // than three points is not yet taken as closed.
        for (int side = 0; side < 2; ++side) {
            while ((chain.size() < 3 || !chain.front().isEqualXYZ(chain.back(), kMeet)) && extend(chain)) {
            }
            reverseContour(chain);
        }
        loops.push_back({std::move(chain)});
    }
    return loops;
}

/// A loop inside an odd number of closed loops is a hole. The deepest come first: once the loop around
/// them is cut, they are no longer held.
std::vector<Loop> sortedByNesting(std::vector<Loop> loops)
{
    if (loops.size() < 2)
        return loops;
    std::vector<U5_Polyline> outlines;
    std::vector<Geometry::BoundBox2d> boxes;
    for (const Loop& loop : loops) {
        outlines.emplace_back(loop.contour);
        boxes.push_back(contourBoundBox(loop.contour).plan());
    }
    const Geometry::BoxIndex index(boxes);
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        int depth = 0;
        for (const std::size_t j : index.intersecting(boxes[i])) {
            // An open loop holds nothing. Two outlines that contain each other coincide, and
            // neither counts as being inside the other.
            if (j != i && isClosedContour(loops[j].contour) && outlines[j].contains(outlines[i]) &&
                !outlines[i].contains(outlines[j]))
                ++depth;
        }
        // In a plate with a hole and an island in it the depths are 0, 1 and 2, so only the middle
        // one is a hole.
        loops[i].isHole = depth % 2 == 1;
        // The negative depth sorts the deepest first, here island, hole, plate; the index keeps
        // loops of equal depth in their earlier order.
        order.emplace_back(-depth, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<Loop> sorted;
    sorted.reserve(loops.size());
    for (const auto& entry : order)
        sorted.push_back(std::move(loops[entry.second]));
    return sorted;
}

} // namespace

// Appends the edge's points in its direction of travel, from its curve or else from its stored 3D
// polygon. When neither gives any it returns false and leaves the contour as it was.
bool discretizeEdge(Contour& contour, const TopoDS_Edge& edge)
{
    TopLoc_Location location;
    double first = 0;
    double last = 0;
    Contour points;
    if (const auto curve = BRep_Tool::Curve(edge, location, first, last); !curve.IsNull()) {
        const GeomAdaptor_Curve adaptor(curve);
        for (const double parameter : Geometry::sampleParameters(adaptor, first, last, kDeflection))
            points.emplace_back(adaptor.Value(parameter).Transformed(location));
    }
    if (points.empty()) {
        const auto polygon = BRep_Tool::Polygon3D(edge, location);
        if (polygon.IsNull())
            return false;
        for (const gp_Pnt& node : polygon->Nodes())
            points.emplace_back(node.Transformed(location));
    }
    // Only this edge's points may turn round, which is why they are gathered apart from what the
    // contour already holds.
    if (isReversed(edge))
        reverseContour(points);
    contour.insert(contour.end(), points.begin(), points.end());
    return true;
}

// Appends to what the contour holds, edge after edge, without joining or ordering them. Edges that
// cannot be sampled are left out silently.
void shapeToContours(const TopoDS_Shape& shape, Contour& contour)
{
    if (shape.IsNull())
        return;
    for (const Contour& run : sampleEdges(shape))
        contour.insert(contour.end(), run.begin(), run.end());
}

bool wireToContour(const TopoDS_Wire& wire, Contour& contour, const WrapQVJ& wrap)
{
    contour.clear();
    if (wire.IsNull())
        return false;
    // Each attempt clears the contour first, and whether to close it is always asked of the given
    // wire and not of the repaired one.
    if (wireToContourPass(wire, wire.Closed(), contour, wrap))
        return true;

    // The repair changes vertices in place, and the wire belongs to the document.
    ShapeFix_Wire repair;
    repair.Load(TopoDS::Wire(BRepBuilderAPI_Copy(wire).Shape()));
    repair.Perform();
    if (wireToContourPass(repair.Wire(), wire.Closed(), contour, wrap))
        return true;
    // The last attempt repairs the already repaired copy once more, now with tolerances of up to
    // 0.001, the distance at which ends of edges count as meeting.
    repair.SetMaxTolerance(kMeet);
    repair.Perform();
    return wireToContourPass(repair.Wire(), wire.Closed(), contour, wrap);
}

// No value means that something could not be converted; an empty list means that there was nothing
// to convert. Only a wire can keep its arcs and uses `wrap`; other shapes become loops of points.
std::optional<std::vector<Loop>> shapeToLoops(const TopoDS_Shape& shape, const WrapQVJ& wrap)
{
    std::vector<Loop> loops;
    if (shape.IsNull())
        return loops;
    if (shape.ShapeType() == TopAbs_WIRE) {
        Loop loop;
        if (!wireToContour(TopoDS::Wire(shape), loop.contour, wrap))
            return std::nullopt;
        if (!loop.contour.empty())
            loops.push_back(std::move(loop));
        return loops;
    }
    const ContourList runs = sampleEdges(shape);
    // One edge without points fails the whole shape, as its loop would otherwise come out with a
    // gap.
    if (std::any_of(runs.begin(), runs.end(), [](const Contour& run) { return run.empty(); }))
        return std::nullopt;
    return sortedByNesting(chainRuns(runs));
}

} // namespace CindralGui
