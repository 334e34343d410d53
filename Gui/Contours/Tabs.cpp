// Opens the gaps of tabs and lead-ins in a contour.
// On straight moves a gap may run round corners; on an arc it stays within that arc.
#include "Gui/Contours/Tabs.h"

#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Element.h"

namespace CindralGui {

namespace {

/// How far an item may lie from the contour, besides the kerf.
constexpr double kBaseTolerance = 0.127;
/// An item this near to a segment's line lies on that segment, and on no nearer one.
constexpr double kOnLine = 0.001;
/// A tab or a kerf up to this is none.
constexpr double kNoLength = 0.001;
constexpr double kCoincidence = 1e-5;

/// An item that waits for its place.
struct Gap {
    std::size_t item = 0; ///< Its index in the part's list.
    U5_Pnt point;
    double length = 0;
    int leadInBits = 0;        ///< The item's flags, for a lead-in.
    bool holdsRestart = false; ///< The contour is not restarted before this item is placed.
};

/// Where a gap was opened.
struct Opening {
    std::size_t index = 0;       ///< Its first pen-up vertex.
    bool startsAtVertex = false; ///< No vertex was added for its start.
    double shortfall = 0;        ///< The length for which there was no room.
    std::size_t item = 0;
};

/// Lead-ins first, the latest in front; then the tabs in their order.
std::vector<Gap> gapsOf(const PartCut& part, double kerfOffset)
{
    constexpr std::uint32_t kLeadInFlags = TabPoint::kLeadIn | TabPoint::kKeepsGap;
    std::vector<Gap> gaps;
    for (const TabPoint& tab : part.tabs) {
        Gap gap{gaps.size(), {tab.point.x, tab.point.y, tab.point.z}};
        if ((tab.flags & kLeadInFlags) != TabPoint::kLeadIn && tab.tabLength > 0)
            gap.length = tab.tabLength + (tab.tabLength > kNoLength ? std::max(kerfOffset, 0.0) : 0);
        gap.leadInBits = tab.isLeadIn() ? static_cast<int>(tab.flags & kLeadInFlags) : 0;
        gaps.insert(tab.isLeadIn() ? gaps.begin() : gaps.end(), gap);
    }
    if (!gaps.empty())
        gaps.front().holdsRestart = gaps.front().leadInBits != 0;
    return gaps;
}

/// A lead-in mark survives a tab that passes over it.
void leaveUncut(U5_Pnt& vertex, int leadInBits = 0)
{
    vertex.penUp = true;
    vertex.marker = (vertex.marker & ~0xFF) | leadInBits | Marker::kGap;
}

class GapCutter {
public:
    GapCutter(Contour& contour, const PartCut& part, double kerfOffset)
        : m_contour(contour),
          m_kerf(part.offset.value_or(KerfOffset())),
          m_snapsToArcEnds(kerfOffset > kNoLength),
          m_counterClockwise(!isClockwise(contour))
    {
        m_kerf.offset = std::max(m_kerf.offset, 0.0);
    }

    /// Opens the gap that is met first along the contour, or else one that lies just beside it, and takes it
    /// off the list.
    std::optional<Opening> openNext(std::vector<Gap>& gaps)
    {
        const auto take = [&](std::vector<Gap>::iterator gap, Opening opening) {
            opening.item = gap->item;
            gaps.erase(gap);
            return opening;
        };
        // An item that lies on an element stays there. Only one that lies on none is drawn to the end of an
        // arc nearby: else an earlier arc would take an item that lies just beyond its end, on the next edge.
        for (const bool mayDraw : {false, true}) {
            for (std::size_t index = 0; index < m_contour.size(); ++index) {
                for (auto gap = gaps.begin(); gap != gaps.end(); ++gap) {
                    const auto opening = m_contour[index].isArc() ? insertTabInArc(index, *gap, mayDraw)
                                         : mayDraw                ? std::nullopt
                                                                  : insertTabInSegment(index, *gap);
                    if (opening)
                        return take(gap, *opening);
                }
            }
        }
        for (auto gap = gaps.begin(); gap != gaps.end(); ++gap) {
            if (const std::optional<Opening> opening = insertTabInNearestSegment(*gap))
                return take(gap, *opening);
        }
        return std::nullopt;
    }

