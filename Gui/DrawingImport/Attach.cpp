// Puts two open chains together.
// A gap at a corner is closed at the true corner, so that the part keeps its size.
#include "Gui/DrawingImport/Attach.h"

#include "App/Entities/Intersections.h"

#include <algorithm>
#include <array>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

/// A gap below this is rounding, and not worth a search for the corner.
constexpr double kNoGap = 1e-5;
/// A wider gap in an outline gets a line of its own; a narrower one is closed by moving an end.
constexpr double kWidestMovedGap = 0.1;

/// Moves the ends of two segments, which nearly meet, to their common point as far as that is near.
void trimToCorner(Segment& own, Segment& theirs, bool theirsByEnd, double tolerance)
{
    std::optional<Vector3d> corner = getIntersectionPoint(own, theirs, own.getEndPoint());
    if (!corner)
        return;
    if (distance(*corner, own.getEndPoint()) <= tolerance) {
        own.nudgeEndPoint(*corner);
        corner = own.getEndPoint();
    } else if (!theirsByEnd) {
        return;
    }

    if (theirsByEnd && distance(*corner, theirs.getEndPoint()) <= tolerance)
        theirs.nudgeEndPoint(*corner);
    else if (!theirsByEnd && distance(*corner, theirs.getStartPoint()) <= tolerance)
        theirs.nudgeStartPoint(*corner);
}

} // namespace

void bridgeAtEnd(KestCAMPolyLine& chain, KestCAMPolyLine& other, double tolerance)
{
    const double toStart = distance(chain.getEndPoint(), other.getStartPoint());
    const double toEnd = distance(chain.getEndPoint(), other.getEndPoint());
    const double gap = std::min(toStart, toEnd);
    if (gap > tolerance)
        return;

    const bool byEnd = toEnd < toStart;
    Segment* own = chain.getLastSegment();
    Segment* theirs = byEnd ? other.getLastSegment() : other.getFirstSegment();
    if (!own || !theirs)
        return;
    if (gap > kNoGap)
        trimToCorner(*own, *theirs, byEnd, tolerance);
    chain.addSegmentToEnd(
        SegmentLine(chain.getEndPoint(), byEnd ? other.getEndPoint() : other.getStartPoint()));
}

void addEntityToPolyline(KestCAMPolyLine& chain, KestCAMPolyLine& other)
{
    struct Pairing {
        double gap;
        bool atStart;
        bool byStart;
    };
    // Gaps that are only rounding count as none, so that rounding never picks the pairing.
    const auto gap = [](const Vector3d& a, const Vector3d& b) {
        return isSamePoint(a, b) ? 0.0 : distance(a, b);
    };
    const std::array<Pairing, 4> pairings{{{gap(chain.getStartPoint(), other.getStartPoint()), true, true},
                                           {gap(chain.getEndPoint(), other.getStartPoint()), false, true},
                                           {gap(chain.getStartPoint(), other.getEndPoint()), true, false},
                                           {gap(chain.getEndPoint(), other.getEndPoint()), false, false}}};
    Pairing best = *std::min_element(pairings.begin(), pairings.end(),
                                     [](const Pairing& a, const Pairing& b) { return a.gap < b.gap; });
    // A piece that closes the chain goes to its end, so that the contour keeps its start.
    if (pairings[0].gap == 0.0 && pairings[3].gap == 0.0)
        best = pairings[3];

    if (best.atStart == best.byStart)
        other.flip();
    if (best.atStart)
        chain.takeAtStart(other);
    else
        chain.takeAtEnd(other);
    chain.setClosed(isSamePoint(chain.getStartPoint(), chain.getEndPoint()));
}

void finishChain(KestCAMPolyLine& chain, double tolerance)
{
    chain.detectClose(tolerance);
    const Vector3d start = chain.getStartPoint();
    const Vector3d end = chain.getEndPoint();
    if (chain.getSegmentsCount() > 1 && isSamePoint(start, end))
        chain.setClosed(true);
    else if (chain.isClosed() && !chain.getLastSegment()->isArc() && distance(start, end) >= kWidestMovedGap)
        chain.addSegmentToEnd(SegmentLine(end, start));
    else if (chain.isClosed())
        chain.makeClosed();
    chain.bridgeGaps();
    chain.setBoundingBox(chain.calculateBoundingBox());
}

} // namespace CindralGui
