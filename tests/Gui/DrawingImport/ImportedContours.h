// Takes a drawing through conversion, simplifying and joining, and gives its contours as dense points.
// For tests that compare whole drawings.
#pragma once

#include "Drawing/Model.h"
#include "Gui/DrawingImport/ImportRun.h"

#include <gtest/gtest.h>

namespace Testing {

struct ImportedContour {
    Cindral::enKestCAMGroups group;
    bool closed;
    std::vector<Geometry::Vector3d> points; ///< Millimetres; arcs are followed within 0.001.
};

using ImportedContours = std::vector<ImportedContour>;

/// In the unit that the drawing states, or else in inches, as the shapes that are cut. Texts and images are
/// left out.
ImportedContours importContours(const Drawing::Model& model, double joinTolerance = 0.2,
                                bool convertSplines = true);

/// Whether both hold the same contours as shapes, whatever their order, start point, direction or splitting:
/// judged by group, closedness, length, area, centre and box.
testing::AssertionResult sameShapes(const ImportedContours& expected, const ImportedContours& actual,
                                    double tolerance = 0.005);

} // namespace Testing