    /// The restart itself waits until all gaps are open, so that later ones can still overlap this one.
    /// From now on the old start is a place like any other, and gaps may run across it.
    void planRestart(const Opening& at)
    {
        if (!m_restart)
            m_restart = at;
    }

    void restart()
    {
        if (!m_restart)
            return;
        m_contour.front().penUp = m_contour.front().isGapEnd();
        std::rotate(m_contour.begin(), at(m_restart->index), m_contour.end());
        if (m_restart->startsAtVertex) {
            m_contour.push_back(m_contour.front());
            m_contour.back().marker = Marker::kGap;
        }
    }

private:
    double tolerance() const { return kBaseTolerance + m_kerf.offset; }
    Contour::iterator at(std::size_t index) { return m_contour.begin() + static_cast<std::ptrdiff_t>(index); }
    U5_Pnt segmentStart(std::size_t index) const { return endOf(m_contour[index - 1]); }
    bool isSegment(std::size_t index) const
    {
        return index > 0 && index < m_contour.size() && m_contour[index].isPoint() &&
               !m_contour[index].isTravel();
    }

    void insert(std::size_t index, const U5_Pnt& vertex)
    {
        m_contour.insert(at(index), vertex);
        if (m_restart && m_restart->index >= index)
            ++m_restart->index;
    }

    /// Adds a vertex on the segment that ends at the index. Within an earlier gap it stays uncut.
    void splitSegment(std::size_t index, double fromStart)
    {
        const U5_Pnt start = segmentStart(index);
        const U5_Pnt along = U5_Pnt::pointAlong(start, m_contour[index], fromStart);
        U5_Pnt vertex(along.x, along.y, start.z, start.u);
        vertex.cornerRadius = start.cornerRadius;
        if (m_contour[index].isGapEnd())
            leaveUncut(vertex);
        insert(index, vertex);
    }

    std::optional<Opening> insertTabInSegment(std::size_t index, const Gap& gap)
    {
        if (!isSegment(index))
            return std::nullopt;
        const U5_Pnt start = segmentStart(index);
        const U5_Pnt end = m_contour[index];
        if (start.isEqualXY(end, kCoincidence))
            return std::nullopt;
        U5_Pnt middle = gap.point.offsetPerpendicular(m_kerf.offset / 2, m_kerf.inside, m_counterClockwise,
                                                      start.angleTo(end));
        middle.z = 0;
        if (!middle.isNearLine(start, end, kOnLine) ||
            !middle.snapToSegment({start.x, start.y, 0}, {end.x, end.y, 0}, tolerance()))
            return std::nullopt;
        return openOnSegment(index, start.distanceXY(middle), gap);
    }

    /// Items lie on the drawn outline, which is not quite the contour where a curve has become chords or an
    /// edge has been drawn out to the tube's seam.
    std::optional<Opening> insertTabInNearestSegment(const Gap& gap)
    {
        const Geometry::Vector3d point = gap.point.toPoint2d();
        std::size_t nearest = 0;
        double least = tolerance();
        double toMiddle = 0;
        for (std::size_t index = 1; index < m_contour.size(); ++index) {
            const Element segment =
                Element::line(segmentStart(index).toPoint2d(), m_contour[index].toPoint2d());
            if (isSegment(index) && segment.length() >= kCoincidence && segment.distanceTo(point) < least) {
                nearest = index;
                least = segment.distanceTo(point);
                toMiddle = std::clamp(segment.placeOf(point), 0.0, 1.0) * segment.length();
            }
        }
        if (nearest == 0)
            return std::nullopt;
        return openOnSegment(nearest, toMiddle, gap);
    }

