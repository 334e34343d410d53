// Decides where on the bed an import comes to lie.
// No geometry is moved: all entities get one offset, which their objects take when they are made.
#pragma once

#include "Geometry/FreePlace.h"
#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// Brings the lower left corner to the origin. When the import shares its Cut group with earlier parts, it
/// is only pushed out of negative coordinates.
void moveToOrigin(ImportRun& run, bool isNewDocument);

/// Slides the import on from where it lies to the first place that is clear of the occupied boxes.
void moveToSide(ImportRun& run, const std::vector<Geometry::BoundBox3d>& occupied,
                const Geometry::BedLimits& bed);

} // namespace CindralGui
