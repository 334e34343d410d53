// Joins the open lines, arcs and polylines of an import into contours.
// Only a closed contour is cut out and has an inside, so this decides what the part is.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// Grows each open entity of the join list by the nearest one of its layer and line style whose end lies
/// within the join tolerance, as long as there is one. Bend lines and the layer "NOJOIN" stay as they are.
/// Closed contours whose group was a guess then go to Cut, and all else to the work list. Pieces that lie on
/// top of one another are reported once. False when the user has cancelled.
bool joinPolylines(ImportRun& run);

/// Tells how many points joining found where more than two ends of open pieces meet, and where they lie in
/// the document, so it must come after placing. There, each closed loop through the point was kept whole,
/// and the other pieces end at it.
void reportBranchPoints(ImportRun& run);

} // namespace CindralGui
