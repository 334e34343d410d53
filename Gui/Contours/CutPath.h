// From a part's outline to the path that the machine follows: the contour steps in their fixed order.
// The job writer and the 3D view both come here, so that what is shown is what is cut.
#pragma once

#include "Gui/Contours/CutSettings.h"
#include "Gui/Contours/FromShape.h"
#include "Gui/Contours/Tabs.h"

namespace CindralGui {

struct CutPath {
    Contour contour;          ///< Ready to be written; empty when nothing is left to cut.
    bool clockwise = false;   ///< The winding of the outline as drawn.
    bool startMoved = false;  ///< The outline began in a corner of the tube.
    bool lostLobe = false;    ///< The outline crosses itself, and the kerf offset has left out a lobe of it.
    std::vector<TabFit> tabs; ///< One for each of the part's items.
};

/// The part with its tab points taken through the location of its shape, into document coordinates.
PartCut placeTabs(PartCut part, const TopoDS_Shape& shape);

/// Runs one loop through duplicate removal, seam adjustment, kerf offset, tabs and lead-in, and on a tube
/// through the wrap-line split and the 2D cut or the end-cut order.
/// `part` comes from placeTabs; `partBox` is the box of the part's shape. Only a closed loop is offset,
/// and a hole to the other side than its part.
CutPath prepareContour(Loop loop, const PartCut& part, const Geometry::BoundBox3d& partBox,
                       const JobCut& job);

/// The flat cut path of a part for the 3D view; the tab points are in the part's own coordinates.
/// A wire gives a compound that holds its cut pieces, with offset, open tab gaps and lead-in, or the wire
/// itself when nothing is left to cut. Any other shape gives its offset wire (a compound of them for
/// several loops). A null shape when there is nothing to show or the shape cannot be converted.
/// Of the job, only the wrap and kerfOffset are read.
TopoDS_Shape makeToolPathShape(const TopoDS_Shape& shape, const PartCut& part, const JobCut& job);

} // namespace CindralGui
