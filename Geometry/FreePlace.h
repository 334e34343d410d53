// Finds room on the machine bed for a new part beside those that lie there.
// It looks row by row from the part's own place: to the right, then upward without limit.
#pragma once

#include "Geometry/BoundBox.h"

#include <vector>

namespace Geometry {

/// In millimetres.
struct BedLimits {
    static constexpr double kDefaultBorder = 3.175;

    double width = 1270.0;
    /// The gap to keep from other parts, which is also the step of the search. A border of 0 or less keeps
    /// no gap, and steps by the default.
    double borderX = kDefaultBorder;
    double borderY = kDefaultBorder;
};

/// The first shift at which the part, grown by the borders, touches none of the occupied boxes. Boxes that
/// do not reach the plane z = 0 are not in the way.
Vector3d findFreePlace(const BoundBox3d& part, const std::vector<BoundBox3d>& occupied, const BedLimits& bed);

} // namespace Geometry
