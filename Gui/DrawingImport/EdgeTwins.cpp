// Finds the open pieces of an import that lie on the edge of a part.
// A piece counts when each point of a close row along it lies that near some edge.
#include "Gui/DrawingImport/EdgeTwins.h"

#include "App/Entities/Circle.h"
#include "App/Entities/PolyLine.h"
#include "Geometry/BoxIndex.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

/// Between two points of the row a straight piece can leave a curved edge by its sagitta, s² / 8r: at this
/// step less than a hundredth of a millimetre for edges of a radius above 3 mm.
constexpr double kRowStep = 0.5;
constexpr int kLongestRow = 4000;

struct Edge {
    Segment segment;
    bool wholeCircle = false;
};

Geometry::BoundBox2d reachOf(const Geometry::BoundBox3d& box)
{
    return {box.minX - kOnCutEdge, box.minY - kOnCutEdge, box.maxX + kOnCutEdge, box.maxY + kOnCutEdge};
}

Geometry::BoundBox3d boxOf(const Edge& edge)
{
    if (!edge.wholeCircle)
        return edge.segment.boundingBox();
    const Vector3d reach(edge.segment.getRadius(), edge.segment.getRadius());
    return Geometry::BoundBox3d::spanning(edge.segment.getCenterPoint() - reach,
                                          edge.segment.getCenterPoint() + reach);
}

double distanceToEdge(const Vector3d& point, const Edge& edge)
{
    const Segment& s = edge.segment;
    if (edge.wholeCircle || s.isArc()) {
        const Vector3d centre = s.getCenterPoint();
        const double fromCentre = distanceXY(point, centre);
        const Vector3d onCircle =
            fromCentre > 0.0 ? centre + (point - centre) * (s.getRadius() / fromCentre) : s.getStartPoint();
        if (edge.wholeCircle || s.contains(onCircle))
            return std::abs(fromCentre - s.getRadius());
        return std::min(distanceXY(point, s.getStartPoint()), distanceXY(point, s.getEndPoint()));
    }
    const Vector3d along = s.getEndPoint() - s.getStartPoint();
    const double squared = along.x * along.x + along.y * along.y;
    const double share =
        squared > 0.0 ? std::clamp((point - s.getStartPoint()).dot(along) / squared, 0.0, 1.0) : 0.0;
    return distanceXY(point, s.getStartPoint() + along * share);
}

Vector3d pointAlong(const Segment& segment, double share)
{
    if (!segment.isArc())
        return segment.getStartPoint() + (segment.getEndPoint() - segment.getStartPoint()) * share;
    const double turn = segment.sweep() * share * (segment.isReversed() ? -1.0 : 1.0);
    return pointOnCircle(segment.getCenterPoint(), segment.getRadius(),
                         calculateAngle(segment.getCenterPoint(), segment.getStartPoint()) + turn);
}

double lengthOf(const Segment& segment)
{
    return segment.isArc() ? segment.getRadius() * segment.sweep()
                           : distanceXY(segment.getStartPoint(), segment.getEndPoint());
}

class CutEdges {
public:
    explicit CutEdges(const ImportRun& run)
    {
        for (const Owned<>& entity : run.entitiesOf(enKestCAMGroups::Cut))
            add(entity.get());
        for (const Owned<>& entity : run.workEntities)
            if (entity && entity->getGroupId() == enKestCAMGroups::Cut)
                add(entity.get());
        std::vector<Geometry::BoundBox2d> boxes;
        for (const Edge& edge : m_edges)
            boxes.push_back(reachOf(boxOf(edge)));
        m_index = Geometry::BoxIndex(boxes);
    }

    bool empty() const { return m_edges.empty(); }

