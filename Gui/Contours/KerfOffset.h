// Moves a closed contour by half the kerf, so that the part comes out at its drawn size.
// Circles change their radius, polygons go through the clipping library, and arcs stay arcs.
#pragma once

#include "Gui/Contours/CutSettings.h"

namespace CindralGui {

/// Replaces the contour by its offset; `clockwise` is its winding (see isClockwise).
///
/// Corners stay sharp up to the mitre limit, and are squared off beyond it, alike with arcs and without.
/// A polygon comes back counter-clockwise; a contour with arcs keeps its direction and its start. What is
/// narrower than the kerf vanishes, so the result may be empty, or fall into several closed pieces, each
/// after the first reached by a pen-up move. Tab and lead-in marks do not survive.
/// Returns false, changing nothing, for a single straight segment.
bool offsetContour(Contour& contour, const KerfOffset& kerf, bool clockwise);

/// Whether a closed contour crosses itself like a figure of eight. The smaller lobe then runs the other way
/// round, and has no offset. The tiny loops of corners that overshoot do not count.
bool hasReversedLobe(const Contour& contour);

} // namespace CindralGui
