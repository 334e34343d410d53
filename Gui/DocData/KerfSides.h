// Holds the side of each kerf, which comes from a number in a label, against how the contours really nest.
// Renaming, pasting or moving a contour can part the two. Needs no host.
#pragma once

#include "Geometry/BoundBox.h"

#include <TopoDS_Shape.hxx>

#include <vector>

namespace CindralGui {

enum class KerfSide { None, Outside, Inside };

struct KerfedContour {
    TopoDS_Shape shape;
    Geometry::BoundBox3d box;
    KerfSide side = KerfSide::None;
};

/// Whether the shape is a loop or a face. Only our own shapes can be trusted to carry the closed flag.
bool isClosedShape(const TopoDS_Shape& shape);

/// The indices of the contours whose kerf would come out of the part: what lies directly in an outline is a
/// hole, and all else an outline. A contour in the box of an open one is not judged.
std::vector<std::size_t> findWrongKerfSides(const std::vector<KerfedContour>& contours);

} // namespace CindralGui
