// Orientation, extent and joint angles of a contour, and its rigid edits.
// An arc vertex stands for the whole arc, so each function asks for its ends, never for its centre.
#include "Gui/Contours/Contour.h"

#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Resampling.h"

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>

namespace CindralGui {

using Geometry::Vector3d;

namespace {

/// Positions closer than this give no direction.
constexpr double kCoincidence = 1e-5;

// The cross product over the length is the distance from the line. The second test keeps p between
// the ends: from x = 0 to 10, p at 4 gives 36 / 100, but p at 11 gives 121 / 100 and fails. A
// segment without length divides zero by zero, and the NaN compares false.
bool isOnSegment(const U5_Pnt& p, const U5_Pnt& from, const U5_Pnt& to, double tolerance)
{
    const Vector3d along = to.toVector() - from.toVector();
    const Vector3d fromStart = p.toVector() - from.toVector();
    const double farthest = std::max(fromStart.squaredLength(), (fromStart - along).squaredLength());
    return fromStart.cross(along).length() / along.length() <= tolerance &&
           farthest / along.squaredLength() <= 1 + tolerance;
}

/// The direction that points back along the path that arrives at a vertex's start.
double backDirection(const Contour& contour, std::size_t index)
{
    const U5_Pnt start = startOf(contour[index]);
    for (std::size_t step = 1;; ++step) {
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // index 0 of 4 looks back at 3.
        const U5_Pnt& before = contour[(index + contour.size() - step) % contour.size()];
        if (endOf(before).distance(start) > kCoincidence)
            return start.angleTo(endOf(before));
        // An arc that ends right here still has a direction, its end tangent, whereas a coincident
        // point has none and is passed over.
        if (before.isArc())
            return withinTurn(opposite(before.tangentAt(before.endAngle)));
        // After a full round the vertex has met itself, so the search must stop.
        if (step == contour.size())
            return 0;
    }
}

/// The direction of the path that leaves a vertex's end.
double aheadDirection(const Contour& contour, std::size_t index)
{
    const U5_Pnt end = endOf(contour[index]);
    for (std::size_t step = 1;; ++step) {
        const U5_Pnt& after = contour[(index + step) % contour.size()];
        // The arc is asked before any distance, as its start tangent holds even where it starts on
        // this very spot.
        if (after.isArc())
            return withinTurn(after.tangentAt(after.startAngle));
        if (after.distance(end) > kCoincidence || step == contour.size())
            return end.angleTo(after);
    }
}

} // namespace

// Sums twice the signed area, positive when clockwise with y upwards: (0,0), (0,1), (1,1), (1,0)
// gives 2. A way that encloses nothing sums to zero and counts as not clockwise.
bool isClockwise(const Contour& contour)
{
    if (contour.size() < 2)
        return false;
    double sum = 0;
    // Starting from the last end includes the closing edge in the sum.
    U5_Pnt previous = endOf(contour.back());
    const auto add = [&](const U5_Pnt& p) {
        sum += (p.x - previous.x) * (p.y + previous.y);
        previous = p;
    };
    for (const U5_Pnt& vertex : contour) {
        // The step aims at 0.508 of arc length: radius 50.8 gives 0.01 radians, and radii below
        // about 5 stay at 0.1.
        if (vertex.isArc())
            forEachSample(vertex, std::clamp(0.508 / vertex.radius, 1e-5, double{0.1F}), add);
        add(endOf(vertex));
    }
    return sum > 0;
}

bool isClosedContour(const Contour& contour)
{
    const auto isMove = [](const U5_Pnt& vertex) { return vertex.isPoint() || vertex.isArc(); };
    if (contour.empty() || !isMove(contour.front()) || !isMove(contour.back()))
        return false;
    // A gap end at either side widens the tolerance; only the two outer vertices are looked at.
    const double tolerance = contour.front().isGapEnd() || contour.back().isGapEnd() ? 2.56 : 0.02;
    return startOf(contour.front()).isEqualXY(endOf(contour.back()), tolerance);
}

Geometry::BoundBox3d contourBoundBox(const Contour& contour)
{
    Geometry::BoundBox3d box;
    for (const U5_Pnt& vertex : contour) {
        if (vertex.isPoint()) {
            box.add(vertex.toVector());
        } else if (vertex.isArc()) {
            // An extreme point lies at most half a step from a sample, so at radius 100 the box
            // falls short by about 0.00125. The end is added separately because the sampling may
            // stop before it.
            forEachFloatSample(vertex, 0.01, [&](const U5_Pnt& sample) { box.add(sample.toPoint2d()); });
            box.add(vertex.getEndPoint().toPoint2d());
        }
    }
    return box;
}

bool isPointOnContour(const Contour& contour, const U5_Pnt& p, double tolerance)
{
    if (contour.empty())
        return false;
    // The loop below would skip a lone point as equal to its own predecessor.
    if (contour.size() == 1 && contour.front().isPoint())
        return contour.front().isEqualXYZ(p, tolerance);
    U5_Pnt previous = contour.front();
    for (const U5_Pnt& vertex : contour) {
        // Leaves `previous` where it was, so tiny moves add up until they make a segment with a
        // direction.
        if (vertex.isPoint() && vertex.isEqualXYZ(previous, kCoincidence))
            continue;
        if (vertex.isPoint() && isOnSegment(p, previous, vertex, tolerance))
            return true;
        if (vertex.isArc() && vertex.isOnArc(p, tolerance))
            return true;
        previous = endOf(vertex);
    }
    return false;
}

double turningAngle(Contour contour)
{
    // Works on the by-value copy, so the caller keeps its arcs.
    splitArcs(contour, 0.1);
    std::vector<Vector3d> points;
    points.reserve(contour.size());
    for (const U5_Pnt& vertex : contour)
        points.push_back(vertex.toVector());
    return turningAngle(points);
}

double turningAngle(const std::vector<Vector3d>& points)
{
    double sum = 0;
    double heading = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double direction =
            U5_Pnt(points[i - 1].x, points[i - 1].y, 0).angleTo({points[i].x, points[i].y, 0, 0});
        // The first direction is measured from zero. A jump of half a turn or more adds nothing,
        // yet the heading still follows: from 0.1 to 6.2 the sum stays as it was.
        if (std::abs(direction - heading) < Geometry::kPi)
            sum += direction - heading;
        heading = direction;
    }
    return sum;
}

