// A contour: a chain of straight and circular segments.
// Fitting arcs, intersecting and wire building each have a file of their own.
#include "App/Entities/PolyLine.h"

#include "App/Entities/Arc.h"
#include "App/Entities/ArcFitting.h"
#include "App/Entities/Intersections.h"
#include "App/Entities/Line.h"
#include "App/Entities/Wire.h"

#include <BRepBuilderAPI.hxx>

#include <algorithm>

namespace Cindral {

using Geometry::Vector3d;

namespace {

/// Ends this close become one vertex of the wire.
constexpr double kWireTolerance = 0.0005;
/// Joining asks contains() at every step, so it gives up on long chains.
constexpr std::size_t kMostSegmentsSearched = 500;

} // namespace

// Builds, joins, closes and compares chains of segments, and turns them into wires and samples.
// The segments are the real geometry, and the points of the base class are consulted only while
// the chain is empty. Lines and arcs are reduced to one segment here, so that the comparisons can
// treat them like a part of a chain. To get a wire from a chain with gaps, set the closed flag
// first, then call bridgeGaps(), which reads it, and then calculateShape().
std::optional<Segment> singleSegmentOf(const KestCAMEntity& entity)
{
    if (entity.getType() == enKestCAMEntityTypes::Line)
        return static_cast<const KestCAMLine&>(entity).toSegment();
    if (entity.getType() == enKestCAMEntityTypes::Arc)
        return static_cast<const KestCAMArc&>(entity).toSegment();
    return std::nullopt;
}

Vector3d KestCAMPolyLine::getStartPoint() const
{
    return m_segments.empty() ? KestCAMGeomEntity::getStartPoint() : m_segments.front().getStartPoint();
}

Vector3d KestCAMPolyLine::getEndPoint() const
{
    return m_segments.empty() ? KestCAMGeomEntity::getEndPoint() : m_segments.back().getEndPoint();
}

// Leaves the neighbour and the stored end points alone, so a gap between the segments stays.
void KestCAMPolyLine::addSegment(const Segment& segment)
{
    if (!segment.isDegenerate())
        m_segments.push_back(segment);
}

bool KestCAMPolyLine::addSegmentToEnd(const Segment& segment)
{
    if (!m_segments.empty()) {
        if (segment.isDegenerate())
            return false;
        // Must come before the push, after which back() would be the new segment itself.
        m_segments.back().nudgeEndPoint(segment.getStartPoint());
    }
    m_segments.push_back(segment);
    // Stored in the base as well, so that the end is still known when the segments are cleared.
    setEndPoint(segment.getEndPoint());
    return true;
}

bool KestCAMPolyLine::addSegmentToStart(const Segment& segment)
{
    if (segment.isDegenerate())
        return false;
    if (!m_segments.empty())
        m_segments.front().nudgeStartPoint(segment.getEndPoint());
    m_segments.push_front(segment);
    setStartPoint(segment.getStartPoint());
    return true;
}

// One of the two lists is m_segments itself. The shorter list is copied onto the longer, which
// then becomes ours: 2 segments of our own and 10 of the other's cost 2 copies. The other polyline
// may be left with our old list, so the callers clear it.
void KestCAMPolyLine::spliceFrom(Segments& front, Segments& back)
{
    const bool frontIsLonger = front.size() >= back.size();
    if (frontIsLonger)
        front.insert(front.end(), back.begin(), back.end());
    else
        back.insert(back.begin(), front.begin(), front.end());
    m_segments.swap(frontIsLonger ? front : back);
    // The getters read the new chain here, which brings the stored points of the base up to date.
    setStartPoint(getStartPoint());
    setEndPoint(getEndPoint());
}

void KestCAMPolyLine::takeAtEnd(KestCAMPolyLine& other)
{
    if (!m_segments.empty() && !other.m_segments.empty())
        m_segments.back().nudgeEndPoint(other.getStartPoint());
    spliceFrom(m_segments, other.m_segments);
    other.clearSegments();
}

void KestCAMPolyLine::takeAtStart(KestCAMPolyLine& other)
{
    if (!m_segments.empty() && !other.m_segments.empty())
        m_segments.front().nudgeStartPoint(other.getEndPoint());
    spliceFrom(other.m_segments, m_segments);
    other.clearSegments();
}

void KestCAMPolyLine::flip()
{
    // The ends are read and stored while the segments are still in their old order, since the
    // getters look at the segments.
    const Vector3d start = getStartPoint();
    setStartPoint(getEndPoint());
    setEndPoint(start);
    std::reverse(m_segments.begin(), m_segments.end());
    // Reversing the order alone would leave each segment running against the chain.
    for (Segment& segment : m_segments)
        segment = segment.flipped();
}

void KestCAMPolyLine::detectClose(double tolerance)
{
    // A single segment is never reported as closed here, not even a full circle.
    setClosed(m_segments.size() > 1 && isSamePoint(getStartPoint(), getEndPoint(), tolerance));
}

void KestCAMPolyLine::makeClosed()
{
    if (m_segments.empty())
        return;
    Segment& first = m_segments.front();
    Segment& last = m_segments.back();
    // A line can simply be stretched to the other end, so an arc is bent only when both ends are
    // arcs. These two branches leave the closed flag as it is; detectClose() can set it
    // afterwards.
    if (!last.isArc()) {
        last.setEndPoint(first.getStartPoint());
        return;
    }
    if (!first.isArc()) {
        first.setStartPoint(last.getEndPoint());
        return;
    }
    if (isSamePoint(first.getStartPoint(), last.getEndPoint())) {
        setClosed(true);
        return;
    }

    // Two circles that are nearly the same touch just anywhere; only a point at the gap will do.
    const double reach = 2.0 * (distance(first.getStartPoint(), last.getEndPoint()) + kOnCurve);
    const auto meeting = getIntersectionPointArcToArc(first, last, first.getStartPoint());
    if (!meeting || distance(*meeting, first.getStartPoint()) > reach)
        return;
    // Each arc keeps its middle and its outer end, and only the end at the gap moves to the
    // meeting point.
    const auto newFirst = SegmentArc::through(*meeting, first.midPoint(), first.getEndPoint());
    const auto newLast = SegmentArc::through(last.getStartPoint(), last.midPoint(), *meeting);
    // Both arcs are checked before either is replaced, so a failure leaves the chain as it was. An
    // arc whose sense of rotation has changed would run round the wrong side.
    if (!newFirst || !newLast || newFirst->isReversed() != first.isReversed() ||
        newLast->isReversed() != last.isReversed())
        return;
    first = *newFirst;
    last = *newLast;
    setClosed(true);
}

void KestCAMPolyLine::bridgeGaps()
{
    Segments bridged;
    const auto bridgeTo = [&](const Vector3d& point) {
        // The same tolerance as for the wire: a gap of 0.002 gets a line, while one of 0.0003 is
        // left for the wire to merge. Nothing is put before the first segment.
        if (!bridged.empty() && distance(bridged.back().getEndPoint(), point) > kWireTolerance)
            bridged.push_back(SegmentLine(bridged.back().getEndPoint(), point));
    };
    for (const Segment& segment : m_segments) {
        bridgeTo(segment.getStartPoint());
        bridged.push_back(segment);
    }
    // getStartPoint() reads m_segments, so this has to come before the list is replaced.
    if (isClosed())
        bridgeTo(getStartPoint());
    m_segments = std::move(bridged);
}

void KestCAMPolyLine::convertToArcs(double tolerance)
{
    m_segments = fitArcs(m_segments, tolerance);
}

std::optional<Vector3d> KestCAMPolyLine::getIntersectionPoint(const Segment& segment,
                                                              const KestCAMGeomEntity& other,
                                                              const Vector3d& reference)
{
    std::optional<Segment> theirs = singleSegmentOf(other);
    // An empty polyline leaves theirs unset, and the result is then empty too.
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&other);
        chain && !chain->m_segments.empty()) {
        // At equal distances, as for a chain whose ends coincide, the last segment is taken.
        const bool atStart =
            distance(other.getStartPoint(), reference) < distance(other.getEndPoint(), reference);
        theirs = atStart ? chain->m_segments.front() : chain->m_segments.back();
    }
    return theirs ? Cindral::getIntersectionPoint(segment, *theirs, reference) : std::nullopt;
}

