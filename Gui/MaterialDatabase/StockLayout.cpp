// The stock, drawn under the job: a sheet's outline, or a tube unwrapped with X along it and Y round it.
// The drawing is whatever the groups "CornerLines" and "SeamLines" hold, so each document has its own.
// Millimetres.
#include "Gui/MaterialDatabase/StockLayout.h"

#include "App/Groups.h"
#include "Geometry/Shapes.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/Acceptance.h"
#include "Support/ScopeGuard.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>

namespace CindralGui::Materials {

namespace {

using Host::LineStyle;
using Lines = std::vector<TopoDS_Shape>;

constexpr const char* kSheetOutlineName = "sheetlayout";
constexpr const char* kLayoutName = "Layout";
constexpr Host::Color kWhite = Host::Color::fromBytes(255, 255, 255);
constexpr Host::Color kOrange = Host::Color::fromBytes(255, 128, 0);
constexpr double kSeamEdgeWidth = 10.0;
constexpr double kBendZoneWidth = 0.01;

/// A smaller sheet is the size of an empty job.
constexpr double kSmallestSheet = 0.001;
/// An edge that rises less than this runs along the tube.
constexpr double kLevelEdge = 0.1;

// A missing group reads as an empty one, so callers need not tell the two apart.
std::vector<Host::Object> membersOf(const Host::Document& document, const char* groupName)
{
    const Host::Object group = findGroup(document, groupName);
    return group ? group.members() : std::vector<Host::Object>();
}

// Deletes the members from the document but keeps the group itself, and creates the group when
// there is none. Callers can therefore add to the result straight away.
Host::Object emptiedGroup(const Host::Document& document, const char* name)
{
    Host::Object group = findGroup(document, name);
    if (!group)
        return document.addGroup(name);
    document.removeObjects(group.members());
    return group;
}

/// Lines without length are left out.
void addLine(Lines& lines, const gp_Pnt& from, const gp_Pnt& to)
{
    // Open CASCADE builds no edge between coincident points, and `Edge()` would then throw.
    if (from.Distance(to) > Precision::Confusion())
        lines.push_back(BRepBuilderAPI_MakeEdge(from, to).Edge());
}

TopoDS_Shape linesAlong(double length, const std::vector<double>& positions)
{
    Lines lines;
    for (const double y : positions)
        addLine(lines, {0, y, 0}, {length, y, 0});
    return Geometry::makeCompound(lines);
}

// Makes a feature of the shape and files it in the group, which is how later calls find and delete
// it. The view is returned so that the caller can set a line width.
Host::ViewProvider addDrawing(const Host::Object& group, const char* name, const TopoDS_Shape& shape,
                              LineStyle style, const Host::Color& color = kWhite)
{
    const Host::Object object = group.document().addFeature(name);
    object.setShape(shape);
    Host::ViewProvider view = object.view();
    view.setLineColor(color);
    view.setLineStyle(style);
    view.setSelectable(false);
    group.addMember(object);
    return view;
}

// Marks in orange the straight edges of cut parts that run along the seam, where the two borders
// of the unwrapped job meet.
void drawSeamEdges(const Host::Object& group, const std::vector<GroupMember>& parts,
                   const Geometry::BoundBox3d& job)
{
    const double tolerance = DocData::getTubeWrapTol();
    Lines lines;
    for (const GroupMember& part : parts) {
        if (Cindral::groupKind(part.groupName) != Cindral::enKestCAMGroups::Cut)
            continue;
        const Geometry::BoundBox3d box = part.object.boundBox();
        // A part that keeps at least the tolerance from both Y borders of the job has no edge at
        // the seam, so its edges need not be walked. Being near one border is enough to be looked
        // at.
        if (box.minY >= job.minY + tolerance && box.maxY <= job.maxY - tolerance)
            continue;
        const Lines edges = seamEdges(part.object.shape(), job, tolerance);
        lines.insert(lines.end(), edges.begin(), edges.end());
    }
    if (!lines.empty())
        addDrawing(group, kLayoutName, Geometry::makeCompound(lines), LineStyle::DashDot, kOrange)
            .setLineWidth(kSeamEdgeWidth);
}

void drawTube(const Host::Object& group, const TubeSection& section, double length)
{
    // Stays in force until the function returns, by the early return for round tubes too, so that
    // adding these objects sets off no tool path updates.
    const Support::ScopedValue quiet(ManagerToolPaths::instance().updatesEnabled, false);
    const double circumference = std::abs(section.circumference());
    // Y = 0 and Y = circumference are the same line on the tube: the seam, seen from its two
    // sides.
    addDrawing(group, kLayoutName, linesAlong(length, {0.0, circumference}), LineStyle::DashDot);
    Lines ends;
    for (const double x : {0.0, length})
        addLine(ends, {x, 0, 0}, {x, circumference, 0});
    addDrawing(group, kLayoutName, Geometry::makeCompound(ends), LineStyle::Solid);

    const Host::Object origin = group.document().addObject(Host::Type::kAnnotation, "Origin_0.0");
    origin.set("LabelText", std::vector<std::string>{"0, 0"});
    origin.set("Position", Geometry::Vector3d{-0.1, -0.1, 0.0});
    group.addMember(origin);

    if (section.shape == TubeShape::Round)
        return;
    addDrawing(group, kLayoutName, linesAlong(length, section.cornerPositions()), LineStyle::DashDot);
    addDrawing(group, kLayoutName, linesAlong(length, section.bendZoneEdges()), LineStyle::DashDot)
        .setLineWidth(kBendZoneWidth);
}

void storeMeasures(DocData& settings, const TubeSection& section, const Geometry::BoundBox3d& job)
{
    // The wrap counts as closed when the job is as high as the tube is round, within the
    // tolerance. On a circumference of 111.42, a job 111.40 high misses by 0.02. An empty job has
    // no height and is never closed.
    const double mismatch = std::abs(std::abs(section.circumference()) - job.lengthY());
    settings.setWrapClosed(job.lengthY() > 0.0 && mismatch <= DocData::getTubeWrapTol());
    if (section.shape != TubeShape::Round) {
        settings.setBendZoneEdges(section.bendZoneEdges());
        settings.setCornerPositions(section.cornerPositions());
    }
}

} // namespace

Geometry::BoundBox3d jobBox(const Host::Document& document)
{
    const Geometry::BoundBox3d box = getJobBoundBox(document);
    // An empty job becomes a box of zeros, so callers can test its lengths. `sheetOutlineSize`
    // then gives 0 x 0 for an automatic sheet, and `drawSheetLayout` draws no outline for that.
    return box.isValid() ? box : Geometry::BoundBox3d{0, 0, 0, 0, 0, 0};
}

void clearStockLayout(const Host::Document& document)
{
    emptiedGroup(document, kCornerLinesGroupName);
    emptiedGroup(document, kSeamLinesGroupName);
}

SheetSize sheetOutlineSize(const Host::Document& document, bool automatic)
{
    const DocData& settings = ManagerToolPaths::instance().getDocData(document);
    // With copies, an automatic stock follows them, as their last layout worked it out: the sheet of the job.
    if (automatic && !(settings.stepRepeat && settings.sheetSizeX > 0.0 && settings.sheetSizeY > 0.0)) {
        const Geometry::BoundBox3d job = jobBox(document);
        // The far corner and not the job's extent, because the sheet starts at the origin: a job
        // from X 10 to 110 needs a sheet of 110.
        return {job.maxX, job.maxY};
    }
    const SheetSize stored{settings.sheetSizeX, settings.sheetSizeY};
    const EntryLimits limits = entryLimits(Unit::Millimetre, TubeShape::Square);
    // A stored size that is zero, negative or beyond the limits is not used in part: if either
    // side is out of range, both fall back to the largest sheet.
    const bool possible = stored.x > 0.0 && stored.x <= limits.maxSheetSizeX && stored.y > 0.0 &&
                          stored.y <= limits.maxSheetSizeY;
    return possible ? stored : SheetSize{limits.maxSheetSizeX, limits.maxSheetSizeY};
}

/// Whether the sheet's outline is drawn already, and nothing else: a project opens with it. Drawing it anew
/// would count as a change of the document.
bool showsSheetLayout(const Host::Document& document, const SheetSize& size)
{
    const Host::Object outline = document.object(kSheetOutlineName);
    const std::vector<Host::Object> seamLines = membersOf(document, kSeamLinesGroupName);
    // Members of "CornerLines" mean that a tube is drawn, and a second member of "SeamLines" is
    // something other than the outline. Either one calls for a new drawing.
    if (!outline || !membersOf(document, kCornerLinesGroupName).empty() || seamLines.size() != 1 ||
        seamLines.front() != outline)
        return false;
    const Geometry::BoundBox3d box = outline.boundBox();
    constexpr double kSame = 1e-6; // far below what a sheet size can be typed as
    return std::abs(box.minX) < kSame && std::abs(box.minY) < kSame && std::abs(box.maxX - size.x) < kSame &&
           std::abs(box.maxY - size.y) < kSame;
}

void drawSheetLayout(const Host::Document& document, const SheetSize& size)
{
    if (size.x >= kSmallestSheet && size.y >= kSmallestSheet && showsSheetLayout(document, size))
        return;
    // Comes before the size test below, so that a job that has become empty also loses its old
    // outline.
    if (const Host::Object previous = document.object(kSheetOutlineName))
        previous.remove();
    if (size.x < kSmallestSheet || size.y < kSmallestSheet)
        return;
    // Takes away the lines of a tube drawn earlier; `hasTubeLayout` goes by this group being
    // empty.
    emptiedGroup(document, kCornerLinesGroupName);
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(0, 0, 0), gp_Pnt(size.x, 0, 0), gp_Pnt(size.x, size.y, 0),
                                       gp_Pnt(0, size.y, 0), true);
    addDrawing(emptiedGroup(document, kSeamLinesGroupName), kSheetOutlineName, outline.Wire(),
               LineStyle::Solid);
}

