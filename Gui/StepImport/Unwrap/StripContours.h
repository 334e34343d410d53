// The steps that make contours of a tube's unrolled edges, and end cuts of its inner edges.
// On the strip x runs along the tube and y round it, and z tells the outer surface from the inner.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

/// The pieces of an edge between its crossings of the seam, each within [0, perimeter]. The edge's own y
/// values lie in [0, perimeter), and each of its steps takes the shorter way round.
ContourList cutAtSeam(const Contour& edge, double perimeter);

/// Two points at one y.
bool isAxialLine(const Contour& piece);

/// Each piece in turn takes the first later one that meets either of its ends, for as long as there is one.
/// Both meeting points stay.
ContourList chainPieces(ContourList pieces, double tolerance);

/// How near two ends must be, on every axis, to meet.
struct MergeTolerances {
    double chaining = 1e-10;
    double bridging = 1e-6;
};

/// Chains the pieces into contours. Axial lines only serve as bridges between the ends of two contours, or
/// of one. Left-over lines, those on the strip's edges, and pieces that cross the wall are dropped.
void mergeStepLists(ContourList& contours, double lowY, double highY, const MergeTolerances& tolerances = {});

using BoxList = std::vector<Geometry::BoundBox3d>;

/// Makes the cut at one end of the tube: the contour at `innerIdx`, running upwards and lifted to the outer
/// level, replaces that at `outerIdx` and is itself emptied. Nothing happens if either index is negative.
void createStepSide(ContourList& contours, const BoxList& boxes, int innerIdx, int outerIdx,
                    double outerLevel);

/// A hole shows on both surfaces. Each outer contour but the two skipped ones empties the first inner one
/// that its box overlaps, and is rid of repeated points.
void compensateStepContours(ContourList& contours, const BoxList& boxes, int skipA, int skipB,
                            double innerLevel, double outerLevel);

} // namespace CindralGui
