// Finds the open pieces of an import that lie on the edge of a part.
// A piece counts when each point of a close row along it lies that near some edge.
#include "Gui/DrawingImport/EdgeTwins.h"

#include "App/Entities/Circle.h"
#include "App/Entities/PolyLine.h"
#include "Geometry/BoxIndex.h"
#include "Host/Console.h"

#include <QtCore/QObject>

#include <algorithm>
#include <cmath>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

/// Between two points of the row a straight piece can leave a curved edge by its sagitta, s² / 8r: at this
/// step less than a hundredth of a millimetre for edges of a radius above 3 mm.
constexpr double kRowStep = 0.5;
// Bounds the work for one piece. At half a millimetre a step this is reached at 2000 mm; longer
// pieces are tested at wider steps.
constexpr int kLongestRow = 4000;

// For a whole circle only the centre and radius of the segment count. Its start and end say
// nothing about the sweep, so code that reads an edge must look at the flag first.
struct Edge {
    Segment segment;
    bool wholeCircle = false;
};

// Grown by the tolerance on each side, so that a lookup by box cannot miss an edge that lies
// within kOnCutEdge of the point or piece asked for.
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

// Measures in the plane. For an arc the point is moved along its radius onto the circle; if it
// lands within the arc, the difference of the radii is the distance, otherwise that to the nearer
// end is. With a radius of 10 around the origin, the point (10.006, 0) is 0.006 away.
double distanceToEdge(const Vector3d& point, const Edge& edge)
{
    const Segment& s = edge.segment;
    if (edge.wholeCircle || s.isArc()) {
        const Vector3d centre = s.getCenterPoint();
        const double fromCentre = distanceXY(point, centre);
        // The centre itself has no direction to move in and would divide by zero, so the start
        // point stands in for it.
        const Vector3d onCircle =
            fromCentre > 0.0 ? centre + (point - centre) * (s.getRadius() / fromCentre) : s.getStartPoint();
        if (edge.wholeCircle || s.contains(onCircle))
            return std::abs(fromCentre - s.getRadius());
        return std::min(distanceXY(point, s.getStartPoint()), distanceXY(point, s.getEndPoint()));
    }
    const Vector3d along = s.getEndPoint() - s.getStartPoint();
    const double squared = along.x * along.x + along.y * along.y;
    // The clamp makes a point beyond an end measure to that end: for an edge from (0, 0) to (10,
    // 0), the point (12, 0) gives 1.2, held at 1, and so a distance of 2. An edge of no length
    // measures to its start.
    const double share =
        squared > 0.0 ? std::clamp((point - s.getStartPoint()).dot(along) / squared, 0.0, 1.0) : 0.0;
    return distanceXY(point, s.getStartPoint() + along * share);
}

Vector3d pointAlong(const Segment& segment, double share)
{
    if (!segment.isArc())
        return segment.getStartPoint() + (segment.getEndPoint() - segment.getStartPoint()) * share;
    // The sweep carries no direction, so a reversed arc turns the other way: half of a reversed
    // half circle is a turn of -π/2 from the start.
    const double turn = segment.sweep() * share * (segment.isReversed() ? -1.0 : 1.0);
    return pointOnCircle(segment.getCenterPoint(), segment.getRadius(),
                         calculateAngle(segment.getCenterPoint(), segment.getStartPoint()) + turn);
}

double lengthOf(const Segment& segment)
{
    return segment.isArc() ? segment.getRadius() * segment.sweep()
                           : distanceXY(segment.getStartPoint(), segment.getEndPoint());
}

/// The edges of a closed contour: a whole circle, a polyline's segments, or the one segment of another curve.
/// False, and nothing added, for what is not closed.
bool addEdgesOfClosed(const KestCAMEntity& entity, std::vector<Edge>& edges)
{
    const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(&entity);
    if (!curve || !curve->isClosed())
        return false;
    // A single closed segment that is degenerate is entered as a whole circle, because its ends
    // cannot tell how far it runs.
    if (const auto* circle = dynamic_cast<const KestCAMCircle*>(curve))
        edges.push_back({SegmentArc(circle->getRadius(), circle->getCenterPoint()), true});
    else if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(curve))
        for (const Segment& segment : chain->getSegments())
            edges.push_back({segment, false});
    else if (const std::optional<Segment> segment = singleSegmentOf(*curve))
        edges.push_back({*segment, segment->isDegenerate()});
    // Also true when a closed curve yielded no edge, so callers must look at the list and not rely
    // on the result alone.
    return true;
}

