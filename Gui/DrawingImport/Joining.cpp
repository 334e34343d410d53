// Joins open entities into contours.
// The free ends are kept in a spatial index that answers in list order, so ties fall as in a plain search.
#include "Gui/DrawingImport/Joining.h"

#include "Gui/DrawingImport/Attach.h"
#include "Gui/DrawingImport/BranchPoints.h"
#include "Gui/DrawingImport/EdgeTwins.h"
#include "Gui/DrawingImport/Twins.h"
#include "Host/Console.h"

#include <QtCore/QObject>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

constexpr std::string_view kUnjoinedLayer = "NOJOIN";

Geometry::BoundBox2d boxAt(const Vector3d& point)
{
    return {point.x, point.y, point.x, point.y};
}

KestCAMPolyLine* asChain(KestCAMGeomEntity& curve)
{
    return dynamic_cast<KestCAMPolyLine*>(&curve);
}

/// Replaces a line or an arc by a polyline of that one segment.
KestCAMPolyLine& promoted(Owned<KestCAMGeomEntity>& curve)
{
    if (const std::optional<Segment> segment = singleSegmentOf(*curve)) {
        auto chain = std::make_unique<KestCAMPolyLine>(curve->getStartPoint(), curve->getEndPoint());
        chain->addSegmentToEnd(*segment);
        chain->setGroupId(curve->getGroupId());
        chain->setCanChangeGroup(curve->canChangeGroup());
        chain->setLayerName(curve->getLayerName());
        chain->setLineStyle(curve->getLineStyle());
        curve = std::move(chain);
    }
    return dynamic_cast<KestCAMPolyLine&>(*curve);
}

/// For a line or arc that has both ends on the curve: whether it runs along it, rather than across a bay.
bool runsAlong(const KestCAMGeomEntity& piece, const KestCAMGeomEntity& curve)
{
    const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve);
    const std::optional<Segment> segment = singleSegmentOf(piece);
    if (!chain || !segment)
        return true;
    return std::any_of(chain->getSegments().begin(), chain->getSegments().end(),
                       [middle = segment->midPoint()](const Segment& own) { return own.contains(middle); });
}

/// In either direction.
bool isSameCurve(const KestCAMPolyLine::Segments& a, const KestCAMPolyLine::Segments& b)
{
    const auto same = [](const Segment& s, const Segment& t) {
        return isSamePoint(s.getStartPoint(), t.getStartPoint()) && isSamePoint(s.midPoint(), t.midPoint()) &&
               isSamePoint(s.getEndPoint(), t.getEndPoint());
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same) ||
           std::equal(a.begin(), a.end(), b.rbegin(), b.rend(),
                      [&](const Segment& s, const Segment& t) { return same(s, t.flipped()); });
}

class Joiner {
public:
    explicit Joiner(ImportRun& run)
        : m_run(run), m_curves(run.joinList), m_tolerance(std::abs(run.settings.joinTol))
    {}

    bool join()
    {
        sortOutLoops();
        indexCurves();
        for (m_joinedAny = true; std::exchange(m_joinedAny, false);)
            for (const bool atStart : {false, true})
                for (std::size_t i = 0; i < m_curves.size(); ++i)
                    if (!growAsFarAsPossible(i, atStart))
                        return false;
        return true;
    }

    bool foundDuplicates() const { return m_duplicates > 0 || m_twins.any(); }
    const std::vector<Vector3d>& branchPoints() const { return m_branches.points(); }

private:
    struct Neighbours {
        std::optional<std::size_t> nearest;
        /// A piece that reaches from this end to the other. It is not taken, but joins in its own turn.
        std::optional<std::size_t> closing;
    };

    /// What ends where it starts is a loop, unless it has no size at all.
    void sortOutLoops()
    {
        for (std::size_t i = 0; i < m_curves.size(); ++i) {
            KestCAMGeomEntity& curve = *m_curves[i];
            if (!isSamePoint(curve.getStartPoint(), curve.getEndPoint()))
                continue;
            if (curve.calculateBoundingBox().diagonalLength() > 2.0 * kSamePoint) {
                curve.setClosed(true);
            } else {
                Host::Console::message("Deleted   " + std::to_string(i) + "\n");
                m_curves[i].reset();
            }
        }
    }

