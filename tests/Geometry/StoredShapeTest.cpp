// Stored shapes: whatever OpenCASCADE writes comes back the same, and damage gives no shape.
#include "Geometry/StoredShape.h"

#include "Geometry/Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeEdge2d.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <BinTools_ShapeSet.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Elips.hxx>
#include <gp_Hypr.hxx>
#include <gp_Parab.hxx>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Geometry;

/// Every kind of curve and surface, with meshes, seams, composed locations and a vertex inside an edge.
TopoDS_Shape everything()
{
    const gp_Ax2 axes({1, 2, 3}, {0, 0.6, 0.8}, gp::DX());
    TColgp_Array1OfPnt poles(1, 3);
    TColgp_Array2OfPnt grid(1, 3, 1, 2);
    // The poles lie on y = x * x, and the second column of the grid repeats them 4 higher, so the
    // patch is the curve swept along z. These arrays count from 1.
    for (int i = 1; i <= 3; ++i) {
        grid(i, 1) = poles(i) = gp_Pnt(i, i * i, 0);
        grid(i, 2) = gp_Pnt(i, i * i, 4);
    }
    const Handle(Geom_Curve) curve = new Geom_BezierCurve(poles);
    const Handle(Geom_Surface) patch = new Geom_BezierSurface(grid);
    const Handle(Geom_Surface) trimmed = new Geom_RectangularTrimmedSurface(patch, 0.1, 0.9, 0.2, 0.7);
    const Handle(Geom2d_Curve) circle = new Geom2d_Circle(gp::OX2d(), 2.0, false);
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve);
    BRep_Builder().UpdateVertex(BRepBuilderAPI_MakeVertex(curve->Value(0.5)), 0.5, edge, 0.0);
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(axes, 2, 5);
    const Placement turn{{5, 0, 1}, Rotation::about({0, 0, 1}, 0.5)};

    // The cylinder is turned twice and reversed here, and the whole compound is turned once more
    // on return, so locations are nested three deep and the root has one of its own. The offset
    // surface rests on a trimmed surface and the offset curve on a trimmed curve, so a reader must
    // follow geometry defined by other geometry. The last edge is given by a 2D curve on a plane
    // instead of a curve in space.
    const TopoDS_Shape all = makeCompound({
        moved(moved(cylinder, turn), turn).Reversed(),
        BRepBuilderAPI_NurbsConvert(cylinder),
        BRepPrimAPI_MakeCone(3, 1, 2),
        BRepPrimAPI_MakeSphere(2),
        BRepPrimAPI_MakeTorus(5, 1),
        BRepPrimAPI_MakePrism(edge, gp_Vec(0, 1, 2)),
        BRepPrimAPI_MakeRevol(edge, gp::OY(), 1.0),
        BRepBuilderAPI_MakeFace(patch, 1e-7),
        BRepBuilderAPI_MakeFace(new Geom_OffsetSurface(trimmed, 0.1), 1e-7),
        BRepBuilderAPI_MakeEdge(gp_Elips(axes, 3, 1)),
        BRepBuilderAPI_MakeEdge(gp_Parab(axes, 2), -1, 2),
        BRepBuilderAPI_MakeEdge(gp_Hypr(axes, 3, 1), -1, 1),
        BRepBuilderAPI_MakeEdge(new Geom_OffsetCurve(new Geom_TrimmedCurve(curve, 0.2, 0.8), 0.1, gp::DZ())),
        BRepBuilderAPI_MakeEdge(new Geom2d_OffsetCurve(circle, 0.5), new Geom_Plane(gp::XOY()), 0.0, 1.0),
    });
    // The constructor does the meshing and stores the triangles in the shape that the handle
    // shares. The mesh object is not needed afterwards, and the moved copy below carries the same
    // triangles.
    const BRepMesh_IncrementalMesh mesh(all, 1.0, false, 1.0);
    return moved(all, turn);
}

std::string asText(const TopoDS_Shape& shape, int version)
{
    std::ostringstream text;
    BRepTools::Write(shape, text, true, true, static_cast<TopTools_FormatVersion>(version));
    return text.str();
}

/// As the host writes it.
std::string asBinary(const TopoDS_Shape& shape, int version)
{
    // The format and the two mesh flags must be set before Write, which goes by them.
    BinTools_ShapeSet set;
    set.SetFormatNb(version);
    set.SetWithTriangles(true);
    set.SetWithNormals(true);
    // Add also enters the shape's location into the set's table, so it has to come before the
    // Index lookup below.
    const int number = set.Add(shape);
    std::ostringstream bytes;
    set.Write(bytes);
    // The set holds the shape without its own location and orientation. These three integers after
    // it name the root: its number in the set, the number of its location, and its orientation.
    for (const int value :
         {number, set.Locations().Index(shape.Location()), static_cast<int>(shape.Orientation())})
        BinTools::PutInteger(bytes, value);
    return bytes.str();
}

