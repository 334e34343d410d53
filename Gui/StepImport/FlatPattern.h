// What is to be cut and engraved of a solid, laid flat: the work of the three unfolding functions.
// None needs a host. Each takes the solid as its record places it, and throws if an edge cannot be sampled.
#pragma once

#include "App/Groups.h"
#include "Gui/StepImport/QVJShapeType.h"

#include <vector>

class TopoDS_Shape;

namespace CindralGui {

class ImportRun;

/// Straight moves through at least two points, at z = 0.
struct FlatCurve {
    std::vector<Geometry::Vector3d> points;
    Cindral::enKestCAMGroups group = Cindral::enKestCAMGroups::Cut;
    bool closed = false;
    /// It is cut if joining makes it part of a closed contour.
    bool canChangeGroup = false;
};

struct FlatPattern {
    /// Why the pattern may not give the modelled part. Of several reasons the first is told.
    enum class Doubt {
        None,
        DamagedSolid, ///< Its faces or edges do not meet.
        OtherSection, ///< The solid is not of the stock's size.
        OpenOutline,  ///< An end of the tube is missing, or a contour stops short.
        EdgeOnSeam,   ///< An edge runs along the seam, where nothing is cut.
        Recess,       ///< A pocket in a tube or under a sheet will be cut through.
        Undersize,    ///< A chamfer or a step lies along the edge that is cut, so the part will come out
                      ///< smaller.
    };

    std::vector<FlatCurve> curves;
    /// The stretches of a tube's seam that close its outline: those of the upper edge, then the lower.
    std::vector<FlatCurve> seamLines;
    Doubt doubt = Doubt::None;
};

/// One curve for each edge of the underside, to be cut, and for each edge between underside and top, to be
/// engraved. Measures the record's thickness.
FlatPattern importStepSheet(const TopoDS_Shape& solid, QVJShapeType& type);

/// Both unroll a tube onto the strip of its stock: x stays, and y runs from the seam at 0 over +Z to the
/// perimeter. Holes follow their outer edge. The ends follow their inner edge, so that a beam which points
/// into the tube leaves no wall in the way of the mating part. Both measure the record's thickness and widen
/// its box.
FlatPattern importStepRound(const TopoDS_Shape& solid, QVJShapeType& type);
/// This one also measures the bore, and makes a corner radius that nearly halves a side do so exactly.
FlatPattern importStepRectangle(const TopoDS_Shape& solid, QVJShapeType& type);

/// By the record's shape.
FlatPattern unfoldSolid(const TopoDS_Shape& solid, QVJShapeType& type);

/// Hands the pattern to an import as entities to be joined.
void filePattern(const FlatPattern& pattern, ImportRun& run);

} // namespace CindralGui
