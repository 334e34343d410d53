// Edges as wires, and a tube's body as
// one three.js geometry with the outlines of its faces.
#include "Gui/Preview/Hmi/ShapeScript.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Shapes.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Hmi/ScriptElements.h"
#include "Gui/Preview/Tube/TubeSolids.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

namespace CindralGui::Hmi {
namespace {

using Geometry::toVector;
using Geometry::Vector3d;

/// Fine enough for the machine's screen, in millimetres and radians; they also set the size of the script.
constexpr double kLinearDeflection = 0.04;
constexpr double kAngularDeflection = 0.5;
/// Millimetres. A thinner wall is none.
constexpr double kNoWall = 1e-5;

std::vector<Vector3d> endsOf(const TopoDS_Edge& edge)
{
    const EdgeEnds ends = edgeEndPoints(edge);
    return {toVector(ends.first), toVector(ends.second)};
}

/// The triangulation of a face, with its nodes where the face lies. They are numbered from 1.
struct FaceMesh {
    explicit FaceMesh(const TopoDS_Shape& face)
        : triangles(BRep_Tool::Triangulation(TopoDS::Face(face), location))
    {}

    Vector3d node(int number) const
    {
        return toVector(triangles->Node(number).Transformed(location.Transformation()));
    }

    TopLoc_Location location;
    Handle(Poly_Triangulation) triangles;
};

/// The script declares all vertices, then pushes them, then pushes the triangles; so the three grow side by
/// side.
class MeshText {
public:
    void addFace(const FaceMesh& mesh)
    {
        const int base = m_vertexCount;
        m_pushes += "geom.vertices.push(";
        for (int number = 1; number <= mesh.triangles->NbNodes(); ++number) {
            const std::string name = 'v' + std::to_string(m_vertexCount++);
            const Vector3d node = mesh.node(number);
            m_declarations += "var " + name + " = new THREE.Vector3(" + trimmedNumber(node.x) + ',' +
                              trimmedNumber(node.y) + ',' + trimmedNumber(node.z) + ");\n";
            m_pushes += (number > 1 ? "," : "") + name;
        }
        m_pushes += ");\n";

        m_faces += "geom.faces.push(\n";
        for (int number = 1; number <= mesh.triangles->NbTriangles(); ++number) {
            int a = 0;
            int b = 0;
            int c = 0;
            mesh.triangles->Triangle(number).Get(a, b, c);
            // Every triangle faces the origin, inside the tube: the viewer then draws the far wall only, and
            // the paths on the near one stay clear.
            if (mesh.node(a).dot(mesh.node(b).cross(mesh.node(c))) > 0.0)
                std::swap(a, c);
            m_faces += number > 1 ? ",\n" : "";
            m_faces += "new THREE.Face3(" + std::to_string(a - 1 + base) + ',' +
                       std::to_string(b - 1 + base) + ',' + std::to_string(c - 1 + base) + ')';
        }
        m_faces += ");\n";
    }

    std::string text() const
    {
        if (m_vertexCount == 0)
            return {};
        return "\tvar geom = new THREE.Geometry();\n" + m_declarations + m_pushes + m_faces +
               "var basematerial = new THREE.MeshBasicMaterial({ color: 0x898B94, transparent : true, "
               "opacity : 0.6 });\n"
               "var mesh = new THREE.Mesh(geom, basematerial);\n"
               "group.add(mesh);\n";
    }

private:
    int m_vertexCount = 0;
    std::string m_declarations;
    std::string m_pushes;
    std::string m_faces;
};

/// The edge as the mesh of one of its faces has it, so that the outline lies exactly on the triangles.
std::vector<Vector3d> outlineOf(const TopoDS_Edge& edge, const FaceMesh& mesh)
{
    const Handle(Poly_PolygonOnTriangulation)& polygon =
        BRep_Tool::PolygonOnTriangulation(edge, mesh.triangles, mesh.location);
    if (polygon.IsNull() || polygon->NbNodes() <= 2)
        return endsOf(edge);
    std::vector<Vector3d> points;
    for (int index = 1; index <= polygon->NbNodes(); ++index)
        points.push_back(mesh.node(polygon->Node(index)));
    return points;
}

} // namespace

std::string exportShape(const TopoDS_Shape& shape, Geometry::BoundBox3d& bounds)
{
    const std::string materialName = genericLineMaterial().name;
    std::string script;
    for (const TopoDS_Edge& edge : distinctEdges(shape)) {
        std::vector<Vector3d> points;
        for (const gp_Pnt& node : polygonNodes(edge))
            points.push_back(toVector(node));
        if (points.empty())
            points = endsOf(edge);
        for (std::size_t index = 0; index < points.size(); ++index) {
            bounds.add(points[index]);
            if (index > 0)
                appendWire(script, makeVertices({points[index - 1], points[index]}), materialName);
        }
    }
    return script;
}

std::string exportStock(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& bounds,
                        double endMargin)
{
    if (!bounds.isValid() || bounds.lengthX() == 0.0 || bounds.lengthY() == 0.0 || bounds.lengthZ() == 0.0)
        return {};
    const TubeSection section = tubeSection(settings, settings.tubeShape);
    const bool round = section == TubeSection::Round;
    // Less the bar itself, a bar without a wall leaves a body with no faces and no edges.
    if (!round && section != TubeSection::None && settings.thickness <= kNoWall)
        return exportFaceOutlines(Geometry::makeCompound({}), false);
    return exportMesh(makeTubeBody(section, settings, bounds, endMargin), round);
}

std::string exportMesh(const TopoDS_Shape& body, bool round)
{
    if (body.IsNull())
        return {};
    const BRepMesh_IncrementalMesh mesher(body, kLinearDeflection, false, kAngularDeflection, false);
    MeshText text;
    for (TopExp_Explorer face(body, TopAbs_FACE); face.More(); face.Next()) {
        if (const FaceMesh mesh(face.Current()); !mesh.triangles.IsNull())
            text.addFace(mesh);
    }
    return text.text() + exportFaceOutlines(body, round);
}

std::string exportFaceOutlines(const TopoDS_Shape& body, bool round)
{
    const LineMaterial material = faceLineMaterial();
    std::string script = material.declaration;
    TopTools_IndexedDataMapOfShapeListOfShape facesByEdge;
    TopExp::MapShapesAndAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesByEdge);
    for (const TopoDS_Edge& edge : distinctEdges(body)) {
        const TopTools_ListOfShape& faces = facesByEdge.FindFromKey(edge);
        if (faces.IsEmpty() || (round && runsAlongTubeAxis(edge)))
            continue;
        if (const FaceMesh mesh(faces.First()); !mesh.triangles.IsNull())
            appendWire(script, makeVertices(outlineOf(edge, mesh)), material.name);
    }
    return script;
}

} // namespace CindralGui::Hmi
