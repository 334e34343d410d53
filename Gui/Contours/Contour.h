// Questions about a whole contour, and the small edits that the other steps share.
// None of them reports errors: a degenerate contour gives an empty or neutral answer.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

class gp_Ax1;

namespace CindralGui {

/// Points closer than this in x and y are one point to the machine.
constexpr double kDuplicateTolerance = 0.0001;

enum class Axis { X = 0, Y = 1, Z = 2 };

/// Seen with +Y up; an open contour is taken as closed by a straight line.
bool isClockwise(const Contour& contour);
/// The ends agree in x and y within 0.02, or within 2.56 when one of them bounds a gap or lead-in.
bool isClosedContour(const Contour& contour);
/// Arcs are sampled, and count with z = 0. End-cut vertices do not count.
Geometry::BoundBox3d contourBoundBox(const Contour& contour);
bool isPointOnContour(const Contour& contour, const U5_Pnt& p, double tolerance);
/// The sum of the changes of direction, starting from +X and leaving out those of pi or more.
double turningAngle(Contour contour);
double turningAngle(const std::vector<Geometry::Vector3d>& points);

/// Removes inner points that repeat the position before them. Returns whether the contour holds an arc.
bool removeDuplicatePoints(Contour& contour, double tolerance = kDuplicateTolerance);
/// Sets the joint angles of every vertex, taking the contour as closed.
void normalizeArcs(Contour& contour);
/// Reverses the order of the vertices and the direction of the arcs. False for an empty contour.
bool reverseContour(Contour& contour);
void translateContour(Contour& contour, const Geometry::Vector3d& by);
void rotatePoint(gp_Pnt& point, const gp_Ax1& axis, double angle);
/// Turns right-handedly; arc angles turn only about Z. An angle below 0.00001 changes nothing.
void rotateContour(Contour& contour, const Geometry::Vector3d& centre, double angle, Axis axis);

} // namespace CindralGui
