// Between OpenCASCADE shapes and contours, and the tool path that the 3D view shows.
// OpenCASCADE's own measures and checks judge the shapes.
#include "Geometry/Shapes.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/CutPath.h"
#include "Gui/Contours/ToShape.h"
#include "tests/Gui/Contours/Outlines.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BezierCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace CindralGui;
using namespace Testing;

namespace {

// Sums the curve lengths of the edges, as OpenCASCADE integrates them with a density of 1. No code
// from the contour classes takes part, so the result can judge them.
double lengthOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::LinearProperties(shape, properties);
    return properties.Mass();
}

TopoDS_Wire wireOf(const TopoDS_Edge& edge)
{
    return BRepBuilderAPI_MakeWire(edge);
}

TopoDS_Wire square(double low, double high)
{
    return BRepBuilderAPI_MakePolygon({low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}, true);
}

// Takes a plain shape because `Reversed()` and `Geometry::moved` are used here for wires without a
// cast; the cast inside throws for another kind of shape. A failed conversion is only recorded by
// EXPECT_TRUE, and the caller goes on with whatever the contour then holds.
Contour contourOf(const TopoDS_Shape& wire, const WrapQVJ& wrap = {})
{
    Contour contour;
    EXPECT_TRUE(wireToContour(TopoDS::Wire(wire), contour, wrap));
    return contour;
}

} // namespace

TEST(Shapes, OutlinesSurviveTheRoundTripInEitherDirection)
{
    // The sweeps cover a clockwise arc that bites into the outline (-1), one of more than half a
    // circle (4) and a shallow bulge (0.5), between edges that are straight.
    const Corners corners = {{0, 0, -1}, {10, 0}, {10, 5, 4}, {4, 9}, {0, 9, 0.5}};
    for (const Corners& direction : {corners, reversed(corners)}) {
        const Contour drawn = outline(direction);
        const double enclosed = area(cutPaths(drawn).front());
        const TopoDS_Wire wire = contourToWire(drawn);
        EXPECT_TRUE(BRepCheck_Analyzer(wire).IsValid());
        EXPECT_TRUE(wire.Closed());
        EXPECT_NEAR(lengthOf(wire), cutLength(drawn), 0.002);
        EXPECT_NEAR(area(cutPaths(contourOf(wire)).front()), enclosed, 1e-3);
        // Reversing a wire flips its orientation flag and leaves the curves as they are. The
        // negated area shows that the conversion heeds the flag.
        EXPECT_NEAR(area(cutPaths(contourOf(wire.Reversed())).front()), -enclosed, 1e-3);

        // Half a turn about the y axis and a shift by 100 take x to 100 - x and leave y alone.
        // Seen from above this is a mirror image, so the area changes its sign and the old minimum
        // of x becomes the new maximum.
        const auto flip = Geometry::Placement{{100, 0}, Geometry::Rotation::about({0, 1}, kPi)};
        const Contour flipped = contourOf(Geometry::moved(wire, flip));
        EXPECT_NEAR(area(cutPaths(flipped).front()), -enclosed, 1e-3);
        EXPECT_NEAR(extent(flipped).maxX, 100 - extent(drawn).minX, 1e-3);
    }
    EXPECT_TRUE(contourToWire({}).IsNull());
    // The arc starts at (2, 0) while the head stands at (0, 0), so the wire gets a straight edge
    // of 2 before the half circle of 2 * pi.
    EXPECT_NEAR(lengthOf(contourToWire({{0, 0, 0}, {U5_Pnt(), 2, 0, kPi}})), 2 + 2 * kPi, 1e-6);
}

TEST(Shapes, ALineStartsWhereItsEdgeDoes)
{
    // The edge covers the parameters 3 to 8 of a line whose own origin is at 0. Taking the start
    // from the line instead of the edge would give x = 0.
    const Contour contour = contourOf(wireOf(BRepBuilderAPI_MakeEdge(gp_Lin(gp::OX()), 3, 8)));
    ASSERT_EQ(contour.size(), 2U);
    EXPECT_EQ(contour[0].x, 3);
    EXPECT_TRUE(contour[0].penUp);
}

