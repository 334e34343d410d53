// Turns the splines of a drawing into polylines, or keeps them as splines when the user prefers that.
// Chords follow the curve within a hundredth of a millimetre, whatever the drawing's unit.
#pragma once

#include "Gui/DrawingImport/ConversionContext.h"

namespace CindralGui {

void convertSpline(const Drawing::Spline& source, const ConversionContext& context);

/// The last resort for a curve that needs too many chords: points at equal distances along `curve`, with
/// straight stretches merged and no point twice, so a closed curve does not end with its start. All lengths
/// are drawing units, of which one has `scale` millimetres. The step is adjusted to give between 10 and 8192
/// chords.
std::vector<Drawing::Point> sampleEvenly(const std::vector<Drawing::Point>& curve, double step, double scale);

} // namespace CindralGui
