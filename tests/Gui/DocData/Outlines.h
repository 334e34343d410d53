// Small wires for the tests of tool paths.
// All lie in the plan.
#pragma once

#include "Geometry/Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

namespace Testing {

// Builds outlines with the Open CASCADE makers so that a test can state a shape as plain
// coordinates. Close adds the edge from the last point back to the first, so callers list each
// corner once.
inline TopoDS_Shape polygon(const std::vector<Geometry::Vector3d>& points, bool closed = true)
{
    BRepBuilderAPI_MakePolygon maker;
    for (const Geometry::Vector3d& point : points)
        maker.Add(Geometry::toPnt(point));
    if (closed)
        maker.Close();
    return maker.Wire();
}

inline TopoDS_Shape rectangle(double x0, double y0, double x1, double y1)
{
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline TopoDS_Shape circle(double x, double y, double radius)
{
    // The axis points along Z, which keeps the circle in the plan.
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2({x, y, 0.0}, gp::DZ()), radius)))
        .Wire();
}

inline TopoDS_Shape line(const Geometry::Vector3d& from, const Geometry::Vector3d& to)
{
    // The result is a bare edge, not wrapped in a wire as the circle is.
    return BRepBuilderAPI_MakeEdge(Geometry::toPnt(from), Geometry::toPnt(to)).Edge();
}

} // namespace Testing
