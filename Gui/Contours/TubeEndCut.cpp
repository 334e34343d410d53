// Turns what the seam runs leave of an outline into cuts that go once round the tube, in cutting order.
// Positions are in tube coordinates, where the two sides of the seam differ only by a whole turn.
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/TubeCuts.h"

#include <functional>
#include <utility>

namespace CindralGui {

namespace {

/// Ends of pieces meet within this distance, besides the kerf.
constexpr double kMeet = 0.0006;
/// Rotary values that agree within this, but for whole turns, are the same.
constexpr double kSameTurn = 0.001;
/// A larger step between rotary values is taken the other way round.
constexpr double kLongestStep = 0.6F;

/// The part of a turn between two vertices; a whole turn that rounding has shortened counts as whole.
double turnFraction(const U5_Pnt& a, const U5_Pnt& b)
{
    const double turns = std::abs(a.u - b.u);
    return turns - std::floor(turns + 1e-9);
}

double turnDistance(const U5_Pnt& a, const U5_Pnt& b)
{
    const double fraction = turnFraction(a, b);
    return fraction > 0.9 ? 1 - fraction : fraction;
}

/// Two ends that the kerf has carried past each other at the seam.
bool overlapByKerf(const U5_Pnt& a, const U5_Pnt& b, const JobCut& job)
{
    return a.isEqualXYZ(b, job.kerf() + kMeet) &&
           turnDistance(a, b) * Geometry::kPi * job.wrap.width < job.kerf() + 0.001;
}

/// The rotary value between two ends. For ends a turn apart it is right but for a turn, which unwinding
/// removes.
double meanTurn(double u, double other)
{
    return (u + (std::abs(u - other) > 0.6 ? other + 1 : other)) / 2;
}

/// Moves the end of a piece. It is still reached in the same way: by a cut, or through a gap.
void moveEnd(Contour& piece, U5_Pnt end)
{
    end.penUp = piece.back().penUp;
    end.marker = piece.back().marker;
    piece.back() = end;
}

ContourList splitIntoPieces(const Contour& contour)
{
    ContourList pieces;
    Contour piece;
    bool isTravelling = false;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        if (isTravelling ? contour[i].penUp : contour[i].isTravel()) {
            if (!piece.empty())
                pieces.push_back(std::exchange(piece, {}));
            isTravelling = true;
            continue;
        }
        if (std::exchange(isTravelling, false)) {
            piece.push_back(contour[i - 1]);
            piece.back().penUp = piece.back().isArc();
        }
        piece.push_back(contour[i]);
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

/// The two as one piece, when the second starts where the first ends.
std::optional<Contour> joined(const Contour& ending, const Contour& starting, const JobCut& job)
{
    const U5_Pnt& a = ending.back();
    const U5_Pnt& b = starting.front();
    const bool isExact = a.isArc() || b.isArc() || job.kerf() <= 1e-6;
    const bool meets = isExact ? endOf(a).isEqualXYZ(startOf(b), kMeet) && turnDistance(a, b) < kSameTurn
                               : overlapByKerf(a, b, job);
    if (!meets)
        return std::nullopt;
    Contour piece = ending;
    if (!isExact) {
        U5_Pnt middle = b;
        middle.x = (a.x + b.x) / 2;
        middle.u = meanTurn(a.u, b.u);
        moveEnd(piece, middle);
    }
    piece.insert(piece.end(), starting.begin() + (isExact ? 0 : 1), starting.end());
    return piece;
}

bool joinTwoPieces(ContourList& pieces, const JobCut& job)
{
    for (auto first = pieces.begin(); first != pieces.end(); ++first) {
        for (auto second = first + 1; second != pieces.end(); ++second) {
            std::optional<Contour> piece = joined(*first, *second, job);
            if (!piece)
                piece = joined(*second, *first, job);
            if (piece) {
                *first = std::move(*piece);
                pieces.erase(second);
                return true;
            }
        }
    }
    return false;
}

/// Removes the overlap that the kerf gives a piece whose ends meet at the seam.
void closeOnItself(Contour& piece, const JobCut& job)
{
    constexpr double kExact = 1e-6;
    const double kerf = job.kerf();
    const U5_Pnt first = piece.front();
    const U5_Pnt last = piece.back();
    if (kerf <= 0 || piece.size() < 4 || first.isArc() || last.isArc() ||
        !first.isEqualXYZ(last, kerf + kMeet))
        return;
    const bool isLevel = std::abs(first.z - last.z) < kExact;
    U5_Pnt closing = first;
    if (job.wrap.hasCorners()) {
        const bool straddlesSeam = isLevel && std::abs(first.x - last.x) < kExact &&
                                   std::abs(first.y) < kerf && std::abs(last.y) < kerf;
        U5_Pnt foot;
        const bool isInLine = foot.lineArcIntersection(first, piece[1], piece[piece.size() - 2], last, 0.001);
        if (turnFraction(first, last) >= kSameTurn || !(isInLine || straddlesSeam))
            return;
        closing.x = isInLine ? foot.x : first.x;
        closing.y = isInLine ? foot.y : (first.y + last.y) / 2;
    } else {
        if (!isLevel || !overlapByKerf(first, last, job))
            return;
        closing.u = meanTurn(last.u, first.u);
    }
    piece.front() = closing;
    moveEnd(piece, closing);
}

void setJointAngles(U5_Pnt& a, U5_Pnt& b)
{
    if (!a.isArc())
        a.aheadAngle = raisedTo(b.isArc() ? withinTurn(opposite(b.backAngle)) : a.angleTo(b), a.backAngle);
    if (!b.isArc()) {
        b.backAngle = opposite(a.aheadAngle);
        b.aheadAngle = raisedTo(b.aheadAngle, b.backAngle);
    }
}

/// Lets a piece that goes round the tube start at its lead-in, or else at the end of its first tab.
void restartAtGap(Contour& piece)
{
    if (turnFraction(piece.front(), piece.back()) >= kSameTurn || piece.front().isGapEnd() ||
        piece.back().isGapEnd())
        return;
    const auto isMark = [](const U5_Pnt& vertex) { return vertex.isLeadInMark(); };
    auto headEnd = std::find_if(piece.begin(), piece.end(), isMark);
    auto tailStart = std::find_if_not(headEnd, piece.end(), isMark);
    if (headEnd == piece.end())
        tailStart = headEnd =
            std::find_if(piece.begin(), piece.end(), [](const U5_Pnt& vertex) { return vertex.isGapEnd(); });
    else if (tailStart != piece.end())
        --tailStart;
    if (tailStart == piece.end() || headEnd == piece.begin())
        return;

    Contour tail(tailStart, piece.end());
    Contour head(piece.begin(), headEnd);
    if (head.size() > 1 && tail.back().isEqual(head.front(), 0.001))
        head.erase(head.begin());
    else if (head.front().getMarkerByte() == Marker::kSeamRun ||
             !endOf(tail.back()).isEqualXYZ(startOf(head.front()), 0.02))
        head.front().penUp = true;
    setJointAngles(tail.back(), head.front());
    tail.insert(tail.end(), head.begin(), head.end());
    piece = std::move(tail);
}

double lowestX(const Contour& piece)
{
    return contourBoundBox(piece).minX;
}

/// Sorts the pieces along the tube and frames a pair of them with their end-cut values.
void orderAlongTube(ContourList& pieces, int endCutOrder)
{
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Contour& a, const Contour& b) {
        return endCutOrder == 1 ? lowestX(a) > lowestX(b) : lowestX(a) < lowestX(b);
    });
    if (pieces.size() != 2)
        return;
    const double x = lowestX(pieces.front());
    int value = endCutOrder == 0 ? 1 : 3;
    for (Contour& piece : pieces) {
        U5_Pnt marker = piece.front();
        marker.x = x;
        marker.kind = VertexKind::EndCut;
        marker.endCut = value;
        piece.insert(piece.begin(), marker);
        marker.endCut = value + 1;
        piece.push_back(marker);
        value = 4 - value;
    }
}

Contour linkPieces(const ContourList& pieces)
{
    Contour contour;
    for (const Contour& piece : pieces) {
        const bool needsTravel = !contour.empty();
        auto firstMove = piece.begin();
        if (firstMove->kind == VertexKind::EndCut)
            contour.push_back(*firstMove++);
        if (needsTravel) {
            contour.push_back(startOf(*firstMove));
            contour.back().u = firstMove->u;
            contour.back().penUp = true;
        }
        contour.insert(contour.end(), firstMove, piece.end());
    }
    return contour;
}

void unwind(Contour& contour)
{
    for (std::size_t i = 1; i < contour.size(); ++i) {
        const double step = contour[i].u - contour[i - 1].u;
        if (std::abs(step) > kLongestStep)
            contour[i].u -= std::copysign(std::ceil(std::abs(step) - kLongestStep), step);
    }
}

} // namespace

void orderTubeEndCut(Contour& contour, const JobCut& job, bool split)
{
    if (!job.wrap.isTube())
        return;
    for (U5_Pnt& vertex : contour)
        vertex = job.wrap.wrapRectangle(vertex);
    if (split) {
        ContourList pieces = splitIntoPieces(contour);
        while (joinTwoPieces(pieces, job)) {
        }
        for (Contour& piece : pieces) {
            closeOnItself(piece, job);
            restartAtGap(piece);
        }
        if (std::any_of(contour.begin(), contour.end(), std::mem_fn(&U5_Pnt::isTravel)))
            orderAlongTube(pieces, job.endCutOrder);
        contour = linkPieces(pieces);
    }
    unwind(contour);
}

} // namespace CindralGui
