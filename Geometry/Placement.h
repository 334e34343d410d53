// Rigid motions: a rotation about the origin, followed by a shift.
// The same convention as the placement of a host object.
#pragma once

#include "Geometry/Vector3d.h"

namespace Geometry {

/// A unit quaternion.
struct Rotation {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    /// Right-handed about the axis, which need not be a unit vector.
    static Rotation about(const Vector3d& axis, double radians);
    static Rotation aboutZ(double radians) { return about({0.0, 0.0, 1.0}, radians); }

    /// Scales the four values to unit length; four zeros give no rotation.
    static Rotation fromQuaternion(double qx, double qy, double qz, double qw);

    bool isIdentity() const { return x == 0.0 && y == 0.0 && z == 0.0; }
    Rotation inverse() const { return {-x, -y, -z, w}; }
    Vector3d apply(const Vector3d& v) const;

    /// In [0, 2π], about axis().
    double angle() const;
    /// +Z when there is no rotation.
    Vector3d axis() const;

    /// `first`, then this rotation.
    Rotation operator*(const Rotation& first) const;
    bool operator==(const Rotation& r) const { return x == r.x && y == r.y && z == r.z && w == r.w; }
    bool operator!=(const Rotation& r) const { return !(*this == r); }
};

struct Placement {
    Vector3d position;
    Rotation rotation;

    /// The turn about an axis through `centre`.
    static Placement turning(const Rotation& turn, const Vector3d& centre)
    {
        return {centre - turn.apply(centre), turn};
    }

    bool isIdentity() const { return position == Vector3d() && rotation.isIdentity(); }
    Vector3d apply(const Vector3d& point) const { return rotation.apply(point) + position; }
    Placement inverse() const { return {-rotation.inverse().apply(position), rotation.inverse()}; }
    Placement moved(const Vector3d& by) const { return {position + by, rotation}; }

    /// `first`, then this placement.
    Placement operator*(const Placement& first) const
    {
        return {apply(first.position), rotation * first.rotation};
    }
    bool operator==(const Placement& p) const { return position == p.position && rotation == p.rotation; }
    bool operator!=(const Placement& p) const { return !(*this == p); }
};

} // namespace Geometry
