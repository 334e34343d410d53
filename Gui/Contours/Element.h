// A straight segment or an arc that knows both of its ends, unlike a contour vertex.
// The exact plan geometry on which the kerf offset and the lead-ins decide.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

/// Places on an element are fractions of its length: 0 at `from`, 1 at `to`. All points have z = 0.
struct Element {
    Geometry::Vector3d from;
    Geometry::Vector3d to;
    Geometry::Vector3d centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0; ///< Positive counter-clockwise; 0 for a segment.

    static Element line(const Geometry::Vector3d& start, const Geometry::Vector3d& end);
    static Element arc(const Geometry::Vector3d& middle, double arcRadius, double start, double arcSweep);
    /// The move into a vertex, for a path that stands at `position`.
    static Element into(const U5_Pnt& vertex, const Geometry::Vector3d& position);

    bool isArc() const { return sweep != 0; }
    double length() const;
    Geometry::Vector3d pointAt(double t) const;
    /// The unit direction of travel.
    Geometry::Vector3d tangentAt(double t) const;
    /// The place on the element's line or circle nearest to p; on a circle, within half a turn of `around`.
    double placeOf(const Geometry::Vector3d& p, double around = 0.5) const;
    double distanceTo(const Geometry::Vector3d& p) const;
    /// The stretch between two places, which may lie beyond the ends.
    Element slice(double t0, double t1) const;
    Geometry::BoundBox2d box() const;
    /// The vertex that ends this element in a contour.
    U5_Pnt toVertex(double z) const;
};

struct Crossing {
    double onFirst = 0;
    double onSecond = 0;
};

/// Where two elements cross, leaving out their ends. Overlapping stretches do not cross.
std::vector<Crossing> crossings(const Element& first, const Element& second);

/// Of a closed chain; positive when it runs counter-clockwise.
double signedArea(const std::vector<Element>& chain);

} // namespace CindralGui
