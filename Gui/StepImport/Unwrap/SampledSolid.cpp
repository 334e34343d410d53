// The edges of a solid as lists of points.
// All that the unfolding asks of OpenCASCADE is asked here, once.
#include "Gui/StepImport/Unwrap/SampledSolid.h"

#include "Gui/Contours/FromShape.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <stdexcept>

namespace CindralGui {
namespace {

Contour sample(const TopoDS_Edge& edge)
{
    Contour points;
    if (BRep_Tool::Degenerated(edge))
        return points;
    TopoDS_Vertex first;
    TopoDS_Vertex last;
    TopExp::Vertices(edge, first, last, /*CumOri=*/true);
    if (!discretizeEdge(points, edge) || points.size() < 2 || first.IsNull() || last.IsNull())
        throw std::runtime_error("An edge of the solid has no curve.");
    points.front() = U5_Pnt(BRep_Tool::Pnt(first));
    points.back() = U5_Pnt(BRep_Tool::Pnt(last));
    return points;
}

} // namespace

SampledSolid::SampledSolid(const TopoDS_Shape& solid)
{
    TopTools_IndexedMapOfShape numbered;
    TopExp::MapShapes(solid, TopAbs_EDGE, numbered);
    for (int i = 1; i <= numbered.Extent(); ++i)
        edges.push_back(sample(TopoDS::Edge(numbered(i))));

    for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(faces.Current()));
        Face& face = m_faces.emplace_back();
        face.middle = U5_Pnt(surface.Value((surface.FirstUParameter() + surface.LastUParameter()) / 2.0,
                                           (surface.FirstVParameter() + surface.LastVParameter()) / 2.0));
        for (TopExp_Explorer own(faces.Current(), TopAbs_EDGE); own.More(); own.Next())
            face.edges.push_back(static_cast<std::size_t>(numbered.FindIndex(own.Current()) - 1));
    }
}

Geometry::BoundBox3d SampledSolid::box() const
{
    Geometry::BoundBox3d box;
    for (const Contour& edge : edges)
        for (const U5_Pnt& point : edge)
            box.add(point.toVector());
    return box;
}

ContourList SampledSolid::rimOf(const std::function<bool(const U5_Pnt&)>& isOnSurface) const
{
    const auto liesOnSurface = [&](std::size_t edge) {
        return std::all_of(edges[edge].begin(), edges[edge].end(), std::cref(isOnSurface));
    };
    std::vector<int> sidesOnSurface(edges.size());
    for (const Face& face : m_faces)
        if (isOnSurface(face.middle) && std::all_of(face.edges.begin(), face.edges.end(), liesOnSurface))
            for (const std::size_t edge : face.edges)
                ++sidesOnSurface[edge];

    ContourList rim;
    for (std::size_t edge = 0; edge < edges.size(); ++edge)
        if (sidesOnSurface[edge] == 1 && !edges[edge].empty())
            rim.push_back(edges[edge]);
    return rim;
}

} // namespace CindralGui
