// Tidies the straight lines of a drawing.
// Only neighbours in the list are merged; all other meetings are left to joining.
#include "Gui/DrawingImport/Simplify.h"

#include <QtCore/QObject>

#include <algorithm>
#include <optional>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

/// In radians.
constexpr double kSameDirection = 1e-6;

/// One list can hold lines that the machine treats differently, or that belong to different contours.
bool areAlike(const KestCAMLine& a, const KestCAMLine& b)
{
    return a.getGroupId() == b.getGroupId() && a.getLayerName() == b.getLayerName() &&
           a.getLineStyle() == b.getLineStyle();
}

/// The ends of all that may be joined, so that two lines are not made one where a third piece meets them:
/// that piece would lose the point it ends at.
/// They are indexed when first asked about, as most drawings have nothing to merge.
class Ends {
public:
    Ends(const ImportRun::Lines& lines, const ImportRun::Curves& curves)
    {
        for (const auto& line : lines)
            if (!line->toSegment().isDegenerate())
                add(*line);
        for (const auto& curve : curves)
            if (curve)
                add(*curve);
    }

    bool meetMoreThanTwoAt(const Vector3d& point)
    {
        if (!m_index)
            m_index.emplace(m_boxes);
        return m_index->around(point, kSamePoint).size() > 2;
    }

private:
    void add(const KestCAMGeomEntity& curve)
    {
        for (const Vector3d& point : {curve.getStartPoint(), curve.getEndPoint()})
            m_boxes.push_back({point.x, point.y, point.x, point.y});
    }

    std::vector<Geometry::BoundBox2d> m_boxes;
    std::optional<Geometry::BoxIndex> m_index;
};

/// Makes the line span the next one too, if that starts at its end and carries on or turns straight back.
bool absorb(KestCAMLine& line, const KestCAMLine& next, Ends& ends)
{
    if (!isSamePoint(line.getEndPoint(), next.getStartPoint()) || !areAlike(line, next) ||
        ends.meetMoreThanTwoAt(next.getStartPoint()))
        return false;
    const Vector3d along = (line.getEndPoint() - line.getStartPoint()).normalized();
    const Vector3d onward = (next.getEndPoint() - next.getStartPoint()).normalized();
    if (along.cross(onward).length() >= kSameDirection)
        return false;

    if (along.dot(onward) > 0.0)
        line.setEndPoint(next.getEndPoint());
    else if (along.dot(next.getEndPoint() - line.getStartPoint()) < -kSamePoint)
        line.setStartPoint(next.getEndPoint());
    line.setBoundingBox(line.calculateBoundingBox());
    return true;
}

void handToGroups(ImportRun& run, ImportRun::Lines lines)
{
    std::vector<const KestCAMLine*> kept;
    Geometry::BoxIndex starts;
    for (auto& line : lines) {
        const Vector3d start = line->getStartPoint();
        const auto near = starts.around(start, kSamePoint);
        const auto isRepeated = [&](std::size_t id) {
            return kept[id]->getGroupId() == line->getGroupId() && kept[id]->toSegment() == line->toSegment();
        };
        if (std::any_of(near.begin(), near.end(), isRepeated))
            continue;
        starts.insert(kept.size(), {start.x, start.y, start.x, start.y});
        kept.push_back(line.get());
        EntityList& group = run.entitiesOf(line->getGroupId());
        group.push_back(std::move(line));
    }
}

} // namespace

bool simplifyLines(ImportRun& run, ImportRun::Group list)
{
    ImportRun::Lines lines = std::exchange(run.linesOf(list), {});
    ImportRun::Lines kept;
    Ends ends(lines, run.joinList);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!run.feedback.advance(i))
            return false;
        if (!lines[i]->toSegment().isDegenerate() && (kept.empty() || !absorb(*kept.back(), *lines[i], ends)))
            kept.push_back(std::move(lines[i]));
    }

    if (!run.settings.join || (lines.size() == 1 && run.joinList.empty()))
        handToGroups(run, std::move(kept));
    else
        std::move(kept.begin(), kept.end(), std::back_inserter(run.joinList));
    return true;
}

bool simplifyLines(ImportRun& run)
{
    return std::all_of(
        ImportRun::kJobGroups.begin(), ImportRun::kJobGroups.end(), [&](ImportRun::Group list) {
            run.feedback.beginStep(QObject::tr("Simplifying lines in %1 group...").arg(groupName(list)),
                                   run.linesOf(list).size());
            return simplifyLines(run, list);
        });
}

} // namespace CindralGui