    void indexCurves()
    {
        std::vector<Geometry::BoundBox2d> ends(2 * m_curves.size());
        std::vector<Geometry::BoundBox2d> middles;
        std::vector<const KestCAMGeomEntity*> open(m_curves.size());
        for (std::size_t i = 0; i < m_curves.size(); ++i) {
            if (!isOpen(i))
                continue;
            open[i] = m_curves[i].get();
            ends[2 * i] = boxAt(m_curves[i]->getStartPoint());
            ends[2 * i + 1] = boxAt(m_curves[i]->getEndPoint());
            if (const KestCAMPolyLine* chain = asChain(*m_curves[i]))
                for (const Segment& segment : chain->getSegments())
                    middles.push_back(boxAt(segment.midPoint()));
            else if (const std::optional<Segment> segment = singleSegmentOf(*m_curves[i]))
                middles.push_back(boxAt(segment->midPoint()));
        }
        m_ends = Geometry::BoxIndex(ends);
        m_middles = Geometry::BoxIndex(middles);
        m_twins = Twins(open);
        m_branches = BranchPoints(open, m_twins.copies(), m_ends, m_tolerance);
        m_endOf.resize(2 * m_curves.size());
        std::iota(m_endOf.begin(), m_endOf.end(), 0);
    }

    /// Whether this end of curve i may be joined to that end of curve k, where several ends meet. A repeat
    /// of a piece of the chain may always be dropped into it.
    bool mayJoin(std::size_t i, bool atStart, std::size_t k, bool byStart) const
    {
        return m_twins.overlap(i, k) ||
               m_branches.mayJoin(m_endOf[2 * i + (atStart ? 0 : 1)], m_endOf[2 * k + (byStart ? 0 : 1)]);
    }

    bool isOpen(std::size_t i) const
    {
        const KestCAMGeomEntity* curve = m_curves[i].get();
        return curve && !curve->isClosed() && !curve->isBendLine() && curve->error == 0 &&
               curve->getLayerName() != kUnjoinedLayer &&
               (curve->getType() == enKestCAMEntityTypes::PolyLine ||
                curve->getType() == enKestCAMEntityTypes::Line ||
                curve->getType() == enKestCAMEntityTypes::Arc);
    }

    bool growAsFarAsPossible(std::size_t i, bool atStart)
    {
        const int duplicatesBefore = m_duplicates;
        while (isOpen(i)) {
            if (!m_run.feedback.advance(atStart ? m_curves.size() + i : i))
                return false;
            const Neighbours found = getClosestEntitiesNearEntity(i, atStart);
            // Among duplicates the closing piece cannot wait for its turn: one of them would get there first,
            // and double the contour back on itself.
            if (!found.nearest && found.closing && m_duplicates > duplicatesBefore)
                growEntity(*found.closing, i);
            if (!found.nearest)
                break;
            const KestCAMGeomEntity& own = *m_curves[i];
            const KestCAMGeomEntity& nearest = *m_curves[*found.nearest];
            if (distance(own.getStartPoint(), own.getEndPoint()) > m_tolerance &&
                nearest.contains(own, !atStart) && runsAlong(own, nearest))
                ++m_duplicates;
            if (!growEntity(i, *found.nearest))
                break;
        }
        return true;
    }

    Neighbours getClosestEntitiesNearEntity(std::size_t i, bool atStart)
    {
        const KestCAMGeomEntity& own = *m_curves[i];
        const Vector3d point = atStart ? own.getStartPoint() : own.getEndPoint();
        const Vector3d otherEnd = atStart ? own.getEndPoint() : own.getStartPoint();
        const bool hasChord = distance(point, otherEnd) > kOnCurve;

        Neighbours found;
        double best = m_tolerance;
        for (const std::size_t k : curvesNear(point)) {
            if (k == i || !isOpen(k) || m_curves[k]->getLayerName() != own.getLayerName())
                continue;
            const KestCAMGeomEntity& other = *m_curves[k];
            if (m_twins.overlap(i, k))
                ++m_duplicates;
            if (wouldDoubleBack(i, k))
                continue;
            for (const bool byStart : {true, false}) {
                const Vector3d nearEnd = byStart ? other.getStartPoint() : other.getEndPoint();
                const Vector3d farEnd = byStart ? other.getEndPoint() : other.getStartPoint();
                const double gap = distanceXY(point, nearEnd);
                const bool liesBack = gap <= best && distanceXY(point, farEnd) > best && hasChord &&
                                      own.contains(other, !byStart);
                if (liesBack && runsAlong(other, own)) {
                    ++m_duplicates;
                } else if (liesBack && !found.closing && distanceXY(farEnd, otherEnd) < m_tolerance &&
                           mayJoin(i, atStart, k, byStart) && mayJoin(i, !atStart, k, !byStart)) {
                    found.closing = k;
                } else if (!liesBack && gap < best && mayJoin(i, atStart, k, byStart)) {
                    best = gap;
                    found.nearest = k;
                }
            }
        }
        return found;
    }

