// The kerf offset of straight-edged contours, by the clipping library.
// Coordinates are truncated to a millionth of a millimetre on the way in.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

/// Moves a closed polygon by `distance` to the right of its direction of travel, with mitred corners, squared
/// off beyond the mitre limit (see MitreLimit.h). Points closer than 0.001 count as one, the closing point
/// and the first one included. Outer pieces come back counter-clockwise and pockets clockwise, whatever the
/// polygon's winding.
Contour offsetPolygon(const Contour& polygon, double distance);

/// The area of the largest region that the polygon winds round against its own sense; 0 for a simple one.
double largestReversedArea(const Contour& polygon);

} // namespace CindralGui