TEST(Shapes, AFullCircleRunsAgainstItsEdgeAndIsSampledWhereTheTubeTurns)
{
    const TopoDS_Wire wire = wireOf(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2({0, 10, 0}, gp::DZ()), 5)));
    const Contour onSheet = contourOf(wire);
    ASSERT_EQ(onSheet.size(), 2U);
    // The edge runs counter-clockwise about +z, but the contour's single arc goes from the larger
    // angle to the smaller one, which is clockwise.
    EXPECT_NEAR(onSheet[1].startAngle - onSheet[1].endAngle, 2 * kPi, 1e-12);
    EXPECT_EQ(contourToWire(onSheet).NbChildren(), 1);
    EXPECT_TRUE(BRepCheck_Analyzer(contourToWire(onSheet)).IsValid());

    // The circle reaches from y = 5 to y = 15. With this wrap it stays one arc after the pen-up
    // vertex; with the two wraps below it becomes chords.
    EXPECT_EQ(contourOf(wire, WrapQVJ(StockType::Square, 1, 40, 40, 2)).size(), 2U);
    for (const WrapQVJ& wrap :
         {WrapQVJ(StockType::Square, 1, 30, 30, 2), WrapQVJ(StockType::Round, 1, 40, 40, 0)}) {
        const Contour sampled = contourOf(wire, wrap);
        EXPECT_NEAR(sampled[1].distance(sampled[2]), 0.1016, 1e-4);
        // The area stays negative, so sampling keeps the clockwise direction. Chords of 0.1016 on
        // a radius of 5 lose about 0.005 of the area, which the tolerance of 0.01 covers.
        EXPECT_NEAR(area(cutPaths(sampled).front()), -25 * kPi, 0.01);
    }
}

TEST(Shapes, OtherCurvesAreSampledInTheirDirection)
{
    const TopoDS_Wire ellipse = wireOf(BRepBuilderAPI_MakeEdge(gp_Elips(gp::XOY(), 10, 5)));
    // Unlike the full circle, an ellipse keeps the direction of its edge: positive as built,
    // negative when reversed.
    EXPECT_NEAR(area(cutPaths(contourOf(ellipse)).front()), 50 * kPi, 0.5);
    EXPECT_NEAR(area(cutPaths(contourOf(ellipse.Reversed())).front()), -50 * kPi, 0.5);
}

/// A wave from (0, 0) to (30, 0) whose middle lies on that chord, and whose crests lie 0.87 beside it.
Handle(Geom_Curve) wave()
{
    // The poles are evenly spaced in x, so x = 30t and y = 9t(1 - t)(1 - 2t), which is 0 at t =
    // 0.5. A sampler that compared only the middle of the curve with its chord would find no
    // deviation and cut a straight line.
    const gp_Pnt poles[] = {{0, 0, 0}, {10, 3, 0}, {20, -3, 0}, {30, 0, 0}};
    return new Geom_BezierCurve(TColgp_Array1OfPnt(poles[0], 1, 4));
}

TEST(Shapes, AWaveIsNotCutStraight)
{
    const Contour contour = contourOf(wireOf(BRepBuilderAPI_MakeEdge(wave())));
    // The points come from the curve itself, at even steps of its parameter, and are measured
    // against the nearest cut. A chord across a crest would therefore show up, and the message
    // gives the step at which it did.
    for (int i = 0; i <= 100; ++i)
        ASSERT_LT(distanceToCut(contour, Geometry::toVector(wave()->Value(i / 100.0))), 0.013) << i;
}

TEST(Shapes, ATabOnACurveFindsItsChord)
{
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(), 20, 10));
    const Loop loop{contourOf(wireOf(edge))};
    const double whole = cutLength(prepareContour(loop, {KerfOffset{0.2}}, {}, {}).contour);
    for (const double angle : {0.3, 1.0, 2.5, 4.0}) {
        const Vector3d point(20 * std::cos(angle), 10 * std::sin(angle));
        const Contour contour = prepareContour(loop, {KerfOffset{0.2}, {{point, 2}}}, {}, {}).contour;
        // The job is empty here, so the tab takes just its own width of 2 from the cut.
        EXPECT_NEAR(whole - cutLength(contour), 2, 0.001) << angle;
        // The gap reaches 1 to either side of the tab. The cut runs 0.1 beside the drawn point, so
        // its nearest end is about sqrt(1 + 0.01) = 1.005 away.
        EXPECT_NEAR(distanceToCut(contour, point), 1, 0.02) << angle;
    }
}

