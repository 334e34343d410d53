// The small formulas of a job: tube corners, rounding and comparisons.
// Single precision appears where stored projects and jobs depend on it.
#pragma once

#include "Geometry/BoundBox.h"

#include <cmath>

namespace CindralGui {

/// The extent across two opposite corners of a w x h tube whose corners have the radius r, and the way back.
inline double tubeDiagonalFromRadius(double r, double w, double h)
{
    return w / std::sqrt(2.0) + h / std::sqrt(2.0) - (std::sqrt(8.0) - 2.0) * r;
}

inline double cornerRadiusFromDiagonal(double d, double w, double h)
{
    return (w / std::sqrt(2.0) + h / std::sqrt(2.0) - d) / (std::sqrt(8.0) - 2.0);
}

/// The nearest float; infinite beyond their range.
inline float toSingle(double value)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::abs(value) > std::numeric_limits<float>::max())
        return value > 0.0 ? kInfinity : -kInfinity;
    return static_cast<float>(value);
}

inline Geometry::Vector3d toSingle(const Geometry::Vector3d& v)
{
    return {toSingle(v.x), toSingle(v.y), toSingle(v.z)};
}

/// In single precision, so 10.006 becomes 10.010000228881836.
inline double roundToHundredths(double value)
{
    return std::round(toSingle(value * 100.0)) / 100.0F;
}

/// Boxes that only touch overlap too.
inline bool boxesOverlapXY(const Geometry::BoundBox3d& a, const Geometry::BoundBox3d& b)
{
    return a.plan().intersects(b.plan());
}

inline bool isNear(double a, double b, double tolerance)
{
    return std::abs(a - b) < tolerance;
}

/// The percentage is of `a`.
inline bool isNearPercent(double a, double b, double percent)
{
    return isNear(a, b, std::abs(a * percent / 100.0));
}

inline bool isLess(double a, double b)
{
    return a < b;
}

} // namespace CindralGui
