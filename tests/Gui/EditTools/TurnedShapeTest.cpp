// Turning a shape loses nothing of it:
// not its holes, not its arcs, and not the mark that earns it a kerf.
#include "Geometry/Units.h"
#include "Gui/EditTools/EditTools.h"
#include "tests/Gui/DocData/Outlines.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <gtest/gtest.h>

namespace CindralGui {
namespace {

TEST(TurnedShape, KeepsEveryContour)
{
    const TopoDS_Wire square = TopoDS::Wire(Testing::rectangle(10, 0, 20, 10));
    // The hole must run against the square, or the face built from the two would not treat it as a
    // hole.
    const TopoDS_Wire hole = TopoDS::Wire(Testing::circle(15, 5, 2).Reversed());
    const TopoDS_Face plain = BRepBuilderAPI_MakeFace(square);
    // 4π is the circumference at radius 2. Chords in place of the arc would come out shorter: 64
    // of them lose about 0.005, far more than the 1e-6 allowed below.
    const double withHole = 40 + 4 * Geometry::kPi;
    const struct {
        TopoDS_Shape shape;
        TopAbs_ShapeEnum type;
        double length;
    } cases[] = {
        {square, TopAbs_WIRE, 40},
        {Geometry::moved(Testing::rectangle(0, 0, 10, 10), {{10, 0}, {}}), TopAbs_WIRE, 40},
        {plain, TopAbs_WIRE, 40},
        {BRepBuilderAPI_MakeFace(plain, hole).Face(), TopAbs_FACE, withHole},
        {Geometry::makeCompound({square, hole}), TopAbs_COMPOUND, withHole},
    };
    for (const auto& each : cases) {
        // A quarter turn about the origin takes (x, y) to (-y, x), so the square from (10, 0) to
        // (20, 10) lands on (-10, 10) to (0, 20). A face without holes comes back as its bare
        // wire.
        const TopoDS_Shape turned = EditTools::turnedShape(each.shape, {}, Geometry::kHalfPi);
        const Geometry::BoundBox3d box = Geometry::boundingBox(turned);
        GProp_GProps edges;
        BRepGProp::LinearProperties(turned, edges);
        EXPECT_LT(distance(box.minimum(), {-10, 10}) + distance(box.maximum(), {0, 20}), 1e-5);
        EXPECT_NEAR(edges.Mass(), each.length, 1e-6);
        EXPECT_EQ(turned.ShapeType(), each.type);
        EXPECT_EQ(turned.Closed(), each.type == TopAbs_WIRE);
        // The turn, and the move that the second case brings along, must end up in the geometry
        // and not in a location left on the shape.
        EXPECT_TRUE(turned.Location().IsIdentity());
    }
}

} // namespace
} // namespace CindralGui
