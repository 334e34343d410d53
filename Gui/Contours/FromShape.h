// OpenCASCADE shapes into contours, in document coordinates.
// OpenCASCADE's exceptions on malformed topology pass to the caller.
#pragma once

#include "Gui/Contours/U5_Pnt.h"
#include "Gui/Contours/WrapQVJ.h"

#include <optional>

class TopoDS_Edge;
class TopoDS_Shape;
class TopoDS_Wire;

namespace CindralGui {

/// Appends points within 0.01 of the edge, in its direction. False when it has no geometry.
bool discretizeEdge(Contour& contour, const TopoDS_Edge& edge);

/// Appends the sampled points of all edges. Nothing separates the loops and an edge that cannot be
/// sampled is missing, so the result is for measuring; shapeToLoops gives what can be cut.
void shapeToContours(const TopoDS_Shape& shape, Contour& contour);

/// Sets the contour to the wire's lines and arcs, with the first vertex pen-up; other curves are sampled,
/// as are arcs under which the tube of `wrap` turns. A full circle runs against its edge's direction.
/// A wire that cannot be walked is repaired; when that fails, the contour is empty and the result false.
[[nodiscard]] bool wireToContour(const TopoDS_Wire& wire, Contour& contour, const WrapQVJ& wrap = {});

/// One connected run of a part's edges.
struct Loop {
    Contour contour;
    bool isHole = false; ///< It bounds a hole in another loop of the same shape.
};

/// What there is to cut of a part: a wire through wireToContour, any other shape as its sampled loops,
/// the innermost first. No loops for a null shape. No value when an edge or the wire cannot be converted.
std::optional<std::vector<Loop>> shapeToLoops(const TopoDS_Shape& shape, const WrapQVJ& wrap);

} // namespace CindralGui