    std::vector<std::size_t> curvesNear(const Vector3d& point) const
    {
        std::vector<std::size_t> ids = m_ends.around(point, m_tolerance);
        for (std::size_t& id : ids)
            id /= 2;
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    /// A single piece whose twin curve i holds can be dropped instead, but a whole chain cannot.
    bool wouldDoubleBack(std::size_t i, std::size_t j) const
    {
        return m_curves[j]->getType() == enKestCAMEntityTypes::PolyLine && m_twins.overlap(i, j);
    }

    /// Attaches curve j to curve i, or drops it if it only repeats a piece of it. False when it does neither.
    bool growEntity(std::size_t i, std::size_t j)
    {
        if (m_curves[i]->getLineStyle() != m_curves[j]->getLineStyle() || wouldDoubleBack(i, j))
            return false;
        forgetEnds(i);
        forgetEnds(j);
        const std::array<std::pair<Vector3d, std::size_t>, 4> endsBefore{
            {{m_curves[i]->getStartPoint(), m_endOf[2 * i]},
             {m_curves[i]->getEndPoint(), m_endOf[2 * i + 1]},
             {m_curves[j]->getStartPoint(), m_endOf[2 * j]},
             {m_curves[j]->getEndPoint(), m_endOf[2 * j + 1]}}};
        Owned<KestCAMGeomEntity> taken = std::move(m_curves[j]);
        KestCAMPolyLine& chain = promoted(m_curves[i]);
        const bool isRepeat = m_twins.overlap(i, j) || repeatsLineOf(chain, *taken);
        m_twins.merge(i, j);
        KestCAMPolyLine& other = promoted(taken);

        chain.setCanChangeGroup(chain.canChangeGroup() && other.canChangeGroup());
        if (other.getGroupId() == enKestCAMGroups::Raster)
            chain.setGroupId(enKestCAMGroups::Raster);
        if (!isRepeat && !isSameCurve(chain.getSegments(), other.getSegments())) {
            bridgeAtEnd(chain, other, m_tolerance);
            addEntityToPolyline(chain, other);
            followEnds(i, endsBefore);
        }

        m_ends.insert(2 * i, boxAt(chain.getStartPoint()));
        m_ends.insert(2 * i + 1, boxAt(chain.getEndPoint()));
        m_joinedAny = true;
        return true;
    }

    /// Notes which of the ends that the two curves had before are the chain's ends now: one of each curve's
    /// is left free, and the chain's ends lie where those were, or within the tolerance of it.
    void followEnds(std::size_t i, const std::array<std::pair<Vector3d, std::size_t>, 4>& before)
    {
        const Vector3d start = m_curves[i]->getStartPoint();
        const Vector3d end = m_curves[i]->getEndPoint();
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t own = 0; own < 2; ++own)
            for (std::size_t taken = 2; taken < 4; ++taken)
                for (const auto& [first, last] : {std::pair(own, taken), std::pair(taken, own)}) {
                    const double cost =
                        distance(start, before[first].first) + distance(end, before[last].first);
                    if (cost < least) {
                        least = cost;
                        m_endOf[2 * i] = before[first].second;
                        m_endOf[2 * i + 1] = before[last].second;
                    }
                }
    }

    void forgetEnds(std::size_t i)
    {
        m_ends.remove(2 * i, boxAt(m_curves[i]->getStartPoint()));
        m_ends.remove(2 * i + 1, boxAt(m_curves[i]->getEndPoint()));
    }

    /// The chain is searched only for a line that has a twin somewhere in the drawing.
    bool repeatsLineOf(const KestCAMPolyLine& chain, const KestCAMGeomEntity& curve) const
    {
        return curve.getType() == enKestCAMEntityTypes::Line &&
               m_middles.around((curve.getStartPoint() + curve.getEndPoint()) / 2.0, 2.0 * kSamePoint)
                       .size() > 1 &&
               chain.containsEntity(curve);
    }

    ImportRun& m_run;
    /// A curve that has been attached to another is null.
    ImportRun::Curves& m_curves;
    double m_tolerance;
    /// Curve i's start has the id 2i, its end 2i + 1.
    Geometry::BoxIndex m_ends;
    Geometry::BoxIndex m_middles;
    Twins m_twins;
    BranchPoints m_branches;
    /// The ends that curve i's start and end were when the drawing was read: 2i for the start of curve i.
    std::vector<std::size_t> m_endOf;
    int m_duplicates = 0;
    bool m_joinedAny = false;
};

/// A tolerance stored as negative joins pieces by its size, so it must close what it joined by its size too.
/// An open contour whose ends lie this near each other, for its size, was surely meant to be closed.
constexpr double kNearlyClosed = 0.1;

