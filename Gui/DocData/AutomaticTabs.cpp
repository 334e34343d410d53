// Where the tabs go that hold a part in the tube while its ends are cut,
// and the step that puts them into a document.
#include "Gui/DocData/AutomaticTabs.h"

#include "App/PartNumber.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DocData/DocData.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ShapeEdges.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Edge.hxx>

namespace CindralGui {
namespace {

struct Tolerances {
    /// How far in Y a point may be from a position and still lie on it.
    double band = 0.0;
    /// Of the distance computation.
    double deflection = 0.0;
};

struct CutEdge {
    TopoDS_Shape shape;
    Geometry::BoundBox3d box;
};

std::optional<Geometry::Vector3d> crossing(const CutEdge& edge, double y, const Geometry::BoundBox3d& partBox,
                                           const Tolerances& tolerances)
{
    if (y + tolerances.band < edge.box.minY || y - tolerances.band > edge.box.maxY)
        return std::nullopt;
    gp_Pnt lower;
    gp_Pnt upper;
    getVertexPoints(edge.shape, lower, upper);
    if (upper.Y() < lower.Y())
        std::swap(lower, upper);
    try {
        const TopoDS_Edge line =
            BRepBuilderAPI_MakeEdge(gp_Pnt(std::min(lower.X(), partBox.minX), y, upper.Z()),
                                    gp_Pnt(std::max(upper.X(), partBox.maxX), y, upper.Z()));
        const BRepExtrema_DistShapeShape extrema(edge.shape, line, tolerances.deflection);
        // The wide deflection admits near misses as well, such as an end of the edge.
        std::optional<Geometry::Vector3d> found;
        for (int i = 1; !found && extrema.IsDone() && i <= extrema.NbSolution(); ++i)
            if (std::abs(extrema.PointOnShape1(i).Y() - y) < tolerances.band)
                found = Geometry::toVector(extrema.PointOnShape1(i));
        return found;
    } catch (const Standard_Failure&) {
        return std::nullopt; // A part without length gives no line.
    }
}

AutomaticTab tabAt(const Geometry::Vector3d& point, const Geometry::BoundBox3d& box)
{
    const bool left = std::abs(box.maxX - point.x) > std::abs(point.x - box.minX);
    return {point, left ? TabFlags::kAutoLeft : TabFlags::kAutoRight};
}

} // namespace

std::vector<double> automaticTabPositions(const Cindral::JobSettings& settings, const UnwrappedTube& tube)
{
    const bool three = settings.numAutoTabs == 3;
    if (const double c = tube.circumference; tube.round)
        return three ? std::vector{c / 6.0, c * 0.5, c / 1.2}
                     : std::vector{c * 0.125, c / 2.666, c / 1.6, c / 1.142857};

    // The seam lies in the middle of a flat, so each step of a quarter turn leads to the middle of the next.
    const auto halfFlat = [&](double side) {
        return std::max(0.0, (side - 2.0 * settings.cornerRadius) / 2.0);
    };
    const double a = halfFlat(settings.rotateTube ? settings.tubeHeight : settings.tubeWidth);
    const double b = halfFlat(settings.rotateTube ? settings.tubeWidth : settings.tubeHeight);
    const double step = a + b + settings.cornerRadius * Geometry::kHalfPi;
    if (three)
        return {step, 2.0 * step, 3.0 * step};
    return {a / 4.0, step + b / 4.0, 2.0 * step + a / 4.0, 3.0 * step + b / 4.0};
}

std::vector<AutomaticTab> findAutomaticTabs(const TopoDS_Shape& outline, const Cindral::JobSettings& settings,
                                            const UnwrappedTube& tube, bool inchUnits)
{
    const std::vector<double> positions = automaticTabPositions(settings, tube);
    const Geometry::BoundBox3d box = Geometry::boundingBox(outline);
    if (!box.isValid() || !(box.lengthY() > positions.front()))
        return {};

    const double scale = inchUnits ? Geometry::kMmPerInch : 1.0;
    const Tolerances tolerances{tube.circumference / static_cast<double>(positions.size()) * 0.001 * scale,
                                scale};
    std::vector<CutEdge> edges;
    for (const TopoDS_Shape& edge : getShapeEdges(outline).otherEdges)
        edges.push_back({edge, Geometry::boundingBox(edge)});

    std::vector<AutomaticTab> tabs;
    for (const double y : positions) {
        std::vector<Geometry::Vector3d> crossings;
        for (const CutEdge& edge : edges)
            if (const auto point = crossing(edge, y, box, tolerances))
                crossings.push_back(*point);
        if (crossings.empty())
            continue;
        const auto [left, right] = std::minmax_element(
            crossings.begin(), crossings.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
        tabs.push_back(tabAt(*right, box));
        tabs.push_back(tabAt(*left, box));
    }
    return tabs;
}

void DocData::createAutomaticTabs(const UnwrappedTube& layout, double length, bool inchUnits)
{
    if (hasAutomaticTabs())
        return;
    createDisplayObjects([&] {
        for (const GroupMember& member : getPartObjects(document)) {
            const Host::Object& part = member.object;
            if (!member.isCut() || !Cindral::partNumberOf(part.label()).isOutline())
                continue;
            for (const AutomaticTab& tab : findAutomaticTabs(part.shape(), *this, layout, inchUnits))
                createTabAtPoint(part, tab.point, tab.flags, length);
            refreshOffsetShape(part);
        }
    });
    // The new tabs are final, and no cancel takes them away; what else the edit did stays pending.
    keepEdit();
    if (m_editing)
        takeAutomaticTabsIntoSnapshots();
}

void DocData::createTabAtPoint(const Host::Object& part, const Geometry::Vector3d& point, int flags,
                               double length)
{
    const Geometry::Vector3d local = toObjectLocal(part, point);
    const ToolPath* path = getToolPath(part);
    if (path == nullptr || path->nearestItem(local, kTabReach) == nullptr)
        addToolPathItem(part, ToolPathTab{{}, length, 0.0, flags, local});
}

} // namespace CindralGui
