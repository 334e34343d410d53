// Between our values and OpenCASCADE's.
// Also the few questions that every layer asks of a shape.
#pragma once

#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <string>
#include <string_view>
#include <vector>

namespace Geometry {

inline gp_Pnt toPnt(const Vector3d& v)
{
    return {v.x, v.y, v.z};
}

inline Vector3d toVector(const gp_Pnt& p)
{
    return {p.X(), p.Y(), p.Z()};
}

gp_Trsf toTrsf(const Placement& placement);
/// The transformation must be rigid.
Placement toPlacement(const gp_Trsf& transformation);

/// The exact box of the geometry, with no gap and no regard to meshes. Empty for a null shape.
BoundBox3d boundingBox(const TopoDS_Shape& shape);

/// The same geometry, shared, with the placement applied on top of its own location.
TopoDS_Shape moved(const TopoDS_Shape& shape, const Placement& placement);

/// Null shapes are left out.
TopoDS_Shape makeCompound(const std::vector<TopoDS_Shape>& shapes);

/// OpenCASCADE's BREP text, without meshes.
std::string toBrep(const TopoDS_Shape& shape);
/// A null shape when the text holds none.
TopoDS_Shape fromBrep(std::string_view text);

} // namespace Geometry
