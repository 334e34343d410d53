// Builds wires and the display of tool paths from contours.
// Edges share their vertices from the start, which keeps a wire of thousands of edges cheap to build.
#include "Gui/Contours/ToShape.h"

#include "Geometry/PolylineEdge.h"
#include "Geometry/Shapes.h"
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Resampling.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <functional>

namespace CindralGui {

namespace {

/// Covers every point that is a duplicate in x and y.
constexpr double kVertexTolerance = 1.5 * kDuplicateTolerance;

Handle(Geom_Circle) circleOf(const U5_Pnt& arc)
{
    return new Geom_Circle(gp_Ax2(arc.toPnt(), gp::DZ(), gp::DX()), arc.radius);
}

class WireBuilder {
public:
    explicit WireBuilder(const U5_Pnt& start) : m_first(makeVertex(start)), m_last(m_first)
    {
        m_builder.MakeWire(m_wire);
    }

    void lineTo(const U5_Pnt& point, bool isFinal)
    {
        if (point.isEqualXY(U5_Pnt(BRep_Tool::Pnt(m_last)), kDuplicateTolerance))
            return;
        const TopoDS_Vertex end = endVertex(point, isFinal);
        const gp_Pnt from = BRep_Tool::Pnt(m_last);
        const gp_Vec along(from, BRep_Tool::Pnt(end));
        if (along.Magnitude() > Precision::Confusion())
            add(makeEdge(new Geom_Line(from, along), m_last, 0, end, along.Magnitude()), end);
    }

    void arcTo(const U5_Pnt& arc, bool isFinal)
    {
        const auto circle = circleOf(arc);
        const double span = std::min(std::abs(arc.endAngle - arc.startAngle), Geometry::kTwoPi);
        lineTo(arc.getStartPoint(), false);
        if (arc.radius * span <= kDuplicateTolerance)
            return;
        const TopoDS_Vertex end = endVertex(arc.getEndPoint(), isFinal);
        const double lower = withinTurn(std::min(arc.startAngle, arc.endAngle));
        if (arc.isCounterClockwise())
            add(makeEdge(circle, m_last, lower, end, lower + span), end);
        else
            add(makeEdge(circle, end, lower, m_last, lower + span).Reversed(), end);
    }

    /// One edge through the points after the last vertex, of which no two neighbours coincide.
    void polylineTo(const Contour& points, bool isFinal)
    {
        if (points.size() == 1)
            return lineTo(points.front(), isFinal);
        std::vector<Geometry::Vector3d> poles = {Geometry::toVector(BRep_Tool::Pnt(m_last))};
        for (const U5_Pnt& point : points)
            poles.push_back(point.toVector());
        const TopoDS_Vertex end = endVertex(points.back(), isFinal);
        const Handle(Geom_BSplineCurve) curve = Geometry::makePolylineCurve(poles);
        add(makeEdge(curve, m_last, curve->FirstParameter(), end, curve->LastParameter()), end);
    }

    TopoDS_Wire finish()
    {
        m_wire.Closed(m_last.IsSame(m_first));
        return m_wire.NbChildren() > 0 ? m_wire : TopoDS_Wire();
    }

private:
    static TopoDS_Vertex makeVertex(const U5_Pnt& point)
    {
        TopoDS_Vertex vertex;
        BRep_Builder().MakeVertex(vertex, point.toPnt(), kVertexTolerance);
        return vertex;
    }

    TopoDS_Vertex endVertex(const U5_Pnt& point, bool isFinal) const
    {
        const bool closes = isFinal && point.isEqualXYZ(U5_Pnt(BRep_Tool::Pnt(m_first)), kDuplicateTolerance);
        return closes ? m_first : makeVertex(point);
    }

    TopoDS_Edge makeEdge(const Handle(Geom_Curve) & curve, const TopoDS_Vertex& start, double first,
                         const TopoDS_Vertex& end, double last) const
    {
        TopoDS_Edge edge;
        m_builder.MakeEdge(edge, curve, Precision::Confusion());
        m_builder.Add(edge, start.Oriented(TopAbs_FORWARD));
        m_builder.Add(edge, end.Oriented(TopAbs_REVERSED));
        m_builder.Range(edge, first, last);
        return edge;
    }

    void add(const TopoDS_Shape& edge, const TopoDS_Vertex& end)
    {
        m_builder.Add(m_wire, edge);
        m_last = end;
    }

