// The edges of unwrapped tube parts, and the zones where the tube bends.
// An edge on which OpenCASCADE fails is passed over.
#include "Gui/DocData/ShapeEdges.h"

#include "App/Groups.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/Texts.h"
#include "Gui/DocData/ToolPath.h"
#include "Host/Dialogs.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

namespace CindralGui {
namespace {

using Cindral::enKestCAMGroups;
using Shapes = std::vector<TopoDS_Shape>;

/// Shapes this near, in millimetres, touch.
constexpr double kContactDistance = 0.001;
/// Bend lines this near in Y are pieces of one bend.
constexpr double kSameBendTolerance = 1e-6;
/// How far a zone line reaches beyond the part, so that it crosses the outline cleanly.
constexpr double kZoneLineOverhang = 5.0;

bool isEdge(const TopoDS_Shape& shape)
{
    // The null test must come first, as a null shape has no type to ask for.
    return !shape.IsNull() && shape.ShapeType() == TopAbs_EDGE;
}

std::pair<gp_Pnt, gp_Pnt> endsOf(const TopoDS_Shape& shape)
{
    // Both points start at the origin and stay there if the shape has no vertices, because
    // getVertexPoints() writes only what it finds.
    std::pair<gp_Pnt, gp_Pnt> ends;
    getVertexPoints(shape, ends.first, ends.second);
    return ends;
}

bool startsBelow(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    // Only the first vertex counts, so a slanting edge is ranked by the end that happens to be
    // explored first.
    return endsOf(a).first.Y() < endsOf(b).first.Y();
}

bool runsAlongX(const TopoDS_Shape& edge)
{
    // The smallest normal double, which in effect asks for equal coordinates: an edge from (0, 5)
    // to (100, 5.0001) does not run along X. Only the ends are compared, not the curve between
    // them, and an edge whose ends coincide is not along X either.
    constexpr double kExact = std::numeric_limits<double>::min();
    const auto [a, b] = endsOf(edge);
    return isNear(a.Y(), b.Y(), kExact) && isNear(a.Z(), b.Z(), kExact) && !isNear(a.X(), b.X(), kExact);
}

/// Adds the shape's edges to the set. Of those along X, up to `allBoundaryUpTo` are all boundary edges; of
/// more, only the lowest and the highest.
void classifyEdges(const TopoDS_Shape& shape, std::size_t allBoundaryUpTo, EdgeSet& set)
{
    // The map holds an edge once even if two faces share it; an explorer would return it for each
    // face. Its indices start at 1.
    TopTools_IndexedMapOfShape edges;
    if (!shape.IsNull())
        TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    Shapes alongX;
    for (int i = 1; i <= edges.Extent(); ++i)
        (runsAlongX(edges(i)) ? alongX : set.otherEdges).push_back(edges(i));

    // With a limit of 2, two edges along X are both boundary; of five, two are boundary and three
    // go to the others. An empty list returns here even with a limit of 0, so the iterators below
    // can be dereferenced.
    if (alongX.size() <= allBoundaryUpTo) {
        set.boundaryEdges.insert(set.boundaryEdges.end(), alongX.begin(), alongX.end());
        return;
    }
    const auto lowest = std::min_element(alongX.begin(), alongX.end(), isEdgeBelow);
    const auto highest = std::max_element(alongX.begin(), alongX.end(), isEdgeBelow);
    set.boundaryEdges.push_back(*lowest);
    // A single edge, or several at the same height, gives the same iterator twice and must be
    // added once.
    if (highest != lowest)
        set.boundaryEdges.push_back(*highest);
    for (auto edge = alongX.begin(); edge != alongX.end(); ++edge)
        if (edge != lowest && edge != highest)
            set.otherEdges.push_back(*edge);
}

double diagonalOf(const Host::Object& part)
{
    const Geometry::BoundBox3d box = part.boundBox();
    return box.isValid() ? box.diagonalLength() : 0.0;
}

std::vector<Host::Object> partsWithoutCopies(const Host::Document& document)
{
    std::vector<Host::Object> parts;
    // Parts in a group whose name begins with StepRepeat, in upper or lower case, are left out.
    for (const GroupMember& part : getPartObjects(document))
        if (!Support::startsWithNoCase(part.groupName, "StepRepeat"))
            parts.push_back(part.object);
    return parts;
}

bool isBendLine(const Host::Object& object)
{
    // The line style in the view is the only mark of a bend line, so restyling a feature changes
    // how it is treated here.
    return object.view().lineStyle() == Host::LineStyle::Dashed;
}

/// Half the length of a corner's quarter arc.
double halfZoneWidth(double radius)
{
    // A quarter arc is radius * pi / 2 long. A radius of 10 gives 7.854 on each side of the bend
    // line.
    return toSingle(radius * Geometry::kPi / 4.0);
}

/// Appends the pieces of the line between its first and second crossing, its third and fourth, and so on.
void addClippedLine(const gp_Pnt& from, const gp_Pnt& to, const Shapes& contours, Shapes& pieces)
{
    const TopoDS_Edge line = BRepBuilderAPI_MakeEdge(from, to);
    std::vector<gp_Pnt> crossings = getContactPoints(line, contours);
    // A line that touches no contour is kept whole, and the steps below then have nothing to do.
    if (crossings.empty())
        pieces.push_back(line);
    // The crossings arrive contour by contour, but the pairing needs them from left to right, and
    // std::unique drops only neighbours.
    std::sort(crossings.begin(), crossings.end(),
              [](const gp_Pnt& a, const gp_Pnt& b) { return isLess(a.X(), b.X()); });
    // A crossing at a vertex is found once for each edge that ends there.
    const auto coincide = [](const gp_Pnt& a, const gp_Pnt& b) {
        return a.IsEqual(b, Precision::Confusion());
    };
    crossings.erase(std::unique(crossings.begin(), crossings.end(), coincide), crossings.end());
    // Crossings at X = 0, 40, 60 and 100 give the pieces 0 to 40 and 60 to 100, leaving the gap
    // between them open. A last crossing without a partner adds no piece.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        pieces.push_back(BRepBuilderAPI_MakeEdge(crossings[i], crossings[i + 1]).Edge());
}

/// The points of `shape` that are nearest to `other`, unless that is further away than the limit.
std::vector<gp_Pnt> nearestPoints(const TopoDS_Shape& shape, const TopoDS_Shape& other, double limit)
{
    if (shape.IsNull() || other.IsNull())
        return {};
    try {
        // `shape` goes in first, so PointOnShape1() below yields points that lie on it and not on
        // `other`.
        const BRepExtrema_DistShapeShape extrema(shape, other);
        std::vector<gp_Pnt> points;
        // There can be several solutions, all at the same smallest distance.
        if (extrema.IsDone() && extrema.Value() <= limit)
            for (int i = 1; i <= extrema.NbSolution(); ++i)
                points.push_back(extrema.PointOnShape1(i));
        return points;
    } catch (const Standard_Failure&) {
        // A failure counts as no contact, so one bad shape does not stop the work on the others.
        return {};
    }
}

} // namespace

void getVertexPoints(const TopoDS_Shape& shape, gp_Pnt& first, gp_Pnt& second)
{
    TopExp_Explorer vertices(shape, TopAbs_VERTEX);
    for (gp_Pnt* point : {&first, &second}) {
        // A point for which there is no vertex keeps the value that the caller gave it. Further
        // vertices are ignored.
        if (!vertices.More())
            return;
        *point = BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current()));
        vertices.Next();
    }
}

