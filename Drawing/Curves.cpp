// Points and chords of arcs, ellipses and polylines.
// Splines are in SplineCurves.cpp.
#include "Drawing/Curves.h"

#include "Geometry/Angles.h"

#include <algorithm>
#include <cmath>

namespace Drawing {

// Evaluates arcs and ellipses at an angle or parameter in radians, turns a segment's bulge into an
// arc, and breaks elliptic segments into chords. The chords' inner points come from pointAt(), and
// no state is shared between calls.
Point pointAt(const Arc& arc, double angle)
{
    return arc.centre + Point{std::cos(angle), std::sin(angle), 0.0} * arc.radius;
}

Point pointAt(const Ellipse& ellipse, double parameter)
{
    const Point& major = ellipse.majorAxis;
    // The second axis is the major one turned a quarter left and scaled by the ratio: major (2,
    // 0), ratio 0.5 and parameter π/2 give centre + (0, 1).
    return ellipse.centre + major * std::cos(parameter) +
           Point{-major.y, major.x, 0.0} * (ellipse.ratio * std::sin(parameter));
}

Arc arcOfBulge(const Point& from, const Point& to, double bulge)
{
    const Point half = (to - from) * 0.5;
    const Point centre = from + half + Point{-half.y, half.x, 0.0} * ((1.0 / bulge - bulge) / 2.0);
    // Starting at `to` for a negative bulge keeps the sweep positive. From (0, 0) to (2, 0), bulge
    // 1 gives centre (1, 0), start angle π and sweep π.
    const Point toStart = (bulge > 0.0 ? from : to) - centre;
    return {centre, toStart.length(), Geometry::wrappedAngle(std::atan2(toStart.y, toStart.x)),
            4.0 * std::atan(std::abs(bulge))};
}

Polyline withoutEllipticSegments(const Polyline& polyline, double tolerance)
{
    constexpr double kMostChords = 4096.0; // Enough for 0.01 mm on a whole ellipse of 30 m.
    Polyline plain{polyline.kind, {}, polyline.closed, {}};
    for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
        plain.vertices.push_back(polyline.vertices[i]);
        const auto segment = polyline.ellipticSegments.find(i);
        if (segment == polyline.ellipticSegments.end())
            continue;
        // A chord over the parameter step d strays by at most a·d²/8.
        const Ellipse& ellipse = segment->second;
        const double sweep = ellipse.endParameter - ellipse.startParameter;
        const double needed = std::abs(sweep) * std::sqrt(ellipse.majorAxis.length() / (8.0 * tolerance));
        // A half circle of radius 1 at tolerance 0.001 needs 35.1, so 36 chords. Only inner points
        // are added, since the polyline's own vertices are the ends.
        const int chords = static_cast<int>(std::clamp(std::ceil(needed), 2.0, kMostChords));
        for (int chord = 1; chord < chords; ++chord) {
            plain.vertices.push_back(
                {pointAt(ellipse, ellipse.startParameter + sweep * chord / chords), 0.0});
        }
    }
    return plain;
}

double lengthOf(const std::vector<Point>& points)
{
    double sum = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += (points[i] - points[i - 1]).length();
    return sum;
}

} // namespace Drawing
