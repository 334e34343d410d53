// Plates and tubes built in OpenCASCADE, each tube with the curves along which it must be cut.
// Those come from intersecting the tools with the bare surfaces, so they owe nothing to the unwrapping.
#pragma once

#include "Geometry/Shapes.h"

#include <string>
#include <vector>

namespace Testing {

using Geometry::Vector3d;
using Curves = std::vector<std::vector<Vector3d>>;

TopoDS_Shape block(const Vector3d& from, const Vector3d& to);
/// Reaches `reach` from its centre along the axis, both ways.
TopoDS_Shape drill(const Vector3d& centre, const Vector3d& axis, double diameter, double reach = 100.0);
TopoDS_Shape without(const TopoDS_Shape& solid, const std::vector<TopoDS_Shape>& tools);
/// 300 x 200 x 3 from the origin, with a hole of 20 at (50, 50), and perhaps a pocket of 40 x 30 in its top.
TopoDS_Shape plate(bool withPocket);

/// An angle bent from a sheet 3 thick, 50 long along X, its legs 50 wide along Y and Z, with a hole of 22 in
/// the middle of the leg that stands on Y: it has the extents of a short square tube of 50, and is none.
TopoDS_Shape bentBracket();

/// A channel 200 long along X, 50 wide and 50 high, of walls 3 thick, open on top: a sheet bent twice.
TopoDS_Shape uChannel();
/// A pipe of wall 3 that narrows from 60 to 40 across along X, 200 long, with straight ends of 50 each.
TopoDS_Shape reducer();

/// Each axis along each axis, both ways up, and away from the origin.
std::vector<Geometry::Placement> quarterTurns();
/// A copy that has the placement in its geometry, and no location.
TopoDS_Shape placed(const TopoDS_Shape& shape, const Geometry::Placement& placement);

/// Each shape becomes a root of its own.
void writeStep(const std::string& path, const std::vector<TopoDS_Shape>& shapes);

/// Along X from 0 to 300, before the tools have been at it.
struct TubeModel {
    std::string name;
    double width = 0.0; ///< In Y.
    double height = 0.0;
    double radius = 0.0;
    double wall = 0.0;
    std::vector<TopoDS_Shape> holes{};
    std::vector<TopoDS_Shape> ends = {block({-1, -99, -99}, {10, 99, 99}),
                                      block({290, -99, -99}, {301, 99, 99})};

    TopoDS_Shape solid() const;
    /// The holes' outer edges, and the ends' inner edges lifted through the wall.
    Curves cuts() const;
};

/// Mitred at one end and coped at the other, cross-drilled twice each way, so also through the seam, and with
/// a slot across a corner.
TubeModel workedTube(const std::string& name, double width, double height, double radius, double wall);

Curves moved(Curves curves, const Geometry::Placement& placement);
/// How far the points of the first curves lie from the second curves at the most.
double farthest(const Curves& from, const Curves& to);

} // namespace Testing
