// Flattens a sheet, and turns a flat pattern into the entities of an import.
// The tubes are in Unwrap/.
#include "Gui/StepImport/FlatPattern.h"

#include "Gui/DocData/JobMath.h"
#include "Gui/DrawingImport/ImportRun.h"
#include "Gui/StepImport/Unwrap/SampledSolid.h"

namespace CindralGui {

using Cindral::enKestCAMGroups;

namespace {

/// A point this near to a sheet's underside or top lies on it.
constexpr double kOnLevel = 0.005;

/// Adds the steps of the edge that `takes` accepts, if any of them has a length in the plan.
template <typename Filter>
void addSteps(FlatPattern& pattern, const Contour& edge, enKestCAMGroups group, const Filter& takes)
{
    FlatCurve curve{{}, group};
    for (std::size_t i = 1; i < edge.size(); ++i) {
        if (!takes(edge[i - 1], edge[i]) || edge[i - 1].distanceXY(edge[i]) <= kSamePatternPoint)
            continue;
        if (!curve.points.empty())
            curve.points.pop_back();
        curve.points.insert(curve.points.end(), {edge[i - 1].toPoint2d(), edge[i].toPoint2d()});
    }
    if (curve.points.empty())
        return;
    curve.closed = edge.front().isEqualXYZ(edge.back(), kSamePatternPoint) &&
                   distance(curve.points.front(), curve.points.back()) <= kSamePatternPoint;
    pattern.curves.push_back(std::move(curve));
}

/// Whether what is cut is as long and as wide as the sheet.
bool cutsReach(const FlatPattern& pattern, const Geometry::BoundBox3d& sheet)
{
    Geometry::BoundBox3d cut;
    for (const FlatCurve& curve : pattern.curves)
        if (curve.group == enKestCAMGroups::Cut)
            for (const Geometry::Vector3d& point : curve.points)
                cut.add(point);
    return isNear(cut.lengthX(), sheet.lengthX(), kSameLength) &&
           isNear(cut.lengthY(), sheet.lengthY(), kSameLength);
}

void fileCurve(Cindral::Owned<Cindral::KestCAMGeomEntity> entity, const FlatCurve& curve, ImportRun& run)
{
    entity->setClosed(curve.closed);
    entity->setGroupId(curve.group);
    entity->setCanChangeGroup(curve.canChangeGroup);
    // Only curves of one layer are joined. A step at a sheet's rim lies right over its outline in the plan.
    if (!curve.canChangeGroup)
        entity->setLayerName(Cindral::groupName(curve.group));
    run.fileForJoining(std::move(entity));
}

} // namespace

FlatPattern importStepSheet(const TopoDS_Shape& solid, QVJShapeType& type)
{
    const SampledSolid sampled(solid);
    const Geometry::BoundBox3d box = sampled.box();
    const auto underside = [&](const U5_Pnt& p) { return isNear(p.z, box.minZ, kOnLevel); };
    const auto top = [&](const U5_Pnt& p) { return isNear(p.z, box.maxZ, kOnLevel); };
    const auto onUnderside = [&](const U5_Pnt& a, const U5_Pnt& b) { return underside(a) && underside(b); };

    FlatPattern pattern;
    for (const Contour& edge : sampled.edges) {
        addSteps(pattern, edge, enKestCAMGroups::Cut, onUnderside);
        addSteps(pattern, edge, enKestCAMGroups::Engrave,
                 [&](const U5_Pnt& a, const U5_Pnt& b) { return !onUnderside(a, b) && !(top(a) && top(b)); });
    }
    type.thickness = box.isValid() ? box.lengthZ() : 0.0;

    if (!sampled.isSound())
        pattern.doubt = FlatPattern::Doubt::DamagedSolid;
    else if (sampled.hasRecess(underside, top))
        pattern.doubt = FlatPattern::Doubt::Recess;
    else if (!cutsReach(pattern, box))
        pattern.doubt = FlatPattern::Doubt::Undersize;
    return pattern;
}

FlatPattern unfoldSolid(const TopoDS_Shape& solid, QVJShapeType& type)
{
    if (!type.isTube())
        return importStepSheet(solid, type);
    return type.shape == StockType::Round ? importStepRound(solid, type) : importStepRectangle(solid, type);
}

void filePattern(const FlatPattern& pattern, ImportRun& run)
{
    for (const FlatCurve& curve : pattern.curves) {
        auto polyline = std::make_unique<Cindral::KestCAMPolyLine>(curve.points.front(), curve.points.back());
        for (std::size_t i = 1; i < curve.points.size(); ++i)
            polyline->addSegmentToEnd(Cindral::SegmentLine(curve.points[i - 1], curve.points[i]));
        fileCurve(std::move(polyline), curve, run);
    }
    for (const FlatCurve& line : pattern.seamLines)
        fileCurve(std::make_unique<Cindral::KestCAMLine>(line.points.front(), line.points.back()), line, run);
}

} // namespace CindralGui
