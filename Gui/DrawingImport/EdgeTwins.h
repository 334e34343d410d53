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

/// Takes out of the groups and the work list every closed contour to be cut or engraved that runs all along
/// another one of its group, whatever each is made of: a circle, a full arc, a closed polyline or joined
/// pieces. Of each set the simplest is kept. Notes the middle of each contour left out in
/// `run.contoursDrawnTwice`.
void leaveOutContoursDrawnTwice(ImportRun& run);

/// Tells how many closed contours were drawn twice, and where they lie in the document, so it must come after
/// placing.
void reportContoursDrawnTwice(ImportRun& run);

} // namespace CindralGui
