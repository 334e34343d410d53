// Two conversions from the job's forms of a point into geometry.
// An import needs neither; they are for code that builds on the importer.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

class ImportRun;

/// The point of the model for a job's x, y, z (inches) and u (turns). Throws std::out_of_range for fewer
/// values.
Geometry::Vector3d recalculateU5(const std::vector<float>& move);

/// Files the vertices for joining as one open polyline, in which points in a row make one line.
/// Nothing for fewer than two vertices.
void verticesToKestCAM(const Contour& vertices, ImportRun& run);

} // namespace CindralGui
