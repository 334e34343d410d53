// Contours from corners and sweeps, and plain polygon arithmetic to judge them by.
// Deliberately simple: nothing here shares code with the contour steps.
#include "tests/Gui/Contours/Outlines.h"

#include <algorithm>

namespace Testing {

// Builds closed contours from corners and flattens contours into polylines that can be measured
// with plain geometry. The sweep of a corner belongs to the edge that leaves it, with zero for a
// straight line and a positive value for a counter-clockwise arc. Length, extent and distance to
// the cut all go through cutPaths, so pen-up travel does not count and arcs are judged by their
// chords. The other measures take such a path directly and rely on its neighbouring points being
// distinct. At least one corner is needed, as the contour starts there with the pen up and returns
// there at the end.
Contour outline(const Corners& corners)
{
    Contour contour = {{corners[0].x, corners[0].y, 0}};
    contour[0].penUp = true;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3d from(corners[i].x, corners[i].y);
        const Vector3d to(corners[(i + 1) % corners.size()].x, corners[(i + 1) % corners.size()].y);
        const double sweep = corners[i].sweep;
        if (sweep == 0) {
            contour.emplace_back(to.x, to.y, 0);
            continue;
        }
        // The centre lies on the chord's perpendicular bisector, to the left for a positive sweep
        // below half a turn. From (10, 9) to (9, 10) with a quarter turn, the midpoint (9.5, 9.5)
        // moves by (-0.5, -0.5) to (9, 9), giving radius 1. Beyond half a turn the tangent changes
        // sign and puts the centre on the other side.
        const Vector3d centre =
            (from + to) / 2 + Vector3d(from.y - to.y, to.x - from.x) / (2 * std::tan(sweep / 2));
        const double start = std::atan2(from.y - centre.y, from.x - centre.x);
        // The end angle is not wrapped into one turn, because the difference of the angles carries
        // both direction and size.
        contour.emplace_back(U5_Pnt(centre.x, centre.y, 0), distance(from, centre), start, start + sweep);
    }
    return contour;
}

// Starts at the same corner and walks backwards. A sweep belongs to the edge leaving its corner,
// so it moves to the edge's other end and changes sign: corners A, B, C with an arc from B to C
// become A, C, B with the negated sweep on C.
Corners reversed(const Corners& corners)
{
    Corners result;
    for (std::size_t i = corners.size(); i > 0; --i)
        result.push_back(
            {corners[i % corners.size()].x, corners[i % corners.size()].y, -corners[i - 1].sweep});
    return result;
}

Contour rectangle(double width, double height)
{
    return outline({{0, 0}, {width, 0}, {width, height}, {0, height}});
}

Contour circle(double radius, bool counterClockwise)
{
    // Both directions start at angle 0 or 2 pi, which is the pen-up point (radius, 0), so no
    // straight piece joins the two.
    Contour contour = {{radius, 0, 0},
                       {U5_Pnt(), radius, counterClockwise ? 0 : 2 * kPi, counterClockwise ? 2 * kPi : 0}};
    contour[0].penUp = true;
    return contour;
}

std::vector<Path> cutPaths(const Contour& contour)
{
    std::vector<Path> paths;
    for (const U5_Pnt& vertex : contour) {
        Path move = {{vertex.x, vertex.y}};
        if (vertex.isArc()) {
            const double sweep = vertex.endAngle - vertex.startAngle;
            // Keeps the chords within about 0.0002 of the arc, since a step of angle t strays by
            // radius * t * t / 8. A full circle of radius 1 gets 1 + 157 = 158 steps.
            const int steps = 1 + static_cast<int>(std::abs(sweep) * std::sqrt(vertex.radius / 0.0016));
            move.clear();
            for (int i = 0; i <= steps; ++i) {
                const double angle = vertex.startAngle + sweep * i / steps;
                move.emplace_back(vertex.x + vertex.radius * std::cos(angle),
                                  vertex.y + vertex.radius * std::sin(angle));
            }
        }
        // A pen-up move contributes only the point where it ends, as the start of a new path.
        // Other moves are appended whole, so an arc that starts off the previous end is joined to
        // it by a straight piece.
        if (vertex.penUp || paths.empty())
            paths.push_back({move.back()});
        else
            paths.back().insert(paths.back().end(), move.begin(), move.end());
    }
    for (Path& path : paths) {
        // An arc repeats the end of the move before it. Left in, the repeat would be a segment
        // without length, by which distanceTo would divide.
        const auto isRepeat = [](const Vector3d& a, const Vector3d& b) { return distance(a, b) < 1e-5; };
        path.erase(std::unique(path.begin(), path.end(), isRepeat), path.end());
    }
    // What is left with a single point was travel without a cut, so the number of paths is the
    // number of pieces cut.
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const Path& path) { return path.size() < 2; }),
                paths.end());
    return paths;
}