    /// Centres the gap `toMiddle` from the start of the segment that ends at the index.
    Opening openOnSegment(std::size_t index, double toMiddle, const Gap& gap)
    {
        const double segment = segmentStart(index).distanceXY(m_contour[index]);
        double toGap = toMiddle - gap.length / 2;
        // Rather than be cut short by the arc that follows, the gap ends at the item. A lead-in's mark of no
        // length may stand between them.
        std::size_t after = index + 1;
        while (after < m_contour.size() && m_contour[after].isPoint() &&
               m_contour[after].isEqualXY(m_contour[index], kCoincidence))
            ++after;
        const bool arcFollows = after < m_contour.size() && m_contour[after].isArc();
        if (arcFollows && toMiddle > gap.length && toGap + gap.length > segment)
            toGap = toMiddle - gap.length;

        Opening opening = openStart(index, toGap);
        const auto [last, shortfall] = layGap(opening.index, gap.length);
        opening.shortfall = shortfall;
        if (gap.leadInBits != 0)
            leaveUncut(m_contour[last], Marker::kLeadIn);
        return opening;
    }

    /// Adds the gap's start, which lies on an earlier segment when `fromStart` is not positive. A gap that
    /// would start before an arc or before the contour starts there instead.
    Opening openStart(std::size_t index, double fromStart)
    {
        for (std::size_t steps = 0; fromStart <= 0; ++steps) {
            const std::size_t before = index == 1 && m_restart ? m_contour.size() - 1 : index - 1;
            if (!isSegment(before) || steps == m_contour.size())
                return {index, true};
            index = before;
            fromStart += segmentStart(index).distance(m_contour[index]);
        }
        splitSegment(index, fromStart);
        return {index + 1, false};
    }

    /// Lifts the pen from the start of a segment onward, at most up to an arc or the end of the contour.
    /// Returns the index of the gap's last vertex, and the length that is left over.
    std::pair<std::size_t, double> layGap(std::size_t index, double length)
    {
        for (std::size_t steps = 0;; ++steps) {
            const double segment = segmentStart(index).distance(m_contour[index]);
            if (segment >= length && segment >= kCoincidence)
                splitSegment(index, length);
            leaveUncut(m_contour[index]);
            const std::size_t next = index + 1 == m_contour.size() && m_restart ? 1 : index + 1;
            if (segment >= length || !isSegment(next) || steps == m_contour.size())
                return {index, std::max(length - segment, 0.0)};
            if (next == 1)
                leaveUncut(m_contour.front());
            length -= segment;
            index = next;
        }
    }

    /// With `mayDraw`, an item beside the arc that lies near one of its ends counts as lying there.
    std::optional<Opening> insertTabInArc(std::size_t index, const Gap& gap, bool mayDraw)
    {
        const U5_Pnt arc = m_contour[index];
        const double span = std::abs(arc.endAngle - arc.startAngle);
        if (arc.radius * span < kCoincidence || (arc.penUp && gap.leadInBits != 0))
            return std::nullopt;
        const bool isOnArc = arc.isOnArc({gap.point.x, gap.point.y, arc.z}, tolerance());
        if (isOnArc == mayDraw)
            return std::nullopt;
        const bool atStart = m_snapsToArcEnds && gap.point.isEqualXY(arc.getStartPoint(), 2 * tolerance());
        const bool atEnd =
            m_snapsToArcEnds && !atStart && gap.point.isEqualXY(arc.getEndPoint(), 2 * tolerance());
        if ((atStart || atEnd) && gap.length < kDuplicateTolerance) {
            U5_Pnt mark = atStart ? arc.getStartPoint() : arc.getEndPoint();
            leaveUncut(mark, gap.leadInBits);
            const Opening opening{atStart ? index : index + 1, atStart};
            insert(opening.index, mark);
            return opening;
        }

        double middle = atEnd ? span : 0; // as an angle from the arc's start
        const bool isSnapped = (atStart || atEnd) && !arc.penUp;
        if (!isSnapped) {
            if (!isOnArc)
                return std::nullopt;
            const double fromCentre =
                U5_Pnt::directionAngle(arc, gap.point) - (arc.startAngle + arc.endAngle) / 2;
            const double pastHalf =
                std::remainder(arc.isCounterClockwise() ? fromCentre : -fromCentre, Geometry::kTwoPi);
            middle = std::clamp(span / 2 + pastHalf, 0.0, span);
        }
        const double width = gap.length / arc.radius;
        double from = middle - width / 2;
        if (arc.penUp)
            return widenArcGap(index, -from, from + width - span);
        // A gap that leaves less than its own length of the arc moves to that end.
        if (from < width)
            from = -kCoincidence;
        else if (span - (from + width) < width)
            from = span + kCoincidence - width;
        Opening opening = splitArc(index, from, from + width, gap.leadInBits);
        opening.shortfall = std::max(width - span, 0.0) * arc.radius;
        return opening;
    }

