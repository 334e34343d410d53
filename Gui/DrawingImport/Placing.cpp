// Decides where on the bed an import comes to lie.
// Faulty entities move along, so that they are shown where they belong.
#include "Gui/DrawingImport/Placing.h"

namespace CindralGui {
namespace {

void applyOffset(ImportRun& run, const Geometry::Vector3d& offset)
{
    const auto shift = [&](const Cindral::EntityList& entities) {
        for (const auto& entity : entities)
            entity->setPositionOffset(offset);
    };
    run.offset = offset;
    shift(run.workEntities);
    shift(run.entitiesOf(ImportRun::Group::Error));
    for (const ImportRun::Group group : ImportRun::kJobGroups)
        shift(run.entitiesOf(group));
}

} // namespace

void moveToOrigin(ImportRun& run, bool isNewDocument)
{
    if (!run.extents.isValid())
        return;
    Geometry::BoundBox3d reach = run.extents;
    if (!isNewDocument)
        reach.add(Geometry::Vector3d());
    applyOffset(run, -reach.minimum());
}

void moveToSide(ImportRun& run, const std::vector<Geometry::BoundBox3d>& occupied,
                const Geometry::BedLimits& bed)
{
    applyOffset(run, run.offset + Geometry::findFreePlace(run.extents.moved(run.offset), occupied, bed));
}

} // namespace CindralGui
