// The stock, drawn under the job: a sheet's outline, or a tube unwrapped with X along it and Y round it.
// The drawing is whatever the groups "CornerLines" and "SeamLines" hold, so each document has its own.
// Millimetres.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/MaterialDatabase/Stock.h"
#include "Host/Document.h"

#include <vector>

class TopoDS_Shape;

namespace CindralGui::Materials {

/// As getJobBoundBox(), but all zero, too, when nothing in the job has an extent.
Geometry::BoundBox3d jobBox(const Host::Document& document);

/// Empties both groups, and creates them when they are missing.
void clearStockLayout(const Host::Document& document);

struct SheetSize {
    double x = 0.0;
    double y = 0.0;
};

/// From the origin to the job's far corner when `automatic` and the job has no copies; else the stored size,
/// or the whole bed if that cannot be.
SheetSize sheetOutlineSize(const Host::Document& document, bool automatic);
/// Whether the sheet's outline of that size is drawn already, and nothing else.
bool showsSheetLayout(const Host::Document& document, const SheetSize& size);
void drawSheetLayout(const Host::Document& document, const SheetSize& size);

/// Stores what the job writer needs to wrap the job, and a project file does not hold:
/// where the corners are, and whether the job closes round the tube.
void measureTubeLayout(const Host::Document& document, const TubeSection& section);

/// Measures, then draws the cut edges that meet across the seam and, unless `seamLinesOnly`, the tube.
/// Draws nothing for a job without parts or without height, or for a tube without a size.
void drawTubeLayout(const Host::Document& document, const TubeSection& section, double length,
                    bool seamLinesOnly);

/// The straight edges of a shape that run along the bottom or the top of the job.
std::vector<TopoDS_Shape> seamEdges(const TopoDS_Shape& shape, const Geometry::BoundBox3d& job,
                                    double tolerance);

bool hasLayoutGroups(const Host::Document& document);
bool hasTubeLayout(const Host::Document& document);
void setLayoutVisible(const Host::Document& document, bool visible);
/// The tube's own lines, without the origin mark and the seam edges.
void setCornerLinesVisible(const Host::Document& document, bool visible);

} // namespace CindralGui::Materials
