// Tube bodies by their volumes and extents,
// and flat geometry wrapped and folded onto tubes.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Tube/TubeFolder.h"
#include "Gui/Preview/Tube/TubeSolids.h"
#include "Gui/Preview/Tube/TubeWrapper.h"
#include "tests/Gui/Preview/Fixtures.h"

#include <Standard_Failure.hxx>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::boundingBox;
using Geometry::kPi;
using Geometry::makeCompound;
using Shapes = std::vector<TopoDS_Shape>;

// Its height of 20 is what the rectangular cases below get, since tube() sets no height. Round and
// square tubes take theirs from the width.
constexpr Geometry::BoundBox3d kBox{0.0, -20.0, -10.0, 500.0, 20.0, 10.0};

// Each corner loses a square of side r and keeps a quarter disc. A 40 by 40 section with radius 3
// has 1600 - 0.858 x 9, about 1592.3.
double roundedArea(double width, double height, double radius)
{
    return width * height - (4.0 - kPi) * radius * radius;
}

TopoDS_Shape bodyOf(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& box = kBox)
{
    return makeTubeBody(tubeSection(settings, settings.tubeShape), settings, box, 38.1);
}

TEST(TubeBody, HasTheSectionOfItsStock)
{
    // A square tube has the same radius inside and out, or sharp inner corners if the radius is
    // less than the wall. A rectangular one loses 0.01 from its radius and the wall from the inner
    // one: 3 gives 2.99 and 0.99. Its radius is also held below half the height, so 15 becomes
    // 9.99. A square whose radius is half its width is round.
    const struct {
        Cindral::JobSettings stock;
        double area;
        double height;
    } cases[] = {
        {tube("ROUND", 40, 0, 2), kPi * (400 - 324), 40},
        {tube("Round", 40, 0, 0), kPi * 400, 40},
        {tube("square", 40, 20, 2), kPi * (400 - 324), 40},
        {tube("Square", 40, 3, 2), roundedArea(40, 40, 3) - roundedArea(36, 36, 3), 40},
        {tube("Square", 40, 1, 2), roundedArea(40, 40, 1) - 36 * 36, 40},
        {tube("Rectangle", 40, 0, 2), 40 * 20 - 36 * 16, 20},
        {tube("Rectangle", 40, 3, 2), roundedArea(40, 20, 2.99) - roundedArea(36, 16, 0.99), 20},
        {tube("Rectangle", 40, 15, 2), roundedArea(40, 20, 9.99) - roundedArea(36, 16, 7.99), 20},
    };
    for (const auto& [stock, area, height] : cases) {
        SCOPED_TRACE(stock.tubeShape + std::to_string(stock.cornerRadius));
        const TopoDS_Shape body = bodyOf(stock);
        // The body is 500 long with 38.1 more at each end, so its volume over 576.2 is the area of
        // the section.
        EXPECT_NEAR(volumeOf(body) / 576.2, area, 1e-3);
        EXPECT_TRUE(isNear(boundingBox(body), {-38.1, -20, -height / 2, 538.1, 20, height / 2}));
    }
}

TEST(TubeBody, IsNullOrAnErrorWhereItWouldBeNonsense)
{
    EXPECT_TRUE(bodyOf(tube("Oval", 40, 3, 2)).IsNull());
    EXPECT_TRUE(bodyOf(tube("Rectangle", 40, 3, 0)).IsNull());
    EXPECT_TRUE(bodyOf(tube("Square", 40, 3, 2), {}).IsNull());
    // The inner square is 36 wide and cannot hold corners of radius 19.
    EXPECT_THROW(bodyOf(tube("Square", 40, 19, 2)), Standard_Failure);
    // Less 0.01 and the wall of 2, the inner radius would be -0.005.
    EXPECT_THROW(bodyOf(tube("Rectangle", 40, 2.005, 2)), Standard_Failure);
    EXPECT_THROW(bodyOf(tube("Round", 40, 0, 25)), Standard_Failure);
}

Shapes wrapped(const Shapes& shapes)
{
    // The second argument is the circumference, 2 pi times the radius of 10 that follows it.
    return TubeWrapper(shapes, 62.83185F, 10.0F).wrapShapes();
}