// Brings the stored measures up to date with the job without touching the drawing.
void measureTubeLayout(const Host::Document& document, const TubeSection& section)
{
    storeMeasures(ManagerToolPaths::instance().getDocData(document), section, jobBox(document));
}

void drawTubeLayout(const Host::Document& document, const TubeSection& section, double length,
                    bool seamLinesOnly)
{
    DocData& settings = ManagerToolPaths::instance().getDocData(document);
    const Geometry::BoundBox3d job = jobBox(document);
    // Must come before the early return and before `wrapClosed` is read below, so that the
    // measures follow the job even when nothing is drawn.
    storeMeasures(settings, section, job);

    const std::vector<GroupMember> parts = getPartObjects(document);
    const auto isCopy = [](const GroupMember& part) {
        return Support::startsWithNoCase(part.groupName, "StepRepeat");
    };
    // `all_of` is also true for an empty list, so a document without parts stops here as well. No
    // group has been emptied yet, and what is drawn stays.
    if (std::all_of(parts.begin(), parts.end(), isCopy) || job.lengthY() <= 0.0 || section.width <= 0.0)
        return;

    // Emptied even when the wrap is not closed, so that seam edges marked for an earlier state of
    // the job go away.
    const Host::Object seamLines = emptiedGroup(document, kSeamLinesGroupName);
    if (settings.wrapClosed)
        drawSeamEdges(seamLines, parts, job);
    // With `seamLinesOnly` or a length of 0, the group "CornerLines" is left as it is. The sign of
    // the length is dropped.
    if (!seamLinesOnly && length != 0.0)
        drawTube(emptiedGroup(document, kCornerLinesGroupName), section, std::abs(length));
}

