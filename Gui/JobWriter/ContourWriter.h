// Leads the head along a prepared contour, or to a raster block:
// the lifts, the turns of the tube, the travel, the pierces and the cuts.
#pragma once

#include "Gui/Contours/U5_Pnt.h"
#include "Gui/JobWriter/JobTool.h"

#include <string_view>

namespace CindralGui {

class JobEmitter;

/// Writes a contour that is in machine coordinates, with its kerf and tabs in it. An empty one writes
/// nothing. The pen stays down at the end: whatever comes next lifts it.
void writeContour(JobEmitter& out, const Contour& contour, JobTool tool);

/// Brings the head to `centre`, a point of the flat layout, and writes the encoded raster `block` there.
void writePicture(JobEmitter& out, std::string_view block, const U5_Pnt& centre);

/// Raises the pen and the head clear of the stock, so that a copy of the job can start anywhere.
void writeFinalLift(JobEmitter& out);

} // namespace CindralGui