    bool holds(const Segment& piece) const
    {
        const std::vector<std::size_t> near = m_index.intersecting(reachOf(piece.boundingBox()));
        // Compared before it is cast, for a piece of no finite length.
        const double wanted = std::ceil(lengthOf(piece) / kRowStep);
        const int steps = wanted > kLongestRow ? kLongestRow : wanted > 2.0 ? static_cast<int>(wanted) : 2;
        for (int i = 0; i <= steps; ++i) {
            const Vector3d point = pointAlong(piece, static_cast<double>(i) / steps);
            if (std::none_of(near.begin(), near.end(), [&](std::size_t id) {
                    return distanceToEdge(point, m_edges[id]) <= kOnCutEdge;
                }))
                return false;
        }
        return true;
    }

private:
    void add(const KestCAMEntity* entity)
    {
        const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(entity);
        if (!curve || !curve->isClosed())
            return;
        if (const auto* circle = dynamic_cast<const KestCAMCircle*>(curve))
            m_edges.push_back({SegmentArc(circle->getRadius(), circle->getCenterPoint()), true});
        else if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(curve))
            for (const Segment& segment : chain->getSegments())
                m_edges.push_back({segment, false});
        else if (const std::optional<Segment> segment = singleSegmentOf(*curve))
            m_edges.push_back({*segment, segment->isDegenerate()});
    }

    std::vector<Edge> m_edges;
    Geometry::BoxIndex m_index;
};

/// An open contour that the job will cut or engrave.
bool isBurnt(const KestCAMEntity& entity)
{
    const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(&entity);
    const enKestCAMGroups group = entity.getGroupId();
    return curve && !curve->isClosed() && !curve->isBendLine() && curve->error == 0 &&
           (group == enKestCAMGroups::Cut || group == enKestCAMGroups::Engrave ||
            group == enKestCAMGroups::None) &&
           (curve->getType() == enKestCAMEntityTypes::Line || curve->getType() == enKestCAMEntityTypes::Arc ||
            curve->getType() == enKestCAMEntityTypes::PolyLine);
}

/// The runs of the chain's segments that lie off the edges, each as a chain like it. Counts the others.
std::vector<Owned<KestCAMPolyLine>> piecesOff(const KestCAMPolyLine& chain, const CutEdges& edges,
                                              int& onEdges)
{
    std::vector<KestCAMPolyLine::Segments> runs(1);
    for (const Segment& segment : chain.getSegments()) {
        if (!edges.holds(segment)) {
            runs.back().push_back(segment);
            continue;
        }
        ++onEdges;
        if (!runs.back().empty())
            runs.emplace_back();
    }
    std::vector<Owned<KestCAMPolyLine>> pieces;
    for (KestCAMPolyLine::Segments& run : runs) {
        if (run.empty())
            continue;
        auto piece = std::make_unique<KestCAMPolyLine>(chain);
        piece->setStartPoint(run.front().getStartPoint());
        piece->setEndPoint(run.back().getEndPoint());
        piece->setSegments(std::move(run));
        piece->setClosed(false);
        piece->setBoundingBox(piece->calculateBoundingBox());
        pieces.emplace_back(std::move(piece));
    }
    return pieces;
}

} // namespace

int leaveOutPiecesOnCutEdges(ImportRun& run)
{
    const CutEdges edges(run);
    if (edges.empty())
        return 0;
    int leftOut = 0;
    Cindral::EntityList kept;
    for (Owned<>& entity : run.workEntities) {
        if (!entity || !isBurnt(*entity)) {
            kept.push_back(std::move(entity));
            continue;
        }
        if (const std::optional<Segment> segment = singleSegmentOf(*entity)) {
            if (edges.holds(*segment))
                ++leftOut;
            else
                kept.push_back(std::move(entity));
            continue;
        }
        const auto& chain = dynamic_cast<const KestCAMPolyLine&>(*entity);
        const int before = leftOut;
        std::vector<Owned<KestCAMPolyLine>> pieces = piecesOff(chain, edges, leftOut);
        if (leftOut == before) {
            kept.push_back(std::move(entity));
            continue;
        }
        for (Owned<KestCAMPolyLine>& piece : pieces)
            kept.emplace_back(std::move(piece));
    }
    run.workEntities = std::move(kept);
    return leftOut;
}

} // namespace CindralGui
