// The edges of unwrapped tube parts, where X runs along the tube and Y around it, and the zones where the
// tube bends. The functions over shapes need no host.
#pragma once

#include "Host/Object.h"

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <optional>
#include <vector>

namespace CindralGui {

struct EdgeSet {
    /// The lowest and the highest of the edges that run along X: the two sides of the seam.
    std::vector<TopoDS_Shape> boundaryEdges;
    std::vector<TopoDS_Shape> otherEdges;
    /// The part that the edges are from, or the largest of several; null when there is none.
    Host::Object part;
};

/// The first two vertices, which for an edge are its ends. A point that the shape does not have stays as it
/// was.
void getVertexPoints(const TopoDS_Shape& shape, gp_Pnt& first, gp_Pnt& second);
/// By the Y of their first vertices; false unless both are edges.
bool isEdgeBelow(const TopoDS_Shape& a, const TopoDS_Shape& b);
/// The points of `shape` at which the others touch it.
std::vector<gp_Pnt> getContactPoints(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& others);
/// Nothing for a null shape.
std::optional<Geometry::Vector3d> nearestPointOn(const TopoDS_Shape& shape, const Geometry::Vector3d& point);

EdgeSet getShapeEdges(const TopoDS_Shape& shape);
EdgeSet getShapeEdges(const Host::Object& part);
/// Of the largest contour in the Cut groups.
EdgeSet getCutGroupEdges(const Host::Document& document);
/// Of all part objects but the step-and-repeat copies.
EdgeSet getStepRepeatEdges(const Host::Document& document);
/// The `part` of getStepRepeatEdges(), without the work on the edges.
Host::Object getLargestPart(const Host::Document& document);

/// By the diagonal of its box; the first of equals.
Host::Object getLargestPart(const std::vector<Host::Object>& parts);
/// Whether `b` is the larger.
bool isLargerDiagonal(const Host::Object& a, const Host::Object& b);

/// The lines that bound the zone of each bend, a corner arc of the radius wide, clipped to the inside of the
/// contours.
std::vector<TopoDS_Shape> getBendZones(std::vector<TopoDS_Shape> bendLines,
                                       const std::vector<TopoDS_Shape>& contours,
                                       const Geometry::BoundBox3d& partBox, double radius);
/// The same for the dashed lines of a document. Without any, it warns the user and clears `ok`; without parts
/// it leaves `ok` alone.
std::vector<TopoDS_Shape> getBendZones(const Host::Document& document, double radius, bool& ok);

struct BendZone {
    gp_Pnt upperLeft;
    gp_Pnt lowerRight;
};

/// One for each dashed single edge in the Cut and Engrave groups.
std::vector<BendZone> getBendLines(const Host::Document& document, double radius);

} // namespace CindralGui
