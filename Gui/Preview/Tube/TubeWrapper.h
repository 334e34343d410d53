// Lays flat job geometry around a round tube, for a quick look in 3D:
// X runs along the tube, Y around it.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace CindralGui {

/// The tube lies on the XY plane and touches it along the X axis, so a flat y of 0 stays where it is.
class TubeWrapper {
public:
    /// `perimeter` is the flat Y distance of one full turn. Millimetres.
    /// Curves follow their stored polygons: hand in shapes from the host through `meshedCopy` (EdgePieces.h).
    TubeWrapper(std::vector<TopoDS_Shape> shapes, float perimeter, float radius);

    /// The straight pieces of all shapes as chords on the tube. A piece whose ends meet on the tube is
    /// dropped.
    [[nodiscard]] std::vector<TopoDS_Shape> wrapShapes() const;

    /// The flat z is ignored.
    [[nodiscard]] gp_Pnt wrapPoint(const gp_Pnt& flat) const;

    /// The flat straight pieces of every edge of `shape`.
    static std::vector<TopoDS_Shape> splitShape(const TopoDS_Shape& shape);

    /// The pieces of an edge without a polygon: 50 along the curve of a closed edge, 50 upwards between two
    /// ends of the same x, and otherwise the edge itself.
    static std::vector<TopoDS_Shape> splitEdge(const TopoDS_Edge& edge);

private:
    std::vector<TopoDS_Shape> m_shapes;
    float m_perimeter;
    float m_radius;
};

} // namespace CindralGui
