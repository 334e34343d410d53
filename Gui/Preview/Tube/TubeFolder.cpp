// Folding a flat tube layout: first the bend lines, each about the one before it,
// then every piece of the parts about the folded lines that lie below it.
#include "Gui/Preview/Tube/TubeFolder.h"

#include "Gui/Preview/EdgePieces.h"

#include <BRepExtrema_DistShapeShape.hxx>
#include <Standard_ConstructionError.hxx>

#include <algorithm>
#include <array>
#include <cmath>

namespace CindralGui {
namespace {

// Turns a flat layout into a folded wireframe by quarter turns about lines along X. The bend edges
// are sorted by y and folded first, which fills two parallel lists: each corner's line as it lies
// flat, and the same line after folding. Part shapes are then cut into straight pieces near the
// bend edges. Each piece is compared with the flat lines to see which bends lie below it, and
// turned about the matching folded lines in rising order. The part steps read those lists, so
// folding the bends has to come first.
constexpr std::size_t kCorners = 4;
/// Coordinates closer than this are on the same bend line, or at the same end of an edge.
constexpr float kNear = 0.2F;
/// An edge that comes this close to a bend edge is cut there.
constexpr double kBendReach = 1.0;
/// A cut closer than this to an end leaves no piece.
constexpr double kShortestPiece = 1e-6;

float single(double value)
{
    return static_cast<float>(value);
}

// Rounds each coordinate to float before subtracting, so the arithmetic itself runs in single
// precision and only the result is widened again.
gp_Pnt singleDifference(const gp_Pnt& left, const gp_Pnt& right)
{
    return {single(left.X()) - single(right.X()), single(left.Y()) - single(right.Y()),
            single(left.Z()) - single(right.Z())};
}

gp_Pnt singleSum(const gp_Pnt& left, const gp_Pnt& right)
{
    return {single(left.X()) + single(right.X()), single(left.Y()) + single(right.Y()),
            single(left.Z()) + single(right.Z())};
}

/// About the line along X through `pivot`; +Y becomes +Z.
gp_Pnt quarterTurn(const gp_Pnt& point, const gp_Pnt& pivot)
{
    // With the pivot at y 0, z 50, a point at y 0, z 120 has the offset (0, 70) and lands at y
    // -70, z 50. The pivot's x cancels out, apart from rounding.
    const gp_Pnt offset = singleDifference(point, pivot);
    return singleSum(pivot, {offset.X(), -offset.Z(), offset.Y()});
}

// Each end turns about its own pivot, so the piece stays rigid only if both pivots have the same y
// and z.
EdgeEnds quarterTurn(const EdgeEnds& ends, const EdgeEnds& pivots)
{
    return {quarterTurn(ends.first, pivots.first), quarterTurn(ends.second, pivots.second)};
}

EdgeEnds lowerEndFirst(const TopoDS_Shape& edge)
{
    const EdgeEnds ends = edgeEndPoints(edge);
    return ends.second.Y() < ends.first.Y() ? EdgeEnds{ends.second, ends.first} : ends;
}

bool isEdge(const TopoDS_Shape& shape)
{
    return !shape.IsNull() && shape.ShapeType() == TopAbs_EDGE;
}

/// One line that stands for the collinear pieces of a bend line.
TopoDS_Shape bendLineOf(const TubeFolder::Edges& group)
{
    if (group.size() == 1)
        return group.front();
    const gp_Pnt left =
        TubeFolder::lowerEndPoint(*std::min_element(group.begin(), group.end(), TubeFolder::lowerInX));
    const gp_Pnt right =
        TubeFolder::lowerEndPoint(*std::max_element(group.begin(), group.end(), TubeFolder::lowerInX));
    // Pieces that run away from one point have the same lower end, and either of them marks the line.
    if (right.X() - left.X() <= kShortestPiece)
        return group.front();
    // Both ends get the same y and z, so that either one can serve as the pivot of a quarter turn.
    const double y = single(left.Y());
    const double z = single(left.Z());
    return straightEdge({left.X(), y, z}, {right.X(), y, z});
}

void requireSolution(const BRepExtrema_DistShapeShape& distance)
{
    if (!distance.IsDone() || distance.NbSolution() == 0)
        throw Standard_ConstructionError("The distance between two edges cannot be measured");
}

} // namespace

TubeFolder::TubeFolder(Edges bendEdges, Edges partEdges)
    : m_bendEdges(std::move(bendEdges)), m_partEdges(std::move(partEdges))
{
    // Rising y is what the later steps rest on: grouping looks only at neighbours, folding goes
    // from the lowest bend up, and cuts are collected in this order.
    std::stable_sort(m_bendEdges.begin(), m_bendEdges.end(), lowerInY);
}

TubeFolder::Edges TubeFolder::fold()
{
    foldBends();
    Edges pieces = foldPartEdges(m_partEdges);
    // Done before the bend edges are put in front, so a part piece that lies on a bend edge is not
    // taken for its twin.
    removeCoincidentPair(pieces);
    pieces.insert(pieces.begin(), m_foldedBendEdges.begin(), m_foldedBendEdges.end());
    return pieces;
}

void TubeFolder::foldBends()
{
    // Cleared so that a second call does not add to the lines of the first.
    m_foldedBendEdges.clear();
    m_flatBendLines.clear();
    m_foldedBendLines.clear();
    if (m_bendEdges.size() == kCorners)
        foldSingleBendEdges();
    else
        foldBendGroups();
}

void TubeFolder::foldSingleBendEdges()
{
    std::array<EdgeEnds, kCorners> bends;
    std::transform(m_bendEdges.begin(), m_bendEdges.end(), bends.begin(), edgeEndPoints);
    m_foldedBendEdges.push_back(m_bendEdges.front());
    for (std::size_t next = 1; next < kCorners; ++next) {
        // Every bend not yet settled turns about the one settled last. Flat bends at y 0, 50, 100
        // and 150 end at (y, z) = (0, 0), (0, 50), (-50, 50) and (-50, 0), the corners of a
        // square.
        for (std::size_t beyond = next; beyond < kCorners; ++beyond)
            bends[beyond] = quarterTurn(bends[beyond], bends[next - 1]);
        m_foldedBendEdges.push_back(straightEdge(bends[next].first, bends[next].second));
    }
    m_flatBendLines = m_bendEdges;
    m_foldedBendLines = m_foldedBendEdges;
}

void TubeFolder::foldBendGroups()
{
    std::vector<Edges> groups = groupByY(m_bendEdges);
    // The line lists stay empty here, so foldPieces() finds no bend to turn about.
    if (groups.size() < kCorners)
        return;
    groups.resize(kCorners);
    // The flat lines are taken before the loop below, which overwrites the groups with their
    // turned edges.
    for (const Edges& group : groups)
        m_flatBendLines.push_back(bendLineOf(group));

    for (std::size_t corner = 0; corner < kCorners; ++corner) {
        // By now this group has been turned about all lower corners, so it is in its final place.
        // The reference stays valid because the inner loop replaces only later groups.
        const Edges& folded = groups[corner];
        m_foldedBendEdges.insert(m_foldedBendEdges.end(), folded.begin(), folded.end());
        m_foldedBendLines.push_back(bendLineOf(folded));
        for (std::size_t beyond = corner + 1; beyond < kCorners; ++beyond)
            groups[beyond] = rotateEdges(groups[beyond], lowerEndPoint(folded.front()));
    }
}

TubeFolder::Edges TubeFolder::foldPartEdges(const Edges& shapes) const
{
    Edges folded;
    for (const TopoDS_Shape& shape : shapes) {
        const Edges pieces = foldPieces(splitAtBends(shape));
        folded.insert(folded.end(), pieces.begin(), pieces.end());
    }
    return folded;
}

TubeFolder::Edges TubeFolder::splitAtBends(const TopoDS_Shape& shape) const
{
    Edges pieces;
    for (const TopoDS_Edge& edge : distinctEdges(shape)) {
        const std::vector<gp_Pnt> nodes = polygonNodes(edge);
        // An edge without polygon nodes goes on whole; otherwise each straight stretch is cut by
        // itself.
        for (const TopoDS_Shape& piece : nodes.empty() ? Edges{edge} : straightEdges(nodes))
            splitPiece(piece, pieces);
    }
    return pieces;
}

// Cuts run from the lower end through the nearest point to each close bend, in the bends' rising
// order, to the upper end. A piece from y 20 to y 120 with bends at 50 and 100 gives 20 to 50, 50
// to 100 and 100 to 120.
void TubeFolder::splitPiece(const TopoDS_Shape& piece, Edges& pieces) const
{
    const EdgeEnds ends = lowerEndFirst(piece);
    std::vector<gp_Pnt> cuts{ends.first};
    for (const TopoDS_Shape& bend : m_bendEdges) {
        if (comeClose(piece, bend))
            cuts.push_back(nearestPoint(piece, bend));
    }
    if (cuts.size() == 1) {
        pieces.push_back(piece);
        return;
    }
    cuts.push_back(ends.second);
    for (std::size_t index = 1; index < cuts.size(); ++index) {
        // Collinear bend pieces can yield the same cut twice, and a cut can fall on an end; no
        // edge is built for such a gap.
        if (cuts[index - 1].Distance(cuts[index]) > kShortestPiece)
            pieces.push_back(straightEdge(cuts[index - 1], cuts[index]));
    }
}

TubeFolder::Edges TubeFolder::foldPieces(const Edges& pieces) const
{
    Edges folded;
    for (const TopoDS_Shape& piece : pieces) {
        EdgeEnds ends = lowerEndFirst(piece);
        // Kept from the flat position, because the turns below change the y of `ends`. One height
        // decides for the whole piece, which is why pieces are cut at the bends first.
        const double lowestY = ends.first.Y();
        for (std::size_t corner = 0; corner < m_flatBendLines.size(); ++corner) {
            const double bendY = lowerEndPoint(m_flatBendLines[corner]).Y();
            // With bends at 0, 50, 100 and 150, a point at y 120 passes three tests and moves to
            // (0, 120), (-70, 50) and at last (-50, 30). Nearness counts a piece that starts a
            // little short of its bend as beyond it.
            if (lowestY > bendY || isNear(lowestY, bendY))
                ends = quarterTurn(ends, edgeEndPoints(m_foldedBendLines[corner]));
        }
        folded.push_back(straightEdge(ends.first, ends.second));
    }
    return folded;
}

void TubeFolder::removeCoincidentPair(Edges& pieces)
{
    std::vector<EdgeEnds> ends(pieces.size());
    std::transform(pieces.begin(), pieces.end(), ends.begin(), edgeEndPoints);
    // The two sides may run in opposite directions, so the ends are compared both ways round.
    const auto coincide = [](const EdgeEnds& left, const EdgeEnds& right) {
        return (isNear(left.first, right.first) && isNear(left.second, right.second)) ||
               (isNear(left.first, right.second) && isNear(left.second, right.first));
    };
    for (std::size_t first = 0; first < ends.size(); ++first) {
        for (std::size_t second = first + 1; second < ends.size(); ++second) {
            if (!coincide(ends[first], ends[second]))
                continue;
            // The list holds copies of both shapes, since erasing the first shifts the elements
            // and would leave `second` pointing elsewhere.
            for (const TopoDS_Shape& twin : Edges{pieces[first], pieces[second]})
                pieces.erase(std::remove(pieces.begin(), pieces.end(), twin), pieces.end());
            return;
        }
    }
}

std::vector<TubeFolder::Edges> TubeFolder::groupByY(const Edges& sorted)
{
    std::vector<Edges> groups;
    for (const TopoDS_Shape& edge : sorted) {
        if (!isEdge(edge)) {
            // The group at hand may go on after the stray shape, so it does not count as complete.
            if (!groups.empty())
                groups.pop_back();
            break;
        }
        // The comparison is exact and in double precision, so edges whose y differs by any amount
        // start a new group.
        if (groups.empty() || lowerEndPoint(edge).Y() != lowerEndPoint(groups.back().front()).Y())
            groups.emplace_back();
        groups.back().push_back(edge);
    }
    return groups;
}

TubeFolder::Edges TubeFolder::rotateEdges(const Edges& edges, const gp_Pnt& pivot)
{
    Edges turned;
    for (const TopoDS_Shape& edge : edges) {
        const EdgeEnds ends = quarterTurn(edgeEndPoints(edge), {pivot, pivot});
        turned.push_back(straightEdge(ends.first, ends.second));
    }
    return turned;
}

gp_Pnt TubeFolder::lowerEndPoint(const TopoDS_Shape& edge)
{
    return lowerEndFirst(edge).first;
}

float TubeFolder::firstEndY(const TopoDS_Shape& edge)
{
    return single(edgeEndPoints(edge).first.Y());
}

bool TubeFolder::lowerInY(const TopoDS_Shape& left, const TopoDS_Shape& right)
{
    return isEdge(left) && isEdge(right) && lowerEndPoint(left).Y() < lowerEndPoint(right).Y();
}

bool TubeFolder::lowerInX(const TopoDS_Shape& left, const TopoDS_Shape& right)
{
    return lowerEndPoint(left).X() < lowerEndPoint(right).X();
}

bool TubeFolder::isNear(double left, double right)
{
    return std::abs(single(left) - single(right)) < kNear;
}

bool TubeFolder::isNear(const gp_Pnt& left, const gp_Pnt& right)
{
    return isNear(left.X(), right.X()) && isNear(left.Y(), right.Y()) && isNear(left.Z(), right.Z());
}

bool TubeFolder::comeClose(const TopoDS_Shape& left, const TopoDS_Shape& right)
{
    const BRepExtrema_DistShapeShape distance(left, right);
    requireSolution(distance);
    return distance.Value() <= kBendReach;
}

gp_Pnt TubeFolder::nearestPoint(const TopoDS_Shape& edge, const TopoDS_Shape& other)
{
    const BRepExtrema_DistShapeShape distance(edge, other);
    requireSolution(distance);
    // Solutions count from 1. Parallel edges can have many nearest points, and the first is taken.
    // It lies on `edge`, so a cut stays on the piece and not on the bend.
    return distance.PointOnShape1(1);
}

} // namespace CindralGui
