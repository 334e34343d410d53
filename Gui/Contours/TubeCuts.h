// The last step before a tube contour is written: from the flat layout into tube coordinates.
// Both operations leave sheets and empty contours alone.
#pragma once

#include "Gui/Contours/CutSettings.h"

namespace CindralGui {

/// Maps the contour onto the tube and unwinds its rotary values. With `split` (the result of
/// splitAtWrapLines) the pieces between the pen-up runs are joined round the tube and ordered along it;
/// when there are exactly two, end-cut vertices frame them.
void orderTubeEndCut(Contour& contour, const JobCut& job, bool split);

/// Maps the contour for a cut from above, with the centre line of `partBox` turned to the top.
/// Runs along the job's ends are travelled with the tool off, and the cut starts after the first of them.
void make2DCutContour(Contour& contour, const PartCut& part, const Geometry::BoundBox3d& partBox,
                      const JobCut& job);

} // namespace CindralGui
