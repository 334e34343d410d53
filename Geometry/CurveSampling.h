// Points along any OpenCASCADE curve, close enough together for their chords to be cut in its place.
// Straight stretches stay single chords.
#pragma once

#include <vector>

class Adaptor3d_Curve;

namespace Geometry {

/// Ascending parameters from `first` to `last` whose chords stay within about `deflection` of the curve.
/// None when the curve cannot be sampled.
std::vector<double> sampleParameters(const Adaptor3d_Curve& curve, double first, double last,
                                     double deflection);

} // namespace Geometry
