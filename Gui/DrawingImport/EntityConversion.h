// Turns the entities of a drawing into CAM entities and files them in an import run.
// Needs no host. Blocks are already resolved, so only the unit is left to apply.
#pragma once

#include "Drawing/Model.h"

namespace CindralGui {

class ImportRun;

/// Makes at most one CAM entity, in millimetres, with the group that its layer names or its closedness
/// suggests. Makes none for what is fully transparent or has no size, nor for what the bend layer cannot
/// hold.
void importEntity(const Drawing::Entity& entity, ImportRun& run);

} // namespace CindralGui
