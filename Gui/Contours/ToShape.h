// Contours back into OpenCASCADE shapes, for display and editing.
// End-cut vertices are ignored.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

class TopoDS_Shape;
class TopoDS_Wire;

namespace CindralGui {

/// One wire of line and arc edges; an arc that starts elsewhere is reached by a line.
/// A null wire when the contour has no edge. A negative radius raises OpenCASCADE's construction error.
TopoDS_Wire contourToWire(const Contour& contour);

/// A compound with one piece for each run that is cut: gaps and pen-up moves stay open. A run with arcs is a
/// wire of their circles and of the straight stretches between them, the straight segments of a run lying
/// where its polyline would; a run without arcs is that polyline, one edge.
/// A null shape for an empty contour.
TopoDS_Shape contourToPieces(const Contour& contour);

} // namespace CindralGui
