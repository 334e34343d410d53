// A point or a direction in space.
// The plan (the sheet, or the unrolled tube) is the XY plane.
#pragma once

#include <cmath>

namespace Geometry {

// Carries three doubles by value and builds its arithmetic from a few base operations: the
// compound assignments go through the binary operators, and length, normalized and distance all
// rest on dot. Apart from the null vector in normalized, no input is checked, so an infinite or
// NaN coordinate travels on until isFinite is asked. A point given without a height lies at z = 0.
struct Vector3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3d() = default;
    constexpr Vector3d(double px, double py, double pz = 0.0) : x(px), y(py), z(pz) {}

    constexpr Vector3d operator-() const { return {-x, -y, -z}; }
    constexpr Vector3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    // The divisor must not be zero, or the coordinates become infinite or NaN; normalized
    // therefore tests the length first.
    constexpr Vector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3d& operator+=(const Vector3d& v) { return *this = *this + v; }
    constexpr Vector3d& operator-=(const Vector3d& v) { return *this = *this - v; }
    constexpr Vector3d& operator*=(double factor) { return *this = *this * factor; }
    // Compares exactly, without a tolerance, so a NaN coordinate makes a vector unequal even to
    // itself.
    constexpr bool operator==(const Vector3d& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector3d& v) const { return !(*this == v); }

    constexpr double dot(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vector3d cross(const Vector3d& v) const
    {
        // Right-handed: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1).
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr double squaredLength() const { return dot(*this); }
    double length() const { return std::sqrt(squaredLength()); }

    /// The null vector stays as it is.
    Vector3d normalized() const
    {
        const double size = length();
        return size > 0.0 ? *this / size : *this;
    }

    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

constexpr Vector3d operator*(double factor, const Vector3d& v)
{
    return v * factor;
}

inline double distance(const Vector3d& a, const Vector3d& b)
{
    return (a - b).length();
}

/// The distance in the plan, whatever the heights.
inline double distanceXY(const Vector3d& a, const Vector3d& b)
{
    return Vector3d(a.x - b.x, a.y - b.y).length();
}

} // namespace Geometry