double cutLength(const Contour& contour)
{
    double length = 0;
    for (const Path& path : cutPaths(contour)) {
        for (std::size_t i = 1; i < path.size(); ++i)
            length += distance(path[i - 1], path[i]);
    }
    return length;
}

// Sums triangles fanned out from the first point, so the path need not repeat that point to be
// closed. The result is positive when it runs counter-clockwise.
double area(const Path& path)
{
    double twice = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        twice += (path[i - 1] - path[0]).cross(path[i] - path[0]).z;
    return twice / 2;
}

Geometry::BoundBox3d extent(const Contour& contour)
{
    Geometry::BoundBox3d box;
    for (const Path& path : cutPaths(contour)) {
        for (const Vector3d& point : path)
            box.add(point);
    }
    return box;
}

double distanceTo(const Path& path, const Vector3d& p)
{
    double least = Geometry::kLargest;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3d along = path[i] - path[i - 1];
        // Clamping keeps the nearest point on the segment: for (0, 0) to (10, 0) and p at (12, 0),
        // t is 1.2 and becomes 1, giving a distance of 2.
        const double t = std::clamp((p - path[i - 1]).dot(along) / along.squaredLength(), 0.0, 1.0);
        least = std::min(least, (path[i - 1] + along * t - p).squaredLength());
    }
    return std::sqrt(least);
}

Path pointsAlong(const Path& path, double spacing)
{
    Path points;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The extra step keeps the gaps no wider than the spacing: a segment of 0.05 at 0.02 is
        // split in 3. The end of the path is left out, which on a closed path is its first point
        // again.
        const int steps = 1 + static_cast<int>(distance(path[i - 1], path[i]) / spacing);
        for (int step = 0; step < steps; ++step)
            points.push_back(path[i - 1] + (path[i] - path[i - 1]) * step / steps);
    }
    return points;
}

double distanceToCut(const Contour& contour, const Vector3d& p)
{
    double least = Geometry::kLargest;
    for (const Path& path : cutPaths(contour))
        least = std::min(least, distanceTo(path, p));
    return least;
}

bool encloses(const Path& path, const Vector3d& p)
{
    bool inside = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector3d& a = path[i];
        const Vector3d& b = path[(i + 1) % path.size()];
        // Counts the edges crossed by a ray to the right. Comparing with > on both ends counts a
        // corner at exactly the height of p for one of two edges passing through it, and skips
        // level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool crosses(const std::vector<Path>& paths, double depth)
{
    struct Segment {
        Vector3d a;
        Vector3d b;
    };
    std::vector<Segment> segments;
    for (const Path& path : paths) {
        // Segments run from left to right, so after sorting by their left ends the inner loop can
        // stop at the first one that starts beyond the right end of the current one.
        for (std::size_t i = 1; i < path.size(); ++i)
            segments.push_back(path[i - 1].x < path[i].x ? Segment{path[i - 1], path[i]}
                                                         : Segment{path[i], path[i - 1]});
    }
    std::sort(segments.begin(), segments.end(),
              [](const Segment& s, const Segment& t) { return s.a.x < t.a.x; });
    // Tells whether the ends of t lie on opposite sides of the line through s, both by more than
    // depth. It must hold both ways round, as that line reaches beyond s. Neighbours that share a
    // point, and segments that only touch or overlap, do not count.
    const auto separates = [=](const Segment& s, const Segment& t) {
        const Vector3d along = (s.b - s.a).normalized();
        const double first = along.cross(t.a - s.a).z;
        const double second = along.cross(t.b - s.a).z;
        return std::min(first, second) < -depth && std::max(first, second) > depth;
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size() && segments[j].a.x <= segments[i].b.x; ++j) {
            if (separates(segments[i], segments[j]) && separates(segments[j], segments[i]))
                return true;
        }
    }
    return false;
}

} // namespace Testing