// Compacts in place and compares with the last point kept, not the last one seen. The first and
// last vertices stay, as does the one after a leading arc. The result tells whether arcs remain,
// not whether anything was removed.
bool removeDuplicatePoints(Contour& contour, double tolerance)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const bool isProtected = i == 0 || i + 1 == contour.size() || (i == 1 && contour.front().isArc());
        if (isProtected || contour[i].isArc() || !contour[i].isEqualXY(endOf(contour[kept - 1]), tolerance))
            contour[kept++] = contour[i];
    }
    contour.resize(kept);
    return std::any_of(contour.begin(), contour.end(), [](const U5_Pnt& vertex) { return vertex.isArc(); });
}

// Sets both joint angles of each vertex. For points and a lone circle the ahead angle is raised by
// whole turns until it is not below the back angle: back 3 pi / 2 and ahead pi / 2 become 3 pi / 2
// and 5 pi / 2, so their difference is the joint angle pi.
void normalizeArcs(Contour& contour)
{
    const bool isCircle = contour.size() == 2 && contour[1].isFullCircle();
    for (std::size_t i = 0; i < contour.size(); ++i) {
        U5_Pnt& vertex = contour[i];
        if (isCircle) {
            vertex.backAngle = withinTurn(opposite(contour[1].tangentAt(contour[1].startAngle)));
            vertex.aheadAngle = withinTurn(contour[1].tangentAt(contour[1].endAngle));
        } else {
            vertex.backAngle = backDirection(contour, i);
            vertex.aheadAngle = aheadDirection(contour, i);
        }
        // The two angles of an arc belong to different ends, so they need no order.
        if (isCircle || !vertex.isArc())
            vertex.aheadAngle = raisedTo(vertex.aheadAngle, vertex.backAngle);
    }
}

bool reverseContour(Contour& contour)
{
    std::reverse(contour.begin(), contour.end());
    for (U5_Pnt& vertex : contour) {
        // Reversing the order is enough for points, but an arc carries its own ends: one from 0 to
        // pi / 2 must now run from pi / 2 to 0. The joint angles keep their old values until
        // normalizeArcs is called again.
        if (vertex.isArc())
            std::swap(vertex.startAngle, vertex.endAngle);
    }
    return !contour.empty();
}

void translateContour(Contour& contour, const Vector3d& by)
{
    // Shifts this small are dropped, so many of them in a row do not add up.
    if (by.length() <= kCoincidence)
        return;
    for (U5_Pnt& vertex : contour) {
        vertex.x += by.x;
        vertex.y += by.y;
        vertex.z += by.z;
    }
}

void rotatePoint(gp_Pnt& point, const gp_Ax1& axis, double angle)
{
    point.Rotate(axis, angle);
}

void rotateContour(Contour& contour, const Vector3d& centre, double angle, Axis axis)
{
    const gp_XYZ direction(axis == Axis::X ? 1 : 0, axis == Axis::Y ? 1 : 0, axis == Axis::Z ? 1 : 0);
    // Must come before the axis is built, since a gp_Dir cannot be made from a null vector.
    if (std::abs(angle) < 1e-5 || direction.SquareModulus() == 0)
        return;
    const gp_Ax1 line({centre.x, centre.y, centre.z}, direction);
    for (U5_Pnt& vertex : contour) {
        gp_Pnt position = vertex.toPnt();
        rotatePoint(position, line, angle);
        position.Coord(vertex.x, vertex.y, vertex.z);
        // Only a turn about Z stays in the plan, where arc angles are measured; both shift alike,
        // so the span is kept.
        if (axis == Axis::Z && vertex.isArc()) {
            vertex.startAngle += angle;
            vertex.endAngle += angle;
        }
    }
}

} // namespace CindralGui
