// Closed contours that cross each other, or run along each other: which side of such a line is inside, and
// so where its kerf goes, is a guess. Needs no host.
#pragma once

#include "Geometry/Vector3d.h"
#include "Gui/Contours/U5_Pnt.h"

#include <vector>

namespace CindralGui {

struct ContourCrossing {
    std::size_t first = 0; ///< The lower index.
    std::size_t second = 0;
    Geometry::Vector3d where;
};

/// Each pair of contours whose lines cross or share a stretch, once, with one point where they do.
/// Lines that only touch at a point do not cross. Near-linear in all: only contours whose boxes meet are
/// compared, and only along the stretch where the boxes meet.
std::vector<ContourCrossing> findContourCrossings(const std::vector<const Contour*>& contours);

} // namespace CindralGui
