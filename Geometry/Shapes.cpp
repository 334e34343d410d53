// Between our values and OpenCASCADE's.
// Also the few questions that every layer asks of a shape.
#include "Geometry/Shapes.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Quaternion.hxx>

#include <algorithm>
#include <sstream>

namespace Geometry {
namespace {

BoundBox3d searchedBox(const TopoDS_Shape& shape)
{
    Bnd_Box bounds;
    BRepBndLib::AddOptimal(shape, bounds, /*useTriangulation=*/false, /*useShapeTolerance=*/false);
    if (bounds.IsVoid())
        return {};
    bounds.SetGap(0.0);
    return BoundBox3d::spanning(toVector(bounds.CornerMin()), toVector(bounds.CornerMax()));
}

/// A face that is made of straight lines cannot bulge beyond its edges.
bool isRuled(const TopoDS_Face& face)
{
    const GeomAbs_SurfaceType type = BRepAdaptor_Surface(face, /*R=*/false).GetType();
    return type == GeomAbs_Plane || type == GeomAbs_Cylinder || type == GeomAbs_SurfaceOfExtrusion;
}

/// The search for a spline's extremes is slow, and a perforated solid has hundreds. Those whose control
/// points lie within the box of the rest cannot widen it.
BoundBox3d solidBox(const TopoDS_Shape& solid)
{
    BoundBox3d box;
    for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next())
        if (!isRuled(TopoDS::Face(faces.Current())))
            box.add(searchedBox(faces.Current()));

    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(solid, TopAbs_EDGE, edges);
    std::vector<TopoDS_Edge> splines;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::IsGeometric(edge) && BRepAdaptor_Curve(edge).GetType() == GeomAbs_BSplineCurve)
            splines.push_back(edge);
        else
            box.add(searchedBox(edge));
    }
    for (const TopoDS_Edge& edge : splines) {
        const auto spline = BRepAdaptor_Curve(edge).BSpline();
        const auto isInside = [&](const gp_Pnt& pole) { return box.contains(toVector(pole)); };
        if (!std::all_of(spline->Poles().begin(), spline->Poles().end(), isInside))
            box.add(searchedBox(edge));
    }
    return box;
}

} // namespace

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
    return shape.ShapeType() == TopAbs_SOLID ? solidBox(shape) : searchedBox(shape);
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
