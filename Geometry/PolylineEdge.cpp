// A spline of degree 1 is the polyline through its poles.
// Its parameter is the length along the line.
#include "Geometry/PolylineEdge.h"

#include "Geometry/Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>

namespace Geometry {

Handle(Geom_BSplineCurve) makePolylineCurve(const std::vector<Vector3d>& points)
{
    const int count = static_cast<int>(points.size());
    TColgp_Array1OfPnt poles(1, count);
    TColStd_Array1OfReal knots(1, count);
    TColStd_Array1OfInteger multiplicities(1, count);
    int index = 0;
    for (const Vector3d& point : points) {
        poles(++index) = toPnt(point);
        knots(index) = index == 1 ? 0 : knots(index - 1) + poles(index).Distance(poles(index - 1));
        multiplicities(index) = index == 1 || index == count ? 2 : 1;
    }
    return new Geom_BSplineCurve(poles, knots, multiplicities, 1);
}

TopoDS_Edge makePolylineEdge(const std::vector<Vector3d>& points)
{
    if (points.size() < 2)
        return {};
    const Handle(Geom_Curve) curve = makePolylineCurve(points);
    return BRepBuilderAPI_MakeEdge(curve).Edge();
}

} // namespace Geometry
