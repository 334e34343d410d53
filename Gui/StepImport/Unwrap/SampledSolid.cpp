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
#include <unordered_set>
#include <utility>

namespace CindralGui {
namespace {

Contour sample(const TopoDS_Edge& edge)
{
    Contour points;
    if (BRep_Tool::Degenerated(edge))
        return points;
    TopoDS_Vertex first;
    TopoDS_Vertex last;
    // The vertices follow the direction of the oriented edge, and the points must run the same way
    // for the ends to be replaced below.
    TopExp::Vertices(edge, first, last, /*CumOri=*/true);
    if (!discretizeEdge(points, edge) || points.size() < 2 || first.IsNull() || last.IsNull())
        throw std::runtime_error("An edge of the solid has no curve.");
    // Curves that meet at a vertex may end slightly apart. Taking the ends from the vertex makes
    // them exactly equal, as chaining within 1e-10 needs.
    points.front() = U5_Pnt(BRep_Tool::Pnt(first));
    points.back() = U5_Pnt(BRep_Tool::Pnt(last));
    return points;
}

} // namespace

SampledSolid::SampledSolid(const TopoDS_Shape& solid)
    : m_widestGap(BRep_Tool::MaxTolerance(solid, TopAbs_VERTEX))
{
    // An edge shared by two faces gets one number, counted from 1, so number 1 is edges[0]. Edges
    // without points are kept as empty lists to hold the numbering.
    TopTools_IndexedMapOfShape numbered;
    TopExp::MapShapes(solid, TopAbs_EDGE, numbered);
    for (int i = 1; i <= numbered.Extent(); ++i)
        edges.push_back(sample(TopoDS::Edge(numbered(i))));

    for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(faces.Current()));
        Face& face = m_faces.emplace_back();
        face.middle = U5_Pnt(surface.Value((surface.FirstUParameter() + surface.LastUParameter()) / 2.0,
                                           (surface.FirstVParameter() + surface.LastVParameter()) / 2.0));
        // A face lists the edge that closes a cylinder twice, once in each direction. Both entries
        // must stay, as the counts below rely on them.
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

/// Between its ends, a curve that was fitted to an intersection may stray from the surface.
bool SampledSolid::liesOn(const Face& face, const Surface& surface) const
{
    // The ends of the edges alone do not decide. The flat end of a round bar has its edge on the
    // outer surface, but its middle lies near the axis.
    return surface(face.middle) && std::all_of(face.edges.begin(), face.edges.end(), [&](std::size_t edge) {
               return edges[edge].empty() || (surface(edges[edge].front()) && surface(edges[edge].back()));
           });
}

ContourList SampledSolid::rimOf(const Surface& surface) const
{
    // Counts 0 for an edge elsewhere, 1 where the solid leaves the surface, and 2 between two
    // faces of it or along a seam.
    std::vector<int> sidesOnSurface(edges.size());
    for (const Face& face : m_faces)
        if (liesOn(face, surface))
            for (const std::size_t edge : face.edges)
                ++sidesOnSurface[edge];

    ContourList rim;
    for (std::size_t edge = 0; edge < edges.size(); ++edge)
        if (sidesOnSurface[edge] == 1 && !edges[edge].empty())
            rim.push_back(edges[edge]);
    return rim;
}

bool SampledSolid::hasRecess(const Surface& from, const Surface& towards) const
{
    // The other faces are walls. A flood runs over them, from the edges of the far surface.
    std::vector<std::vector<const Face*>> wallsAt(edges.size());
    std::vector<std::size_t> nearEdges;
    std::vector<std::size_t> flood;
    for (const Face& face : m_faces) {
        if (liesOn(face, from))
            nearEdges.insert(nearEdges.end(), face.edges.begin(), face.edges.end());
        else if (liesOn(face, towards))
            flood.insert(flood.end(), face.edges.begin(), face.edges.end());
        else
            for (const std::size_t edge : face.edges)
                wallsAt[edge].push_back(&face);
    }
    std::unordered_set<const Face*> reached;
    while (!flood.empty()) {
        const std::size_t edge = flood.back();
        flood.pop_back();
        // An emptied list marks the edge as reached.
        for (const Face* wall : std::exchange(wallsAt[edge], {}))
            if (reached.insert(wall).second)
                flood.insert(flood.end(), wall->edges.begin(), wall->edges.end());
    }
    // A wall still listed here starts at the near surface and was not reached. The wall of a
    // through hole touches both surfaces, so the flood clears its near edge; the sides of a blind
    // pocket keep theirs.
    return std::any_of(nearEdges.begin(), nearEdges.end(),
                       [&](std::size_t edge) { return !wallsAt[edge].empty(); });
}

bool SampledSolid::isSound() const
{
    // Roughly fitted files stay well below this.
    constexpr double kWidestGap = 0.1;
    // The seam of a cylinder gets 2 from its single face, like an edge between two faces, while 1
    // or 3 sides fail. Edges without points stay at 0, so the tip of a cone does not count as
    // open.
    std::vector<int> sides(edges.size());
    for (const Face& face : m_faces)
        for (const std::size_t edge : face.edges)
            sides[edge] += edges[edge].empty() ? 0 : 1;
    return m_widestGap <= kWidestGap &&
           std::none_of(sides.begin(), sides.end(), [](int count) { return count % 2 != 0; });
}

} // namespace CindralGui