bool isEdgeBelow(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    // False if either shape is null or not an edge, so such shapes are never ranked by the ends of
    // something else.
    return isEdge(a) && isEdge(b) && startsBelow(a, b);
}

std::vector<gp_Pnt> getContactPoints(const TopoDS_Shape& shape, const Shapes& others)
{
    std::vector<gp_Pnt> points;
    // Where two of the others meet, the same point can come once from each; addClippedLine()
    // removes these duplicates itself.
    for (const TopoDS_Shape& other : others)
        for (const gp_Pnt& point : nearestPoints(shape, other, kContactDistance))
            points.push_back(point);
    return points;
}

std::optional<Geometry::Vector3d> nearestPointOn(const TopoDS_Shape& shape, const Geometry::Vector3d& point)
{
    std::optional<Geometry::Vector3d> nearest;
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(Geometry::toPnt(point));
    // The solutions are equally near in space, so the distance in XY decides between them, and the
    // first wins a tie. The result is empty if the shape is null or OpenCASCADE fails.
    for (const gp_Pnt& solution : nearestPoints(shape, vertex, Geometry::kLargest))
        if (!nearest ||
            Geometry::distanceXY(Geometry::toVector(solution), point) < Geometry::distanceXY(*nearest, point))
            nearest = Geometry::toVector(solution);
    return nearest;
}

EdgeSet getShapeEdges(const TopoDS_Shape& shape)
{
    EdgeSet set;
    // Up to two edges along X are boundary edges whatever their height.
    classifyEdges(shape, 2, set);
    return set;
}

EdgeSet getShapeEdges(const Host::Object& part)
{
    if (!part)
        return {};
    EdgeSet set = getShapeEdges(part.shape());
    set.part = part;
    return set;
}

EdgeSet getCutGroupEdges(const Host::Document& document)
{
    std::vector<Host::Object> parts;
    for (const GroupMember& part : getPartObjects(document))
        if (Cindral::groupKind(part.groupName) == enKestCAMGroups::Cut)
            parts.push_back(part.object);
    // Without a part in the cut group this is a null object, for which the overload above returns
    // an empty set.
    return getShapeEdges(getLargestPart(parts));
}

