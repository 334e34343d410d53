// A whole polyline as one edge, for display:
// far quicker to hand to the host and to draw than an edge for each segment.
#pragma once

#include "Geometry/Vector3d.h"

#include <Geom_BSplineCurve.hxx>
#include <TopoDS_Edge.hxx>

#include <vector>

namespace Geometry {

/// The straight segments between the points, of which no two neighbours may coincide. Null for fewer than
/// two.
TopoDS_Edge makePolylineEdge(const std::vector<Vector3d>& points);
/// The curve of that edge, from 0 to its length; at least two points.
Handle(Geom_BSplineCurve) makePolylineCurve(const std::vector<Vector3d>& points);

} // namespace Geometry