/// The gap between the ends of an open contour that was surely meant to be closed; 0 for any other.
double gapOfNearlyClosed(const KestCAMGeomEntity& curve)
{
    if (curve.isClosed() || curve.getGroupId() == enKestCAMGroups::Reference ||
        !curve.getBoundingBox().isValid())
        return 0.0;
    const Geometry::BoundBox3d& box = curve.getBoundingBox();
    const double gap = distanceXY(curve.getStartPoint(), curve.getEndPoint());
    return gap < kNearlyClosed * std::max(box.lengthX(), box.lengthY()) ? gap : 0.0;
}

/// Nothing cuts out a part whose outline stays open: it is cut or engraved as drawn, and its holes become
/// parts of their own, with the kerf outside them.
void warnOfNearlyClosed(ImportRun& run, int count, double widestGap, double tolerance)
{
    if (count == 0)
        return;
    run.warnOnce(
        QObject::tr("Warning"),
        QObject::tr("%n contour(s) almost closed, with ends up to %1 mm apart, farther than the join "
                    "tolerance of %2 mm.\nAn open contour is cut or engraved as drawn and cuts out "
                    "no part, so the holes in it become parts of their own.\nPlease close them in the "
                    "drawing, or import with a larger join tolerance.",
                    nullptr, count)
            .arg(widestGap, 0, 'f', 3)
            .arg(tolerance));
}

void handOn(ImportRun& run)
{
    const double tolerance = std::abs(run.settings.joinTol);
    int nearlyClosed = 0;
    double widestGap = 0.0;
    for (Owned<KestCAMGeomEntity>& curve : std::exchange(run.joinList, {})) {
        if (!curve)
            continue;
        if (KestCAMPolyLine* chain = asChain(*curve))
            finishChain(*chain, tolerance);
        if (const double gap = gapOfNearlyClosed(*curve); gap > 0.0) {
            ++nearlyClosed;
            widestGap = std::max(widestGap, gap);
        }
        if (curve->isClosed() && curve->canChangeGroup() && curve->getGroupId() != enKestCAMGroups::Raster) {
            curve->setGroupId(enKestCAMGroups::Cut);
            run.entitiesOf(enKestCAMGroups::Cut).push_back(std::move(curve));
        } else {
            run.workEntities.push_back(std::move(curve));
        }
    }
    warnOfNearlyClosed(run, nearlyClosed, widestGap, tolerance);
}

QString pointText(const Vector3d& point)
{
    return QStringLiteral("(%1, %2)").arg(point.x, 0, 'f', 2).arg(point.y, 0, 'f', 2);
}

} // namespace

void reportBranchPoints(ImportRun& run)
{
    const std::vector<Vector3d>& points = run.branchPoints;
    if (points.empty())
        return;
    constexpr std::size_t kMostShown = 5;
    QString where;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString text = pointText(points[i] + run.offset);
        Host::Console::warning("More than two ends meet at " + text.toStdString() + " mm\n");
        if (i < kMostShown)
            where += "  " + text + '\n';
    }
    if (points.size() > kMostShown)
        where += QObject::tr("  and %n more\n", nullptr, static_cast<int>(points.size() - kMostShown));
    run.feedback.warn(
        QObject::tr("Lines meet at a branch"),
        QObject::tr("More than two ends of lines meet at %n point(s), in mm:\n", nullptr,
                    static_cast<int>(points.size())) +
            where +
            QObject::tr("Each closed outline through such a point is kept whole, and the other lines end "
                        "there: they are cut or engraved as open lines.\nPlease check the part before "
                        "cutting."));
}

bool joinPolylines(ImportRun& run)
{
    if (run.joinList.empty())
        return true;
    run.feedback.beginStep(QObject::tr("Joining polylines"), 2 * run.joinList.size());
    Joiner joiner(run);
    if (!joiner.join())
        return false;
    run.branchPoints = joiner.branchPoints();
    handOn(run);
    const int onCutEdges = leaveOutPiecesOnCutEdges(run);
    if (joiner.foundDuplicates() || onCutEdges > 0) {
        QString text = QObject::tr("One or more entities were detected to be on top of one another.\nThis "
                                   "could cause joining issues.\nPlease check your file for duplicates.");
        if (onCutEdges > 0)
            text +=
                QObject::tr("\n%n piece(s) lying on the edge of a part to be cut were left out of the job.",
                            nullptr, onCutEdges);
        run.feedback.inform(QObject::tr("Duplicates detected"), text);
    }
    return true;
}

} // namespace CindralGui
