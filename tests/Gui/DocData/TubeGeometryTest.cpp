// The geometry of unwrapped tubes: edges, bend zones, corners and the places of automatic tabs.
// Expected values are worked out by hand.
#include "Geometry/Units.h"
#include "Gui/DocData/AutomaticTabs.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/ShapeEdges.h"
#include "tests/Gui/DocData/Outlines.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::kPi;

// Checks hand-worked numbers against the tube geometry by bringing each result into a flat list of
// doubles. Tabs become triples of x, y and flags through flatten, bend lines become triples of box
// limits, and this matcher compares them pairwise. Pointwise also demands equal length and order,
// so a surplus or misplaced result fails too.
auto near(const std::vector<double>& values, double tolerance = 1e-6)
{
    return testing::Pointwise(testing::DoubleNear(tolerance), values);
}

/// x, y and flags of each.
std::vector<double> flatten(const std::vector<AutomaticTab>& tabs)
{
    std::vector<double> values;
    for (const AutomaticTab& tab : tabs)
        values.insert(values.end(), {tab.point.x, tab.point.y, static_cast<double>(tab.flags)});
    return values;
}

TEST(AutomaticTabs, PositionsRoundEachSection)
{
    Cindral::JobSettings s;
    // A girth of 120 split in three gives steps of 40, the first position half a step in.
    EXPECT_THAT(automaticTabPositions(s, {true, 120.0}), near({20, 60, 100}));
    s.numAutoTabs = 5;
    // Five tabs asked for give four positions. The second is slightly off the even 45, hence the
    // explicit tolerance.
    EXPECT_THAT(automaticTabPositions(s, {true, 120.0}), near({15, 45.011, 75, 105}, 5e-4));

    s.tubeWidth = 40.0;
    s.tubeHeight = 24.0;
    s.cornerRadius = 4.0;
    // From the middle of one face to the middle of the next: half the flat of 32, half the flat of
    // 16 and one corner arc of radius 4, which is 2 pi long. Four such steps make the whole girth,
    // about 121.13.
    const double step = 16 + 8 + 2 * kPi;
    EXPECT_THAT(automaticTabPositions(s, {}), near({4, step + 2, 2 * step + 4, 3 * step + 2}));
    // Rotating swaps the offsets of 4 and 2 that alternate on top of the whole steps.
    s.rotateTube = true;
    EXPECT_THAT(automaticTabPositions(s, {}), near({2, step + 4, 2 * step + 2, 3 * step + 4}));
    s.numAutoTabs = 3;
    EXPECT_THAT(automaticTabPositions(s, {}), near({step, 2 * step, 3 * step}));
}

TEST(AutomaticTabs, LieWhereThePositionsCrossTheEndsRightEndFirst)
{
    // The right end is mitred, with a vertex exactly on the middle position.
    const TopoDS_Shape part = polygon({{0, 0}, {100, 0}, {130, 60}, {100, 120}, {0, 120}});
    // At y 20 the mitre has reached x = 100 + 30 * 20 / 60 = 110. At y 60 two edges meet in the
    // vertex, yet just one tab is expected there. Flag 2 marks the right end and 1 the left.
    EXPECT_THAT(flatten(findAutomaticTabs(part, {}, {true, 120.0}, false)),
                near({110, 20, 2, 0, 20, 1, 130, 60, 2, 0, 60, 1, 110, 100, 2, 0, 100, 1}));

    EXPECT_THAT(flatten(findAutomaticTabs(rectangle(0, 0, 50, 30), {}, {true, 120.0}, false)),
                near({50, 20, 2, 0, 20, 1}));
    // The outline is 19 high, less than the first position of 20, and gets no tab although y 20
    // itself lies within it.
    EXPECT_THAT(findAutomaticTabs(rectangle(0, 10, 50, 29), {}, {true, 120.0}, false), testing::IsEmpty());
    // A lone edge has no left and right end to put tabs on, and a null shape gives an empty list.
    EXPECT_THAT(findAutomaticTabs(line({5, 0}, {5, 120}), {}, {true, 120.0}, false), testing::IsEmpty());
    EXPECT_THAT(findAutomaticTabs({}, {}, {true, 120.0}, false), testing::IsEmpty());
}

