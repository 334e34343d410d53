// Wrapping flat edges on a round tube:
// cut them into straight pieces, then move the ends of each piece.
#include "Gui/Preview/Tube/TubeWrapper.h"

#include "Gui/Preview/EdgePieces.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>

#include <cmath>
#include <limits>

namespace CindralGui {
namespace {

/// Pieces of an edge that runs around the tube.
constexpr int kSteps = 50;

// Steps are equal in the curve's parameter, not necessarily in length. Both ends are included, so
// there are 51 points for 50 pieces.
std::vector<gp_Pnt> pointsAlongCurve(const TopoDS_Edge& edge)
{
    const BRepAdaptor_Curve curve(edge);
    const double step = (curve.LastParameter() - curve.FirstParameter()) / kSteps;
    std::vector<gp_Pnt> points;
    for (int index = 0; index <= kSteps; ++index)
        points.push_back(curve.Value(curve.FirstParameter() + index * step));
    return points;
}

// All points take x and z from the lower end. From y 0 to y 100 they lie 2 apart.
std::vector<gp_Pnt> pointsUpwards(const EdgeEnds& ends)
{
    const gp_Pnt& start = ends.second.Y() < ends.first.Y() ? ends.second : ends.first;
    const double step = std::abs(ends.second.Y() - ends.first.Y()) / kSteps;
    std::vector<gp_Pnt> points;
    for (int index = 0; index <= kSteps; ++index)
        points.emplace_back(start.X(), start.Y() + index * step, start.Z());
    return points;
}

} // namespace

TubeWrapper::TubeWrapper(std::vector<TopoDS_Shape> shapes, float perimeter, float radius)
    : m_shapes(std::move(shapes)), m_perimeter(perimeter), m_radius(radius)
{}

std::vector<TopoDS_Shape> TubeWrapper::wrapShapes() const
{
    std::vector<TopoDS_Shape> chords;
    for (const TopoDS_Shape& shape : m_shapes) {
        // Splitting comes before wrapping: an edge that goes once around has both ends at the same
        // place on the tube, and as a single chord it would be dropped.
        for (const TopoDS_Shape& piece : splitShape(shape)) {
            const EdgeEnds flat = edgeEndPoints(piece);
            const gp_Pnt from = wrapPoint(flat.first);
            const gp_Pnt to = wrapPoint(flat.second);
            // Also false for the points of a tube without a perimeter, which are not numbers.
            if (from.Distance(to) > 2.0 * Precision::Confusion())
                chords.push_back(straightEdge(from, to));
        }
    }
    return chords;
}

gp_Pnt TubeWrapper::wrapPoint(const gp_Pnt& flat) const
{
    const double radius = m_radius;
    // With a perimeter of 100 and a radius of 15.9, a flat y of 25 gives a quarter turn and lands
    // at y 15.9, z 15.9; 50 lands on top, at y 0, z 31.8. The radius is not derived from the
    // perimeter, so the two must match for lengths around the tube to hold.
    const double angle = flat.Y() / static_cast<double>(m_perimeter) * (2.0 * M_PI);
    return {flat.X(), radius * std::sin(angle), radius - radius * std::cos(angle)};
}

std::vector<TopoDS_Shape> TubeWrapper::splitShape(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> pieces;
    for (const TopoDS_Edge& edge : distinctEdges(shape)) {
        const std::vector<gp_Pnt> nodes = polygonNodes(edge);
        const std::vector<TopoDS_Shape> ofEdge = nodes.empty() ? splitEdge(edge) : straightEdges(nodes);
        pieces.insert(pieces.end(), ofEdge.begin(), ofEdge.end());
    }
    return pieces;
}

std::vector<TopoDS_Shape> TubeWrapper::splitEdge(const TopoDS_Edge& edge)
{
    // A degenerated edge has no curve in space to take points from.
    if (BRep_Tool::Degenerated(edge))
        return {};
    const EdgeEnds ends = edgeEndPoints(edge);
    // Tested before the x comparison, since a closed edge also has ends of equal x but would get
    // no height to step along.
    if (ends.first.IsEqual(ends.second, Precision::Confusion()))
        return straightEdges(pointsAlongCurve(edge));
    // The bound is the smallest normal double, so in practice the two x values must be equal.
    if (std::abs(ends.second.X() - ends.first.X()) < std::numeric_limits<double>::min())
        return straightEdges(pointsUpwards(ends));
    return {edge};
}

} // namespace CindralGui
