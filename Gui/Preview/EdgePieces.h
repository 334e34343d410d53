// Reading the edges of a shape as points and straight pieces,
// for the previews and scripts that draw nothing but lines.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace CindralGui {

/// The vertices of an edge taken forwards. A closed edge has the same point twice.
struct EdgeEnds {
    gp_Pnt first;
    gp_Pnt second;
};

/// Throws Standard_Failure if `edge` is no edge, or has no vertices.
EdgeEnds edgeEndPoints(const TopoDS_Shape& edge);

/// Every edge of `shape` once, in the order in which a walk first meets them.
std::vector<TopoDS_Edge> distinctEdges(const TopoDS_Shape& shape);

/// The placed nodes of the polygon that meshing left on the edge itself.
/// Empty if there is none, or if it tells no more than the edge's two ends do.
std::vector<gp_Pnt> polygonNodes(const TopoDS_Edge& edge);

/// A copy of `shape` meshed about as finely as the 3D view draws it. Shapes come from the host without their
/// polygons, and without those every arc would be taken for its chord.
TopoDS_Shape meshedCopy(const TopoDS_Shape& shape);

/// Throws Standard_Failure if the points coincide.
TopoDS_Edge straightEdge(const gp_Pnt& from, const gp_Pnt& to);

/// The straight edges between consecutive points; a repeated point gives none.
std::vector<TopoDS_Shape> straightEdges(const std::vector<gp_Pnt>& points);

/// Whether the edge's ends are apart, and exactly in line with the X axis, which is the axis of every tube.
bool runsAlongTubeAxis(const TopoDS_Edge& edge);

} // namespace CindralGui
