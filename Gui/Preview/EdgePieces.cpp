// Edges as points and straight pieces,
// on OpenCASCADE's vertices and stored polygons.
#include "Gui/Preview/EdgePieces.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Polygon3D.hxx>
#include <Precision.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>

namespace CindralGui {
namespace {

/// Ends that are closer than this, in millimetres, belong to a closed edge.
constexpr double kClosedEdgeGap = 0.001;
/// The 3D view's default fineness: a share of the shape's size, and an angle in radians.
constexpr double kViewDeflectionShare = 1.0 / 600.0;
// Half a radian is about 29 degrees, so a full circle gets about 13 pieces even where the
// deflection would allow fewer.
constexpr double kViewAngularDeflection = 0.5;

} // namespace

EdgeEnds edgeEndPoints(const TopoDS_Shape& edge)
{
    // IsNull comes first, because a null shape has no type to ask for.
    if (edge.IsNull() || edge.ShapeType() != TopAbs_EDGE)
        throw Standard_ConstructionError("The shape is not an edge");
    TopoDS_Vertex first;
    TopoDS_Vertex second;
    // Orientation is ignored by default, so a reversed edge gives its ends in the same order as
    // the forward one.
    TopExp::Vertices(TopoDS::Edge(edge), first, second);
    if (first.IsNull() || second.IsNull())
        throw Standard_ConstructionError("The edge has no ends");
    return {BRep_Tool::Pnt(first), BRep_Tool::Pnt(second)};
}

std::vector<TopoDS_Edge> distinctEdges(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape map;
    // The map ignores orientation, so an edge shared by two faces is entered once: a box gives 12
    // edges, not 24. Its indices start at 1.
    TopExp::MapShapes(shape, TopAbs_EDGE, map);
    std::vector<TopoDS_Edge> edges;
    edges.reserve(static_cast<std::size_t>(map.Extent()));
    for (int index = 1; index <= map.Extent(); ++index)
        edges.push_back(TopoDS::Edge(map(index)));
    return edges;
}

std::vector<gp_Pnt> polygonNodes(const TopoDS_Edge& edge)
{
    TopLoc_Location location;
    const Handle(Poly_Polygon3D)& polygon = BRep_Tool::Polygon3D(edge, location);
    std::vector<gp_Pnt> nodes;
    // Two nodes are just the ends of the edge. The others are stored without the edge's location,
    // which is applied here.
    if (!polygon.IsNull() && polygon->NbNodes() > 2) {
        for (const gp_Pnt& node : polygon->Nodes())
            nodes.push_back(node.Transformed(location.Transformation()));
    }
    return nodes;
}

TopoDS_Shape meshedCopy(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    // There is nothing to mesh, so the caller gets the same shape back and no copy.
    if (box.IsVoid())
        return shape;
    const gp_XYZ size = box.CornerMax().XYZ() - box.CornerMin().XYZ();
    // A box of 300 by 200 by 100 mm gives 600 / 600, a deflection of 1 mm. The floor keeps it
    // above zero for a tiny shape.
    const double deflection =
        std::max((size.X() + size.Y() + size.Z()) * kViewDeflectionShare, Precision::Confusion());
    // Meshing stores its result in the shape's shared data, so without the copy it would change
    // the caller's shape too.
    TopoDS_Shape copy = BRepBuilderAPI_Copy(shape).Shape();
    const BRepMesh_IncrementalMesh mesher(copy, deflection, false, kViewAngularDeflection, false);
    return copy;
}

TopoDS_Edge straightEdge(const gp_Pnt& from, const gp_Pnt& to)
{
    BRepBuilderAPI_MakeEdge maker(from, to);
    if (!maker.IsDone())
        throw Standard_ConstructionError("An edge needs two distinct points");
    return maker.Edge();
}

std::vector<TopoDS_Shape> straightEdges(const std::vector<gp_Pnt>& points)
{
    std::vector<TopoDS_Shape> edges;
    for (std::size_t index = 1; index < points.size(); ++index) {
        // Coincident points are skipped here, where straightEdge throws. Fewer than two points
        // give an empty list.
        BRepBuilderAPI_MakeEdge maker(points[index - 1], points[index]);
        if (maker.IsDone())
            edges.push_back(maker.Edge());
    }
    return edges;
}

bool runsAlongTubeAxis(const TopoDS_Edge& edge)
{
    const auto [first, second] = edgeEndPoints(edge);
    const double length = first.Distance(second);
    // The length test also guards the division. With ends 100 mm apart in X and 0.001 mm in Y the
    // ratio falls just below 1, and the answer is false.
    return length > kClosedEdgeGap && std::abs(second.X() - first.X()) / length == 1.0;
}

} // namespace CindralGui
