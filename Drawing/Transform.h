// Affine maps of space, as object coordinate systems and block references need them, and what they do to
// shapes. This is the one place where a shape is moved from its own coordinates into the drawing's plan.
#pragma once

#include "Drawing/Model.h"

namespace Drawing {

/// Given by the images of the origin and of the three unit vectors.
struct Transform {
    Point origin;
    Point xAxis{1.0, 0.0, 0.0};
    Point yAxis{0.0, 1.0, 0.0};
    Point zAxis{0.0, 0.0, 1.0};

    static Transform translation(const Point& offset);
    static Transform rotation(double angleAboutZ);
    static Transform scaling(double x, double y, double z);
    /// The object coordinate system of an extrusion direction, by DXF's arbitrary axis rule.
    static Transform ofExtrusion(const Point& direction);

    Point mapVector(const Point& vector) const
    {
        return xAxis * vector.x + yAxis * vector.y + zAxis * vector.z;
    }
    Point mapPoint(const Point& point) const { return origin + mapVector(point); }
};

/// Applies `inner` first.
Transform operator*(const Transform& outer, const Transform& inner);

/// The shape as seen from above after the transform. Circles, arcs, ellipses and bulges must lie parallel to
/// XY before.
Shape inPlan(const Shape& shape, const Transform& transform);

/// The largest magnitude among the shape's coordinates and sizes; infinite when one of them is not a number.
double reachOf(const Shape& shape);

} // namespace Drawing
