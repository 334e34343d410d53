// The colour in which a group's members are drawn.
// It tells the operator what the machine will do with them.
#pragma once

#include "App/Groups.h"
#include "Host/Color.h"

namespace Cindral {

/// Green for Cut, red for Engrave, blue for Raster, dark grey for the rest.
constexpr Host::Color groupColor(enKestCAMGroups group)
{
    switch (group) {
    case enKestCAMGroups::Cut: return {0.0F, 1.0F, 0.0F};
    case enKestCAMGroups::Engrave: return {1.0F, 0.0F, 0.0F};
    case enKestCAMGroups::Raster: return {0.0F, 0.0F, 1.0F};
    default: return Host::Color::fromBytes(40, 40, 40);
    }
}

} // namespace Cindral
