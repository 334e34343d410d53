// Segments as wires of the geometry kernel.
// The wire is put together by hand: the kernel's builder searches all vertices for each new edge, which is
// quadratic, and welds a contour to itself wherever it touches itself.
#include "App/Entities/Wire.h"

#include "Geometry/Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <vector>

namespace Cindral {

using Geometry::toPnt;
using Geometry::Vector3d;

namespace {

// Turns contour segments into edges and wires. makeWire checks that the segments connect, picks
// the corners worth keeping and makes one vertex per corner; the makeEdge overloads then lay a
// line or circle between neighbouring vertices. Edges that meet share a vertex, so the wire is
// connected without any search. The offset enters through the vertices and, for arcs, through the
// centre too.
gp_Circ circleAt(const Vector3d& centre, double radius)
{
    gp_Circ circle;
    circle.SetLocation(toPnt(centre));
    circle.SetRadius(radius);
    return circle;
}

TopoDS_Vertex makeVertex(const Vector3d& point, double tolerance)
{
    TopoDS_Vertex vertex;
    BRep_Builder().MakeVertex(vertex, toPnt(point), tolerance);
    return vertex;
}

TopoDS_Edge makeEdge(const Handle(Geom_Curve) & curve, double first, double last, const TopoDS_Vertex& from,
                     const TopoDS_Vertex& to)
{
    const BRep_Builder builder;
    TopoDS_Edge edge;
    builder.MakeEdge(edge, curve, Precision::Confusion());
    builder.Add(edge, from.Oriented(TopAbs_FORWARD));
    builder.Add(edge, to.Oriented(TopAbs_REVERSED));
    builder.Range(edge, first, last);
    // A vertex must reach the ends of all its curves.
    builder.UpdateVertex(from, curve->Value(first).Distance(BRep_Tool::Pnt(from)) + kSamePoint);
    // Raises the tolerance stored in the shared vertex, and never lowers it, so the neighbouring
    // edge that uses this vertex sees the larger value too.
    builder.UpdateVertex(to, curve->Value(last).Distance(BRep_Tool::Pnt(to)) + kSamePoint);
    return edge;
}

TopoDS_Shape makeEdge(const Segment& segment, const Vector3d& offset, const TopoDS_Vertex& from,
                      const TopoDS_Vertex& to)
{
    if (!segment.isArc()) {
        // A line runs between the vertices, not the segment's own ends, and so absorbs small gaps.
        // Geom_Line is parametrised by length, hence the range from 0 to the distance.
        const gp_Pnt start = BRep_Tool::Pnt(from);
        const gp_Vec along(start, BRep_Tool::Pnt(to));
        return makeEdge(new Geom_Line(start, along), 0.0, along.Magnitude(), from, to);
    }
    // A clockwise arc from A to B is built counter-clockwise from B to A, hence the swapped
    // vertices; reversing the edge restores the direction.
    if (segment.isReversed())
        return makeEdge(segment.flipped(), offset, to, from).Reversed();

    const Vector3d spoke = segment.getStartPoint() - segment.getCenterPoint();
    const double first = wrappedAngle(std::atan2(spoke.y, spoke.x));
    return makeEdge(new Geom_Circle(circleAt(segment.getCenterPoint() + offset, segment.getRadius())), first,
                    first + segment.sweep(), from, to);
}

} // namespace

TopoDS_Shape makeArcWire(const Vector3d& centre, double radius, double startAngle, double sweep)
{
    const double first = wrappedAngle(startAngle);
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circleAt(centre, radius), first, first + sweep))
        .Wire();
}

TopoDS_Shape makeWire(const std::deque<Segment>& segments, const Vector3d& offset, double tolerance)
{
    if (segments.empty())
        return {};
    std::vector<const Segment*> kept;
    std::vector<Vector3d> corners{segments.front().getStartPoint()};
    Vector3d reached = corners.back();
    for (const Segment& segment : segments) {
        if (distance(reached, segment.getStartPoint()) > 2.0 * tolerance)
            return {};
        reached = segment.getEndPoint();
        // Measured from the last kept corner, so short steps add up: at tolerance 0.01, ends at
        // 0.004 and 0.008 are passed over, and one at 0.012 is kept. The midpoint test saves a
        // full circle, whose ends coincide.
        if (distance(corners.back(), reached) > tolerance ||
            distance(corners.back(), segment.midPoint()) > tolerance) {
            kept.push_back(&segment);
            corners.push_back(reached);
        }
    }
    if (kept.empty())
        return {};

    std::vector<TopoDS_Vertex> vertices;
    vertices.reserve(corners.size());
    for (const Vector3d& corner : corners)
        vertices.push_back(makeVertex(corner + offset, tolerance));
    const bool closed =
        distance(corners.front(), reached) <= tolerance && (kept.size() > 1 || kept[0]->isArc());
    // Sharing the vertex, not just its position, is what joins the last edge to the first.
    if (closed)
        vertices.back() = vertices.front();

    const BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    // A line between coincident points has no direction, and constructing it would throw. An arc
    // may begin and end at one vertex.
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i]->isArc() || BRep_Tool::Pnt(vertices[i]).Distance(BRep_Tool::Pnt(vertices[i + 1])) > 0.0)
            builder.Add(wire, makeEdge(*kept[i], offset, vertices[i], vertices[i + 1]));
    // BRep_Builder does not work out this flag from the edges.
    wire.Closed(closed);
    return wire;
}

} // namespace Cindral
