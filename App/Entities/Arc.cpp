// A circular arc.
// Most questions are passed on to the segment of the same geometry.
#include "App/Entities/Arc.h"

#include "App/Entities/Circle.h"
#include "App/Entities/Wire.h"
#include "Geometry/Units.h"

namespace Cindral {

using Geometry::kTwoPi;
using Geometry::Vector3d;

namespace {

/// What rounding may take from a whole turn.
constexpr double kSameAngle = 1e-9;

} // namespace

void KestCAMArc::setRange(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    m_endAngle = endAngle;
}

double KestCAMArc::sweep() const
{
    const double turn = m_reversed ? m_startAngle - m_endAngle : m_endAngle - m_startAngle;
    return std::abs(std::abs(turn) - kTwoPi) < kSameAngle ? kTwoPi : wrappedAngle(turn);
}

bool KestCAMArc::isFullCircle() const
{
    return sweep() > Geometry::kPi && toSegment().isDegenerate();
}

Segment KestCAMArc::toSegment() const
{
    SegmentArc segment(m_radius, m_centre);
    segment.setStartPoint(pointOnCircle(m_centre, m_radius, m_startAngle));
    segment.setEndPoint(pointOnCircle(m_centre, m_radius, m_endAngle));
    segment.setRange(m_startAngle, m_reversed ? m_startAngle - sweep() : m_startAngle + sweep());
    segment.setReversed(m_reversed);
    return segment;
}

void KestCAMArc::takeGeometryOf(const Segment& arc)
{
    m_centre = arc.getCenterPoint();
    m_reversed = arc.isReversed();
    setRange(arc.getStartAngle(), arc.getEndAngle());
}

void KestCAMArc::changeStartPoint(const Vector3d& point)
{
    Segment arc = toSegment();
    arc.changeStartPoint(point);
    takeGeometryOf(arc);
    setStartPoint(point);
}

void KestCAMArc::changeEndPoint(const Vector3d& point)
{
    Segment arc = toSegment();
    arc.changeEndPoint(point);
    takeGeometryOf(arc);
    setEndPoint(point);
}

bool KestCAMArc::isInside(const KestCAMEntity& other) const
{
    return isFullCircle() && KestCAMCircle(m_centre, m_radius).isInside(other);
}

bool KestCAMArc::contains(const KestCAMEntity& other, bool /*byStart*/) const
{
    const auto* arc = dynamic_cast<const KestCAMArc*>(&other);
    if (!arc)
        return false;
    // The middle tells an arc that lies on this one from the one that completes it to a circle.
    const Segment own = toSegment();
    const Segment theirs = arc->toSegment();
    const auto covers = [&](const Vector3d& point) {
        return own.contains(m_centre + (point - theirs.getCenterPoint()).normalized() * m_radius);
    };
    return own.sharesCircleWith(theirs) && covers(theirs.getStartPoint()) && covers(theirs.midPoint()) &&
           covers(theirs.getEndPoint());
}

void KestCAMArc::setPlacement(const Geometry::Placement& placement)
{
    takeGeometryOf(toSegment().placed(placement));
    finishPlacement(placement);
}

Geometry::BoundBox3d KestCAMArc::calculateBoundingBox() const
{
    return toSegment().boundingBox();
}

void KestCAMArc::calculateShape()
{
    const Vector3d centre = m_centre + getPositionOffset();
    if (sweep() > 0.0)
        setShape(makeArcWire(centre, m_radius, m_reversed ? m_endAngle : m_startAngle, sweep()));
}

void KestCAMArc::sample(Outline& outline) const
{
    const double from = wrappedAngle(m_startAngle);
    outline.addArc(m_centre, m_radius, from, m_reversed ? from - sweep() : from + sweep(), true);
}

} // namespace Cindral
