// Axis-parallel boxes in space and in the plan.
// A new box is empty: its minima are the largest double and its maxima the lowest, so anything widens it.
#pragma once

#include "Geometry/Vector3d.h"

#include <algorithm>
#include <limits>

namespace Geometry {

constexpr double kLargest = std::numeric_limits<double>::max();

struct BoundBox2d {
    double minX = kLargest;
    double minY = kLargest;
    double maxX = -kLargest;
    double maxY = -kLargest;

    constexpr bool isValid() const { return minX <= maxX && minY <= maxY; }

    /// Boxes that only touch intersect too.
    constexpr bool intersects(const BoundBox2d& b) const
    {
        return b.maxX >= minX && maxX >= b.minX && b.maxY >= minY && maxY >= b.minY;
    }
};

struct BoundBox3d {
    double minX = kLargest;
    double minY = kLargest;
    double minZ = kLargest;
    double maxX = -kLargest;
    double maxY = -kLargest;
    double maxZ = -kLargest;

    /// The box between two points, given in any order.
    static constexpr BoundBox3d spanning(const Vector3d& a, const Vector3d& b)
    {
        BoundBox3d box;
        box.add(a);
        box.add(b);
        return box;
    }

    /// False for an empty box, and for one with a NaN.
    constexpr bool isValid() const { return minX <= maxX && minY <= maxY && minZ <= maxZ; }

    constexpr Vector3d minimum() const { return {minX, minY, minZ}; }
    constexpr Vector3d maximum() const { return {maxX, maxY, maxZ}; }
    constexpr Vector3d center() const { return (minimum() + maximum()) / 2.0; }
    constexpr double lengthX() const { return maxX - minX; }
    constexpr double lengthY() const { return maxY - minY; }
    constexpr double lengthZ() const { return maxZ - minZ; }
    double diagonalLength() const { return distance(minimum(), maximum()); }
    constexpr BoundBox2d plan() const { return {minX, minY, maxX, maxY}; }

    constexpr void add(const Vector3d& p) { add(BoundBox3d{p.x, p.y, p.z, p.x, p.y, p.z}); }
    constexpr void add(const BoundBox3d& b)
    {
        *this = {std::min(minX, b.minX), std::min(minY, b.minY), std::min(minZ, b.minZ),
                 std::max(maxX, b.maxX), std::max(maxY, b.maxY), std::max(maxZ, b.maxZ)};
    }

    /// An empty box stays empty.
    constexpr BoundBox3d moved(const Vector3d& by) const
    {
        return isValid() ? spanning(minimum() + by, maximum() + by) : *this;
    }

    /// Wider by the margin on all six sides. An empty box stays empty.
    constexpr BoundBox3d enlarged(double margin) const
    {
        return {minX - margin, minY - margin, minZ - margin, maxX + margin, maxY + margin, maxZ + margin};
    }

    /// Boxes that only touch intersect too.
    constexpr bool intersects(const BoundBox3d& b) const
    {
        return plan().intersects(b.plan()) && b.maxZ >= minZ && maxZ >= b.minZ;
    }

    /// Points on the boundary are inside.
    constexpr bool contains(const Vector3d& p) const { return intersects({p.x, p.y, p.z, p.x, p.y, p.z}); }
};

} // namespace Geometry
