// Puts the entities of an import into cutting order.
// The order itself is worked out in Geometry; here entities are asked what they enclose.
#include "Gui/DrawingImport/Sorting.h"

#include "Geometry/CutOrder.h"
#include "Host/Console.h"

#include <QtCore/QObject>

namespace CindralGui {

using namespace Cindral;

namespace {

Geometry::CutOrderInput describe(const EntityList& entities, ImportFeedback& feedback)
{
    Geometry::CutOrderInput input;
    for (const auto& entity : entities)
        input.contours.push_back({entity->getBoundingBox2D(), entity->getStartPoint()});
    // A contour that is drawn twice lies inside its twin, but is no hole in it.
    input.encloses = [&entities](std::size_t outer, std::size_t inner) {
        return entities[outer]->isInside(*entities[inner]) && !entities[inner]->isInside(*entities[outer]);
    };
    input.proceed = [&feedback](std::size_t done) {
        if (feedback.advance(done))
            return true;
        Host::Console::message("Sorting canceled " + std::to_string(done) + "\n");
        return false;
    };
    return input;
}

int sweepSortGroup(ImportRun& run, enKestCAMGroups group, int firstPart)
{
    EntityList& entities = run.entitiesOf(group);
    if (entities.empty())
        return firstPart;
    run.feedback.beginStep(QObject::tr("Sorting %1 entities...\n").arg(groupName(group)), entities.size());

    EntityList sorted;
    for (const Geometry::CutOrderEntry& entry : Geometry::cutOrder(describe(entities, run.feedback))) {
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
