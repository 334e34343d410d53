// Where two segments would meet if they were longer.
// Curves that graze each other within the tolerance touch in one point, rather than cross in two.
#include "App/Entities/Intersections.h"

#include <algorithm>
#include <vector>

namespace Cindral {

using Geometry::Vector3d;

namespace {

using Points = std::vector<Vector3d>;

// Finds the point where two segments, extended to endless lines or whole circles, come together.
// getIntersectionPoint() picks the routine by the kinds of the two segments. The routines with
// arcs first collect candidate points and then mostly let nearestWithin() choose the one at the
// reference point. The one for two lines needs no reference, since lines that are not parallel
// meet once at most. The points found are flattened with inPlan(), and an empty optional means
// that there is no suitable meeting.
Vector3d inPlan(const Vector3d& point)
{
    return {point.x, point.y};
}

std::optional<Vector3d> nearestWithin(const Points& points, const Vector3d& reference, double reach)
{
    const auto nearest =
        std::min_element(points.begin(), points.end(), [&](const Vector3d& a, const Vector3d& b) {
            return distanceXY(a, reference) < distanceXY(b, reference);
        });
    // An empty list gives end(), so this must be tested before the iterator is read.
    if (nearest == points.end() || distanceXY(*nearest, reference) > reach)
        return std::nullopt;
    return *nearest;
}

Points circleCrossings(const Segment& a, const Segment& b)
{
    const Vector3d between = inPlan(b.getCenterPoint() - a.getCenterPoint());
    const double apart = between.length();
    const double ra = a.getRadius();
    const double rb = b.getRadius();
    // No crossing for circles about the same centre, too far apart, or one inside the other. With
    // radii 5 and 2, centres 8 apart or 2 apart both give nothing.
    if (apart < kOnCurve || apart > ra + rb + kOnCurve || apart < std::abs(ra - rb) - kOnCurve)
        return {};

    const Vector3d along = between / apart;
    const Vector3d centre = inPlan(a.getCenterPoint());
    // Signed distance from the centre of a to the chord through both crossings. Two radii of 5
    // with centres 6 apart give 36 / 12 = 3, and the crossings lie 4 to either side.
    const double toChord = (apart * apart + ra * ra - rb * rb) / (2.0 * apart);
    // Touching circles get one point, which also keeps rounding from putting a negative number
    // under the root below. The sign matters when a is the smaller, inner circle: radii 2 and 5
    // with centres 3 apart give toChord -2, so the point lies on the side away from the centre of
    // b.
    if (apart >= ra + rb - kOnCurve || apart <= std::abs(ra - rb) + kOnCurve)
        return {centre + along * std::copysign(ra, toChord)};
    const Vector3d across = Vector3d(-along.y, along.x) * std::sqrt(ra * ra - toChord * toChord);
    return {centre + along * toChord + across, centre + along * toChord - across};
}

} // namespace

std::optional<Vector3d> getIntersectionPointLineToLine(const Segment& a, const Segment& b)
{
    const Vector3d u = (a.getEndPoint() - a.getStartPoint()).normalized();
    const Vector3d v = (b.getEndPoint() - b.getStartPoint()).normalized();
    const Vector3d between = b.getStartPoint() - a.getStartPoint();
    const Vector3d normal = u.cross(v);
    // Both directions have unit length, so the length of the normal is the sine of the angle
    // between them. The second test measures how far the lines pass each other in space.
    if (normal.length() < kOnCurve || std::abs(between.dot(normal.normalized())) > kOnCurve)
        return std::nullopt;
    // The factor is the distance to go along u. From the origin along x, a line through (3, -1)
    // running along y gives 3, hence (3, 0).
    return inPlan(a.getStartPoint() + u * (between.cross(v).dot(normal) / normal.squaredLength()));
}

std::optional<Vector3d> getIntersectionPointLineToArc(const Segment& line, const Segment& arc,
                                                      const Vector3d& reference)
{
    const Vector3d start = inPlan(line.getStartPoint());
    const Vector3d along = (inPlan(line.getEndPoint()) - start).normalized();
    const Vector3d foot = start + along * along.dot(arc.getCenterPoint() - start);
    const double height = distanceXY(foot, arc.getCenterPoint());
    const double radius = arc.getRadius();
    if (height > radius + kOnCurve)
        return std::nullopt;
    // At a graze the height may slightly exceed the radius, so the foot of the perpendicular
    // serves as the one meeting point and no root is taken.
    if (height >= radius - kOnCurve)
        return nearestWithin({foot}, reference, kOnCurve);
    const Vector3d halfChord = along * std::sqrt(radius * radius - height * height);
    return nearestWithin({foot + halfChord, foot - halfChord}, reference, kOnCurve);
}

std::optional<Vector3d> getIntersectionPointArcToArc(const Segment& a, const Segment& b,
                                                     const Vector3d& reference)
{
    const Points ofCircles = circleCrossings(a, b);
    Points ofArcs;
    std::copy_if(ofCircles.begin(), ofCircles.end(), std::back_inserter(ofArcs),
                 [&](const Vector3d& point) { return a.contains(point) && b.contains(point); });

    // Circles side by side count only if a shared point lies on both arcs.
    if (ofArcs.empty() && distanceXY(a.getCenterPoint(), b.getCenterPoint()) >= a.getRadius() + b.getRadius())
        return std::nullopt;
    // What is left here is one circle within the other, or a common centre. A middle must lie
    // within half the tolerance of the reference.
    if (ofCircles.empty()) {
        Points middles;
        for (const Vector3d& p : {a.getStartPoint(), a.getEndPoint()})
            for (const Vector3d& q : {b.getStartPoint(), b.getEndPoint()})
                middles.push_back(inPlan(p + q) / 2.0);
        return nearestWithin(middles, reference, kOnCurve / 2.0);
    }
    // Returned without a look at the reference, so a caller who needs a nearby point has to check
    // the distance.
    if (ofCircles.size() == 1)
        return ofCircles.front();
    // A crossing that lies on both arcs is the more credible one and may be twice as far from the
    // reference.
    if (ofArcs.size() == 1 && distanceXY(ofArcs.front(), reference) <= 2.0 * kOnCurve)
        return ofArcs.front();
    return nearestWithin(ofCircles, reference, kOnCurve);
}

std::optional<Vector3d> getIntersectionPoint(const Segment& a, const Segment& b, const Vector3d& reference)
{
    if (a.isArc() && b.isArc())
        return getIntersectionPointArcToArc(a, b, reference);
    if (a.isArc())
        return getIntersectionPointLineToArc(b, a, reference);
    if (b.isArc())
        return getIntersectionPointLineToArc(a, b, reference);
    return getIntersectionPointLineToLine(a, b);
}

} // namespace Cindral
