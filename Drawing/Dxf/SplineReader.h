// Reads a SPLINE record into one plain form of NURBS curve.
// Files give splines by control points or by fit points, clamped or periodic, with or without knots.
#pragma once

#include "Drawing/Dxf/Records.h"
#include "Drawing/Model.h"

namespace Drawing::Dxf {

/// The result keeps every promise of `Spline`; data that cannot is a Drawing::Error. A record with fewer than
/// two points gives a curve of no length.
Spline readSpline(const Record& record);

} // namespace Drawing::Dxf
