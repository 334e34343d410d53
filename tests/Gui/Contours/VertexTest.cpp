// The vertex's plan geometry, outlines for nesting, and the questions asked of whole contours.
// Expected values come from the geometry itself.
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Resampling.h"
#include "Gui/Contours/U5_Polyline.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

using namespace CindralGui;
using namespace Testing;
using Geometry::toRadians;

namespace {

const U5_Pnt kOrigin;

// Checks the plan position only; z is not compared.
void expectAt(const U5_Pnt& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(Vertex, ArcsRunTheWayTheyAreTold)
{
    const U5_Pnt shortWay(kOrigin, 1, toRadians(350), toRadians(10), true);
    // The end is raised by a full turn so that it stays above the start: 10 degrees becomes 370.
    // Angle 0 still has to count as on the arc, since it is the same direction as 360.
    EXPECT_NEAR(shortWay.endAngle, toRadians(370), 1e-12);
    EXPECT_TRUE(shortWay.isAngleOnArc(0));
    EXPECT_FALSE(shortWay.isAngleOnArc(kPi));

    const U5_Pnt longWay(kOrigin, 1, toRadians(-10), toRadians(10), false);
    EXPECT_NEAR(longWay.startAngle, toRadians(350), 1e-12);
    // Told to run the other way, the arc goes from 350 down to 10 degrees and covers all but 20
    // degrees of the circle.
    EXPECT_NEAR(longWay.arcSpan(), toRadians(340), 1e-12);
    EXPECT_TRUE(longWay.isOnArc({-1.01, 0, 0}, 0.02));
    // The point is on the circle but in the 20 degrees that the arc leaves out.
    EXPECT_FALSE(longWay.isOnArc({1, 0, 0}, 0.02));
}

TEST(Vertex, DirectionsSnapToTheAxesAndCrossThemForTubes)
{
    // A deviation of 0.000005 over a length of 5 is taken as none, so the result is exactly the
    // axis direction.
    EXPECT_EQ(kOrigin.angleTo(U5_Pnt(5, 0.000005, 0)), 0);
    EXPECT_EQ(kOrigin.angleTo(U5_Pnt(0.000005, -5, 0)), 1.5 * kPi);
    // Two equal points have no direction; the answer for them is fixed at pi.
    EXPECT_EQ(kOrigin.angleTo(kOrigin), kPi);
    // Cut off after two decimals, not rounded, which would give 1.24.
    EXPECT_DOUBLE_EQ(kOrigin.angleToTruncated(U5_Pnt::pointAtAngle(0, 0, 1.23999, 5), 2), 1.23);
    EXPECT_DOUBLE_EQ(U5_Pnt::directionAngle(kOrigin, {1, -1, 0}), 1.75 * kPi);

    const U5_Pnt centre(1, 1, 7);
    // These variants take the horizontal part from different axes of the two points. Here it is
    // the target's z less the centre's x, 2 - 1, and with a rise of 1 that gives pi / 4. The 99 is
    // the coordinate that must be ignored.
    EXPECT_DOUBLE_EQ(centre.angleToZX({99, 2, 2}), kPi / 4);
    EXPECT_DOUBLE_EQ(centre.angleToXZ({6, 2, 99}), 0.75 * kPi);
    EXPECT_DOUBLE_EQ(centre.angleToZZ({99, 0, 6}), 1.25 * kPi);
    // Measured in y and z: 4 and -3 give 5.
    EXPECT_DOUBLE_EQ(centre.distance2D({99, 5, 4}), 5);
}

TEST(Vertex, ArcThroughThreePoints)
{
    U5_Pnt arc;
    ASSERT_TRUE(arc.setArcThroughPoints({4, -3, 0}, {5, 0, 0}, {4, 3, 0}));
    expectAt(arc, 0, 0);
    EXPECT_NEAR(arc.endAngle - arc.startAngle, 2 * std::atan2(3, 4), 1e-12);
    // Points on one line have no circle through them. The call fails and leaves a plain point
    // behind instead of the earlier arc.
    EXPECT_FALSE(arc.setArcThroughPoints({0, 0, 0}, {1, 1, 0}, {2, 2, 0}));
    EXPECT_TRUE(arc.isPoint());
}

TEST(Vertex, Intersections)
{
    // Starts at a place that none of the cases hits, so that a failed call can be seen to leave it
    // unchanged.
    U5_Pnt p(7, 7, 0);
    EXPECT_FALSE(p.lineIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}));
    // The segments do cross, but at a slope of only 0.02, which counts as parallel.
    EXPECT_FALSE(p.segmentIntersection({0, 0, 0}, {1, 0, 0}, {0, -0.01, 0}, {1, 0.01, 0}));
    // The lines meet at (2, 0), beyond the end of the first segment. Lengthened to reach it, the
    // segment only touches the other with its end, and that counts.
    EXPECT_FALSE(p.segmentIntersection({0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}));
    expectAt(p, 7, 7);
    ASSERT_TRUE(p.segmentIntersection({0, 0, 0}, {2, 0, 0}, {2, -1, 0}, {2, 1, 0}));
    expectAt(p, 2, 0);