    /// Replaces an arc by its pieces before, in and after a gap, whose ends are angles from the arc's start.
    Opening splitArc(std::size_t index, double from, double to, int leadInBits)
    {
        const U5_Pnt arc = m_contour[index];
        const double span = std::abs(arc.endAngle - arc.startAngle);
        const auto piece = [&](double start, double end) {
            const double direction = arc.isCounterClockwise() ? 1 : -1;
            U5_Pnt part(arc, arc.radius, arc.startAngle + direction * start,
                        arc.startAngle + direction * end);
            part.normalizeAngles();
            return part;
        };
        // A cut piece needs a span: with equal angles it could be taken for a full circle.
        const bool cutBefore = from > kCoincidence;
        const bool cutAfter = to < span - kCoincidence;
        m_contour[index] = piece(cutBefore ? from : 0, cutAfter ? std::max(to, 0.0) : span);
        leaveUncut(m_contour[index], leadInBits);
        if (cutAfter)
            insert(index + 1, piece(std::max(to, 0.0), span));
        if (cutBefore)
            insert(index, piece(0, from));
        return {cutBefore ? index + 1 : index, !cutBefore};
    }

    /// A tab within the gap of an arc reaches on into the cut pieces of the same circle, by the given angles.
    Opening widenArcGap(std::size_t index, double before, double after)
    {
        const U5_Pnt gap = m_contour[index];
        const auto isSameCircle = [&](const U5_Pnt& other) {
            return other.isArc() && !other.penUp && other.isEqualXY(gap, 0) && other.radius == gap.radius;
        };
        if (after > 0 && index + 1 < m_contour.size() && isSameCircle(m_contour[index + 1]))
            splitArc(index + 1, 0, after, 0);
        if (before > 0 && index > 0 && isSameCircle(m_contour[index - 1])) {
            const double span = m_contour[index - 1].arcSpan();
            return splitArc(index - 1, span - before, span, 0);
        }
        return {index, false};
    }

    Contour& m_contour;
    KerfOffset m_kerf;
    bool m_snapsToArcEnds;
    bool m_counterClockwise;
    std::optional<Opening> m_restart;
};

} // namespace

std::vector<TabFit> insertTabs(Contour& contour, const PartCut& part, double kerfOffset, StockType stock)
{
    std::vector<Gap> gaps = gapsOf(part, kerfOffset);
    std::vector<TabFit> fits(gaps.size(), TabFit::Missed);
    if (gaps.empty())
        return fits;
    const bool mayRestart = isClosedContour(contour) && (stock == StockType::Sheet || part.is2DCut);
    GapCutter cutter(contour, part, kerfOffset);
    while (const std::optional<Opening> opening = cutter.openNext(gaps)) {
        const bool isCutShort =
            opening->shortfall > std::max(part.tabs[opening->item].tabLength / 2, kNoLength);
        fits[opening->item] = isCutShort ? TabFit::CutShort : TabFit::Placed;
        if (mayRestart && (gaps.empty() || !gaps.front().holdsRestart))
            cutter.planRestart(*opening);
    }
    cutter.restart();
    return fits;
}

} // namespace CindralGui
