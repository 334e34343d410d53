// Where two segments would meet if they were longer, for closing small gaps at the true corner.
// All within kOnCurve. Lines count as endless.
#pragma once

#include "App/Entities/Segment.h"

namespace Cindral {

/// Nothing for parallel or skew lines.
std::optional<Geometry::Vector3d> getIntersectionPointLineToLine(const Segment& a, const Segment& b);

/// The line's meeting with the arc's whole circle at the reference point, if it has one there.
std::optional<Geometry::Vector3d> getIntersectionPointLineToArc(const Segment& line, const Segment& arc,
                                                                const Geometry::Vector3d& reference);

/// The crossing of the two circles at the reference point, or wherever they touch. For one circle within the
/// other, the middle between two of the arcs' ends, if that is at the reference point.
std::optional<Geometry::Vector3d> getIntersectionPointArcToArc(const Segment& a, const Segment& b,
                                                               const Geometry::Vector3d& reference);

/// The one of the three that fits the kinds of the segments.
std::optional<Geometry::Vector3d> getIntersectionPoint(const Segment& a, const Segment& b,
                                                       const Geometry::Vector3d& reference);

} // namespace Cindral
