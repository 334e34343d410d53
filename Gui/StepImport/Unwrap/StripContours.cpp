// The steps that make contours of a tube's unrolled edges.
// A perforated tube has thousands of ends, so they are found through an index that answers in list order.
#include "Gui/StepImport/Unwrap/StripContours.h"

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/Contour.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/StepImport/Unwrap/SampledSolid.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace CindralGui {
namespace {

/// A piece whose ends differ more in level runs across the wall.
constexpr double kWidestLevelStep = 0.2;

Contour reversed(Contour contour)
{
    std::reverse(contour.begin(), contour.end());
    return contour;
}

Contour operator+(Contour first, const Contour& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// A list of pieces that can be searched by their ends. A piece that is taken leaves an empty place.
class Pieces {
public:
    Pieces(ContourList pieces, double tolerance) : m_pieces(std::move(pieces)), m_tolerance(tolerance)
    {
        std::vector<Geometry::BoundBox2d> ends(2 * size());
        for (std::size_t i = 0; i < size(); ++i) {
            if (!m_pieces[i].empty()) {
                ends[2 * i] = boxAt(m_pieces[i].front());
                ends[2 * i + 1] = boxAt(m_pieces[i].back());
            }
        }
        m_ends = Geometry::BoxIndex(ends);
    }

    std::size_t size() const { return m_pieces.size(); }
    const Contour& operator[](std::size_t i) const { return m_pieces[i]; }
    // The level counts too, so pieces of the outer and the inner surface do not meet even where
    // one lies straight above the other.
    bool meet(const U5_Pnt& a, const U5_Pnt& b) const { return a.isEqualXYZ(b, m_tolerance); }

    /// The pieces with an end at either point, in list order.
    std::vector<std::size_t> endingAt(const U5_Pnt& a, const U5_Pnt& b) const
    {
        std::vector<std::size_t> found;
        for (const U5_Pnt* point : {&a, &b}) {
            // The index knows x and y alone and is asked with a wider reach; meet() then decides
            // by the true tolerance and the level.
            for (const std::size_t end : m_ends.around(point->toVector(), 2.0 * m_tolerance)) {
                const Contour& piece = m_pieces[end / 2];
                if (meet(*point, end % 2 == 0 ? piece.front() : piece.back()))
                    found.push_back(end / 2);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // The piece must not be empty, and its ends leave the index first, because their boxes are
    // read from it.
    Contour take(std::size_t i)
    {
        m_ends.remove(2 * i, boxAt(m_pieces[i].front()));
        m_ends.remove(2 * i + 1, boxAt(m_pieces[i].back()));
        return std::exchange(m_pieces[i], {});
    }

    // The place must have been emptied by take(), or the ends of the old piece would stay in the
    // index. The boxes are made before the piece is moved away.
    void put(std::size_t i, Contour piece)
    {
        m_ends.insert(2 * i, boxAt(piece.front()));
        m_ends.insert(2 * i + 1, boxAt(piece.back()));
        m_pieces[i] = std::move(piece);
    }

    ContourList remaining() &&
    {
        m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(), std::mem_fn(&Contour::empty)),
                       m_pieces.end());
        return std::move(m_pieces);
    }

private:
    static Geometry::BoundBox2d boxAt(const U5_Pnt& p) { return {p.x, p.y, p.x, p.y}; }

    ContourList m_pieces;
    double m_tolerance;
    /// Piece i's start has the id 2i, its end 2i + 1.
    Geometry::BoxIndex m_ends;
};

bool chainNext(Pieces& pieces, std::size_t i)
{
    const std::vector<std::size_t> near = pieces.endingAt(pieces[i].front(), pieces[i].back());
    // Skips i itself and the pieces before it. chainPieces() had finished with those before it
    // came to i, so none of them meets it.
    const auto later = std::upper_bound(near.begin(), near.end(), i);
    if (later == near.end())
        return false;
    Contour own = pieces.take(i);
    Contour other = pieces.take(*later);
    // With own running A to B: other B to C is appended; C to B is appended reversed; C to A goes
    // in front; A to C needs own reversed, giving B, A, A, C.
    if (pieces.meet(own.back(), other.front()))
        pieces.put(i, std::move(own) + other);
    else if (pieces.meet(own.back(), other.back()))
        pieces.put(i, std::move(own) + reversed(std::move(other)));
    else if (pieces.meet(own.front(), other.back()))
        pieces.put(i, std::move(other) + own);
    else
        pieces.put(i, reversed(std::move(own)) + other);
    return true;
}

/// Extends contour i over the first line that leads from it to the end of a contour.
bool bridgeNext(Pieces& contours, Pieces& lines, std::size_t i)
{
    for (const std::size_t k : lines.endingAt(contours[i].front(), contours[i].back())) {
        const Contour& line = lines[k];
        // The back is tested first, so a line that touches both ends counts as being at the back.
        // leadsAway then tells whether the line, as stored, starts at the contour.
        const bool atBack =
            lines.meet(contours[i].back(), line.front()) || lines.meet(contours[i].back(), line.back());
        const bool leadsAway = atBack ? lines.meet(contours[i].back(), line.front())
                                      : !lines.meet(contours[i].front(), line.back());
        const U5_Pnt farEnd = leadsAway ? line.back() : line.front();
        const std::vector<std::size_t> partners = contours.endingAt(farEnd, farEnd);
        if (partners.empty())
            continue;

        Contour onward = leadsAway ? lines.take(k) : reversed(lines.take(k));
        // When the first contour at the far end is i itself, the line closes it into a ring and no
        // partner is taken.
        if (const std::size_t j = partners.front(); j != i) {
            const bool byStart = contours.meet(farEnd, contours[j].front());
            onward = std::move(onward) + (byStart ? contours.take(j) : reversed(contours.take(j)));
        }
        // The line keeps its direction, unless it meets the contour's back with its own.
        Contour own = contours.take(i);
        if (atBack)
            contours.put(i, std::move(own) + onward);
        else if (leadsAway)
            contours.put(i, reversed(std::move(own)) + onward);
        else
            contours.put(i, reversed(std::move(onward)) + own);
        return true;
    }
    return false;
}

/// The points that lie at least `spacing` from the one kept before them, at one level.
Contour thinned(const Contour& contour, double spacing, double level)
{
    // Distances run from the last kept point: with spacing 0.1, points at 0, 0.05 and 0.12 leave 0
    // and 0.12. The first point stays, the last may go.
    Contour kept;
    for (const U5_Pnt& point : contour)
        if (kept.empty() || kept.back().distanceXY(point) >= spacing)
            kept.emplace_back(point.x, point.y, level);
    return kept;
}

} // namespace

ContourList cutAtSeam(const Contour& edge, double perimeter)
{
    ContourList pieces;
    Contour piece;
    const auto finishPiece = [&] {
        // A single point is left when an edge starts on the seam and leaves over it, as from y 0
        // to 97 of 100; it is no piece.
        if (piece.size() > 1)
            pieces.push_back(piece);
        piece.clear();
    };
    for (const U5_Pnt& point : edge) {
        // Moves the point by whole turns next to the one before it. With a perimeter of 100, y 3
        // after 95 gives round(0.92) = 1 turn and becomes 103, a step of 8 over the seam.
        const double turns = piece.empty() ? 0.0 : std::round((piece.back().y - point.y) / perimeter);
        const double y = point.y + turns * perimeter;
        if (y >= 0.0 && y <= perimeter) {
            piece.emplace_back(point.x, y, point.z);
            continue;
        }
        // The first point of an edge lies in range, so there is a last point here. It lies within
        // the strip and y outside, so the division below is not by zero.
        const U5_Pnt last = piece.back();
        const double seam = y < 0.0 ? 0.0 : perimeter;
        // From 95 to 103 the seam at 100 is 5/8 of the way, and x follows in proportion.
        const double x = last.x + (point.x - last.x) * (seam - last.y) / (y - last.y);
        if (last.y != seam)
            piece.emplace_back(x, seam, last.z);
        finishPiece();
        piece = {U5_Pnt(x, perimeter - seam, last.z), point};
    }
    finishPiece();
    return pieces;
}

bool isAxialLine(const Contour& piece)
{
    return piece.size() == 2 && isNear(piece.front().y, piece.back().y, kSamePatternPoint);
}

ContourList chainPieces(ContourList pieces, double tolerance)
{
    Pieces chains(std::move(pieces), tolerance);
    for (std::size_t i = 0; i < chains.size(); ++i)
        while (!chains[i].empty() && chainNext(chains, i)) {
        }
    return std::move(chains).remaining();
}

void mergeStepLists(ContourList& contours, double lowY, double highY, const MergeTolerances& tolerances)
{
    ContourList curves;
    ContourList axialLines;
    for (Contour& piece : contours) {
        if (piece.empty() || std::abs(piece.front().z - piece.back().z) > kWidestLevelStep)
            continue;
        const double y = piece.front().y;
        // Axial lines on the strip's edges are left out because closeOutline() draws those edges
        // itself, from the ends of the curves.
        if (!isAxialLine(piece))
            curves.push_back(std::move(piece));
        else if (!isNear(y, lowY, kSamePatternPoint) && !isNear(y, highY, kSamePatternPoint))
            axialLines.push_back(std::move(piece));
    }

    // A bridge only uses ends up, so a contour that has found none need not be asked again.
    Pieces chains(chainPieces(std::move(curves), tolerances.chaining), tolerances.bridging);
    Pieces lines(std::move(axialLines), tolerances.bridging);
    // A slot of two arcs and two lines takes two rounds: one line joins the second arc to the
    // first, the other closes the ring.
    for (std::size_t i = 0; i < chains.size(); ++i)
        while (!chains[i].empty() && bridgeNext(chains, lines, i)) {
        }
    contours = std::move(chains).remaining();
}

void createStepSide(ContourList& contours, const BoxList& boxes, int innerIdx, int outerIdx,
                    double outerLevel)
{
    constexpr double kNearStripEdge = 1.0;
    if (innerIdx < 0 || outerIdx < 0)
        return;
    Contour end = std::exchange(contours.at(static_cast<std::size_t>(innerIdx)), {});
    const Geometry::BoundBox3d& box = boxes.at(static_cast<std::size_t>(innerIdx));
    // A start at y 100 in a box from 0 to 100 is turned to run from 0. A cut that starts near both
    // edges of its box is left as it is.
    if (!end.empty() && end.front().y - box.minY > kNearStripEdge &&
        box.maxY - end.front().y < kNearStripEdge)
        end = reversed(std::move(end));
    contours.at(static_cast<std::size_t>(outerIdx)) = thinned(end, kSamePatternPoint, outerLevel);
}

void compensateStepContours(ContourList& contours, const BoxList& boxes, int skipA, int skipB,
                            double innerLevel, double outerLevel)
{
    constexpr double kOnLevel = 0.001;
    // The boxes are older than the changes to the contours, but the size is read afresh. So an
    // inner contour that was emptied is no longer a hole, though the index below may still name
    // it.
    const auto isHoleAt = [&](std::size_t i, double level) {
        const int index = static_cast<int>(i);
        return index != skipA && index != skipB && contours[i].size() > 2 &&
               std::abs(boxes[i].minZ - level) <= kOnLevel;
    };
    std::vector<Geometry::BoundBox2d> innerBoxes(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i)
        if (isHoleAt(i, innerLevel))
            innerBoxes[i] = boxes[i].plan();
    const Geometry::BoxIndex index(innerBoxes);

    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (!isHoleAt(i, outerLevel))
            continue;
        for (const std::size_t j : index.intersecting(boxes[i].plan())) {
            if (j == i || !isHoleAt(j, innerLevel))
                continue;
            Contour outline = thinned(contours[i], kDuplicateTolerance, outerLevel);
            // Thinning can drop the closing point when it lies close to the last one kept. The
            // first point is then added again, while a gap of 0 is already closed and a wide one
            // stays open.
            if (const double gap = outline.back().distanceXY(outline.front());
                gap > 0.0 && gap < kDuplicateTolerance)
                outline.push_back(outline.front());
            contours[i] = std::move(outline);
            contours[j].clear();
            break;
        }
    }
}

} // namespace CindralGui
