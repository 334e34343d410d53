// The job vertex: arcs through points, intersections and offset positions.
// All of it is plan geometry.
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/U5_Pnt.h"

#include <limits>

namespace CindralGui {

using Geometry::kHalfPi;
using Geometry::kPi;
using Geometry::kTwoPi;
using Geometry::Vector3d;

namespace {

/// Positions closer than this coincide.
constexpr double kCoincidence = 1e-5;
/// Curves that miss each other by less than this still touch.
constexpr double kNearMiss = 0.001;

U5_Pnt planPoint(const Vector3d& v)
{
    return {v.x, v.y, 0};
}

// Copies the position alone, so the intersections can run on a vertex that already carries a kind,
// marker or rotary value without losing it.
void setPosition(U5_Pnt& vertex, const U5_Pnt& position)
{
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
}

/// On a tie, the second.
const U5_Pnt& nearer(const U5_Pnt& first, const U5_Pnt& second, const U5_Pnt& reference)
{
    return first.distance(reference) < second.distance(reference) ? first : second;
}

/// Moves a corner along the bisector of its arms until it is |d| away from both.
U5_Pnt mitred(U5_Pnt corner, double smallerArm, double largerArm, double d)
{
    // The larger arm must be given above the smaller one, as the average decides the side. For a
    // path along +X, arms pi and 2 pi give 3 pi / 2, the right-hand side; pi and 0 would give the
    // left.
    const double bisector = (smallerArm + largerArm) / 2;
    // This is the sine of half the angle between the arms. At a right angle it is 0.707, so d = 1
    // moves the corner by 1.414. Arms that nearly coincide would divide by almost zero, hence the
    // plain d below.
    const double sine = std::abs(std::cos(std::abs(smallerArm - bisector) - kHalfPi));
    const double reach = sine > 1e-5 ? d / sine : d;
    corner.x += reach * std::cos(bisector);
    corner.y += reach * std::sin(bisector);
    return corner;
}

/// A straight edge, moved by d to its right.
struct OffsetEdge {
    // p2 is built from p1, so p1 must stay the member declared first. Adding the unmoved edge's
    // difference keeps length and direction; a negative d moves the edge to the left.
    OffsetEdge(const U5_Pnt& from, const U5_Pnt& to, double d)
        : p1(U5_Pnt::pointAtAngle(from.x, from.y, U5_Pnt::directionAngle(from, to) - kHalfPi, d)),
          p2(p1.x + to.x - from.x, p1.y + to.y - from.y, 0)
    {}

