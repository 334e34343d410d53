// The screen script of OpenCASCADE shapes: the edges of a drawing, and the body of a tube.
// Failures of the modelling library pass to the caller.
#pragma once

#include "Geometry/BoundBox.h"

#include <string>

class TopoDS_Shape;

namespace Cindral {
struct JobSettings;
}

namespace CindralGui::Hmi {

/// A white two-point wire for each straight piece of the edges, which follow their stored polygons.
/// Widens `bounds` by every point written.
std::string exportShape(const TopoDS_Shape& shape, Geometry::BoundBox3d& bounds);

/// The tube around `bounds`, which it overhangs by `endMargin` at each end.
/// Empty for a sheet, for a tube without a body, and for bounds that are empty or flat.
std::string exportStock(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& bounds,
                        double endMargin);

/// Meshes the body, and gives its translucent mesh followed by its outlines. Empty for a null body.
std::string exportMesh(const TopoDS_Shape& body, bool round);

/// The edges of a meshed body; of a round one, without the seams of its cylinders.
std::string exportFaceOutlines(const TopoDS_Shape& body, bool round);

} // namespace CindralGui::Hmi