    BRep_Builder m_builder;
    TopoDS_Wire m_wire;
    TopoDS_Vertex m_first;
    TopoDS_Vertex m_last;
};

/// One edge through all points; a null shape for fewer than two.
TopoDS_Shape polylineOf(const Contour& run)
{
    std::vector<Geometry::Vector3d> points;
    contourToPoints(run, points);
    return Geometry::makePolylineEdge(points);
}

/// An arc that the display draws as its circle: one of no length or a negative radius is sampled instead.
bool drawsAsArc(const U5_Pnt& vertex)
{
    const double span = std::abs(vertex.endAngle - vertex.startAngle);
    return vertex.isArc() && vertex.radius > 0 && std::isfinite(span) &&
           vertex.radius * std::min(span, Geometry::kTwoPi) > kDuplicateTolerance;
}

/// A run that is cut, with each arc an edge of its circle and the straight stretches between them through
/// the points of the run's polyline. A run without arcs is that polyline.
TopoDS_Shape pieceOf(const Contour& run)
{
    if (std::none_of(run.begin(), run.end(), drawsAsArc))
        return polylineOf(run);
    // The polyline's points, with each arc in place of its samples.
    Contour moves;
    const auto append = [&](const U5_Pnt& point) {
        if (moves.empty() || !point.isEqualXY(endOf(moves.back()), kDuplicateTolerance))
            moves.emplace_back(point.x, point.y, point.z);
    };
    std::vector<Geometry::Vector3d> samples;
    for (const U5_Pnt& vertex : run) {
        if (drawsAsArc(vertex)) {
            append(vertex.getStartPoint());
            moves.push_back(vertex);
            continue;
        }
        samples.clear();
        contourToPoints(Contour{vertex}, samples);
        for (const Geometry::Vector3d& sample : samples)
            append({sample.x, sample.y, sample.z});
    }

    WireBuilder builder(startOf(moves.front()));
    for (auto move = moves.begin(); move != moves.end();) {
        if (move->isArc()) {
            builder.arcTo(*move, move + 1 == moves.end());
            ++move;
            continue;
        }
        const auto stretch = std::find_if(move, moves.end(), std::mem_fn(&U5_Pnt::isArc));
        // The first point is where the builder starts.
        if (move != moves.begin() || stretch - move > 1)
            builder.polylineTo(Contour(move == moves.begin() ? move + 1 : move, stretch),
                               stretch == moves.end());
        move = stretch;
    }
    return builder.finish();
}

} // namespace

TopoDS_Wire contourToWire(const Contour& contour)
{
    Contour moves;
    std::copy_if(contour.begin(), contour.end(), std::back_inserter(moves),
                 [](const U5_Pnt& vertex) { return vertex.isPoint() || vertex.isArc(); });
    // Without the repeats at its end, the last vertex is the one that may close the wire.
    while (moves.size() > 1 && moves.back().isPoint() &&
           moves.back().isEqualXY(endOf(moves[moves.size() - 2]), kDuplicateTolerance))
        moves.pop_back();
    if (moves.empty())
        return {};
    if (moves.size() <= 2 && moves.back().isFullCircle() && moves.back().radius != 0 &&
        startOf(moves.front()).isEqualXY(moves.back().getStartPoint(), kDuplicateTolerance))
        moves = {U5_Pnt(moves.back(), moves.back().radius, 0, Geometry::kTwoPi)};

    WireBuilder builder(startOf(moves.front()));
    for (const U5_Pnt& vertex : moves) {
        if (vertex.isArc())
            builder.arcTo(vertex, &vertex == &moves.back());
        else
            builder.lineTo(vertex, &vertex == &moves.back());
    }
    return builder.finish();
}

TopoDS_Shape contourToPieces(const Contour& contour)
{
    if (contour.empty())
        return {};
    std::vector<TopoDS_Shape> pieces;
    Contour run;
    for (const U5_Pnt& vertex : contour) {
        if (vertex.penUp || vertex.isGapEnd()) {
            pieces.push_back(pieceOf(run));
            run = {endOf(vertex)};
        } else {
            run.push_back(vertex);
        }
    }
    pieces.push_back(pieceOf(run));
    return Geometry::makeCompound(pieces);
}

} // namespace CindralGui
