// Shows a step and repeat in the 3D view.
// All copies are one shape, so the host has one object to draw however many there are.
#include "Gui/Panels/Job/StepRepeatGrid.h"

#include "Geometry/Shapes.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Precision.hxx>
#include <TopoDS_Edge.hxx>

namespace CindralGui {
namespace {

using Edges = std::vector<TopoDS_Shape>;

constexpr const char* kGridName = "StepRepeat";
constexpr const char* kStockOutlineName = "sheetlayout";
constexpr double kSmallestStock = 0.001;
/// The host needs minutes to draw a bed full of tiny parts. Of a larger grid only the rim is shown.
constexpr double kMostCopiesDrawn = 10000;

/// A job that is one straight line has sides of no length, which are left out.
void addRectangle(Edges& edges, double left, double bottom, double right, double top)
{
    // The kernel cannot build an edge between coincident points, and Edge() would then throw, so
    // the distance is tested first. A job without height still gets its bottom and top sides,
    // which lie on one another.
    const auto add = [&](const gp_Pnt& from, const gp_Pnt& to) {
        if (from.Distance(to) > Precision::Confusion())
            edges.push_back(BRepBuilderAPI_MakeEdge(from, to).Edge());
    };
    add({left, bottom, 0}, {right, bottom, 0});
    add({left, top, 0}, {right, top, 0});
    add({left, bottom, 0}, {left, top, 0});
    add({right, bottom, 0}, {right, top, 0});
}

// Works out the outline of every copy from the box of the first, which must already lie at its
// border. A tube has one row, whatever count is stored for Y.
Edges copyBoxes(const JobSettings& settings, const Geometry::BoundBox3d& job)
{
    const int columns = settings.stepRepeatCountX;
    const int rows = settings.tube ? 1 : settings.stepRepeatCountY;
    // The far side less the border is the length of one copy, and the gap completes the pitch.
    // With a border of 5, a far side at 105 and a gap of 2, the pitch is 102, and the third copy
    // spans 209 to 309.
    const double pitchX = settings.stepRepeatGapX + job.maxX - settings.minBorderX;
    const double pitchY = settings.stepRepeatGapY + job.maxY - settings.minBorderY;
    // Multiplied as doubles, since the product of two large counts could overflow an int.
    const bool rimOnly = static_cast<double>(columns) * rows > kMostCopiesDrawn;

    Edges edges;
    for (int row = 0; row < rows; ++row) {
        // The first and last rows are drawn whole, and a row between them jumps from its first
        // column straight to its last. A grid of 200 by 100 thus takes 596 boxes instead of 20000.
        // For a single column the step stays at 1, as a step of 0 would never end the loop.
        const int step = rimOnly && row > 0 && row < rows - 1 ? std::max(columns - 1, 1) : 1;
        for (int column = 0; column < columns; column += step) {
            const double x = column * pitchX;
            const double y = row * pitchY;
            addRectangle(edges, settings.minBorderX + x, settings.minBorderY + y, job.maxX + x, job.maxY + y);
        }
    }
    return edges;
}

Edges stockOutline(const JobSettings& settings, const Geometry::BoundBox3d& job)
{
    Geometry::Vector3d size{settings.sheetSizeX, settings.sheetSizeY};
    // Tested before the tube, so without step and repeat an automatic size makes the outline end
    // at the job's far corner for a tube too.
    if (!settings.stepRepeat && settings.autoSize)
        size = {job.maxX, job.maxY};
    else if (settings.tube)
        size = {settings.tubeLength, job.lengthY()};

    Edges edges;
    // This also leaves out a negative size, as from a job that lies wholly before the origin.
    if (size.x > kSmallestStock && size.y > kSmallestStock)
        addRectangle(edges, 0.0, 0.0, size.x, size.y);
    return edges;
}

void addDrawing(const Host::Object& group, const char* name, const Edges& edges, float grey,
                Host::LineStyle style)
{
    if (edges.empty())
        return;
    const Host::Object object = group.document().addFeature(name);
    object.setShape(Geometry::makeCompound(edges));
    const Host::ViewProvider view = object.view();
    view.setLineColor({grey, grey, grey});
    view.setSelectable(false);
    view.setLineStyle(style);
    // Membership lets the next drawing remove this object and lets setStepRepeatGridVisible reach
    // it.
    group.addMember(object);
}

} // namespace

void drawStepRepeatGrid(const Host::Document& document)
{
    Host::Object group = findGroup(document, kGridName);
    if (!group)
        group = document.addGroup(kGridName);
    document.removeObjects(group.members());
    // The group's own outline went with its members, so one still found under this name was drawn
    // outside the group.
    if (const Host::Object outline = document.object(kStockOutlineName))
        outline.remove();

    const JobSettings& settings = ManagerToolPaths::instance().getDocData(document);
    const Geometry::BoundBox3d job = getTrueJobBoundBox(document);
    if (settings.stepRepeat && job.isValid())
        addDrawing(group, kGridName, copyBoxes(settings, job), 0.8F, Host::LineStyle::Dotted);
    // Drawn even with step and repeat off, when the group holds nothing but this outline.
    addDrawing(group, kStockOutlineName, stockOutline(settings, job), 1.0F, Host::LineStyle::Solid);
}

void setStepRepeatGridVisible(const Host::Document& document, bool visible)
{
    if (const Host::Object group = findGroup(document, kGridName))
        for (const Host::Object& member : group.members())
            member.view().setVisible(visible);
}

} // namespace CindralGui