std::vector<TopoDS_Shape> seamEdges(const TopoDS_Shape& shape, const Geometry::BoundBox3d& job,
                                    double tolerance)
{
    Lines lines;
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        // An edge without a curve, such as the degenerate one at the tip of a cone, cannot be
        // given to `BRepAdaptor_Curve`.
        if (!BRep_Tool::IsGeometric(edge))
            continue;
        // Stretching a part turns its lines into splines, so straightness is told by the box.
        const BRepAdaptor_Curve curve(edge);
        // Circles are ruled out by type, because a small enough arc would pass the height test. An
        // edge that rises 0.05 counts as level, one that rises 0.1 does not.
        if (curve.GetType() == GeomAbs_Circle || Geometry::boundingBox(edge).lengthY() >= kLevelEdge)
            continue;
        const gp_Pnt end = curve.Value(curve.LastParameter());
        // One end is enough to test, as a level edge has its other end at nearly the same Y. The
        // result is a straight line between both ends, even where the edge is a spline.
        if (std::abs(end.Y() - job.minY) < tolerance || std::abs(end.Y() - job.maxY) < tolerance)
            addLine(lines, curve.Value(curve.FirstParameter()), end);
    }
    return lines;
}

// Looks for "CornerLines" only. The group may be empty: `clearStockLayout` and `drawSheetLayout`
// create it without putting anything in.
bool hasLayoutGroups(const Host::Document& document)
{
    return static_cast<bool>(findGroup(document, kCornerLinesGroupName));
}

// `drawTube` fills "CornerLines" and a sheet layout empties it, so any member means that a tube is
// drawn.
bool hasTubeLayout(const Host::Document& document)
{
    return !membersOf(document, kCornerLinesGroupName).empty();
}

void setLayoutVisible(const Host::Document& document, bool visible)
{
    for (const char* group : {kCornerLinesGroupName, kSeamLinesGroupName})
        for (const Host::Object& object : membersOf(document, group))
            object.view().setVisible(visible);
}

void setCornerLinesVisible(const Host::Document& document, bool visible)
{
    // The test for features passes over the "0, 0" label, which `drawTube` adds to the same group
    // as an annotation. `setLayoutVisible` switches the label too.
    for (const Host::Object& object : membersOf(document, kCornerLinesGroupName))
        if (object.isFeature())
            object.view().setVisible(visible);
}

} // namespace CindralGui::Materials
