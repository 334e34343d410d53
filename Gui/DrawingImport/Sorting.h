// Puts the entities of an import into cutting order, and numbers their parts and items.
// The numbers go into the object names, which tell the job on which side of a contour the kerf lies.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// Hands the work list to the groups and sorts each but Error; see Geometry::cutOrder(). Parts are numbered
/// from `firstPart` on through all groups. Returns the next free number.
int sweepSort(ImportRun& run, int firstPart);

} // namespace CindralGui
