// Placements, boxes and the box index,
// judged by OpenCASCADE's own transformations and by brute force.
#include "Geometry/BoxIndex.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <gp_Circ.hxx>

#include <gtest/gtest.h>

#include <random>

using namespace Geometry;

// Checks placements, B-rep text and the box index against results worked out another way: the
// kernel's gp_Trsf, bounds known by hand, and a linear scan. The tests share no state and can run
// in any order. Coordinates are compared within 1e-12, while index answers must match exactly.
TEST(Placement, ComposesAndInvertsLikeTheKernel)
{
    // The second argument is the centre of the turn, not a shift: (20, 0) lies 10 right of (10,
    // 0), so a quarter turn takes it to (10, 10). A shift after turning would give (10, 20).
    const Placement quarter = Placement::turning(Rotation::aboutZ(kHalfPi), {10, 0});
    EXPECT_LT(distance(quarter.apply({20, 0}), {10, 10}), 1e-12);

    const Placement skew{{1, 2, 3}, Rotation::about({1, -2, 0.5}, 2.5)};
    const Vector3d p(4, -5, 6);
    // The right-hand factor acts first, in gp_Trsf as in Placement.
    const gp_Trsf both = toTrsf(skew) * toTrsf(quarter);
    EXPECT_LT(distance((skew * quarter).apply(p), toVector(toPnt(p).Transformed(both))), 1e-12);
    EXPECT_LT(distance(toPlacement(both).inverse().apply((skew * quarter).apply(p)), p), 1e-12);
}

TEST(Shapes, KeepTheirExactBoxThroughBrepTextAndACutOffTextIsNoShape)
{
    const TopoDS_Shape arc = BRepBuilderAPI_MakeEdge(gp_Circ(gp::XOY(), 5.0), 0.0, kPi);
    const std::string text = toBrep(moved(arc, {{100, 0}, {}}));
    const BoundBox3d box = boundingBox(fromBrep(text));
    EXPECT_LT(distance(box.minimum(), {95, 0}), 1e-12);
    EXPECT_LT(distance(box.maximum(), {105, 5}), 1e-12);
    EXPECT_TRUE(fromBrep(text.substr(0, text.size() / 2)).IsNull());
    EXPECT_FALSE(boundingBox(TopoDS_Shape()).isValid());
}

TEST(BoxIndex, AnswersLikeAPlainLoop)
{
    std::mt19937 random(1);
    std::vector<BoundBox2d> boxes(500);
    for (BoundBox2d& box : boxes) {
        const double x = random() % 100; // whole numbers, so that many boxes just touch
        const double y = random() % 100;
        box = {x, y, x + random() % 8, y + random() % 8};
    }
    BoxIndex index(boxes);
    index.remove(7, boxes[7]);
    for (const BoundBox2d& query : boxes) {
        std::vector<std::size_t> expected;
        for (std::size_t id = 0; id < boxes.size(); ++id)
            if (id != 7 && boxes[id].intersects(query))
                expected.push_back(id);
        // Ids in expected ascend, so the index must also answer in ascending order.
        ASSERT_EQ(index.intersecting(query), expected);
    }
}