EdgeSet getStepRepeatEdges(const Host::Document& document)
{
    const std::vector<Host::Object> parts = partsWithoutCopies(document);
    EdgeSet set;
    set.part = getLargestPart(parts);
    // The limit of 0 makes each part contribute its own lowest and highest edge along X: three
    // parts with four such edges each give six boundary edges and six others. Only `set.part` is
    // limited to the largest part.
    for (const Host::Object& part : parts)
        classifyEdges(part.shape(), 0, set);
    return set;
}

Host::Object getLargestPart(const Host::Document& document)
{
    return getLargestPart(partsWithoutCopies(document));
}

Host::Object getLargestPart(const std::vector<Host::Object>& parts)
{
    Host::Object largest;
    // Below the 0.0 that diagonalOf() gives for an invalid box, so a part without a box can still
    // be chosen. The result is null only for an empty list.
    double longest = -1.0;
    for (const Host::Object& part : parts) {
        // Strictly greater, so the first of several equally large parts wins.
        if (const double diagonal = diagonalOf(part); diagonal > longest) {
            longest = diagonal;
            largest = part;
        }
    }
    return largest;
}

bool isLargerDiagonal(const Host::Object& a, const Host::Object& b)
{
    // True when b is the larger, so sorting with this puts the smallest part first.
    return diagonalOf(b) > diagonalOf(a);
}

Shapes getBendZones(Shapes bendLines, const Shapes& contours, const Geometry::BoundBox3d& partBox,
                    double radius)
{
    if (!partBox.isValid())
        return {};
    const double half = halfZoneWidth(radius);
    const double left = toSingle(partBox.minX - kZoneLineOverhang);
    const double right = toSingle(partBox.maxX + kZoneLineOverhang);
    // Brings the pieces of one bend next to each other, so that comparing with the last Y used is
    // enough to skip repeats.
    std::stable_sort(bendLines.begin(), bendLines.end(), startsBelow);

    Shapes zoneEdges;
    std::optional<double> lastY;
    for (const TopoDS_Shape& bendLine : bendLines) {
        const auto [a, b] = endsOf(bendLine);
        // One piece is enough for a bend, because its zone lines span the whole part. Skipping
        // leaves lastY at the first piece, so small differences do not add up.
        if (bendLine.IsNull() || (lastY && isNear(a.Y(), *lastY, kSameBendTolerance)))
            continue;
        lastY = a.Y();
        // Bend lines at Y = 50, 50 and 80 with a radius of 10 give zone lines at 57.854, 42.146,
        // 87.854 and 72.146.
        for (const double shift : {half, -half})
            addClippedLine({left, a.Y() + shift, a.Z()}, {right, b.Y() + shift, b.Z()}, contours, zoneEdges);
    }
    return zoneEdges;
}

Shapes getBendZones(const Host::Document& document, double radius, bool& ok)
{
    const Host::Object largest = getLargestPart(document);
    if (!largest)
        return {};
    Shapes bendLines;
    Shapes contours;
    // Features of every group count here, the dashed ones as bend lines and the rest as contours
    // that clip the zones.
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature))
        if (!isDisplayObjectName(feature.name())) // A kerf display would double every crossing.
            (isBendLine(feature) ? bendLines : contours).push_back(feature.shape());

    ok = !bendLines.empty();
    if (!ok) {
        Host::showWarning(Texts::tr("Warning"),
                          Texts::tr("Document doesn't contain bend lines.\nPlease use round tube type."));
        return {};
    }
    return getBendZones(std::move(bendLines), contours, largest.boundBox(), radius);
}

std::vector<BendZone> getBendLines(const Host::Document& document, double radius)
{
    const gp_Vec up(0.0, halfZoneWidth(radius), 0.0);
    std::vector<BendZone> zones;
    for (const GroupMember& part : getGroupMembers(document, Host::Type::kFeature)) {
        const enKestCAMGroups kind = Cindral::groupKind(part.groupName);
        // Takes dashed single edges from the cut and engrave groups. Unlike getBendZones(), it
        // does not merge pieces of one bend: each gets its own zone.
        if ((kind != enKestCAMGroups::Cut && kind != enKestCAMGroups::Engrave) || !isBendLine(part.object) ||
            !isEdge(part.object.shape()))
            continue;
        auto [left, right] = endsOf(part.object.shape());
        // The vertices come in no fixed direction, and the corners below rely on `left` having the
        // smaller X.
        if (right.X() < left.X())
            std::swap(left, right);
        // Opposite corners of the zone, upper left and lower right. A line from (0, 50) to (100,
        // 50) with a radius of 10 gives (0, 57.854) and (100, 42.146).
        zones.push_back({left.Translated(up), right.Translated(-up)});
    }
    return zones;
}

} // namespace CindralGui
