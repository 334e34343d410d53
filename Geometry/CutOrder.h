// The order in which to cut the contours of a sheet.
// Nothing may be cut after the contour around it, since by then its piece has dropped out of the sheet.
#pragma once

#include "Geometry/BoundBox.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Geometry {

struct CutOrderInput {
    struct Contour {
        BoundBox2d box;
        Vector3d start;
    };

    std::vector<Contour> contours;
    /// Whether the second contour lies inside the first. Only asked for contours whose boxes meet.
    std::function<bool(std::size_t outer, std::size_t inner)> encloses;
    /// Optional; told how many contours have been nested. False stops the nesting: the contours not reached
    /// come last, each as a part of its own.
    std::function<bool(std::size_t done)> proceed;
};

struct CutOrderEntry {
    /// The index in the input.
    std::size_t contour = 0;
    /// Counts from 0 along the order; an outline and its inner contours share one.
    int part = 0;
    /// 0 for the outline, which comes last; the inner contours count from 1.
    int item = 0;
    /// An inner contour's own id; for the outline of a part that lies in a hole, minus the id of that hole.
    int link = 0;
    /// -3 or less for the outline of a part that lies in a hole: the lower, the deeper.
    int depth = 0;
    /// False for a contour that the sweep did not reach, and that was only appended.
    bool swept = false;
};

/// Every contour once. Parts are visited in bands from the bottom, alternately rightward and leftward; a part
/// that lies in a hole comes before the part with that hole; the inner contours of a part take a short way
/// that begins at the end nearer to the band's corner.
std::vector<CutOrderEntry> cutOrder(const CutOrderInput& input);

} // namespace Geometry
