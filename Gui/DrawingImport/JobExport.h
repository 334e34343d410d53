// Saves a job text as a DXF drawing, with its raster pictures as PNG files beside it. Needs no host.
// The drawing is in inches like the job, and has the layers CUT, ENGRAVE and RASTER for the three tools.
#pragma once

#include "Drawing/Model.h"
#include "Drawing/Version.h"
#include "Gui/JobWriter/JobTool.h"

#include <functional>
#include <string>
#include <string_view>

namespace CindralGui {

/// A drawing in inches with the layers of the three tools, and nothing on them.
Drawing::Model emptyJobDrawing();
/// The default layer for a tool that the machine does not have.
std::string layerOfTool(JobTool tool);

/// Each contour becomes a polyline with its arcs as bulges, and each full circle a circle. The n-th picture
/// of "part.dxf" is "part_raster<n>.png". A raster block that cannot be decoded is left out, and `warn` is
/// told why. Throws Drawing::Error when a file cannot be written, and JobError for a damaged tool change; an
/// earlier drawing is then as it was.
void exportJobDrawing(std::string_view plotText, const std::string& path, Drawing::Version version,
                      const std::function<void(const std::string&)>& warn);

} // namespace CindralGui