TEST(Shapes, AWireThatCannotBeWalkedIsNotCutAtAll)
{
    // The wire is put together with the bare builder, which does not check that edges meet. The
    // two edges share no vertex and stand 0.0002 apart.
    TopoDS_Wire broken;
    const BRep_Builder builder;
    builder.MakeWire(broken);
    builder.Add(broken, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)));
    builder.Add(broken, BRepBuilderAPI_MakeEdge(gp_Pnt(10, 0.0002, 0), gp_Pnt(10, 10, 0)));
    EXPECT_NEAR(cutLength(contourOf(broken)), 20, 0.001) << "a hairline gap is repaired";

    // A builder adds only to a shape whose Free flag is set and throws otherwise. A shape loses
    // the flag when it is made part of another, so it is set again before the third edge goes in.
    broken.Free(true);
    builder.Add(broken, BRepBuilderAPI_MakeEdge(gp_Pnt(50, 50, 0), gp_Pnt(60, 50, 0)));
    // The third edge touches neither of the others. The result is no loops at all, rather than the
    // part that could be followed.
    EXPECT_FALSE(shapeToLoops(broken, {}).has_value());
}

TEST(Shapes, EachLoopOfAFaceIsCutByItselfWithTheKerfInTheWaste)
{
    BRepBuilderAPI_MakeFace face(square(0, 10));
    // The hole runs against the outer boundary, as a face requires of its inner wires.
    face.Add(TopoDS::Wire(square(4, 6).Reversed()));
    // A failure turns into an empty list, which the size check below reports instead of an
    // exception.
    const std::vector<Loop> loops = shapeToLoops(face.Face(), {}).value_or(std::vector<Loop>());
    ASSERT_EQ(loops.size(), 2U);
    const PartCut part{KerfOffset{0.2, false}};
    // The hole comes first. Though the part asks for the outside, the hole is cut on its inner
    // side, giving sides of 2 - 0.2 = 1.8, while the outer loop gets 10 + 0.2. Together they make
    // the 7.2 + 40.8 = 48 of the tool path.
    EXPECT_NEAR(cutLength(prepareContour(loops[0], part, {}, {}).contour), 4 * 1.8, 1e-5);
    EXPECT_NEAR(cutLength(prepareContour(loops[1], part, {}, {}).contour), 4 * 10.2, 1e-5);
    EXPECT_NEAR(lengthOf(makeToolPathShape(face.Face(), part, {})), 48, 1e-5);

    // A waist narrower than the kerf parts the cut in two, and nothing is shown between them.
    BRepBuilderAPI_MakePolygon dumbbell;
    for (const Vector3d& p : {Vector3d(0, 0),
                              {4, 0},
                              {4, 1.9},
                              {6, 1.9},
                              {6, 0},
                              {10, 0},
                              {10, 4},
                              {6, 4},
                              {6, 2.1},
                              {4, 2.1},
                              {4, 4},
                              {0, 4}})
        dumbbell.Add(Geometry::toPnt(p));
    dumbbell.Close();
    const TopoDS_Shape shown =
        makeToolPathShape(BRepBuilderAPI_MakeFace(dumbbell.Wire()).Face(), {KerfOffset{0.2, true}}, {});
    // Each lobe is 4 by 4 and is cut 0.1 inside its edges, which leaves a square with sides of
    // 3.8. Eight such sides use up the whole length, so a move through the waist would be noticed.
    EXPECT_NEAR(lengthOf(shown), 8 * 3.8, 1e-5);
}