bool KestCAMPolyLine::isInside(const KestCAMEntity& other) const
{
    // Without segments there is no contour that could enclose anything.
    return !m_segments.empty() && samplesEnclose(other);
}

bool KestCAMPolyLine::contains(const KestCAMEntity& other, bool byStart) const
{
    const std::optional<Segment> theirs = singleSegmentOf(other);
    if (!theirs || m_segments.size() > kMostSegmentsSearched)
        return false;
    const Vector3d& point = byStart ? theirs->getStartPoint() : theirs->getEndPoint();
    // Just the chosen end is tested, so a line that leaves ours at an angle still passes if that
    // end lies on it. An arc must also share the circle, so one that merely crosses ours at its
    // end does not count.
    return std::any_of(m_segments.begin(), m_segments.end(), [&](const Segment& own) {
        return (theirs->isArc() ? own.sharesCircleWith(*theirs) : !own.isArc()) && own.contains(point);
    });
}

bool KestCAMPolyLine::containsEntity(const KestCAMGeomEntity& other) const
{
    // The run must be unbroken, in the same order and direction. An empty chain is ruled out
    // because std::search() finds an empty run anywhere.
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&other))
        return !chain->m_segments.empty() &&
               std::search(m_segments.begin(), m_segments.end(), chain->m_segments.begin(),
                           chain->m_segments.end()) != m_segments.end();

    const std::optional<Segment> theirs = singleSegmentOf(other);
    return theirs && std::any_of(m_segments.begin(), m_segments.end(), [&](const Segment& own) {
               if (!theirs->isArc())
                   return own == *theirs || own == theirs->flipped();
               // Ends and centre may differ within the tolerance of isSamePoint(), but the radius
               // must match exactly, and an arc running the other way does not count.
               return own.isArc() && own.getRadius() == theirs->getRadius() &&
                      own.isReversed() == theirs->isReversed() &&
                      isSamePoint(own.getStartPoint(), theirs->getStartPoint()) &&
                      isSamePoint(own.getEndPoint(), theirs->getEndPoint()) &&
                      isSamePoint(own.getCenterPoint(), theirs->getCenterPoint());
           });
}