// The edges of all closed contours in the Cut group, both filed and still in the work list. They
// are copies, so the entities may be moved or destroyed while this is in use.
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
        // One box for each edge, in the same order: the numbers that the index returns are used as
        // subscripts of m_edges.
        for (const Edge& edge : m_edges)
            boxes.push_back(reachOf(boxOf(edge)));
        m_index = Geometry::BoxIndex(boxes);
    }

    bool empty() const { return m_edges.empty(); }

    bool holds(const Segment& piece) const
    {
        // The index only narrows the choice; the distances below decide. With no edge near, the
        // first point already fails.
        const std::vector<std::size_t> near = m_index.intersecting(reachOf(piece.boundingBox()));
        // Compared before it is cast, for a piece of no finite length.
        const double wanted = std::ceil(lengthOf(piece) / kRowStep);
        // At least two steps, so that even the shortest piece is tested at both ends and in the
        // middle. A piece of 10 mm gets 20 steps and thus 21 points; an infinite length gets the
        // longest row, and one that is not a number gets two steps.
        const int steps = wanted > kLongestRow ? kLongestRow : wanted > 2.0 ? static_cast<int>(wanted) : 2;
        for (int i = 0; i <= steps; ++i) {
            const Vector3d point = pointAlong(piece, static_cast<double>(i) / steps);
            // Each point may lie on a different edge, so a piece that runs across the joint of two
            // edges is still held.
            if (std::none_of(near.begin(), near.end(), [&](std::size_t id) {
                    return distanceToEdge(point, m_edges[id]) <= kOnCutEdge;
                }))
                return false;
        }
        return true;
    }

private:
    void add(const KestCAMEntity* entity) { addEdgesOfClosed(*entity, m_edges); }

    std::vector<Edge> m_edges;
    Geometry::BoxIndex m_index;
};

/// An open contour that the job will cut or engrave.
bool isBurnt(const KestCAMEntity& entity)
{
    const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(&entity);
    const enKestCAMGroups group = entity.getGroupId();
    // Group None counts too, since such a curve has not been kept from the laser. Bend lines and
    // curves marked with an error are left alone.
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
    // Begins with one empty run, so that back() is valid from the start. For segments on, off, on,
    // off, off the runs become the second segment alone and the last two together, and onEdges
    // grows by 2.
    std::vector<KestCAMPolyLine::Segments> runs(1);
    for (const Segment& segment : chain.getSegments()) {
        if (!edges.holds(segment)) {
            runs.back().push_back(segment);
            continue;
        }
        ++onEdges;
        // Opens a new run only after a filled one, so segments on the edge that follow each other
        // split the chain once. An empty run may be left at the end and is skipped below.
        if (!runs.back().empty())
            runs.emplace_back();
    }
    std::vector<Owned<KestCAMPolyLine>> pieces;
    for (KestCAMPolyLine::Segments& run : runs) {
        if (run.empty())
            continue;
        // Copying the chain carries over its layer, group and style; everything that describes the
        // shape must then be replaced.
        auto piece = std::make_unique<KestCAMPolyLine>(chain);
        // Both ends are read before the run is moved into the piece, as its contents cannot be
        // relied on afterwards.
        piece->setStartPoint(run.front().getStartPoint());
        piece->setEndPoint(run.back().getEndPoint());
        piece->setSegments(std::move(run));
        piece->setClosed(false);
        // The copied box belongs to the whole chain, so it is worked out again once the new
        // segments are in.
        piece->setBoundingBox(piece->calculateBoundingBox());
        pieces.emplace_back(std::move(piece));
    }
    return pieces;
}

/// Points along each edge of a closed contour, close enough that a contour that holds them all within
/// kOnCutEdge runs along the whole of it.
constexpr int kSamplesPerEdge = 8;

/// The edges of a closed contour, with an index; nothing for an entity that is no closed curve of ours.
class ClosedContour {
public:
    // An entity that is not closed leaves the list of edges empty, which is what isContour()
    // reports.
    explicit ClosedContour(const KestCAMEntity& entity)
    {
        if (!addEdgesOfClosed(entity, m_edges))
            return;
        std::vector<Geometry::BoundBox2d> boxes;
        for (const Edge& edge : m_edges) {
            boxes.push_back(reachOf(boxOf(edge)));
            m_box.add(boxOf(edge));
        }
        m_index = Geometry::BoxIndex(boxes);
    }

