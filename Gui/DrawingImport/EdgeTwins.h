// Finds the open pieces of an import that lie on the edge of a part, where the laser cuts anyway.
// Drawn twice, a side joins into an open chain along the outline, which would be engraved along the cut.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// How close, all along, a piece must lie to a cut edge to be taken for a second copy of it, in millimetres.
constexpr double kOnCutEdge = 0.01;

/// Takes out of the work list the segments of open contours to be cut or engraved that lie on the edge of a
/// closed contour of the Cut group. What is left of such a contour stays, in as many pieces as it falls
/// into. Returns how many segments were taken out.
int leaveOutPiecesOnCutEdges(ImportRun& run);

} // namespace CindralGui
