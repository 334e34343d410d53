// Puts the entities of an import into cutting order.
// The order itself is worked out in Geometry; here entities are asked what they enclose.
#include "Gui/DrawingImport/Sorting.h"

#include "App/Entities/Spline.h"
#include "Geometry/CutOrder.h"
#include "Host/Console.h"

#include <QtCore/QObject>

namespace CindralGui {

using namespace Cindral;

namespace {

/// A spline cannot tell what it encloses or lies in, yet may be a hole or an outline like any other contour.
/// For the other kinds, and for a spline that makes no curve, there is no stand-in.
Owned<> standInFor(const KestCAMEntity& entity)
{
    constexpr double kDeflection = 0.01;
    const auto* spline = dynamic_cast<const KestCAMSpline*>(&entity);
    const auto points = spline ? spline->discretize(kDeflection) : std::vector<Geometry::Vector3d>();
    if (points.size() < 2)
        return nullptr;
    auto chain = std::make_unique<KestCAMPolyLine>();
    for (std::size_t i = 1; i < points.size(); ++i)
        chain->addSegmentToEnd(SegmentLine(points[i - 1], points[i]));
    return chain;
}

std::vector<Geometry::CutOrderEntry> cutOrderOf(const EntityList& entities, ImportFeedback& feedback)
{
    Geometry::CutOrderInput input;
    EntityList standIns;
    for (const auto& entity : entities) {
        input.contours.push_back({entity->getBoundingBox2D(), entity->getStartPoint()});
        standIns.push_back(standInFor(*entity));
    }
    const auto contour = [&](std::size_t i) -> const KestCAMEntity& {
        return standIns[i] ? *standIns[i] : *entities[i];
    };
    // A contour that is drawn twice lies inside its twin, but is no hole in it.
    input.encloses = [&](std::size_t outer, std::size_t inner) {
        return contour(outer).isInside(contour(inner)) && !contour(inner).isInside(contour(outer));
    };
    input.proceed = [&feedback](std::size_t done) {
        if (feedback.advance(done))
            return true;
        Host::Console::message("Sorting canceled " + std::to_string(done) + "\n");
        return false;
    };
    return Geometry::cutOrder(input);
}

int sweepSortGroup(ImportRun& run, enKestCAMGroups group, int firstPart)
{
    EntityList& entities = run.entitiesOf(group);
    if (entities.empty())
        return firstPart;
    run.feedback.beginStep(QObject::tr("Sorting %1 entities...\n").arg(groupName(group)), entities.size());

    EntityList sorted;
    for (const Geometry::CutOrderEntry& entry : cutOrderOf(entities, run.feedback)) {
        KestCAMEntity& entity = *sorted.emplace_back(std::move(entities[entry.contour]));
        entity.setPartNum(firstPart + entry.part);
        entity.setItemNum(entry.item);
        entity.setPartNumB(entry.link);
        entity.setItemNumB(entry.depth);
        entity.setSorted(entry.swept);
    }
    entities = std::move(sorted);
    return entities.back()->getPartNum() + 1;
}

} // namespace

int sweepSort(ImportRun& run, int firstPart)
{
    run.feedback.beginStep(QObject::tr("Sorting entities...\n"), run.workEntities.size());
    for (Owned<>& entity : std::exchange(run.workEntities, {})) {
        EntityList& group = run.entitiesOf(entity->getGroupId());
        group.push_back(std::move(entity));
    }
    for (const enKestCAMGroups group : ImportRun::kJobGroups)
        firstPart = sweepSortGroup(run, group, firstPart);
    return firstPart;
}

} // namespace CindralGui
