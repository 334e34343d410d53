// Points, lengths and chords of the curves of a drawing.
// Tolerances are in the drawing's unit.
#pragma once

#include "Drawing/Model.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Drawing {

Point pointAt(const Arc& arc, double angle);
Point pointAt(const Ellipse& ellipse, double parameter);
Point startPoint(const Spline& spline);
Point endPoint(const Spline& spline);

/// A bulge smaller than this makes a straight segment: a metre of it strays by 0.005 mm.
inline constexpr double kStraightBulge = 1e-5;

/// The arc of a polyline segment; for a negative bulge it starts at `to`. The bulge must not be 0.
Arc arcOfBulge(const Point& from, const Point& to, double bulge);

/// The polyline with each elliptic segment replaced by chords that stay within `tolerance` of it.
Polyline withoutEllipticSegments(const Polyline& polyline, double tolerance);

/// Points on the spline from its start to its end, whose chords provably stay within `tolerance` of it. Gives
/// nothing when that takes more than `segmentLimit` chords beyond a fair share for each knot span.
std::optional<std::vector<Point>> flatten(const Spline& spline, double tolerance, std::size_t segmentLimit);

/// Points on the spline whose chords stay within about a hundred-thousandth of its size, for measuring it.
std::vector<Point> finePoints(const Spline& spline);

double lengthOf(const std::vector<Point>& points);

} // namespace Drawing