    const U5_Pnt five(kOrigin, 5, 0, 1);
    // The line meets the circle at x = -4 and x = 4, and the point (-1, 0) picks the nearer one.
    ASSERT_TRUE(p.lineArcIntersection(five, {-9, 3, 0}, {9, 3, 0}, {-1, 0, 0}, 1e-5));
    expectAt(p, -4, 3);
    // A line that passes the circle by 0.0005 still counts as touching it; one that passes by
    // 0.002 does not.
    EXPECT_TRUE(p.lineArcIntersection(five, {-9, 5.0005, 0}, {9, 5.0005, 0}, kOrigin, 1e-5));
    EXPECT_FALSE(p.lineArcIntersection(five, {-9, 5.002, 0}, {9, 5.002, 0}, kOrigin, 1e-5));

    ASSERT_TRUE(p.circleIntersection(five, {{8, 0, 0}, 5, 0, 1}, {0, -1, 0}, 1e-5));
    expectAt(p, 4, -3);
    // Equal circles meet everywhere, so the answer is the given point, which is on them.
    ASSERT_TRUE(p.circleIntersection(five, five, {3, 4, 0}, 1e-5));
    expectAt(p, 3, 4);
    EXPECT_FALSE(p.circleIntersection(five, {{11, 0, 0}, 5, 0, 1}, kOrigin, 1e-5));
}

TEST(Vertex, JointAnglesLeadOutOfACounterClockwiseOutline)
{
    Contour contour = outline({{0, 0}, {10, 0}, {10, 9, kPi / 2}, {9, 10}, {0, 10}});
    normalizeArcs(contour);
    EXPECT_DOUBLE_EQ(contour[1].backAngle, kPi);
    // The angle ahead is raised by a full turn to lie above the angle back. The middle of the two,
    // 1.75 pi, then points out of the corner.
    EXPECT_DOUBLE_EQ(contour[1].aheadAngle, 2.5 * kPi);
    expectAt(contour[0].offsetVertex(0.1), -0.1, -0.1);
    // A negative distance goes inward. The edge runs smoothly into the arc here, so only x
    // changes.
    expectAt(contour[2].offsetVertex(-0.1), 9.9, 9);
    expectAt(contour[3].offsetVertex(0.1).getEndPoint(), 9, 10.1);
    EXPECT_NEAR(contour[3].offsetVertex(0.1).arcSpan(), kPi / 2, 1e-9);
}