    bool isContour() const { return !m_edges.empty(); }
    const Geometry::BoundBox3d& box() const { return m_box; }
    std::size_t edgeCount() const { return m_edges.size(); }

    // Looks one way only: this contour may have further edges where the other has none. Twins must
    // therefore be asked both ways.
    bool runsAllAlong(const ClosedContour& other) const
    {
        for (const Edge& edge : other.m_edges)
            for (int i = 0; i < kSamplesPerEdge; ++i) {
                // The samples lie at 0, 1/8 and so on to 7/8 of the edge; its end is left out
                // because the next edge of a closed contour starts there. A whole circle is
                // sampled every 45 degrees from angle 0, without using its start point.
                const Vector3d point =
                    edge.wholeCircle ? pointOnCircle(edge.segment.getCenterPoint(), edge.segment.getRadius(),
                                                     2.0 * Geometry::kPi * i / kSamplesPerEdge)
                                     : pointAlong(edge.segment, static_cast<double>(i) / kSamplesPerEdge);
                const std::vector<std::size_t> near = m_index.around(point, kOnCutEdge);
                if (std::none_of(near.begin(), near.end(), [&](std::size_t id) {
                        return distanceToEdge(point, m_edges[id]) <= kOnCutEdge;
                    }))
                    return false;
            }
        return true;
    }

private:
    std::vector<Edge> m_edges;
    Geometry::BoundBox3d m_box;
    Geometry::BoxIndex m_index;
};

bool isBurntGroup(enKestCAMGroups group)
{
    return group == enKestCAMGroups::Cut || group == enKestCAMGroups::Engrave ||
           group == enKestCAMGroups::None;
}

QString pointText(const Vector3d& point)
{
    return QStringLiteral("(%1, %2)").arg(point.x, 0, 'f', 2).arg(point.y, 0, 'f', 2);
}

} // namespace

