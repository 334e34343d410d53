// One straight or circular piece of a contour.
// Everything about an arc's extent is derived from its points, so stale angles cannot bend a part.
#include "App/Entities/Segment.h"

#include "Geometry/Units.h"

#include <utility>

namespace Cindral {

using Geometry::kHalfPi;
using Geometry::kPi;
using Geometry::kTwoPi;
using Geometry::Vector3d;

namespace {

// Each axis is judged alone: (5, 1e-9, 0) becomes (5, 0, 0).
Vector3d snapped(const Vector3d& point)
{
    const auto snap = [](double value) { return std::abs(value) < kSamePoint ? 0.0 : value; };
    return {snap(point.x), snap(point.y), snap(point.z)};
}

double direction(const Vector3d& from, const Vector3d& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

} // namespace

bool isSamePoint(const Vector3d& a, const Vector3d& b, double tolerance)
{
    return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance &&
           std::abs(a.z - b.z) < tolerance;
}

double calculateAngle(const Vector3d& from, const Vector3d& to)
{
    constexpr double kOnAxis = 1e-5;
    // Without this, an end lower by 1e-9 would give an angle just under 2π instead of 0. The test
    // comes first, so equal points end here.
    if (std::abs(from.y - to.y) < kOnAxis)
        return to.x > from.x ? 0.0 : kPi;
    if (std::abs(from.x - to.x) < kOnAxis)
        return to.y > from.y ? kHalfPi : 3.0 * kHalfPi;
    return wrappedAngle(direction(from, to));
}

Vector3d pointOnCircle(const Vector3d& centre, double radius, double angle)
{
    return {std::cos(angle) * radius + centre.x, std::sin(angle) * radius + centre.y, centre.z};
}

void Segment::setStartPoint(const Vector3d& point)
{
    m_start = snapped(point);
}

void Segment::setEndPoint(const Vector3d& point)
{
    m_end = snapped(point);
}

void Segment::setCenterPoint(const Vector3d& point)
{
    m_centre = snapped(point);
}

void Segment::setRange(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    m_endAngle = endAngle;
}

// Adds a whole turn to one angle where needed, so that the range follows the travel. From 350° to
// 10° becomes 350° to 370°; reversed, from 10° to 350° becomes 370° to 350°. Ends in exactly the
// same direction give an empty range, so a full circle needs its angles set separately.
void Segment::takeAnglesFromPoints()
{
    const double start = wrappedAngle(direction(m_centre, m_start));
    const double end = wrappedAngle(direction(m_centre, m_end));
    if (m_reversed)
        setRange(start < end ? start + kTwoPi : start, end);
    else
        setRange(start, end < start ? end + kTwoPi : end);
}

void Segment::changeStartPoint(const Vector3d& point)
{
    // Only the direction from the centre counts: with centre (0, 0) and radius 5, the point (6, 8)
    // gives (3, 4).
    setStartPoint(isArc() ? pointOnCircle(m_centre, m_radius, direction(m_centre, point)) : point);
    if (isArc())
        takeAnglesFromPoints();
}

void Segment::changeEndPoint(const Vector3d& point)
{
    setEndPoint(isArc() ? pointOnCircle(m_centre, m_radius, direction(m_centre, point)) : point);
    if (isArc())
        takeAnglesFromPoints();
}

// Flipping twice restores the travel, so the start gets the same checks that nudgeEndPoint() makes
// for the end.
void Segment::nudgeStartPoint(const Vector3d& point)
{
    Segment other = flipped();
    other.nudgeEndPoint(point);
    *this = other.flipped();
}

void Segment::nudgeEndPoint(const Vector3d& point)
{
    // Taking the angles anew could empty the range of a full circle, so an end already in place
    // stays untouched.
    if (isArc() && isSamePoint(point, m_end))
        return;
    Segment moved = *this;
    moved.changeEndPoint(point);
    // The jump shows only on the moved copy. A 5° arc whose end is drawn back by 6° would cover
    // 359°; that change of 354° exceeds a half turn, so the arc stays. A line moves regardless.
    if (!isArc() || (!moved.isDegenerate() && std::abs(moved.sweep() - sweep()) < kPi))
        *this = moved;
}

double Segment::sweep() const
{
    if (!isArc())
        return 0.0;
    // Coinciding ends fit both a full circle and no arc at all, so here the stored angles decide.
    // Otherwise the points do: from 90° to 0° is 270°, or 90° when reversed.
    if (isDegenerate())
        return std::abs(m_endAngle - m_startAngle) > kPi ? kTwoPi : 0.0;
    const double turn = direction(m_centre, m_end) - direction(m_centre, m_start);
    return wrappedAngle(m_reversed ? -turn : turn);
}

Vector3d Segment::midPoint() const
{
    if (!isArc())
        return (m_start + m_end) / 2.0;
    return pointOnCircle(m_centre, m_radius,
                         direction(m_centre, m_start) + sweep() / (m_reversed ? -2.0 : 2.0));
}

// Measures the turn from the start along the travel. The tolerance goes in before wrapping, or a
// direction just short of the start would wrap to nearly 2π. With sweep 1 and tolerance 0.001,
// turns from -0.001 to just under 1.001 pass.
bool Segment::coversDirection(double angle, double tolerance) const
{
    const double turn = angle - direction(m_centre, m_start);
    return wrappedAngle((m_reversed ? -turn : turn) + tolerance) < sweep() + 2.0 * tolerance;
}

Geometry::BoundBox3d Segment::boundingBox() const
{
    auto box = Geometry::BoundBox3d::spanning(m_start, m_end);
    // An arc reaches furthest at its ends or where it crosses an axis direction. With radius 5
    // about the origin, from 45° to 135°, the ends lie at y = 3.54 and the crossing at 90° raises
    // the top to 5.
    if (isArc())
        for (const Vector3d& axis : {Vector3d(1, 0), Vector3d(0, 1), Vector3d(-1, 0), Vector3d(0, -1)})
            if (coversDirection(direction({}, axis), 0.0))
                box.add(m_centre + axis * m_radius);
    return box;
}

bool Segment::contains(const Vector3d& point) const
{
    if (isArc())
        return std::abs(distance(point, m_centre) - m_radius) <= kOnCurve &&
               coversDirection(direction(m_centre, point), kOnCurve);

    const Vector3d along = m_end - m_start;
    // The cross product is the distance from the line times its length, hence the factor on the
    // right. A line without length contains nothing.
    if (along.length() <= kSamePoint || along.cross(point - m_start).length() > kOnCurve * along.length())
        return false;
    const double span = distanceXY(m_start, m_end);
    return span == 0.0 || std::max(distanceXY(point, m_start), distanceXY(point, m_end)) <= span + kSamePoint;
}

bool Segment::sharesCircleWith(const Segment& other) const
{
    return isArc() && other.isArc() && distance(m_centre, other.m_centre) <= kOnCurve &&
           std::abs(m_radius - other.m_radius) < kOnCurve;
}

double Segment::calculateAngle(const Segment& other, bool toStart) const
{
    return Cindral::calculateAngle(m_end, toStart ? other.m_start : other.m_end);
}

Segment Segment::flipped() const
{
    Segment result = *this;
    std::swap(result.m_start, result.m_end);
    std::swap(result.m_startAngle, result.m_endAngle);
    result.m_reversed = isArc() && !m_reversed;
    return result;
}

Segment Segment::placed(const Geometry::Placement& placement) const
{
    Segment result = *this;
    result.setStartPoint(placement.apply(m_start));
    result.setEndPoint(placement.apply(m_end));
    if (!isArc())
        return result;

    result.setCenterPoint(placement.apply(m_centre));
    if (!placement.rotation.isIdentity()) {
        // Turning the plan over makes its Z axis point down and, seen from above, reverses the
        // travel.
        const bool turnedOver = placement.rotation.apply({0.0, 0.0, 1.0}).z < 0.0;
        result.m_reversed = m_reversed != turnedOver;
        const double start = wrappedAngle(direction(result.m_centre, result.m_start));
        // This is the sweep of the arc before placing, so a full circle keeps its 2π, which
        // coinciding ends could not tell.
        result.setRange(start, result.m_reversed ? start - sweep() : start + sweep());
    }
    return result;
}

bool Segment::operator==(const Segment& other) const
{
    if (m_type != other.m_type || !isSamePoint(m_start, other.m_start) || !isSamePoint(m_end, other.m_end))
        return false;
    const auto agree = [](double a, double b) { return std::abs(a - b) < kSamePoint; };
    return !isArc() || (m_reversed == other.m_reversed && agree(m_radius, other.m_radius) &&
                        agree(m_startAngle, other.m_startAngle) && agree(m_endAngle, other.m_endAngle));
}

SegmentLine::SegmentLine(const Vector3d& start, const Vector3d& end) : Segment(enKestCAMGeoSegmentType::Line)
{
    setStartPoint(start);
    setEndPoint(end);
}

SegmentArc::SegmentArc(double radius, const Vector3d& centre) : Segment(enKestCAMGeoSegmentType::Arc)
{
    setRadius(radius);
    setCenterPoint(centre);
}

SegmentArc::SegmentArc(const Vector3d& centre, double radius, const Vector3d& start, const Vector3d& end,
                       bool reversed)
    : SegmentArc(radius, centre)
{
    setStartPoint(start);
    setEndPoint(end);
    setReversed(reversed);
    takeAnglesFromPoints();
}

std::optional<Segment> SegmentArc::through(const Vector3d& start, const Vector3d& via, const Vector3d& end)
{
    // An arc of a larger circle is straight on any machine bed, and its centre is mostly rounding noise.
    constexpr double kLargestRadius = 1e6;

    const Vector3d a(via.x - start.x, via.y - start.y);
    const Vector3d b(end.x - start.x, end.y - start.y);
    // Positive when the way over `via` turns left, negative when it turns right.
    const double turn = a.cross(b).z;
    if (turn == 0.0 || isSamePoint(start, end))
        return std::nullopt;
    // The circle's centre relative to `start`. For (0, 0), (1, 1) and (2, 0), turn is -2 and
    // toCentre is (-4, 0) / -4 = (1, 0): radius 1, clockwise.
    const Vector3d toCentre = Vector3d(b.y * a.squaredLength() - a.y * b.squaredLength(),
                                       a.x * b.squaredLength() - b.x * a.squaredLength()) /
                              (2.0 * turn);
    // Negated so that a length of NaN is turned down too.
    if (!(toCentre.length() < kLargestRadius))
        return std::nullopt;
    return SegmentArc(start + toCentre, toCentre.length(), start, end, turn < 0.0);
}

} // namespace Cindral
