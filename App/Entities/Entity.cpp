// What all entities share.
// The colour tells the operator what the machine will do with a contour.
#include "App/Entities/Entity.h"

namespace Cindral {

void KestCAMEntity::setPlacement(const Geometry::Placement& placement)
{
    m_placement = placement;
    setPosition(getPosition() + placement.position);
}

Host::Color KestCAMEntity::getColor() const
{
    switch (m_groupId) {
    case enKestCAMGroups::Cut: return {0.0F, 1.0F, 0.0F};
    case enKestCAMGroups::Engrave: return {1.0F, 0.0F, 0.0F};
    case enKestCAMGroups::Raster: return {0.0F, 0.0F, 1.0F};
    case enKestCAMGroups::Error: return {1.0F, 0.0F, 1.0F};
    default: return {};
    }
}

void ReleaseEntity::operator()(KestCAMEntity* entity) const
{
    entity->releaseObject();
    delete entity;
}

} // namespace Cindral