    U5_Pnt p1;
    U5_Pnt p2;
};

U5_Pnt offsetCircle(const U5_Pnt& arc, double d)
{
    // The angles stay those of the unmoved arc, so only the circle is exact here, not where the
    // neighbours trim it. A collapsed arc passes on its negative radius.
    return {{arc.x, arc.y, 0}, arc.offsetRadius(d), arc.startAngle, arc.endAngle};
}

} // namespace

bool U5_Pnt::setArcThroughPoints(const U5_Pnt& a, const U5_Pnt& b, const U5_Pnt& c)
{
    // Set first so that every early return leaves a Point. The later failures have already
    // overwritten x, y and radius.
    kind = VertexKind::Point;
    // Four times the signed area of the triangle a, b, c: it vanishes when the points are in line
    // or two of them coincide, and no circle is defined.
    const double denominator = 2 * ((c.y - b.y) * (b.x - a.x) - (c.x - b.x) * (b.y - a.y));
    if (std::abs(denominator) < std::numeric_limits<float>::min())
        return false;
    const double toB = (a.y + b.y) * (b.y - a.y) + (a.x + b.x) * (b.x - a.x);
    const double toC = (c.y + a.y) * (c.y - a.y) + (c.x + a.x) * (c.x - a.x);
    x = (toB * (c.y - a.y) - toC * (b.y - a.y)) / denominator;
    y = (toC * (b.x - a.x) - toB * (c.x - a.x)) / denominator;
    // The distances are spatial and z is not set here, so this vertex needs the z of a and c
    // beforehand for a true plan radius.
    radius = (distance(a) + distance(c)) / 2;

    double start = angleTo(a);
    double end = angleTo(c);
    if (std::abs(start - end) < 1e-5)
        return false;
    if (std::abs(start - end) > kPi) {
        // The shorter way crosses +X, which is followed only between the two quadrants beside it.
        double& lower = start < end ? start : end;
        if (lower > kHalfPi || std::max(start, end) < 3 * kHalfPi)
            return false;
        // The reference changes start or end itself. From 6.0 to 0.2 the end becomes 6.483, a
        // counter-clockwise arc of 0.483 instead of a clockwise one of 5.8.
        lower += kTwoPi;
    }
    startAngle = start;
    endAngle = end;
    kind = VertexKind::Arc;
    return true;
}

bool U5_Pnt::lineIntersection(const U5_Pnt& a1, const U5_Pnt& a2, const U5_Pnt& b1, const U5_Pnt& b2)
{
    const Vector3d alongA = a2.toPoint2d() - a1.toPoint2d();
    const Vector3d alongB = b2.toPoint2d() - b1.toPoint2d();
    const double denominator = alongA.cross(alongB).z;
    if (denominator == 0)
        return false;
    // t is the fraction of a1-a2 at which the lines cross, and it may lie outside 0 to 1. For
    // (0,0)-(2,0) and (1,-1)-(1,1) it is 2 / 4, which gives (1,0).
    const double t = (b1.toPoint2d() - a1.toPoint2d()).cross(alongB).z / denominator;
    setPosition(*this, {a1.x + t * alongA.x, a1.y + t * alongA.y, a1.z});
    return true;
}

bool U5_Pnt::segmentIntersection(const U5_Pnt& a1, const U5_Pnt& a2, const U5_Pnt& b1, const U5_Pnt& b2)
{
    const Vector3d alongA = a2.toPoint2d() - a1.toPoint2d();
    const Vector3d alongB = b2.toPoint2d() - b1.toPoint2d();
    const Vector3d apart = b1.toPoint2d() - a1.toPoint2d();
    const double denominator = alongA.cross(alongB).z;
    // The cross product grows with both lengths, so short segments fail at any angle: two of 0.1
    // mm at a right angle reach only 0.01.
    if (std::abs(denominator) < 0.03)
        return false;
    const double onA = apart.cross(alongB).z / denominator;
    const double onB = apart.cross(alongA).z / denominator;
    // The position is written last, after both fractions have passed, so a miss leaves this vertex
    // unchanged.
    return onA >= 0 && onA <= 1 && onB >= 0 && onB <= 1 && lineIntersection(a1, a2, b1, b2);
}

bool U5_Pnt::lineArcIntersection(const U5_Pnt& arc, const U5_Pnt& p1, const U5_Pnt& p2,
                                 const U5_Pnt& reference, double tolerance)
{
    // Measured in space, while the direction below is a plan difference. Both points need the same
    // z for that direction to have length 1.
    const double length = p1.distance(p2);
    if (length == 0)
        return false;
    const Vector3d along = (p2.toPoint2d() - p1.toPoint2d()) / length;
    const Vector3d foot = p1.toPoint2d() + along * (arc.toPoint2d() - p1.toPoint2d()).dot(along);
    const double height = Geometry::distance(arc.toPoint2d(), foot);
    // Also catches a collapsed arc, whose negative radius is below any height. The foot is stored
    // even when the result is false.
    if (arc.radius <= height) {
        const bool touches = height - arc.radius < kNearMiss || planPoint(foot).distance(p1) < tolerance;
        setPosition(*this, planPoint(foot));
        return touches;
    }

    // Half the chord by Pythagoras: radius 5 and height 3 give 4 to either side of the foot.
    const Vector3d halfChord = along * std::sqrt(arc.radius * arc.radius - height * height);
    const U5_Pnt first = planPoint(foot - halfChord);
    const U5_Pnt second = planPoint(foot + halfChord);
    const bool firstFits = arc.isOnCircle(first, tolerance);
    // A crossing that alone passes the circle test wins whatever the reference says. If both pass,
    // the reference decides; if neither does, nearness to p2.
    if (firstFits != arc.isOnCircle(second, tolerance))
        setPosition(*this, firstFits ? first : second);
    else
        setPosition(*this, nearer(first, second, firstFits ? endOf(reference) : p2));
    return true;
}

bool U5_Pnt::circleIntersection(const U5_Pnt& first, const U5_Pnt& second, const U5_Pnt& reference,
                                double tolerance)
{
    constexpr double kSamePlace = 0.0001;
    const double apart = first.distanceXY(second);
    const double radiusGap = std::abs(first.radius - second.radius);
    // Circles cross when their centres are no further apart than the sum of the radii and no
    // closer than the difference, here widened by the tolerance. The first condition keeps the
    // division by `apart` sound.
    if (apart > tolerance && apart <= first.radius + second.radius + tolerance &&
        apart >= radiusGap - tolerance) {
        const Vector3d along = (second.toPoint2d() - first.toPoint2d()) / apart;
        const double squared = first.radius * first.radius;
        // Distance from the first centre to the common chord: two radii of 5 with centres 6 apart
        // give 3, and a half chord of 4.
        const double toChord = (apart * apart + squared - second.radius * second.radius) / (2 * apart);
        const Vector3d middle = first.toPoint2d() + along * toChord;
        // Circles accepted only through the tolerance can make the root's argument negative;
        // clamping it to 0 yields a single touching point.
        const Vector3d halfChord =
            Vector3d(-along.y, along.x) * std::sqrt(std::max(0.0, squared - toChord * toChord));
        setPosition(*this, nearer(planPoint(middle + halfChord), planPoint(middle - halfChord), reference));
        return true;
    }

    const bool concentric = first.isEqualXY(second, kSamePlace);
    const U5_Pnt end = first.getEndPoint();
    if (concentric ? radiusGap >= kNearMiss : !end.isEqualXY(second.getStartPoint(), kSamePlace))
        return false;
    setPosition(*this, planPoint((concentric ? reference : end).toPoint2d()));
    return true;
}

U5_Pnt U5_Pnt::offsetVertex(double d) const
{
    if (!isArc())
        return mitred(*this, backAngle, aheadAngle, d);

    // Each end is mitred against the arc's own tangent there, with the leaving arm raised above
    // the arriving one as the mitre requires.
    const U5_Pnt start = mitred(getStartPoint(), backAngle, raisedTo(tangentAt(startAngle), backAngle), d);
    const double backAtEnd = withinTurn(opposite(tangentAt(endAngle)));
    const U5_Pnt end = mitred(getEndPoint(), backAtEnd, raisedTo(aheadAngle, backAtEnd), d);

    U5_Pnt moved = *this;
    moved.startAngle = angleTo(start);
    moved.endAngle = angleTo(end);
    // Asks the unmoved arc, since the new angles come back within one turn and may have lost their
    // order. A counter-clockwise arc now from 6.0 to 0.5 gets the end 6.783.
    if (isCounterClockwise())
        moved.endAngle = raisedTo(moved.endAngle, moved.startAngle);
    else
        moved.startAngle = raisedTo(moved.startAngle, moved.endAngle);
    moved.radius = distanceXY(end);
    return moved;
}

U5_Pnt U5_Pnt::offsetPerpendicular(double d, bool inside, bool counterClockwise, double angle) const
{
    // The inside of a counter-clockwise contour and the outside of a clockwise one both lie to the
    // left of travel, so equal flags mean left.
    const double direction = inside == counterClockwise ? angle + kHalfPi : angle - kHalfPi;
    U5_Pnt moved = *this;
    moved.x += std::abs(d) * std::cos(direction);
    moved.y += std::abs(d) * std::sin(direction);
    return moved;
}

double U5_Pnt::offsetRadius(double d) const
{
    // The centre of a counter-clockwise arc is on the left, so moving right enlarges it: radius 5
    // and d = 1 give 6, or 4 when clockwise.
    return isCounterClockwise() ? radius + d : radius - d;
}

U5_Pnt U5_Pnt::offsetJoint(double d, const U5_Pnt& prev, const U5_Pnt& next, const U5_Pnt* bridge) const
{
    const U5_Pnt joint = endOf(*this);
    const OffsetEdge incoming(endOf(prev), joint, d);
    // When `next` is an arc this edge runs to its centre and means nothing; the branches for that
    // case do not read it.
    const OffsetEdge outgoing(bridge ? endOf(*bridge) : joint, next, d);
    // At a cusp both meeting points are equally far from the joint; the one ahead closes the corner.
    const double arriving = isArc() ? tangentAt(endAngle) : directionAngle(endOf(prev), joint);
    const U5_Pnt reference = pointAtAngle(joint.x, joint.y, arriving, 0.001 * std::abs(d));

    U5_Pnt result;
    bool met = false;
    if (isArc() && next.isArc())
        met =
            result.circleIntersection(offsetCircle(*this, d), offsetCircle(next, d), reference, kCoincidence);
    else if (isArc())
        met = result.lineArcIntersection(offsetCircle(*this, d), outgoing.p1, outgoing.p2, reference,
                                         kCoincidence);
    else if (next.isArc())
        met = result.lineArcIntersection(offsetCircle(next, d), incoming.p1, incoming.p2, reference,
                                         kCoincidence);
    else
        met = result.lineIntersection(incoming.p1, incoming.p2, outgoing.p1, outgoing.p2);

    if (!met) {
        // Replaces whatever a failed intersection stored. Straight moves that continue exactly in
        // line also end here, being parallel, and incoming.p2 is then their true moved joint.
        result = isArc() ? offsetCircle(*this, d).getEndPoint() : incoming.p2;
        result.kind = VertexKind::NoJoint;
    }
    // The offset geometry was all computed at z = 0, so the height of this vertex is put back.
    result.z = z;
    return result;
}

U5_Pnt U5_Pnt::pointAlong(const U5_Pnt& a, const U5_Pnt& b, double d)
{
    const double length = a.distance(b);
    // Tested before the coincidence check, so coincident points with a larger d give b. The check
    // after it prevents a division by almost zero.
    if (d > length)
        return b;
    if (length < kCoincidence)
        return a;
    return {a.x + (b.x - a.x) * d / length, a.y + (b.y - a.y) * d / length, 0};
}

U5_Pnt U5_Pnt::pointAtAngle(double px, double py, double angle, double d)
{
    // A negative d steps the opposite way, which offset edges rely on for a shift to the left.
    return {px + d * std::cos(angle), py + d * std::sin(angle), 0};
}

} // namespace CindralGui
