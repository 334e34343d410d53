// The order of the contour steps, for the job and for the 3D view.
// The view shows the flat layout, so it shares the middle steps and none of those for the tube.
#include "Gui/Contours/CutPath.h"

#include "Geometry/Shapes.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/KerfOffset.h"
#include "Gui/Contours/ToShape.h"
#include "Gui/Contours/TubeCuts.h"
#include "Gui/Contours/TubeLayout.h"

#include <StdFail_NotDone.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <functional>

namespace CindralGui {

namespace {

bool hasTabs(const CutPath& path)
{
    return std::any_of(path.tabs.begin(), path.tabs.end(), [](TabFit fit) { return fit != TabFit::Missed; });
}

/// Offsets the loop, opens its tabs and adds its lead-in, all in the flat layout.
CutPath applyToolPath(Loop loop, PartCut part, const JobCut& job)
{
    CutPath path;
    Contour& contour = path.contour = std::move(loop.contour);
    path.clockwise = isClockwise(contour);
    if (part.offset) {
        part.offset->inside = part.offset->inside != loop.isHole;
        // An open contour has no inside, and offsetting would close it by a cut that nobody drew.
        const bool takesKerf = part.offset->offset > 0 && isClosedContour(contour);
        path.lostLobe = takesKerf && hasReversedLobe(contour);
        if (takesKerf && offsetContour(contour, *part.offset, path.clockwise))
            normalizeArcs(contour);
        else
            part.offset->offset = 0;
    }
    path.tabs = insertTabs(contour, part, job.kerfOffset, job.wrap.stockType);
    if (hasTabs(path))
        applyLeadIn(contour, part);
    return path;
}

/// Nothing is cut along the seam, so as much of a gap as lies there holds nothing.
void discountTabsOnSeam(std::vector<TabFit>& fits, const PartCut& part, const JobCut& job)
{
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const TabPoint& tab = part.tabs[i];
        const double toSeam = std::min(tab.point.y - job.jobBox.minY, job.jobBox.maxY - tab.point.y);
        if (tab.tabLength > 0 && toSeam < job.kerfOffset)
            fits[i] = std::min(fits[i], TabFit::CutShort);
    }
}

TopoDS_Shape cutPieces(const TopoDS_Shape& wire, Loop loop, const PartCut& part, const JobCut& job)
{
    removeDuplicatePoints(loop.contour);
    const Contour contour = applyToolPath(std::move(loop), placeTabs(part, wire), job).contour;
    try {
        return Geometry::makeCompound({contour.size() < 2 ? wire : contourToPieces(contour)});
    } catch (const StdFail_NotDone&) {
        return wire;
    }
}

/// The stretches between the pen-up moves, each as a wire: the moves between pieces are not cut.
void appendPieceWires(const Contour& contour, std::vector<TopoDS_Shape>& wires)
{
    auto piece = contour.begin();
    while (piece != contour.end()) {
        const auto next = std::find_if(piece + 1, contour.end(), std::mem_fn(&U5_Pnt::isTravel));
        if (const TopoDS_Wire wire = contourToWire(Contour(piece, next)); !wire.IsNull())
            wires.push_back(wire);
        piece = next;
    }
}

} // namespace

PartCut placeTabs(PartCut part, const TopoDS_Shape& shape)
{
    for (TabPoint& tab : part.tabs)
        tab.point = Geometry::toVector(Geometry::toPnt(tab.point).Transformed(shape.Location()));
    return part;
}

CutPath prepareContour(Loop loop, const PartCut& part, const Geometry::BoundBox3d& partBox, const JobCut& job)
{
    removeDuplicatePoints(loop.contour);
    adjustAtSeam(loop.contour, job);

    PartCut cut = part;
    cut.is2DCut = part.is2DCut && job.wrap.stockType == StockType::Round;
    CutPath path = applyToolPath(std::move(loop), cut, job);

    if (job.wrap.isTube()) {
        Contour& contour = path.contour;
        const bool split = splitAtWrapLines(contour, job);
        if (split)
            discountTabsOnSeam(path.tabs, cut, job);
        if (cut.is2DCut) {
            make2DCutContour(contour, cut, partBox, job);
        } else {
            path.startMoved = !hasTabs(path) && moveStartOutOfCorner(contour, job.wrap);
            orderTubeEndCut(contour, job, split);
        }
    }
    return path;
}

TopoDS_Shape makeToolPathShape(const TopoDS_Shape& shape, const PartCut& part, const JobCut& job)
{
    std::optional<std::vector<Loop>> loops = shapeToLoops(shape, job.wrap);
    if (!loops || loops->empty())
        return {};
    if (shape.ShapeType() == TopAbs_WIRE)
        return cutPieces(shape, std::move(loops->front()), part, job);

    std::vector<TopoDS_Shape> wires;
    for (Loop& loop : *loops) {
        removeDuplicatePoints(loop.contour);
        appendPieceWires(applyToolPath(std::move(loop), {part.offset}, job).contour, wires);
    }
    return wires.size() == 1 ? wires.front() : Geometry::makeCompound(wires);
}

} // namespace CindralGui