TEST(TubeWrapper, LaysYAroundTheTube)
{
    // A quarter of the circumference leads from the bottom of the tube, at z = 0, to its side at y
    // = 10 and z = 10. The point's own z of 3 has no effect.
    EXPECT_TRUE(isNear(Geometry::toVector(TubeWrapper({}, 62.83185F, 10.0F).wrapPoint({5, 15.70796, 3})),
                       {5, 10, 10}));
    const Shapes half = wrapped({straightEdge({10, 31.41593, 0}, {10, 0, 0})});
    // A line around the tube comes back as many short edges, here 50 for half a turn; the slanted
    // line below stays a single edge.
    EXPECT_EQ(half.size(), 50U);
    EXPECT_TRUE(isNear(boundingBox(makeCompound(half)), {10, 0, 0, 10, 10, 20}));
    EXPECT_EQ(wrapped({straightEdge({0, 0, 0}, {40, 20, 0})}).size(), 1U);
}

TEST(TubeWrapper, KeepsTheLengthOfACircleWithOrWithoutItsPolygon)
{
    const TopoDS_Shape hole = circle({20, 5}, 4);
    // Wrapping bends without stretching, so the circumference of 2 pi x 4 must survive, whether
    // the shape carries a mesh or not.
    for (const TopoDS_Shape& shape : {hole, meshedCopy(hole)})
        EXPECT_NEAR(lengthOf(makeCompound(wrapped({shape}))), 8 * kPi, 0.1);
}

/// Lines along X, 20 apart from y = 10, each in `pieces` edges.
Shapes bendLines(int count, int pieces)
{
    Shapes edges;
    // The highest line comes first, so the folder cannot rely on the order it is given.
    for (int line = count - 1; line >= 0; --line) {
        const double y = 10.0 + 20.0 * line;
        for (int piece = 0; piece < pieces; ++piece)
            edges.push_back(
                straightEdge({100.0 * piece / pieces, y, 0}, {100.0 * (piece + 1) / pieces, y, 0}));
    }
    return edges;
}

TEST(TubeFolder, ClosesTheStripAboutItsLowestFourBendLines)
{
    for (const auto& [lines, pieces] : {std::pair{4, 1}, {4, 2}, {6, 1}}) {
        SCOPED_TRACE(std::to_string(lines) + " lines of " + std::to_string(pieces));
        const Shapes folded =
            TubeFolder(bendLines(lines, pieces), {straightEdge({30, 0, 0}, {30, 80, 0})}).fold();
        // The result starts with the pieces of four bend lines, even where six were given, and the
        // five sides of the folded strip follow.
        const auto corners = std::size_t(4) * std::size_t(pieces);
        ASSERT_EQ(folded.size(), corners + 5);
        // The line of length 80 is bent at 10, 30, 50 and 70. It runs once around a 20 by 20
        // section and ends where it began, in the middle of the bottom.
        const Geometry::Vector3d way[] = {{30, 0, 0},    {30, 10, 0},  {30, 10, 20},
                                          {30, -10, 20}, {30, -10, 0}, {30, 0, 0}};
        for (std::size_t side = 0; side < 5; ++side) {
            const EdgeEnds ends = edgeEndPoints(folded[corners + side]);
            EXPECT_TRUE(isNear(Geometry::toVector(ends.first), way[side]));
            EXPECT_TRUE(isNear(Geometry::toVector(ends.second), way[side + 1]));
        }
        EXPECT_TRUE(isNear(boundingBox(makeCompound(folded)), {0, -10, 0, 100, 10, 20}));
    }
    const Shapes beyond = TubeFolder(bendLines(6, 1), {straightEdge({0, 115, 0}, {5, 115, 0})}).fold();
    // Past the fourth line nothing is bent any more: 115 is 45 beyond 70, and the last side starts
    // at y = -10, which gives 35.
    EXPECT_TRUE(isNear(boundingBox(beyond.back()), {0, 35, 0, 5, 35, 0}));
}

TEST(TubeFolder, RemovesTheSeamAndTurnsNothingAboutThreeLines)
{
    const TopoDS_Shape outline = polygon({{20, 0}, {80, 0}, {80, 80}, {20, 80}});
    // The four bend lines are 100 long each. Of the outline only the two sides of 80 remain,
    // because the edges at y = 0 and y = 80 meet at the seam and are dropped.
    EXPECT_NEAR(lengthOf(makeCompound(TubeFolder(bendLines(4, 1), {outline}).fold())), 400 + 2 * 80, 1e-3);
    const Shapes flat = TubeFolder(bendLines(3, 1), {outline}).fold();
    // The two long sides are still split at the three lines, into four pieces each, and the two
    // short edges stay. The bend lines are not in the result, as its box starts at x = 20 shows.
    EXPECT_EQ(flat.size(), 10U);
    EXPECT_TRUE(isNear(boundingBox(makeCompound(flat)), {20, 0, 0, 80, 80, 0}));
}

} // namespace
} // namespace CindralGui