/// Both have been through text as often, which rounds, so their texts are equal if the shapes are.
void expectSame(const TopoDS_Shape& actual, const TopoDS_Shape& expected)
{
    ASSERT_FALSE(actual.IsNull());
    std::istringstream actualWords(toBrep(fromBrep(toBrep(actual))));
    std::istringstream expectedWords(toBrep(fromBrep(toBrep(expected))));
    // The texts are compared word by word, so differences in spacing do not count. The expected
    // text drives the loop, and an actual text that ends early fails at the extraction.
    for (std::string a, b; expectedWords >> b;) {
        ASSERT_TRUE(actualWords >> a);
        if (a == b)
            continue;
        // Only words that differ get here, so keywords that match are never parsed as numbers. A
        // differing word that is no number makes std::stod throw, which also fails the test.
        ASSERT_NEAR(std::stod(a), std::stod(b), 1e-12) << "at " << expectedWords.tellg();
    }
}

// The reader is given only the bytes, without being told the form or the version. The trace names
// both when a comparison fails. Text has three versions and binary four, hence the two loops.
TEST(StoredShape, ReadsEveryVersionOfBothForms)
{
    const TopoDS_Shape shape = everything();
    for (const int version : {1, 2, 3}) {
        SCOPED_TRACE("text " + std::to_string(version));
        expectSame(readStoredShape(asText(shape, version)), shape);
    }
    for (const int version : {1, 2, 3, 4}) {
        SCOPED_TRACE("binary " + std::to_string(version));
        expectSame(readStoredShape(asBinary(shape, version)), shape);
    }
}

TEST(StoredShape, RefusesDamage)
{
    const TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0));
    const std::string binary = asBinary(edge, 3);
    // Cuts the binary form at every length from empty to one byte short. The last cuts fall within
    // the three closing integers, so a complete set with an incomplete root must be refused too.
    for (std::size_t size = 0; size < binary.size(); ++size)
        EXPECT_TRUE(readStoredShape(binary.substr(0, size)).IsNull()) << size;

    const std::string text = asText(edge, 1);
    // Shows that the undamaged text is readable. Otherwise a reader that refused everything would
    // pass the cases below.
    ASSERT_FALSE(readStoredShape(text).IsNull());
    // Each pair replaces the first place where the sound text occurs. The edge runs from (0, 0, 0)
    // to (4, 0, 0): its line is written as kind 1, a point and a direction, and its curve entry
    // ends in curve 1, location 0 and the range 0 to 4. Members are numbered from the end of the
    // list, so the edge is 1 and its vertices are 2 and 3. Thus +1 makes the edge contain itself,
    // and +4 lies beyond the three shapes.
    for (const auto& [sound, damaged] : std::vector<std::pair<std::string, std::string>>{
             {"Curves 1", "Curves 2000000000"},
             {"1 0 0 0 1 0 0", "1 0 0 0 0 0 0"},              // no direction
             {"1 0 0 0 1 0 0", "7 0 0 1 2000000000 2 0 0 0"}, // more poles than bytes
             {"1  1 0 0 4", "1  2 0 0 4"},                    // no such curve
             {"1  1 0 0 4", "1  1 1 0 4"},                    // no such location
             {"1  1 0 0 4", "1  1 0 0 nan"},
             {"+3 0", "+1 0"}, // its own member
             {"+3 0", "+4 0"}}) {
        // A fresh copy for each case, so that one damage does not add to the next.
        std::string changed = text;
        ASSERT_NE(text.find(sound), std::string::npos) << sound;
        EXPECT_TRUE(readStoredShape(changed.replace(text.find(sound), sound.size(), damaged)).IsNull())
            << damaged;
    }
}

// Builds a small text in which every reference is valid and nothing contains itself, yet each
// compound holds the next one twice. With 60 levels, a walk that visits members without
// remembering them would meet the vertex 2^60 times, about 10^18.
TEST(StoredShape, RefusesAShapeThatNoWalkGetsThrough)
{
    TopoDS_Shape shape = BRepBuilderAPI_MakeVertex(gp::Origin());
    std::string text = toBrep(shape);
    constexpr int kLevels = 60;
    text.replace(text.find("TShapes 1"), 9, "TShapes " + std::to_string(kLevels + 1));
    // The closing reference to the root is taken off, so that the compounds can follow the vertex
    // record. It is put back when the text is read.
    text.erase(text.rfind("+1 0"));
    // Numbers count from the end, so the vertex, written first, becomes 61. The first compound
    // added is 60 and holds 61 twice, and the last is 1 and holds 2 twice, which makes +1 the
    // root.
    for (int member = kLevels + 1; member > 1; --member)
        text += "Co 1100000 +" + std::to_string(member) + " 0 +" + std::to_string(member) + " 0 *\n";
    EXPECT_TRUE(readStoredShape(text + "+1 0").IsNull());
}

} // namespace
