// Between our values and OpenCASCADE's.
// Also the few questions that every layer asks of a shape.
#include "Geometry/Shapes.h"

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Quaternion.hxx>

#include <sstream>

namespace Geometry {

gp_Trsf toTrsf(const Placement& placement)
{
    gp_Trsf transformation;
    const Rotation& r = placement.rotation;
    if (!r.isIdentity())
        transformation.SetRotation(gp_Quaternion(r.x, r.y, r.z, r.w));
    transformation.SetTranslationPart(gp_Vec(toPnt(placement.position).XYZ()));
    return transformation;
}

Placement toPlacement(const gp_Trsf& transformation)
{
    const gp_Quaternion q = transformation.GetRotation();
    return {toVector(transformation.TranslationPart()), Rotation::fromQuaternion(q.X(), q.Y(), q.Z(), q.W())};
}

BoundBox3d boundingBox(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return {};
    Bnd_Box bounds;
    BRepBndLib::AddOptimal(shape, bounds, /*useTriangulation=*/false, /*useShapeTolerance=*/false);
    if (bounds.IsVoid())
        return {};
    bounds.SetGap(0.0);
    return BoundBox3d::spanning(toVector(bounds.CornerMin()), toVector(bounds.CornerMax()));
}

TopoDS_Shape moved(const TopoDS_Shape& shape, const Placement& placement)
{
    return shape.IsNull() || placement.isIdentity() ? shape : shape.Moved(TopLoc_Location(toTrsf(placement)));
}

TopoDS_Shape makeCompound(const std::vector<TopoDS_Shape>& shapes)
{
    const BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& shape : shapes)
        if (!shape.IsNull())
            builder.Add(compound, shape);
    return compound;
}

std::string toBrep(const TopoDS_Shape& shape)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    BRepTools::Write(shape, text, /*theWithTriangles=*/false, /*theWithNormals=*/false,
                     TopTools_FormatVersion_VERSION_1);
    return text.str();
}

TopoDS_Shape fromBrep(std::string_view text)
{
    if (text.find("CASCADE Topology V") == std::string_view::npos)
        return {};
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    // The reader never looks at the stream's state, and would go round for ever on a cut-off text.
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape shape;
    try {
        BRepTools::Read(shape, stream, BRep_Builder());
    } catch (const Standard_Failure&) {
        return {};
    } catch (const std::exception&) {
        return {};
    }
    return shape;
}

} // namespace Geometry
