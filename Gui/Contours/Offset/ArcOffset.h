// The kerf offset of contours with arcs: segments move sideways, arcs keep their centre.
// ArcOffset.cpp names the stages; each has a file of its own beside it.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

#include <optional>

namespace CindralGui {

/// Moves a closed contour by `distance` to the right of its direction of travel, keeping its direction.
/// The contour is empty when nothing of it is left. No value when the outline has no sound offset, which
/// is the case when it crosses itself.
std::optional<Contour> offsetKeepingArcs(const Contour& contour, double distance);

} // namespace CindralGui
