// Turns the polylines of a drawing into chains of straight and circular segments.
// Lightweight polylines are also thinned out, and checked for running back over themselves and for
// duplicates.
#pragma once

#include "Gui/DrawingImport/ConversionContext.h"

namespace CindralGui {

/// Files the polyline for joining; one on the bend layer goes to Reference, and one that overlaps itself to
/// Error.
void convertPolyline(const Drawing::Polyline& source, const ConversionContext& context);

/// A labelled chain of lines through points of the drawing, not yet filed. A closed one must repeat its first
/// point.
Cindral::Owned<Cindral::KestCAMPolyLine> polylineThrough(const std::vector<Drawing::Point>& points,
                                                         bool closed, const ConversionContext& context);

} // namespace CindralGui