TEST(ToolPathShape, ShowsWhatIsCutOfAMovedPart)
{
    // The move takes (x, y) to (100 - y, 50 + x), so the square ends up between 90 and 100 in x
    // and between 50 and 60 in y.
    const TopoDS_Shape wire =
        Geometry::moved(square(0, 10), {{100, 50}, Geometry::Rotation::aboutZ(kPi / 2)});
    // The points are given in the coordinates of the square before its move: (10, 5) ends up at
    // (95, 60).
    const PartCut part{KerfOffset{0.2, false}, {{{5, 0}, 2}, {{5, 10}, 2}, {{10, 5}, 0, 3, 0x300}}};
    JobCut job;
    job.kerfOffset = 0.2;
    const TopoDS_Shape shown = makeToolPathShape(wire, part, job);
    // The outline is 4 * 10.2 = 40.8. Each tab takes 2.2, its width plus the kerf that the job
    // sets, and the lead-in adds 3.
    EXPECT_NEAR(lengthOf(shown), 40.8 - 4.4 + 3, 1e-4);
    // The lead-in stands on the edge that has moved to y = 60, so it reaches 60 + 0.1 + 3.
    EXPECT_NEAR(Geometry::boundingBox(shown).maxY, 63.1, 1e-4);

    // A square of 0.1 has no room for a kerf of 0.2 inside it. The length shown is then that of
    // the drawn square, 4 * 0.1.
    EXPECT_NEAR(lengthOf(makeToolPathShape(square(0, 0.1), {KerfOffset{0.2, true}}, job)), 0.4, 1e-9);
    EXPECT_TRUE(makeToolPathShape({}, part, job).IsNull());
}

namespace {

/// How far a point lies from the path that a kerf of 0.2 cuts outside a rectangle of 40 by 20 whose corners
/// are rounded by 3: a rectangle of 40.2 by 20.2 whose corners are rounded by 3.1.
double offRoundedRectangle(const gp_Pnt& p)
{
    // `qx` and `qy` are measured from the centres of the corner arcs, folded into one quadrant
    // about (20, 10). Beyond both, `hypot` gives the distance from the arc's centre; elsewhere the
    // larger of the two decides. For (40.1, 10) they are 3.1 and -7, so the result is 3.1 + 0 -
    // 3.1 = 0.
    const double qx = std::abs(p.X() - 20) - (20.1 - 3.1);
    const double qy = std::abs(p.Y() - 10) - (10.1 - 3.1);
    return std::abs(std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 3.1);
}

TopoDS_Wire roundedRectangle()
{
    const auto corner = [](double x, double y, double from) {
        return BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2({x, y, 0}, gp::DZ()), 3), from, from + kPi / 2).Edge();
    };
    const auto line = [](double x0, double y0, double x1, double y1) {
        return BRepBuilderAPI_MakeEdge(gp_Pnt(x0, y0, 0), gp_Pnt(x1, y1, 0)).Edge();
    };
    BRepBuilderAPI_MakeWire wire;
    // `BRepBuilderAPI_MakeWire` takes an edge only if it connects to the wire so far, so the order
    // matters. The corner at (37, 3) turns from -90 degrees to 0, from (37, 0) to (40, 3), where
    // the next line begins.
    for (const TopoDS_Edge& edge :
         {line(3, 0, 37, 0), corner(37, 3, -kPi / 2), line(40, 3, 40, 17), corner(37, 17, 0),
          line(37, 20, 3, 20), corner(3, 17, kPi / 2), line(0, 17, 0, 3), corner(3, 3, kPi)})
        wire.Add(edge);
    return wire.Wire();
}

} // namespace

