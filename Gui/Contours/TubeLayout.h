// Prepares a contour of the flat layout for being wrapped round a tube.
// The seam is where the layout's two long edges meet.
#pragma once

#include "Gui/Contours/CutSettings.h"

namespace CindralGui {

/// Moves what lies on the seam outward by half the mismatch, so that the layout goes exactly once round
/// the tube. Arcs stay where they are and get a short link. Only for a tube within the wrap tolerance.
void adjustAtSeam(Contour& contour, const JobCut& job);

/// Adds a vertex wherever a straight move crosses a wrap position, and lifts the pen along the seam.
/// A lone seam line is emptied. Returns whether the pen was lifted.
bool splitAtWrapLines(Contour& contour, const JobCut& job);

/// Restarts a closed contour that begins in a corner of the tube at its first vertex outside that corner.
/// Returns whether it began in a corner.
bool moveStartOutOfCorner(Contour& contour, const WrapQVJ& wrap);

} // namespace CindralGui
