// A spline of a drawing, kept as B-spline data.
// The kernel judges whether the data fit together.
#include "App/Entities/Spline.h"

#include "Geometry/CurveSampling.h"
#include "Geometry/Shapes.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

namespace Cindral {
namespace {

/// A view of the values, which must not be empty.
template <typename T>
NCollection_Array1<T> arrayOf(const std::vector<T>& values)
{
    // Kernel arrays count from 1. This one holds no copy, so the vector must outlive it.
    return {values.front(), 1, static_cast<int>(values.size())};
}

} // namespace

std::vector<Geometry::Vector3d> KestCAMSpline::discretize(double deflection) const
{
    try {
        // Built without the position offset, so the points do not include it.
        const BRepAdaptor_Curve curve(TopoDS::Edge(makeEdge({})));
        std::vector<Geometry::Vector3d> points;
        for (const double parameter :
             Geometry::sampleParameters(curve, curve.FirstParameter(), curve.LastParameter(), deflection))
            points.push_back(Geometry::toVector(curve.Value(parameter)));
        return points;
    } catch (const Standard_Failure&) {
        return {};
    }
}

void KestCAMSpline::setPlacement(const Geometry::Placement& placement)
{
    // A B-spline moves with its control points, so knots and weights stay. The points are
    // overwritten: a second placement adds to the first.
    for (Geometry::Vector3d& point : m_controlPoints)
        point = placement.apply(point);
    finishPlacement(placement);
}

Geometry::BoundBox3d KestCAMSpline::calculateBoundingBox() const
{
    Geometry::BoundBox3d hull;
    for (const Geometry::Vector3d& point : m_controlPoints)
        hull.add(point);
    try {
        // The kernel's box is a little thick, which would lift a flat part off the bed.
        Geometry::BoundBox3d box = Geometry::boundingBox(makeEdge({}));
        // The control points of a flat spline share one height, so the box gets exactly that
        // height.
        box.minZ = hull.minZ;
        box.maxZ = hull.maxZ;
        return box;
    } catch (const Standard_Failure&) {
        return hull;
    }
}

void KestCAMSpline::calculateShape()
{
    // Unlike discretize() and calculateBoundingBox(), this lets a Standard_Failure reach the
    // caller.
    setShape(makeEdge(getPositionOffset()));
}

TopoDS_Shape KestCAMSpline::makeEdge(const Geometry::Vector3d& offset) const
{
    // arrayOf() cannot take an empty vector. Whether the counts agree is left to the curve's
    // constructor: degree 3 with multiplicities 4 and 4, not periodic, needs 8 - 3 - 1 = 4 control
    // points.
    if (m_controlPoints.empty() || m_knots.empty() || m_multiplicities.empty() ||
        (m_rational && m_weights.empty()))
        throw Standard_ConstructionError("The spline lacks control points, weights or knots");

    std::vector<gp_Pnt> poles;
    poles.reserve(m_controlPoints.size());
    for (const Geometry::Vector3d& point : m_controlPoints)
        poles.push_back(Geometry::toPnt(point + offset));

    const Handle(Geom_Curve) curve =
        m_rational
            ? new Geom_BSplineCurve(arrayOf(poles), arrayOf(m_weights), arrayOf(m_knots),
                                    arrayOf(m_multiplicities), m_degree, m_periodic)
            : new Geom_BSplineCurve(arrayOf(poles), arrayOf(m_knots), arrayOf(m_multiplicities), m_degree);
    // Edge() throws a Standard_Failure as well when no edge could be built.
    return BRepBuilderAPI_MakeEdge(curve).Edge();
}

} // namespace Cindral
