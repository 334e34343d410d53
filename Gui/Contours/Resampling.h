// Arcs into points, and points back into arcs.
// The samples are plain points: they carry none of the arc's marks.
#pragma once

#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

struct WrapQVJ;

/// Replaces every arc by points that are `chord` apart, and drops repeated points.
void splitArcs(Contour& contour, double chord);
/// Replaces the contour by points about 0.2 apart. Corners survive only where a step lands on them.
void densifyContour(Contour& contour);
/// Replaces runs of points by arcs where no chord's sagitta exceeds the tolerance.
/// A contour that touches a corner of the tube is left alone.
void fitArcs(Contour& contour, double tolerance, const WrapQVJ& wrap);
/// Appends the arc as points when the tube turns under it; returns false, appending nothing, otherwise.
bool sampleTubeArc(Contour& contour, const U5_Pnt& arc, const WrapQVJ& wrap);
/// Appends points for display, without repeats. Returns the size of the list.
int contourToPoints(const Contour& contour, std::vector<Geometry::Vector3d>& points);

} // namespace CindralGui
