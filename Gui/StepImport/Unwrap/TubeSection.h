// The outline of a tube's section, and the way round it from the seam.
// A circle is the rounded rectangle that has no flats, so one mapping serves all three kinds of tube.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

/// Centred on the X axis. The x of a point is never read.
struct TubeSection {
    double halfWidth = 0.0;  ///< In Y.
    double halfHeight = 0.0; ///< In Z.
    double radius = 0.0;     ///< Of the corners.

    static TubeSection circle(double r) { return {r, r, r}; }

    double halfFlatWidth() const { return halfWidth - radius; }
    double halfFlatHeight() const { return halfHeight - radius; }
    double perimeter() const;

    /// How far the point lies outside the outline; negative inside.
    double offsetOf(const U5_Pnt& point) const;

    /// Where a point of this outline comes to lie on a strip that is `length` long, in [0, length): from the
    /// middle of the side at -Y over +Z. The flats keep their length and stay centred on their quarter of
    /// the strip, and the corners take up the rest. So a point of the bore gets the position of the point
    /// of the outer surface that lies straight above it.
    double positionOf(const U5_Pnt& point, double length) const;
};

} // namespace CindralGui