TEST(Vertex, OffsetElementsMeetNearTheirJointOrNotAtAll)
{
    // Along +X into (5, 0), then on counter-clockwise round the origin.
    const U5_Pnt corner(5, 0, 0);
    const U5_Pnt arc(kOrigin, 5, 0, kPi);
    // The line moves to y = -1 and the arc to radius 6, so they meet at x = sqrt(36 - 1). To the
    // other side it is y = 1 and radius 4, hence sqrt(16 - 1).
    expectAt(corner.offsetJoint(1, kOrigin, arc), std::sqrt(35.0), -1);
    expectAt(corner.offsetJoint(-1, kOrigin, arc), std::sqrt(15.0), 1);
    // The line would be at y = 3 and the arc would have radius 2, so they never meet.
    EXPECT_EQ(corner.offsetJoint(-3, {1, 0, 0}, arc).kind, VertexKind::NoJoint);
    const U5_Pnt bridge(6, 1, 0);
    // The short element between the two is left out: the line at y = -1 meets the next edge, moved
    // from x = 6 to x = 7.
    expectAt(corner.offsetJoint(1, kOrigin, {6, 9, 0}, &bridge), 7, -1);
}

TEST(Vertex, MovesAndSimpleTests)
{
    Contour contour = circle(5);
    translateContour(contour, {-5, 0});
    EXPECT_TRUE(contour[0].isZero(0));
    // The corners of the box may come in any order, and a point on its border is inside.
    EXPECT_TRUE(contour[1].isInBox({0, 1, 0}, {-5, -1, 0}));
    EXPECT_FALSE(contour[1].isInBox({0, 1, 0}, {-4, -1, 0}));
    // The point at the angle that the arc covers, pi / 2, wherever the arc itself starts.
    expectAt(U5_Pnt(kOrigin, 2, 1, 1 + kPi / 2).spanPoint(), 0, 2);

    U5_Line line(kOrigin, {3, 4, 0});
    line.translateAlong(5);
    EXPECT_NEAR(distance(line.p1, {3, -4}), 0, 1e-12);
}

TEST(Outline, ContainsWhatLiesInsideOrOnIt)
{
    const U5_Polyline disc(circle(10));
    // The far corner of a square of 7 is 9.9 from the centre, within the radius of 10; that of a
    // square of 8 is 11.3 away.
    EXPECT_TRUE(disc.contains(U5_Polyline(rectangle(7, 7))));
    EXPECT_FALSE(disc.contains(U5_Polyline(rectangle(8, 8))));
    EXPECT_FALSE(U5_Polyline(rectangle(20, 20)).contains(disc));
    // Shared edges do not stop one outline from containing the other.
    EXPECT_TRUE(U5_Polyline(rectangle(9, 9)).contains(U5_Polyline(rectangle(9, 4))));
    EXPECT_FALSE(U5_Polyline().contains(disc));

    const U5_Polyline square(rectangle(9, 9));
    EXPECT_EQ(U5_Polyline::pointInPolygon(U5_Pnt(9, 4, 0), square.intPoints()),
              U5_Polyline::Location::OnBoundary);
    // The point is level with the top edge, so a horizontal ray from it runs along that edge and
    // through two corners.
    EXPECT_EQ(U5_Polyline::pointInPolygon(U5_Pnt(-3, 9, 0), square.intPoints()),
              U5_Polyline::Location::Outside);

    // The edge from a to b passes one grid step divided by its length beside the origin (Cassini's
    // identity for the Fibonacci numbers 102334155, 165580141 and 267914296).
    const U5_Polyline::IntPoint a{267914296, 165580141};
    const U5_Polyline::IntPoint b{-165580141, -102334155};
    // The products of these coordinates are about 2.7e16, beyond the 2^53 up to which a double
    // holds every whole number, while their difference is 1. Only exact arithmetic tells the sides
    // apart.
    EXPECT_EQ(U5_Polyline::pointInPolygon({0, 0}, {a, b, {a.x, b.y}}), U5_Polyline::Location::Inside);
    EXPECT_EQ(U5_Polyline::pointInPolygon({0, 0}, {b, a, {b.x, a.y}}), U5_Polyline::Location::Outside);
}