TEST(ToolPathShape, ArcsAreShownAsTheirCirclesAndStraightsWhereTheyAreCut)
{
    struct Case {
        const char* name;
        TopoDS_Wire drawn;
        PartCut part;
        std::vector<gp_Circ> circles; ///< Of the cut: each arc shown lies on one, and each holds an arc.
        std::function<double(const gp_Pnt&)> offPath;
        int straights;
        double length; ///< Zero for the hole whose tab leaves a gap about (30, 39.9).
    };
    const gp_Circ hole(gp_Ax2({30, 30, 0}, gp::DZ()), 10);
    const auto offCircle = [](double radius) {
        // The radius is captured by value because the function is kept in a case after `offCircle`
        // has returned.
        return [radius](const gp_Pnt& p) { return std::abs(p.Distance({30, 30, 0}) - radius); };
    };
    const auto circleAt = [](double x, double y, double radius) {
        return gp_Circ(gp_Ax2({x, y, 0}, gp::DZ()), radius);
    };
    const KerfOffset inside{0.2, true};
    const KerfOffset outside{0.2, false};
    const std::vector<Case> cases = {
        {"hole",
         wireOf(BRepBuilderAPI_MakeEdge(hole)),
         {inside},
         {circleAt(30, 30, 9.9)},
         offCircle(9.9),
         0,
         2 * kPi * 9.9},
        {"disc",
         wireOf(BRepBuilderAPI_MakeEdge(hole)),
         {outside},
         {circleAt(30, 30, 10.1)},
         offCircle(10.1),
         0,
         2 * kPi * 10.1},
        {"rounded rectangle",
         roundedRectangle(),
         {outside},
         {circleAt(3, 3, 3.1), circleAt(37, 3, 3.1), circleAt(37, 17, 3.1), circleAt(3, 17, 3.1)},
         offRoundedRectangle,
         4,
         2 * (34 + 14) + 2 * kPi * 3.1},
        {"hole with a tab",
         wireOf(BRepBuilderAPI_MakeEdge(hole)),
         {inside, {{{30, 40}, 2}}},
         {circleAt(30, 30, 9.9)},
         offCircle(9.9),
         0,
         0},
    };
    JobCut job;
    job.kerfOffset = 0.2;
    for (const Case& known : cases) {
        SCOPED_TRACE(known.name);
        const TopoDS_Shape shown = makeToolPathShape(known.drawn, known.part, job);
        ASSERT_EQ(shown.NbChildren(), 1) << "one piece that is cut";
        EXPECT_TRUE(BRepCheck_Analyzer(shown).IsValid());
        int straights = 0;
        std::vector<int> arcsOn(known.circles.size());
        for (TopExp_Explorer edge(shown, TopAbs_EDGE); edge.More(); edge.Next()) {
            const BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
            const double middle = (curve.FirstParameter() + curve.LastParameter()) / 2;
            // The middle matters most: a chord has both ends on the circle and leaves it only in
            // between.
            for (const double at : {curve.FirstParameter(), middle, curve.LastParameter()})
                EXPECT_LT(known.offPath(curve.Value(at)), 1e-9) << "at " << at;
            if (curve.GetType() != GeomAbs_Circle) {
                ++straights;
                continue;
            }
            const auto on = std::find_if(known.circles.begin(), known.circles.end(), [&](const gp_Circ& cut) {
                return cut.Location().Distance(curve.Circle().Location()) < 1e-9 &&
                       std::abs(cut.Radius() - curve.Circle().Radius()) < 1e-9;
            });
            // This must stop the test, since the end iterator would give an index past `arcsOn`.
            ASSERT_NE(on, known.circles.end());
            ++arcsOn[on - known.circles.begin()];
        }
        EXPECT_EQ(straights, known.straights);
        // An arc may be shown in several pieces, so the counts are not fixed; a circle without any
        // arc is an error.
        EXPECT_EQ(std::count(arcsOn.begin(), arcsOn.end(), 0), 0);
        if (known.length > 0) {
            EXPECT_NEAR(lengthOf(shown), known.length, 1e-6);
            continue;
        }
        // The ends of the piece are the vertices of one edge each.
        TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
        // Edges that join share a vertex, which is then listed with two edges. The map counts from
        // 1.
        TopExp::MapShapesAndAncestors(shown, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
        std::vector<double> fromTab;
        for (int i = 1; i <= edgesOf.Extent(); ++i)
            if (edgesOf(i).Extent() == 1)
                fromTab.push_back(BRep_Tool::Pnt(TopoDS::Vertex(edgesOf.FindKey(i))).Distance({30, 39.9, 0}));
        ASSERT_EQ(fromTab.size(), 2U);
        // Half the tab's width is 1, so either end lies farther than that from its middle. Equal
        // distances show that the gap is centred on the tab.
        EXPECT_GT(fromTab[0], 1);
        EXPECT_NEAR(fromTab[0], fromTab[1], 1e-6);
    }
}