TEST(ShapeEdges, OnlyTheLowestAndHighestEdgeAlongXAreBoundaries)
{
    const EdgeSet notched =
        getShapeEdges(polygon({{0, 0}, {50, 0}, {50, 10}, {40, 10}, {40, 20}, {50, 20}, {50, 30}, {0, 30}}));
    // The notch's edges at y 10 and 20 also run along X but count as others. With the four upright
    // edges they make six.
    ASSERT_EQ(notched.boundaryEdges.size(), 2U);
    EXPECT_EQ(Geometry::boundingBox(notched.boundaryEdges[0]).minY, 0.0);
    EXPECT_EQ(Geometry::boundingBox(notched.boundaryEdges[1]).minY, 30.0);
    EXPECT_EQ(notched.otherEdges.size(), 6U);
    EXPECT_EQ(getShapeEdges(circle(0, 0, 5)).otherEdges.size(), 1U);
}

TEST(ShapeEdges, BendZonesAreClippedToTheMaterial)
{
    // A radius of 4 / pi puts the zone's lines 1 mm from the bend. The upper one crosses the hole, through
    // two of its corners.
    const TopoDS_Shape part = rectangle(0, 0, 100, 40);
    // Between the corners at x 40 and 60 the line at y 21 runs inside the hole, so it must split
    // into 0 to 40 and 60 to 100.
    const TopoDS_Shape hole = polygon({{40, 21}, {50, 20.5}, {60, 21}, {50, 30}});
    // The last two bends differ by 5e-7 in height and count as one bend, whose zone spans the full
    // width. The bend at y 60 misses the plate, so its lines are not clipped and reach 5 beyond
    // the plate's box at both ends. It is listed first but comes out last.
    const std::vector<TopoDS_Shape> bends = {line({0, 60}, {100, 60}), line({0, 20}, {30, 20}),
                                             line({70, 20 + 5e-7}, {100, 20 + 5e-7})};

    std::vector<double> found;
    for (const TopoDS_Shape& edge :
         getBendZones(bends, {part, hole}, Geometry::boundingBox(part), 4.0 / kPi)) {
        const Geometry::BoundBox3d box = Geometry::boundingBox(edge);
        found.insert(found.end(), {box.minX, box.maxX, box.minY});
    }
    EXPECT_THAT(found, near({0, 40, 21, 60, 100, 21, 0, 100, 19, -5, 105, 61, -5, 105, 59}));
}

TEST(JobMath, CornersAndRounding)
{
    EXPECT_DOUBLE_EQ(tubeDiagonalFromRadius(0, 10, 10), std::sqrt(200.0));
    EXPECT_NEAR(tubeDiagonalFromRadius(5, 10, 10), 10.0, 1e-12) << "a fully rounded square is a circle";
    EXPECT_NEAR(cornerRadiusFromDiagonal(10, 10, 10), 5.0, 1e-12);
    // The result passes through single precision: 10.01 is stored as 10.0100002288..., and a value
    // too large for it becomes infinite.
    EXPECT_EQ(roundToHundredths(10.006), 10.010000228881836);
    EXPECT_EQ(roundToHundredths(-Geometry::kLargest), -std::numeric_limits<double>::infinity());
    // One percent of 200 is 2. A difference of 1.9 is near, one of exactly 2 is not, and the sign
    // does not matter.
    EXPECT_TRUE(isNearPercent(-200, -201.9, 1));
    EXPECT_FALSE(isNearPercent(-200, -202, 1));
    // The boxes share only the corner (1, 1) and lie at different heights; touching counts, and Z
    // is ignored.
    EXPECT_TRUE(boxesOverlapXY({0, 0, 0, 1, 1, 0}, {1, 1, 5, 2, 2, 5}));
}

} // namespace
} // namespace CindralGui
