// Paths as single edges, which keeps a job of thousands
// of contours quick to hand to the host and to draw; and the stock.
#include "Gui/Preview/Scene/PreviewShapes.h"

#include "App/Project/JobSettings.h"
#include "Geometry/PolylineEdge.h"
#include "Geometry/Shapes.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Scene/PreviewScene.h"
#include "Support/Strings.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>

namespace CindralGui {
namespace {

using Geometry::Vector3d;

/// Neighbours that are closer are one point: far below the last digit of a job text.
constexpr double kSamePoint = 1e-5;
/// A square tube without a wall is shown with the thinnest one that can be cut out of a bar.
constexpr double kNoSquareWall = 0.0001;
constexpr double kThinnestSquareWall = 0.001;
// A box without height cannot be built, so a sheet of thickness 0 is drawn this thick.
constexpr double kThinnestSheet = 0.025;
// A sheet must be larger than this in both directions, or it counts as having no size.
constexpr double kNoSheetSize = 0.001;

TopoDS_Shape makeVertex(const Vector3d& point)
{
    return BRepBuilderAPI_MakeVertex(Geometry::toPnt(point)).Vertex();
}

// Takes its own copy of the points because it removes some of them.
TopoDS_Shape makePolyline(std::vector<Vector3d> points)
{
    const auto same = [](const Vector3d& a, const Vector3d& b) {
        return Geometry::distance(a, b) < kSamePoint;
    };
    // Each point is compared with the last one kept, not with its direct neighbour, so a run of
    // tiny steps does not vanish altogether. Of points at 0, 0.000006 and 0.000012 the second goes
    // and the third stays.
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    // A line that has shrunk to one point has no length for an edge and is shown as a vertex.
    if (points.size() == 1)
        return makeVertex(points.front());
    return Geometry::makePolylineEdge(points);
}

} // namespace

TopoDS_Shape makePathsShape(const PreviewPaths& paths)
{
    std::vector<TopoDS_Shape> shapes;
    shapes.reserve(paths.lines.size() + paths.points.size());
    for (const std::vector<Vector3d>& line : paths.lines)
        shapes.push_back(makePolyline(line));
    for (const Vector3d& point : paths.points)
        shapes.push_back(makeVertex(point));
    return Geometry::makeCompound(shapes);
}

// Only the first word of the tube's shape counts: "Round 50" is looked up as "Round". Without a
// space, find returns npos and substr keeps the whole name.
TubeSection previewSection(const Cindral::JobSettings& settings)
{
    const std::string_view name = Support::trimmed(settings.tubeShape);
    return tubeSection(settings, name.substr(0, name.find(' ')));
}

TopoDS_Shape makePreviewTube(const Cindral::JobSettings& settings, Geometry::BoundBox3d jobBox,
                             double endMargin)
{
    const TubeSection section = previewSection(settings);
    // A copy, so that the wall thickness set below for drawing does not get into the job's
    // settings.
    Cindral::JobSettings stock = settings;
    if (section == TubeSection::Square && stock.thickness <= kNoSquareWall)
        stock.thickness = kThinnestSquareWall;
    // The whole tube is shown, not just the stretch the job uses: X runs from 0 to the tube's
    // length, while Y and Z stay as the job gave them. The box came by value, so the caller's is
    // untouched.
    jobBox.minX = 0.0;
    jobBox.maxX = settings.tubeLength;
    return makeTubeBody(section, stock, jobBox, endMargin);
}

TopoDS_Shape makePreviewSheet(const Cindral::JobSettings& settings)
{
    // Written as a negated test so that a size that is not a number also gives a null shape, which
    // addStock takes as no sheet.
    if (!(settings.sheetSizeX > kNoSheetSize && settings.sheetSizeY > kNoSheetSize))
        return {};
    const double thickness = std::max(kThinnestSheet, settings.thickness);
    // The top lies at Z 0 and the sheet reaches down from there: a thickness of 3 fills Z from -3
    // to 0.
    return BRepPrimAPI_MakeBox(gp_Pnt(0.0, 0.0, -thickness), settings.sheetSizeX, settings.sheetSizeY,
                               thickness)
        .Shape();
}

TopoDS_Shape bodyFaces(const TopoDS_Shape& body)
{
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer face(body, TopAbs_FACE); face.More(); face.Next())
        faces.push_back(face.Current());
    return Geometry::makeCompound(faces);
}

TopoDS_Shape bodyEdges(const TopoDS_Shape& body, bool skipAxialEdges)
{
    std::vector<TopoDS_Shape> edges;
    // Neighbouring faces share their edges, so walking the body face by face would meet such an
    // edge twice. Taking distinct edges draws each one once.
    for (const TopoDS_Edge& edge : distinctEdges(body)) {
        if (!skipAxialEdges || !runsAlongTubeAxis(edge))
            edges.push_back(edge);
    }
    return Geometry::makeCompound(edges);
}

} // namespace CindralGui
