// The parts of a sheet job as plates with their holes,
// for the preview that shows what is cut rather than what it is cut from.
#pragma once

#include "Geometry/BoundBox.h"

#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

namespace CindralGui {

/// A contour of the group "Cut". The number that ends its label tells its part, and whether it is a hole.
struct CutOutline {
    std::string label;
    TopoDS_Shape wire;
};

/// A compound of one plate for each part, with its top in the plane of its outline. Consecutive pieces of one
/// outline are joined and closed with straight lines. From ten parts on, holes are left out, for speed.
/// Without any part the one plate covers `jobBox`; null if that is empty too. Throws Standard_Failure for a
/// shape that is not a wire, and for an outline that is not flat.
TopoDS_Shape makePartPlates(const std::vector<CutOutline>& outlines, const Geometry::BoundBox3d& jobBox,
                            double thickness);

} // namespace CindralGui