void leaveOutContoursDrawnTwice(ImportRun& run)
{
    // These point at the slots inside the run's lists, so no list may grow or shrink until the
    // last use of them below.
    std::vector<Owned<>*> entities;
    for (const enKestCAMGroups group : {enKestCAMGroups::Cut, enKestCAMGroups::Engrave})
        for (Owned<>& entity : run.entitiesOf(group))
            entities.push_back(&entity);
    for (Owned<>& entity : run.workEntities)
        if (entity && isBurntGroup(entity->getGroupId()))
            entities.push_back(&entity);

    std::vector<ClosedContour> contours;
    std::vector<Geometry::BoundBox2d> corners;
    // Every entity gets a contour and a corner, even when it is no closed contour, so that one
    // subscript serves all three lists.
    for (Owned<>* entity : entities) {
        contours.emplace_back(**entity);
        // This reference is good only until the next emplace_back(), which may move the contours.
        const Geometry::BoundBox3d& box = contours.back().box();
        // Only the lower left corner is indexed, as a box without size, since twins must agree
        // there within the tolerance.
        corners.push_back(contours.back().isContour()
                              ? Geometry::BoundBox2d{box.minX, box.minY, box.minX, box.minY}
                              : Geometry::BoundBox2d{});
    }
    const Geometry::BoxIndex index(corners);

    // The simplest of the twins stays, so that the same drawing in any order gives the same job.
    const auto isSimpler = [&](std::size_t a, std::size_t b) {
        // Fewer edges win, then the lower type, then the earlier place, so of two different
        // contours exactly one is simpler and twins cannot remove each other. A circle, with one
        // edge, stays before a polyline of two half circles.
        if (contours[a].edgeCount() != contours[b].edgeCount())
            return contours[a].edgeCount() < contours[b].edgeCount();
        return (*entities[a])->getType() < (*entities[b])->getType() ||
               ((*entities[a])->getType() == (*entities[b])->getType() && a < b);
    };
    std::vector<bool> leftOut(contours.size(), false);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (!contours[i].isContour())
            continue;
        const Geometry::BoundBox3d& box = contours[i].box();
        for (const std::size_t k : index.around(box.minimum(), kOnCutEdge)) {
            // The cheap tests come first and the walk along both contours last. Twins in different
            // groups both stay, because one may be cut and the other engraved.
            if (k == i || leftOut[k] || !isSimpler(k, i) ||
                (*entities[k])->getGroupId() != (*entities[i])->getGroupId() ||
                std::abs(contours[k].box().maxX - box.maxX) > kOnCutEdge ||
                std::abs(contours[k].box().maxY - box.maxY) > kOnCutEdge ||
                !contours[k].runsAllAlong(contours[i]) || !contours[i].runsAllAlong(contours[k]))
                continue;
            leftOut[i] = true;
            // This middle is in the coordinates before placing; reportContoursDrawnTwice() adds
            // the offset.
            run.contoursDrawnTwice.push_back((box.minimum() + box.maximum()) / 2.0);
            break;
        }
    }
    // Slots are emptied first and erased afterwards, because erasing at once would shift the
    // entities that the remaining pointers refer to.
    for (std::size_t i = 0; i < entities.size(); ++i)
        if (leftOut[i])
            entities[i]->reset();
    const auto isGone = [](const Owned<>& entity) { return !entity; };
    for (const enKestCAMGroups group : {enKestCAMGroups::Cut, enKestCAMGroups::Engrave}) {
        EntityList& list = run.entitiesOf(group);
        list.erase(std::remove_if(list.begin(), list.end(), isGone), list.end());
    }
    // Slots of the work list that were empty beforehand go as well.
    run.workEntities.erase(std::remove_if(run.workEntities.begin(), run.workEntities.end(), isGone),
                           run.workEntities.end());
    // Sorted by x and then y, so the report does not depend on the order in which the entities
    // were found.
    std::sort(run.contoursDrawnTwice.begin(), run.contoursDrawnTwice.end(),
              [](const Vector3d& a, const Vector3d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

void reportContoursDrawnTwice(ImportRun& run)
{
    const std::vector<Vector3d>& middles = run.contoursDrawnTwice;
    if (middles.empty())
        return;
    constexpr std::size_t kMostShown = 5;
    QString where;
    // The console gets every middle, the message box only the first five: with eight, the box ends
    // in "and 3 more".
    for (std::size_t i = 0; i < middles.size(); ++i) {
        const QString text = pointText(middles[i] + run.offset);
        Host::Console::warning("A closed contour around " + text.toStdString() + " mm is drawn twice\n");
        if (i < kMostShown)
            where += "  " + text + '\n';
    }
    if (middles.size() > kMostShown)
        where += QObject::tr("  and %n more\n", nullptr, static_cast<int>(middles.size() - kMostShown));
    // The number is that of the copies left out, so a contour drawn three times counts as two.
    run.feedback.warn(QObject::tr("Contours drawn twice"),
                      QObject::tr("%n closed contour(s) are drawn twice, one on top of the other, here "
                                  "around their middles in mm:\n",
                                  nullptr, static_cast<int>(middles.size())) +
                          where +
                          QObject::tr("Each is cut or engraved once.\nPlease check your file for "
                                      "duplicates."));
}

int leaveOutPiecesOnCutEdges(ImportRun& run)
{
    // Built before the loop, which moves entities out of the list that the edges are gathered
    // from.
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
        // A piece on an edge is simply not moved to the kept list, and is destroyed when that list
        // replaces the old one.
        if (const std::optional<Segment> segment = singleSegmentOf(*entity)) {
            if (edges.holds(*segment))
                ++leftOut;
            else
                kept.push_back(std::move(entity));
            continue;
        }
        // This cast throws for anything but a polyline. It relies on isBurnt() letting only lines,
        // arcs and polylines through, and on lines and arcs having been dealt with as single
        // segments above.
        const auto& chain = dynamic_cast<const KestCAMPolyLine&>(*entity);
        const int before = leftOut;
        std::vector<Owned<KestCAMPolyLine>> pieces = piecesOff(chain, edges, leftOut);
        // With no segment on an edge the original is kept rather than its rebuilt copy.
        if (leftOut == before) {
            kept.push_back(std::move(entity));
            continue;
        }
        // When all segments lay on edges there are no pieces, and the contour disappears.
        for (Owned<KestCAMPolyLine>& piece : pieces)
            kept.emplace_back(std::move(piece));
    }
    run.workEntities = std::move(kept);
    return leftOut;
}

} // namespace CindralGui
