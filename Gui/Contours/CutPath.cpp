// The order of the contour steps, for the job and for the 3D view.
// The view shows the flat layout, so it shares the middle steps and none of those for the tube.
#include "Gui/Contours/CutPath.h"

#include "Geometry/Shapes.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/KerfOffset.h"
#include "Gui/Contours/Tabs.h"
#include "Gui/Contours/ToShape.h"
#include "Gui/Contours/TubeCuts.h"
#include "Gui/Contours/TubeLayout.h"

#include <StdFail_NotDone.hxx>
#include <TopoDS_Wire.hxx>

namespace CindralGui {

namespace {

/// Offsets the loop, opens its tabs and adds its lead-in. Returns whether it has any of the last two.
bool applyToolPath(Loop& loop, PartCut part, const JobCut& job)
{
    Contour& contour = loop.contour;
    if (part.offset) {
        part.offset->inside = part.offset->inside != loop.isHole;
        // An open contour has no inside, and offsetting would close it by a cut that nobody drew.
        if (part.offset->offset > 0 && isClosedContour(contour) &&
            offsetContour(contour, *part.offset, isClockwise(contour)))
            normalizeArcs(contour);
        else
            part.offset->offset = 0;
    }
    const bool hasTabs = insertTabs(contour, part, job.kerfOffset, job.wrap.stockType);
    if (hasTabs)
        applyLeadIn(contour, part);
    return hasTabs;
}

TopoDS_Shape cutPieces(const TopoDS_Shape& wire, Loop loop, const PartCut& part, const JobCut& job)
{
    removeDuplicatePoints(loop.contour);
    applyToolPath(loop, placeTabs(part, wire), job);
    try {
        return Geometry::makeCompound({loop.contour.size() < 2 ? wire : contourToPolylines(loop.contour)});
    } catch (const StdFail_NotDone&) {
        return wire;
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
    CutPath path;
    Contour& contour = loop.contour;
    removeDuplicatePoints(contour);
    adjustAtSeam(contour, job);
    path.clockwise = isClockwise(contour);

    PartCut cut = part;
    cut.is2DCut = part.is2DCut && job.wrap.stockType == StockType::Round;
    const bool hasTabs = applyToolPath(loop, cut, job);

    if (job.wrap.isTube()) {
        const bool split = splitAtWrapLines(contour, job);
        if (cut.is2DCut) {
            make2DCutContour(contour, cut, partBox, job);
        } else {
            path.startMoved = !hasTabs && moveStartOutOfCorner(contour, job.wrap);
            orderTubeEndCut(contour, job, split);
        }
    }
    path.contour = std::move(contour);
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
        applyToolPath(loop, {part.offset}, job);
        wires.push_back(contourToWire(loop.contour));
    }
    return wires.size() == 1 ? wires.front() : Geometry::makeCompound(wires);
}

} // namespace CindralGui