bool KestCAMPolyLine::isEqual(const KestCAMGeomEntity& other) const
{
    const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&other);
    // The sizes are compared first because std::equal() reads as many of our segments as the other
    // has. The test is one-sided: a chain of 2 can equal the start of our 5, but not the reverse,
    // and an empty polyline equals every other.
    return chain && chain->m_segments.size() <= m_segments.size() &&
           std::equal(chain->m_segments.begin(), chain->m_segments.end(), m_segments.begin(), isEqualSegment);
}

void KestCAMPolyLine::clearLineSegments()
{
    clearSegments();
    KestCAMGeomEntity::clearLineSegments();
}

void KestCAMPolyLine::setPlacement(const Geometry::Placement& placement)
{
    for (Segment& segment : m_segments)
        segment = segment.placed(placement);
    finishPlacement(placement);
}

Geometry::BoundBox3d KestCAMPolyLine::calculateBoundingBox() const
{
    // The ends give a box even without segments. The segments are still needed because an arc
    // bulges past its ends: a half circle from (-5, 0) to (5, 0) reaches 5 to one side.
    auto box = Geometry::BoundBox3d::spanning(getStartPoint(), getEndPoint());
    for (const Segment& segment : m_segments)
        box.add(segment.boundingBox());
    return box;
}

void KestCAMPolyLine::calculateShape()
{
    if (!m_segments.empty())
        calculateShape(kWireTolerance);
}

bool KestCAMPolyLine::calculateShape(double tolerance)
{
    BRepBuilderAPI::Precision(tolerance);
    // The position offset goes into the wire only; the segments keep their own coordinates.
    const TopoDS_Shape wire = makeWire(m_segments, getPositionOffset(), tolerance);
    if (!wire.IsNull())
        setShape(wire);
    return !wire.IsNull();
}

void KestCAMPolyLine::sample(Outline& outline) const
{
    for (const Segment& segment : m_segments) {
        // Just the first segment adds its start. Later ones begin where the one before ended, and
        // a second sample there would only repeat the point.
        const bool withStart = outline.isEmpty();
        if (segment.isArc()) {
            const Vector3d spoke = segment.getStartPoint() - segment.getCenterPoint();
            const double from = std::atan2(spoke.y, spoke.x);
            // The end angle is counted on from the start and not wrapped. From 135 degrees, a
            // sweep of 90 ends at 225; as -135 it would make addArc() run the other way round.
            outline.addArc(segment.getCenterPoint(), segment.getRadius(), from,
                           segment.isReversed() ? from - segment.sweep() : from + segment.sweep(), withStart);
        } else {
            if (withStart)
                outline.add(segment.getStartPoint());
            outline.add(segment.getEndPoint());
        }
    }
}

} // namespace Cindral
