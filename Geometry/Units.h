// Lengths are millimetres and angles radians everywhere,
// except in the job text and the machine properties, which are in inches and degrees.
#pragma once

namespace Geometry {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = 0.5 * kPi;
constexpr double kMmPerInch = 25.4;

constexpr double toRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

constexpr double toDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

} // namespace Geometry