TEST(Contour, OrientationExtentAndMembership)
{
    EXPECT_FALSE(isClockwise(circle(5)));
    EXPECT_TRUE(isClockwise(circle(5, false)));
    const Contour dome = outline({{-5, 0}, {5, 0, kPi}});
    // The top comes from the crown of the arc, since both of its ends are at y = 0.
    EXPECT_NEAR(contourBoundBox(dome).maxY, 5, 1e-4);
    EXPECT_NEAR(contourBoundBox(dome).minY, 0, 1e-4);
    EXPECT_TRUE(isPointOnContour(dome, {3, 4.05, 0}, 0.1));
    // On the full circle, but not on the half that is drawn.
    EXPECT_FALSE(isPointOnContour(dome, {3, -4, 0}, 0.1));
    EXPECT_TRUE(isPointOnContour(rectangle(10, 10), {10.05, 0, 0}, 0.1));
    EXPECT_FALSE(isPointOnContour(rectangle(10, 10), {11, 0, 0}, 0.1));
    // Only the three corners between the edges are counted, not the one where the outline starts
    // and ends.
    EXPECT_DOUBLE_EQ(turningAngle(rectangle(1, 1)), 1.5 * kPi);
}

TEST(Contour, DuplicatesGoButTheEndsStay)
{
    Contour contour = {{0, 0, 0},  {0, 0, 0},  {1, 0, 0}, {kOrigin, 1, 0, kPi},
                       {-1, 0, 0}, {-2, 0, 0}, {-2, 0, 0}};
    EXPECT_TRUE(removeDuplicatePoints(contour));
    EXPECT_EQ(contour.size(), 5U);
    rotateContour(contour, {1, 0}, kPi / 2, Axis::Z);
    // The end of the arc was 2 to the left of the pivot, so a quarter turn puts it 2 below.
    // Reversing the contour makes that end the start, with the arc still the middle one of five.
    expectAt(contour[2].getEndPoint(), 1, -2);
    reverseContour(contour);
    expectAt(contour[2].getStartPoint(), 1, -2);
}

TEST(Resampling, ArcsToPointsAndBack)
{
    Contour contour = {{50, 0, 0}, {kOrigin, 50, 0, kPi / 2}};
    splitArcs(contour, 0.5);
    EXPECT_NEAR(contour[1].distance(contour[2]), 0.5, 1e-4);
    expectAt(contour.back(), 0, 50);

    contour.pop_back(); // a sliver beside its neighbours
    fitArcs(contour, 0.01, {});
    // All the short lines become one arc again, behind the start point.
    ASSERT_EQ(contour.size(), 2U);
    EXPECT_NEAR(contour[1].radius, 50, 1e-3);

    Contour square = rectangle(10, 10);
    fitArcs(square, 0.01, {});
    // The corners of a square must not be taken for points on a circle.
    EXPECT_EQ(square.size(), 5U);
    densifyContour(square);
    EXPECT_EQ(square.size(), 4U * 49);
}

TEST(Resampling, HugeRadiiEndAndStayOnTheCircle)
{
    // The arc is 1e7 times 1e-6, or 10, long, and each step turns by only about 1e-8. At 0.1016
    // that is 98.4 steps, rounded up to 99, which makes 100 points with the start.
    const U5_Pnt arc(kOrigin, 1e7, 3, 3 + 1e-6);
    Contour split = {arc.getStartPoint(), arc};
    splitArcs(split, 0.1016);
    Contour sampled;
    ASSERT_TRUE(sampleTubeArc(sampled, arc, WrapQVJ(StockType::Round, 10, 20, 20, 0)));
    for (const Contour& points : {split, sampled}) {
        EXPECT_EQ(points.size(), 100U);
        EXPECT_NEAR(points[50].distance(kOrigin), 1e7, 1e-6);
    }
    std::vector<Vector3d> points;
    // 9999 is a coordinate like any other here, so both points are kept.
    EXPECT_EQ(contourToPoints({{9999, 9999, 0}, {0, 0, 0}}, points), 2);
}
