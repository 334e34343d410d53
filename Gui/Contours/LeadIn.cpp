// Adds the entry move of a lead-in, so that the stock is pierced in the waste and not on the part's edge.
// The entry point keeps the lead-in length from both edges that meet at the mark.
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Element.h"
#include "Gui/Contours/Tabs.h"

namespace CindralGui {

namespace {

/// A point nearer than this gives no direction.
constexpr double kNoDirection = 0.001;

bool isRealArc(const U5_Pnt& vertex)
{
    return vertex.isArc() && std::abs(vertex.endAngle - vertex.startAngle) >= 1e-5;
}

/// The direction in which the cut leaves `position`, through the vertices from the index on.
/// An arc gives its tangent only where it starts at `position`: else a straight move leads to it.
std::optional<double> directionAhead(const Contour& contour, std::size_t index, const U5_Pnt& position)
{
    for (; index < contour.size(); ++index) {
        const U5_Pnt& vertex = contour[index];
        if (position.distanceXY(startOf(vertex)) >= kNoDirection)
            return position.angleTo(startOf(vertex));
        if (isRealArc(vertex))
            return withinTurn(vertex.tangentAt(vertex.startAngle));
    }
    return std::nullopt;
}

/// The direction from `position` back along the vertices before the index, going round the contour.
std::optional<double> directionBack(const Contour& contour, std::size_t index, const U5_Pnt& position)
{
    for (std::size_t step = 1; step < contour.size(); ++step) {
        const U5_Pnt& vertex = contour[(index + contour.size() - step) % contour.size()];
        if (position.distanceXY(endOf(vertex)) >= kNoDirection)
            return position.angleTo(endOf(vertex));
        if (isRealArc(vertex))
            return withinTurn(opposite(vertex.tangentAt(vertex.endAngle)));
    }
    return std::nullopt;
}

/// Positive to the right of the direction of travel.
double signedLength(const Contour& contour, const PartCut& part, double length)
{
    const bool inside = part.offset && part.offset->inside;
    if (inside) {
        const Geometry::BoundBox3d box = contourBoundBox(contour);
        length = std::min({length, box.lengthX() / 2, box.lengthY() / 2});
    }
    return inside == isClockwise(contour) ? length : -length;
}

/// In a slot or a notch the entry point may land beyond the opposite edge, in the part.
/// It then moves to the middle of the free stretch.
void keepInWaste(U5_Pnt& entry, const U5_Pnt& target, const Contour& contour)
{
    const Element move = Element::line(target.toPoint2d(), entry.toPoint2d());
    // The edges at the target itself, or a gap's worth of them, are no obstacle.
    const double least = kNoDirection / move.length();
    std::optional<double> blockedAt;
    for (std::size_t i = 1; i < contour.size(); ++i) {
        if (contour[i].isTravel())
            continue;
        const Element edge = Element::into(contour[i], endOf(contour[i - 1]).toPoint2d());
        // Lengthened a little, so that a move exactly through a corner does not slip between two edges.
        for (const Crossing& crossing : crossings(move, edge.slice(-1e-6, 1 + 1e-6))) {
            if (crossing.onFirst > least)
                blockedAt = std::min(blockedAt.value_or(1), crossing.onFirst);
        }
    }
    if (blockedAt) {
        entry.x = move.pointAt(*blockedAt / 2).x;
        entry.y = move.pointAt(*blockedAt / 2).y;
    }
}

/// Where the cut starts after a lead-in mark, and the entry point beside it.
struct Entry {
    U5_Pnt point;
    U5_Pnt target;            ///< Past the gap pieces that the mark begins with.
    std::size_t firstCut = 0; ///< The vertex after them.
};

/// None when nothing is cut after the mark.
std::optional<Entry> entryFor(const Contour& contour, std::size_t mark, double length)
{
    std::size_t firstCut = mark;
    while (firstCut < contour.size() && contour[firstCut].isArc() && contour[firstCut].penUp)
        ++firstCut;
    U5_Pnt target = firstCut == mark ? startOf(contour[mark]) : contour[firstCut - 1].getEndPoint();
    const std::optional<double> ahead = directionAhead(contour, firstCut, target);
    const std::optional<double> back = directionBack(contour, firstCut, target);
    if (!ahead || !back)
        return std::nullopt;
    target.backAngle = *back;
    target.aheadAngle = raisedTo(*ahead, *back);
    U5_Pnt entry = target.offsetVertex(length);
    entry.marker = Marker::kLeadIn | Marker::kGap;
    keepInWaste(entry, target, contour);
    return Entry{entry, target, firstCut};
}

/// A mark that a tab has swallowed moves to the end of that tab's gap.
void moveMarksOutOfGaps(Contour& contour)
{
    for (std::size_t i = 0; i + 1 < contour.size(); ++i) {
        U5_Pnt& next = contour[i + 1];
        const bool isGapPiece = next.isPoint() || (next.isArc() && next.penUp);
        if (contour[i].isPoint() && contour[i].isLeadInMark() && isGapPiece && next.isGapEnd() &&
            !endOf(next).isEqualXY(contour.front(), 0)) {
            next.marker = contour[i].marker;
            contour[i].marker = Marker::kGap;
        }
    }
}

} // namespace

void applyLeadIn(Contour& contour, const PartCut& part)
{
    const auto item =
        std::find_if(part.tabs.begin(), part.tabs.end(), [](const TabPoint& tab) { return tab.isLeadIn(); });
    if (contour.size() < 3 || item == part.tabs.end())
        return;
    const double length = signedLength(contour, part, item->leadInLength);
    moveMarksOutOfGaps(contour);

    Contour result;
    std::optional<std::ptrdiff_t> start;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        U5_Pnt vertex = contour[i];
        if (const auto entry = vertex.isLeadInMark() ? entryFor(contour, i, length) : std::nullopt) {
            // The gap pieces that the mark begins with stay uncut, and end the contour once it starts at the
            // entry.
            const bool skipsGap = entry->firstCut > i;
            for (; i < entry->firstCut; vertex = contour[++i]) {
                vertex.marker = Marker::kGap;
                result.push_back(vertex);
            }
            result.push_back(entry->point);
            if (start)
                result.back().penUp = true;
            else
                start = static_cast<std::ptrdiff_t>(result.size()) - 1;
            if (!skipsGap)
                vertex.marker = 0;
            if (vertex.isArc() || skipsGap) {
                // The cut runs from the entry to where the arc, or the move after the gap, starts.
                U5_Pnt target = vertex.isArc() ? vertex.getStartPoint() : entry->target;
                target.u = vertex.u;
                result.push_back(target);
            } else {
                vertex.penUp = false;
            }
        }
        result.push_back(vertex);
    }
    if (start.value_or(0) > 0) {
        // The old start now follows the old end; between the ends of an open contour nothing may be cut.
        if (!startOf(result.front()).isEqualXY(endOf(result.back()), 0.02))
            result.front().penUp = true;
        std::rotate(result.begin(), result.begin() + start.value_or(0), result.end());
    }
    contour = std::move(result);
}

} // namespace CindralGui
