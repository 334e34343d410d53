// Directions in the plan,
// in radians counter-clockwise from +X.
#pragma once

#include "Geometry/Units.h"

#include <cmath>

namespace Geometry {

/// The same direction in [0, 2π).
inline double wrappedAngle(double radians)
{
    const double rest = std::fmod(radians, kTwoPi);
    const double positive = rest < 0.0 ? rest + kTwoPi : rest;
    return positive < kTwoPi ? positive : 0.0;
}

} // namespace Geometry
