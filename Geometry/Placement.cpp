// Rigid motions.
// The quaternion arithmetic behind them.
#include "Geometry/Placement.h"

namespace Geometry {

Rotation Rotation::about(const Vector3d& axis, double radians)
{
    // The quaternion holds half the angle: a quarter turn about +Z gives z = w = sin 45° ≈ 0.707.
    const Vector3d v = axis.normalized() * std::sin(radians / 2.0);
    return fromQuaternion(v.x, v.y, v.z, std::cos(radians / 2.0));
}

Rotation Rotation::fromQuaternion(double qx, double qy, double qz, double qw)
{
    const double size = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    return size > 0.0 ? Rotation{qx / size, qy / size, qz / size, qw / size} : Rotation{};
}

Vector3d Rotation::apply(const Vector3d& v) const
{
    if (isIdentity())
        return v;
    const Vector3d imaginary(x, y, z);
    // Two cross products replace the full quaternion product, which works only at unit length.
    // With z = w = 0.707 and v = (1, 0, 0), t is (0, 1.414, 0) and the result (0, 1, 0).
    const Vector3d t = 2.0 * imaginary.cross(v);
    return v + w * t + imaginary.cross(t);
}

double Rotation::angle() const
{
    return 2.0 * std::atan2(Vector3d(x, y, z).length(), w);
}

Vector3d Rotation::axis() const
{
    return isIdentity() ? Vector3d(0.0, 0.0, 1.0) : Vector3d(x, y, z).normalized();
}

Rotation Rotation::operator*(const Rotation& first) const
{
    const Vector3d a(x, y, z);
    const Vector3d b(first.x, first.y, first.z);
    // The order a × b is what makes `first` act first.
    const Vector3d v = w * b + first.w * a + a.cross(b);
    return {v.x, v.y, v.z, w * first.w - a.dot(b)};
}

} // namespace Geometry
