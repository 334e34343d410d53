// An unfolded solid's stock as the job knows it.
// Needs no host. They decide whether the job, wrapped again, is the part that was modelled.
#pragma once

#include "Gui/StepImport/QVJShapeType.h"

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

/// Writes the stock's shape and sizes. A rectangle is stored with its longer side as its width.
void storeStock(const QVJShapeType& type, Cindral::JobSettings& settings);

/// Whether storing the stock would have the job's other parts cut from another one, or wrapped another way.
bool changesStock(const QVJShapeType& type, const Cindral::JobSettings& settings);

/// Takes the solid from where the file has it to where the job's moves trace it, given the shift that its
/// pattern has received.
Geometry::Placement modelPlacement(const QVJShapeType& type, const Geometry::Vector3d& patternOffset);

} // namespace CindralGui
