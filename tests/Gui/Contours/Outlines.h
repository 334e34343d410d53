// Builds contours for the tests, and measures them without the code under test.
// A measure follows each move from where the head stands, as the machine does.
#pragma once

#include "Geometry/Units.h"
#include "Gui/Contours/CutSettings.h"

namespace Testing {

using CindralGui::Contour;
using CindralGui::U5_Pnt;
using Geometry::kPi;
using Geometry::Vector3d;

/// A corner of an outline. The edge that leaves it is an arc when `sweep` is not 0 (counter-clockwise
/// positive).
struct Corner {
    double x = 0;
    double y = 0;
    double sweep = 0;
};
using Corners = std::vector<Corner>;

/// The closed contour through the corners, with its first vertex pen-up.
Contour outline(const Corners& corners);
Corners reversed(const Corners& corners);
Contour rectangle(double width, double height);
Contour circle(double radius, bool counterClockwise = true);

using Path = std::vector<Vector3d>;

/// The stretches that are cut, as points that stay within 0.0002 of the arcs.
std::vector<Path> cutPaths(const Contour& contour);
double cutLength(const Contour& contour);
double area(const Path& path);
Geometry::BoundBox3d extent(const Contour& contour);
double distanceTo(const Path& path, const Vector3d& p);
/// Points along the path, no farther apart than `spacing`, its last point left out.
Path pointsAlong(const Path& path, double spacing);
/// The distance to the nearest point that is cut.
double distanceToCut(const Contour& contour, const Vector3d& p);
bool encloses(const Path& path, const Vector3d& p);
/// Whether any two segments of the paths cross each other by more than `depth`.
bool crosses(const std::vector<Path>& paths, double depth);

} // namespace Testing
