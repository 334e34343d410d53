// The geometry of the CAM entities, with no host.
// Shapes are judged by the kernel: valid, and of the length and extent that the geometry says.
#include "App/Entities/Arc.h"
#include "App/Entities/Circle.h"
#include "App/Entities/ImageEntity.h"
#include "App/Entities/Intersections.h"
#include "App/Entities/Line.h"
#include "App/Entities/PolyLine.h"
#include "App/Entities/Spline.h"
#include "App/PartNumber.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>

#include <gtest/gtest.h>

namespace Cindral {
namespace {

using Geometry::kHalfPi;
using Geometry::kPi;
using Geometry::kTwoPi;
using Geometry::Vector3d;

// Angles are in radians. The arc runs counterclockwise from the first to the second, or clockwise
// when reversed, and its end points are computed from the same angles so that they agree with the
// range.
KestCAMArc arc(double from, double to, bool reversed = false, double radius = 1.0,
               const Vector3d& centre = {})
{
    KestCAMArc result(pointOnCircle(centre, radius, from), pointOnCircle(centre, radius, to));
    result.setCenterPoint(centre);
    result.setRadius(radius);
    result.setRange(from, to);
    result.setReversed(reversed);
    return result;
}

// Gives one line fewer than there are points. Neighbouring lines share exactly the same point, so
// the chain has no gaps unless a test adds them.
KestCAMPolyLine chainThrough(const std::vector<Vector3d>& points)
{
    KestCAMPolyLine chain;
    for (std::size_t i = 1; i < points.size(); ++i)
        chain.addSegmentToEnd(SegmentLine(points[i - 1], points[i]));
    return chain;
}

// Gives one point more than there are chords. The step is the ellipse's parameter, not the angle
// seen from the centre, and a negative b makes the points run clockwise.
std::vector<Vector3d> onEllipse(double a, double b, double step, int chords)
{
    std::vector<Vector3d> points;
    for (int i = 0; i <= chords; ++i)
        points.emplace_back(a * std::cos(i * step), b * std::sin(i * step));
    return points;
}

void expectShape(KestCAMGeomEntity& entity, double length, const Geometry::BoundBox2d& box)
{
    entity.calculateShape();
    // This leaves only the helper, not the calling test, and keeps the kernel from being handed a
    // null shape below.
    ASSERT_FALSE(entity.getShape().IsNull());
    EXPECT_TRUE(BRepCheck_Analyzer(entity.getShape()).IsValid());
    GProp_GProps properties;
    BRepGProp::LinearProperties(entity.getShape(), properties);
    // For linear properties the mass is the total length of the edges.
    EXPECT_NEAR(properties.Mass(), length, 1e-3);
    // The same box is expected twice: measured on the finished shape, and worked out by the entity
    // itself. The entity's own box leaves out the position offset, so that is added here.
    for (const auto& found : {Geometry::boundingBox(entity.getShape()),
                              entity.calculateBoundingBox().moved(entity.getPositionOffset())}) {
        EXPECT_TRUE(isSamePoint(found.minimum(), {box.minX, box.minY}, 1e-3))
            << found.minX << ' ' << found.minY;
        EXPECT_TRUE(isSamePoint(found.maximum(), {box.maxX, box.maxY}, 1e-3))
            << found.maxX << ' ' << found.maxY;
    }
}

TEST(ContourName, AlwaysReadsBackPartAndWhetherOutline)
{
    const auto free = [](const std::string&) { return false; };
    // The item takes three digits after the part, so 5 becomes "005" and the last three digits can
    // be split off again.
    EXPECT_EQ(contourName("Circle", {12, 5}, free), "Circle12005");
    EXPECT_EQ(contourName("Circle", {1, 999}, free), "Circle1999");
    // Items from 1000 up do not fit three digits. 1000 and 2000 are the hard ones, as their last
    // three digits are those of an outline. Only the part and the outline flag must survive, so
    // the item itself is not compared.
    for (const int item : {0, 7, 1000, 2000, 1234})
        for (int taken : {0, 2}) {
            // The callback counts down through the reference: starting from 2 it calls the first
            // two names taken and the third one free.
            const PartNumber read =
                partNumberOf(contourName("Arc", {3, item}, [&](const auto&) { return taken-- > 0; }));
            EXPECT_EQ(read.part, 3);
            EXPECT_EQ(read.isOutline(), item == 0);
        }
}

TEST(Entities, SampleEveryFourHundredthsOfARadian)
{
    struct Case {
        KestCAMArc arc;
        std::size_t count;
        KestPoint last;
    };
    // 0.5 rad is 12.5 steps of 0.04, hence 13 chords and 14 points; the short arc of 0.1 rad must
    // still get 5. The arc from 6.0 to 0.3 passes through zero and sweeps 0.583. Coordinates are
    // in units of 1e-5 and cut off, not rounded: cos 0.3 is 0.9553365 and gives 95533.
    for (const Case& c : {Case{arc(0, 0.5), 14, {87758, 47942}}, Case{arc(0, 0.1), 5, {99500, 9983}},
                          Case{arc(0, kHalfPi), 41, {0, 100000}}, Case{arc(0.5, 0, true), 14, {100000, 0}},
                          Case{arc(6.0, 0.3), 16, {95533, 29552}}, Case{arc(0, 0), 1, {100000, 0}}}) {
        const auto& points = c.arc.toLineSegments().points();
        EXPECT_EQ(points.size(), c.count);
        EXPECT_EQ(points.back(), c.last);
    }
    const KestCAMCircle circle({}, 1.0);
    // A full turn is 157.08 steps, hence 158 chords, with the first point repeated at the end.
    EXPECT_EQ(circle.toLineSegments().points().size(), 159U);
    EXPECT_EQ(circle.toLineSegments().points().back(), (KestPoint{100000, 0}));
}

TEST(Entities, KnowWhatLiesOnThem)
{
    const KestCAMLine line({0, 0}, {10, 0});
    // A start 0.0009 off the line still counts as on it, but running 0.5 past the end does not.
    EXPECT_TRUE(line.contains(KestCAMLine({2, 0.0009}, {10, 0}), false));
    EXPECT_FALSE(line.contains(KestCAMLine({2, 0}, {10.5, 0}), false));

    // The outer arc passes through angle zero, and the inner one starts 0.0005 before it. In the
    // next check a radius larger by 0.002 is already too much.
    EXPECT_TRUE(arc(6, 1).contains(arc(5.9995, 0.5), false));
    EXPECT_FALSE(arc(0, 2).contains(arc(0.5, 1, false, 1.002), false));
    EXPECT_FALSE(arc(0, kPi).contains(arc(kPi, 0), false)) << "the other half of the circle";

    const KestCAMPolyLine chain = chainThrough({{0, 0}, {5, 0}, {5, 5}, {9, 5}});
    // This line touches the chain only with its start, which is enough only when the flag is true.
    EXPECT_TRUE(chain.contains(KestCAMLine({5, 2}, {7, 2}), true));
    EXPECT_FALSE(chain.contains(KestCAMLine({5, 2}, {7, 2}), false));
    // A single line is found in either direction, whereas a chain has to run the same way as the
    // one that holds it.
    EXPECT_TRUE(chain.containsEntity(KestCAMLine({5, 5}, {5, 0})));
    EXPECT_TRUE(chain.containsEntity(chainThrough({{5, 0}, {5, 5}, {9, 5}})));
    EXPECT_FALSE(chain.containsEntity(chainThrough({{9, 5}, {5, 5}, {5, 0}})));
    EXPECT_FALSE(chainThrough({{0, 0}, {5, 0}}).isEqual(chain));
}

TEST(Entities, KnowWhatLiesInsideThem)
{
    // A U, so that its box says nothing; and one of a hundred metres, whose products need more than 64 bits.
    for (const double s : {1.0, 1e4}) {
        // The arms span x from 0 to 3 and from 6 to 9, above a base 3 high. The first circle fits
        // the left arm, the second lies in the notch and the third crosses the wall at x = 3. In
        // units of 1e-5 the large U measures 9e9, whose square, 8.1e19, exceeds the 9.2e18 of a
        // signed 64-bit integer.
        const KestCAMPolyLine u = chainThrough({{0, 0},
                                                {9 * s, 0},
                                                {9 * s, 9 * s},
                                                {6 * s, 9 * s},
                                                {6 * s, 3 * s},
                                                {3 * s, 3 * s},
                                                {3 * s, 9 * s},
                                                {0, 9 * s},
                                                {0, 0}});
        EXPECT_TRUE(u.isInside(KestCAMCircle({1.5 * s, 6 * s}, s)));
        EXPECT_FALSE(u.isInside(KestCAMCircle({4.5 * s, 6 * s}, s)));
        EXPECT_FALSE(u.isInside(KestCAMCircle({2.5 * s, 6 * s}, s)));
        EXPECT_TRUE(u.isInside(KestCAMLine({4 * s, 3 * s}, {9 * s, s}))) << "on the boundary";
    }
    const KestCAMCircle circle({}, 5);
    // Touching the boundary counts as inside, while the line below, 0.0001 too long, does not.
    EXPECT_TRUE(circle.isInside(circle));
    EXPECT_TRUE(circle.isInside(chainThrough({{-3, 0}, {0, 4.9}, {3, 0}})));
    EXPECT_FALSE(circle.isInside(KestCAMLine({}, {5.0001, 0})));
    // A full turn encloses an area. An arc of 6 radians is still open, so nothing is inside it,
    // however large its radius.
    EXPECT_TRUE(arc(0, kTwoPi, false, 6).isInside(circle));
    EXPECT_FALSE(arc(0, 6, false, 6).isInside(circle));
    // Ends and centre inside the circle: only the bow tells whether the arc stays in it.
    const Vector3d aside(2.5, 0);
    // The ends (2.5, 3) and (2.5, -3) are 3.9 from the circle's centre, but the bow reaches (5.5,
    // 0), beyond the radius of 5. The next two arcs bow the other way, through (0.5, 0) and (-0.5,
    // 0).
    EXPECT_FALSE(circle.isInside(arc(-kHalfPi, kHalfPi, false, 3, aside)));
    EXPECT_TRUE(circle.isInside(arc(kHalfPi, -kHalfPi, false, 2, aside)));
    EXPECT_TRUE(circle.isInside(arc(-kHalfPi, kHalfPi, true, 3, aside)));
}

TEST(Entities, ShapesLieWhereThePlacementAndTheOffsetPutThem)
{
    // The turn comes before the shift: (1, 0) turns to (0, 1) and moves to (10, 1), where the
    // line's box starts.
    const Geometry::Placement quarterTurn{{10, 0}, Geometry::Rotation::aboutZ(kHalfPi)};
    const Geometry::Placement turnOver{{}, Geometry::Rotation::about({1, 0}, kPi)};

    KestCAMLine line({1, 0}, {2, 0});
    line.setPlacement(quarterTurn);
    expectShape(line, 1, {10, 1, 10, 2});

    KestCAMArc quarter = arc(0, kHalfPi);
    quarter.setPlacement(quarterTurn);
    expectShape(quarter, kHalfPi, {9, 0, 10, 1});
    // A further placement acts on the arc as already placed and does not replace the first: the
    // box from y = 0 to 1 is mirrored to -1 to 0 and stays at x = 9 to 10.
    quarter.setPlacement(turnOver);
    expectShape(quarter, kHalfPi, {9, -1, 10, 0});

    KestCAMArc full = arc(1, 1 + kTwoPi);
    full.setPositionOffset({5, 0});
    expectShape(full, kTwoPi, {4, -1, 6, 1});

    KestCAMSpline spline;
    EXPECT_THROW(spline.calculateShape(), Standard_Failure);
    spline.setDegree(2);
    spline.setPeriodic(false);
    // With the middle weight at the root of one half, this quadratic is an exact quarter circle,
    // so its length must be half of pi. The multiplicities of 3, one more than the degree, make it
    // start and end on its outer control points.
    spline.setControlPoints({{1, 0}, {1, 1}, {0, 1}});
    spline.setWeights({1, std::sqrt(0.5), 1});
    spline.setKnots({0, 1});
    spline.setMultiplicities({3, 3});
    spline.setPlacement(quarterTurn);
    spline.setPositionOffset({5, 0});
    expectShape(spline, kHalfPi, {14, 0, 15, 1});
}

TEST(PolyLine, MakesAClosedWireInEitherDirectionDespiteCrumbs)
{
    // The crumb is the line of 0.0002 between the second and third points. The right arc bows
    // outwards to x = 12, while the reversed left one bows into the slot, which is why the box
    // starts at x = 0. Two half circles of radius 2 add 4 pi to the 20 of the straights.
    KestCAMPolyLine slot = chainThrough({{0, 0}, {5, 0}, {5.0002, 0}, {10, 0}});
    slot.addSegmentToEnd(SegmentArc({10, 2}, 2, {10, 0}, {10, 4}, false));
    slot.addSegmentToEnd(SegmentLine({10, 4}, {0, 4}));
    slot.addSegmentToEnd(SegmentArc({0, 2}, 2, {0, 4}, {0, 0}, true));
    for (int direction = 0; direction < 2; ++direction, slot.flip()) {
        expectShape(slot, 20 + 4 * kPi, {0, 0, 12, 4});
        // The wire is written out and read back first, so its closure has to survive in the BREP
        // text.
        EXPECT_TRUE(BRep_Tool::IsClosed(Geometry::fromBrep(Geometry::toBrep(slot.getShape()))));
    }
}

TEST(PolyLine, NewSegmentsDrawTheirNeighbourOntoThemselves)
{
    KestCAMPolyLine chain;
    // A default-built line is refused, on an empty chain here and behind an arc below.
    EXPECT_FALSE(chain.addSegmentToStart(SegmentLine()));
    chain.addSegmentToEnd(SegmentArc({}, 10, {10, 0}, {0, 10}, false));
    EXPECT_FALSE(chain.addSegmentToEnd(SegmentLine()));
    // The line starts 10.1005 from the arc's centre. The arc can turn its end towards that point
    // but keeps its radius of 10, so a gap of about 0.1 remains until bridgeGaps fills it.
    chain.addSegmentToEnd(SegmentLine({-0.1, 10.1}, {-5, 10.1}));
    EXPECT_NEAR(chain.getSegment(0).getEndAngle(), std::atan2(10.1, -0.1), 1e-9);
    EXPECT_FALSE(chain.calculateShape(0.0005)) << "the arc cannot leave its circle";
    chain.bridgeGaps();
    EXPECT_TRUE(chain.calculateShape(0.0005));
    // Arc, bridge and line are at most three segments, so index 3 is past the end.
    EXPECT_THROW(chain.getSegment(3), std::out_of_range);

    KestCAMPolyLine tiny;
    tiny.addSegmentToEnd(arc(0, 0.01, false, 10).toSegment());
    // Drawing the arc's end to this start would put its end angle at -0.005, just before its start
    // at 0, and a counterclockwise sweep would then go almost all the way round.
    tiny.addSegmentToEnd(SegmentLine({10, -0.05}, {20, 0}));
    EXPECT_NEAR(tiny.getSegment(0).sweep(), 0.01, 1e-9) << "must not turn into a circle";
}

TEST(PolyLine, TwoArcsCloseAtTheirCommonPoint)
{
    KestCAMPolyLine chain;
    // The circles of radius 10 about the origin and 5 about (5, 0) touch at (10, 0). Both arcs
    // stop 0.01 rad short of it, so closing must lengthen each along its own circle and leave the
    // radius alone.
    chain.addSegment(arc(0.01, kPi, false, 10).toSegment());
    chain.addSegment(SegmentLine({-10, 0}, {5, -5}));
    chain.addSegment(arc(-kHalfPi, -0.01, false, 5, {5, 0}).toSegment());
    chain.makeClosed();
    EXPECT_TRUE(chain.isClosed());
    EXPECT_TRUE(isSamePoint(chain.getStartPoint(), {10, 0}));
    EXPECT_TRUE(isSamePoint(chain.getEndPoint(), {10, 0}));
    EXPECT_NEAR(chain.getSegment(2).getRadius(), 5, 1e-9);
}

TEST(Intersections, AreFoundOnlyAtTheReferencePoint)
{
    const Segment line = SegmentLine({0, 3}, {1, 3});
    const Segment circle = arc(0, 1, false, 5).toSegment();
    // Both segments count as extended: the line covers only x from 0 to 1 and the arc one radian,
    // yet (-4, 3) is found. The reference may be 0.0005 off, but 0.01 is too far.
    EXPECT_TRUE(isSamePoint(getIntersectionPoint(line, circle, {-4.0005, 3}).value(), {-4, 3}));
    EXPECT_FALSE(getIntersectionPoint(line, circle, {4.01, 3}));
    // For two lines the far-off reference does not matter: y = x - 7 meets y = 3 at (10, 3).
    // Parallel lines give nothing.
    EXPECT_TRUE(isSamePoint(getIntersectionPoint(line, SegmentLine({7, 0}, {8, 1}), {}).value(), {10, 3}));
    EXPECT_FALSE(getIntersectionPoint(line, SegmentLine({0, 0}, {1, 0}), {}));
    EXPECT_TRUE(isSamePoint(
        getIntersectionPoint(circle, arc(2, 3, false, 5, {8, 0}).toSegment(), {4, 3}).value(), {4, 3}));
    // Concentric circles never cross, yet a reference midway, 0.05 from each, gives a point. At
    // (5, 0) the outer circle is 0.1 away and there is none.
    const Segment concentric = arc(-1, 0, false, 5.1).toSegment();
    EXPECT_TRUE(getIntersectionPoint(circle, concentric, {5.05, 0}));
    EXPECT_FALSE(getIntersectionPoint(circle, concentric, {5, 0}));
}

TEST(ArcFitting, FindsArcsAndLeavesStraightsStraight)
{
    // Nine chords of 10 degrees become one arc. Each chord's middle is 0.038 inside the circle,
    // more than the tolerance of 0.01, so the fit must not be judged by that distance.
    KestCAMPolyLine quarter = chainThrough(onEllipse(10, 10, kPi / 18, 9));
    quarter.convertToArcs(0.01);
    ASSERT_EQ(quarter.getSegmentsCount(), 1);
    EXPECT_EQ(quarter.getSegment(0), SegmentArc({}, 10, {10, 0}, {0, 10}, false));

    for (const double turn : {0.5, 0.0}) {
        std::vector<Vector3d> points = onEllipse(10, 10, kPi / 18, 3);
        // Adds a straight of length 10 after three short chords, at a kink of 0.5 rad or, with 0,
        // along the tangent. Even the tangent one must not be drawn into the arc.
        points.push_back(pointOnCircle(points.back(), 10, kPi / 6 + kHalfPi + turn));
        KestCAMPolyLine chain = chainThrough(points);
        chain.convertToArcs(0.01);
        ASSERT_EQ(chain.getSegmentsCount(), 2);
        EXPECT_NEAR(chain.getSegment(0).getRadius(), 10, 1e-9);
        EXPECT_EQ(chain.getSegment(1), SegmentLine(points[3], points[4]));
    }

    // The corners of a square lie on a circle, but must not become one. Points in a row must
    // neither become an arc nor be merged into one line.
    for (const auto& points : {onEllipse(10, 10, kHalfPi, 4), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}) {
        KestCAMPolyLine chain = chainThrough(points);
        chain.convertToArcs(0.01);
        EXPECT_TRUE(chain.isEqual(chainThrough(points)));
    }
}

TEST(ArcFitting, StaysWithinItsToleranceOnEllipses)
{
    // Covers a true circle, one that is nearly so, a flat ellipse and, with the negative value,
    // one run clockwise.
    for (const double minor : {50.0, 49.5, 20.0, -5.0}) {
        const std::vector<Vector3d> points = onEllipse(50, minor, kTwoPi / 628, 628);
        KestCAMPolyLine chain = chainThrough(points);
        chain.convertToArcs(0.01);
        EXPECT_LE(chain.getSegmentsCount(), 628 / 2) << minor;
        EXPECT_TRUE(isSamePoint(chain.getStartPoint(), chain.getEndPoint()));
        EXPECT_TRUE(chain.calculateShape(0.0005));
        for (const Segment& segment : chain.getSegments()) {
            const Vector3d p = segment.midPoint();
            // This is zero on the ellipse. Divided by the length of its gradient, as below, it
            // gives the distance from the ellipse to first order, which can be compared with the
            // tolerance.
            const double excess = p.x * p.x / 2500 + p.y * p.y / (minor * minor) - 1;
            EXPECT_LT(std::abs(excess) / (2 * std::hypot(p.x / 2500, p.y / (minor * minor))), 0.0105)
                << minor;
        }
    }
}

TEST(ImageEntity, IsLabelledByWhatFollowsTheFolder)
{
    EXPECT_EQ(fileNameFromPath("C:\\pics\\logo.png"), "logo.png");
    EXPECT_EQ(fileNameFromPath("pics/logo.png"), "logo.png");
    // Without a folder in the path the result is empty, not the name.
    EXPECT_EQ(fileNameFromPath("logo.png"), "");
}

} // namespace
} // namespace Cindral
