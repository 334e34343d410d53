// Segments as wires of the geometry kernel.
// Every arc lies on a circle about +Z; one that runs clockwise is a reversed edge.
#pragma once

#include "App/Entities/Segment.h"

#include <TopoDS_Shape.hxx>

#include <deque>

namespace Cindral {

/// Counter-clockwise from the angle.
TopoDS_Shape makeArcWire(const Geometry::Vector3d& centre, double radius, double startAngle, double sweep);

/// The edges in the order and direction of the segments, moved by the offset. Segments too short for the
/// tolerance are passed over. Null when none remains, or when two neighbours miss each other by more than
/// twice the tolerance.
TopoDS_Shape makeWire(const std::deque<Segment>& segments, const Geometry::Vector3d& offset,
                      double tolerance);

} // namespace Cindral
