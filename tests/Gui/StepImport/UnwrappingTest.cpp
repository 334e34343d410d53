// Tubes are unwrapped, joined and wrapped again by the job writer's geometry, and must then lie on their
// edges. The steps on the strip are also tried on lists made by hand.
#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/JobWriter/JobStock.h"
#include "Gui/StepImport/FlatPattern.h"
#include "Gui/StepImport/ImportedStock.h"
#include "Gui/StepImport/PointConversions.h"
#include "Gui/StepImport/SolidAnalysis.h"
#include "Gui/StepImport/Unwrap/StripContours.h"
#include "tests/Gui/StepImport/Solids.h"

#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Doubt = FlatPattern::Doubt;
using Geometry::kPi;

/// Twice the deflection with which edges are sampled.
constexpr double kOnEdge = 0.02;

// Takes a solid through analysis, centring and unfolding, and keeps the type beside the pattern,
// since wrapped() needs the type's stock and placement to turn the pattern's flat points back into
// space.
struct Unwrapped {
    explicit Unwrapped(const TubeModel& tube, double seamAngle = 0.0) : Unwrapped(tube.solid(), seamAngle) {}

    explicit Unwrapped(const TopoDS_Shape& solid, double seamAngle = 0.0)
    {
        // The seam angle turns the tube about its own length, so a quarter turn lays another side
        // on the seam.
        const Geometry::Placement pose{{}, Geometry::Rotation::about({1, 0, 0}, seamAngle)};
        type = analyzeShape(Geometry::moved(solid, pose));
        centreStock(type, solid, pose);
        // The placement goes on the solid as it was built, not on the posed copy, so it has to
        // hold the seam angle too. It is read only after centreStock has had the type.
        pattern = unfoldSolid(Geometry::moved(solid, type.placement), type);
    }

    /// Back in the frame in which the tube was built.
    Curves wrapped() const
    {
        Cindral::JobSettings settings;
        storeStock(type, settings);
        const WrapQVJ wrap = wrapOf(settings, 0.0, type.box.maxY);
        Curves curves;
        for (const FlatCurve& curve : pattern.curves) {
            auto& points = curves.emplace_back();
            for (std::size_t i = 1; i < curve.points.size(); ++i) {
                const Vector3d step = curve.points[i] - curve.points[i - 1];
                // A step that is straight on the strip may bend round the tube, so it is sampled
                // at most 0.1 apart: a step of 1.05 gives count 11 and pieces of 0.095. A step of
                // no length gives count 1, and its point twice.
                const int count = 1 + static_cast<int>(step.length() / 0.1);
                for (int k = 0; k <= count; ++k) {
                    const Vector3d flat = curve.points[i - 1] + step * k / count;
                    const U5_Pnt move = wrap.wrapRectangle({flat.x, flat.y, 0.0});
                    // The wrap gives the turn as a fraction of a full circle, and turning back by
                    // it puts the point on its own side of the tube: u of 0.25 becomes -90 degrees
                    // about X.
                    points.push_back(
                        Geometry::Rotation::about({1, 0, 0}, -2 * kPi * move.u).apply(move.toVector()));
                }
            }
        }
        return moved(curves, modelPlacement(type, {}).inverse());
    }

    QVJShapeType type;
    FlatPattern pattern;
};

/// The numbers of closed contours to cut, and of all else.
std::pair<int, int> joined(const FlatPattern& pattern)
{
    ImportFeedback silent;
    ImportRun run({}, silent);
    filePattern(pattern, run);
    // The counts are taken after joining, so pieces that meet end to end count as one contour.
    joinPolylines(run);
    int closed = 0;
    int others = 0;
    for (const auto* list : {&run.workEntities, &run.entitiesOf(ImportRun::Group::Cut)})
        for (const auto& entity : *list) {
            const auto& curve = dynamic_cast<const Cindral::KestCAMGeomEntity&>(*entity);
            // A contour must be both closed and in the cut group to count as closed; an open cut
            // and a closed engraving both fall under the others.
            ++(curve.isClosed() && curve.getGroupId() == ImportRun::Group::Cut ? closed : others);
        }
    return {closed, others};
}

TEST(Unwrapping, APlainTubeIsARectangleAsHighAsItsPerimeter)
{
    // The flat tube has straight sides of 36 and 16, so 2 * 52 = 104, and four corners that make
    // one circle of radius 2, 12.5664. The nearly round one would by its own corners come to 4 *
    // 0.8 + 91.73 = 94.93; the 94.25 expected here means it is taken for a round tube of 30.
    const std::pair<TubeModel, double> tubes[] = {{{"round", 50, 50, 25, 2}, 157.0796},
                                                  {{"flat", 40, 20, 2, 2}, 116.5664},
                                                  {{"sharp", 40, 40, 0, 2}, 160.0},
                                                  {{"nearly round", 30, 30, 14.6, 2}, 30 * kPi}};
    for (const auto& [tube, perimeter] : tubes) {
        SCOPED_TRACE(tube.name);
        const Unwrapped result(tube);
        EXPECT_NEAR(result.type.box.maxY, perimeter, 1e-4);
        EXPECT_NEAR(result.type.thickness, 2, 1e-6);
        EXPECT_EQ(result.pattern.doubt, Doubt::None);
        EXPECT_EQ(joined(result.pattern), std::pair(1, 0));
    }
}

TEST(Unwrapping, WrappedAgainThePatternLiesOnTheEdges)
{
    TubeModel wedge{"mitres that reach past the middle", 50, 50, 25, 3};
    const auto slanted = [](double x, double from, double to) {
        return placed(block({from, -200, -200}, {to, 200, 200}),
                      {{x, 0, 0}, Geometry::Rotation::about({0, 1, 0}, 0.9)});
    };
    // A plane tilted by 0.9 shifts 25 * tan(0.9) = 31.5 along X between the axis and the top of
    // this tube. The mitre at 140 thus runs from 108.5 to 171.5 and the one at 165 from 133.5 to
    // 196.5, so both pass 150, the middle.
    wedge.ends = {slanted(140, -300, 0), slanted(165, 0, 300)};
    wedge.holes = {drill({150, 0, 0}, {0, 1, 0}, 5)};

    for (const TubeModel& tube :
         {workedTube("round", 50, 50, 25, 2), workedTube("square", 40, 40, 4.5, 3),
          workedTube("flat", 60, 30, 5, 2), workedTube("upright", 20, 40, 3, 1.5),
          workedTube("sharp bore", 40, 20, 2, 2), workedTube("sharp", 40, 40, 0, 2), wedge}) {
        const Curves cuts = tube.cuts();
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE(tube.name + ", turned " + std::to_string(quarter));
            const Unwrapped result(tube, quarter * kPi / 2);
            const Curves wrapped = result.wrapped();
            EXPECT_EQ(result.pattern.doubt, Doubt::None);
            EXPECT_NEAR(result.type.thickness, tube.wall, 1e-3);
            // Edges against pattern finds cuts that are lost or out of place; the reverse check
            // further down finds cuts that no edge accounts for. One direction alone would let the
            // other kind through.
            EXPECT_LT(farthest(cuts, wrapped), kOnEdge);
            // Over a sharp corner of the bore there is no edge to lift, and the cut goes straight on.
            if (tube.radius > tube.wall) {
                EXPECT_LT(farthest(wrapped, cuts), kOnEdge);
            }
            EXPECT_EQ(joined(result.pattern).second, 0);
        }
    }
}

TEST(Unwrapping, AHoleThatOnlyTouchesTheSeamLeavesTheOutlineWhole)
{
    TubeModel tube{"square", 40, 40, 4, 2};
    // The seam lies at Z 0 on the side at Y -20, and both holes come down to it in a single point.
    // The round one has radius 4 about Z 4 and is cut flat at Z 7; the square of 6 stands on its
    // corner at X 200 and reaches up to Z 8.49.
    tube.holes = {without(drill({100, -20, 4}, {0, 1, 0}, 8, 5), {block({0, -99, 7}, {300, 99, 99})}),
                  placed(block({0, -25, 0}, {6, -15, 6}),
                         {{200, 0, 0}, Geometry::Rotation::about({0, 1, 0}, -kPi / 4)})};
    const Unwrapped result(tube);
    EXPECT_EQ(result.pattern.doubt, Doubt::None);
    EXPECT_LT(farthest(tube.cuts(), result.wrapped()), kOnEdge);
    EXPECT_EQ(joined(result.pattern).second, 0);
}

TEST(Unwrapping, AHoleWhoseEdgeIsRoughlyFittedIsKept)
{
    TubeModel tube{"round", 50, 50, 25, 2};
    tube.holes = {drill({100, 0, 25}, {0, 0, 1}, 10, 10)};
    const TopoDS_Shape solid = tube.solid();
    for (TopExp_Explorer edges(solid, TopAbs_EDGE); edges.More(); edges.Next()) {
        double first = 0.0;
        double last = 0.0;
        // The handle leads to the curve that the edge itself uses, so moving a pole changes the
        // solid. For lines and circles the cast gives a null handle, and they are passed over.
        const auto spline =
            Handle(Geom_BSplineCurve)::DownCast(BRep_Tool::Curve(TopoDS::Edge(edges.Current()), first, last));
        // Z 24 tells the hole's outer edge from its inner one: with radius 5 the outer edge runs
        // between 24.49 and 25, the inner between 22.45 and 23. The middle pole is then pushed 0.1
        // into the wall, so the edge no longer lies quite on the tube's surface.
        if (!spline.IsNull() && spline->StartPoint().Z() > 24.0)
            spline->SetPole(spline->NbPoles() / 2,
                            spline->Pole(spline->NbPoles() / 2).Translated({0.0, 0.0, -0.1}));
    }
    const Unwrapped result(solid);
    EXPECT_EQ(result.pattern.doubt, Doubt::None);
    EXPECT_EQ(joined(result.pattern), std::pair(2, 0));
}

TEST(Unwrapping, SaysWhenThePatternWillNotGiveThePart)
{
    TubeModel notched{"square", 40, 40, 4, 2};
    // The notch has its lower side at Z 0, so 40 of its edge runs right along the seam. Turned by
    // a quarter, the same notch is clear of the seam and the doubt goes.
    notched.holes = {block({100, -25, 0}, {140, -15, 6})};
    EXPECT_EQ(Unwrapped(notched).pattern.doubt, Doubt::EdgeOnSeam);
    EXPECT_EQ(Unwrapped(notched, kPi / 2).pattern.doubt, Doubt::None);

    TubeModel slit{"slit", 50, 50, 25, 2};
    // Open over the whole 300, the wall no longer closes round the tube at any X.
    slit.holes = {block({0, 5, 10}, {300, 7, 99})};
    EXPECT_EQ(Unwrapped(slit).pattern.doubt, Doubt::OpenOutline);

    TubeModel marked{"marked", 50, 50, 25, 2};
    // Reaching from Z 24 to 26, the drill goes 1 deep into a wall of 2 and does not come through.
    marked.holes = {drill({100, 0, 25}, {0, 0, 1}, 6, 1)};
    EXPECT_EQ(Unwrapped(marked).pattern.doubt, Doubt::Recess);
    for (const double end : {10.0, 290.0}) {
        TubeModel counterbored{"counterbored", 50, 50, 25, 3};
        // The bore is 50 - 2 * 3 = 44, so a drill of 46 thins the wall from 3 to 2 over the last
        // 15 of the tube. Both ends are tried.
        counterbored.holes = {drill({end, 0, 0}, {1, 0, 0}, 46, 15)};
        EXPECT_EQ(Unwrapped(counterbored).pattern.doubt, Doubt::Undersize);
    }

    const TopoDS_Shape solid = notched.solid();
    QVJShapeType type = recognizeStock(solid, {});
    // The type now claims a tube of 50 for a solid of 40, which is reported as a doubt. A width of
    // zero describes no tube at all, and that throws instead.
    type.width = type.height = 50;
    EXPECT_EQ(unfoldSolid(Geometry::moved(solid, type.placement), type).doubt, Doubt::OtherSection);
    type.width = 0;
    EXPECT_THROW(unfoldSolid(Geometry::moved(solid, type.placement), type), std::runtime_error);
}

TEST(Flattening, AStepAtTheRimDoesNotJoinTheOutline)
{
    QVJShapeType type;
    // The step is 1 deep from X 280 to the rim. Its inner edge is a line across the plate with
    // both ends on the outline, and it must stay a curve of its own beside the two closed cuts,
    // outline and hole.
    const FlatPattern pattern =
        importStepSheet(without(plate(false), {block({280, -1, 2}, {301, 201, 4})}), type);
    EXPECT_EQ(joined(pattern), std::pair(2, 1));
}

TEST(Flattening, SaysWhenTheUndersideIsNotThePart)
{
    const auto doubtWithout = [](const TopoDS_Shape& tool) {
        QVJShapeType type;
        return importStepSheet(without(plate(true), {tool}), type).doubt;
    };
    // The first tool sinks a pocket 1 deep into the underside. The second takes the lower 1 off
    // the rim beyond X 299, so the underside ends short of the 300 that the top reaches.
    EXPECT_EQ(doubtWithout(block({100, 100, -1}, {110, 110, 1})), Doubt::Recess);
    EXPECT_EQ(doubtWithout(block({299, -1, -1}, {301, 201, 1})), Doubt::Undersize);
}

std::vector<std::vector<double>> xsOf(const ContourList& contours)
{
    std::vector<std::vector<double>> all;
    for (const Contour& contour : contours) {
        auto& xs = all.emplace_back();
        for (const U5_Pnt& point : contour)
            xs.push_back(point.x);
    }
    return all;
}

TEST(Merging, ChainsAndBridgesInListOrder)
{
    struct Case {
        const char* name;
        ContourList pieces;
        std::vector<std::vector<double>> merged;
    };
    // Named by their x.
    const U5_Pnt a(1, 1, 0), b(2, 5, 0), c(3, 5, 0), d(4, 2, 0), e(5, 7, 0);
    // A joint keeps both its points, so {a, b} with {d, b} turned round reads 1, 2, 2, 4. Pieces
    // between b and c keep to one y and serve as bridges: they stay where they link two ends, and
    // one that leads nowhere is dropped. A gap of 0.000001 already parts two pieces. A rise of 0.3
    // in z drops a piece, while 0.2 does not.
    const Case cases[] = {
        {"end to end", {{a, b}, {d, b}}, {{1, 2, 2, 4}}},
        {"start to end", {{a, b}, {d, a}}, {{4, 1, 1, 2}}},
        {"start to start", {{a, b}, {a, d}}, {{2, 1, 1, 4}}},
        {"the earlier of two wins", {{a, b}, {d, a}, {e, a}}, {{4, 1, 1, 2}, {5, 1}}},
        {"too far apart", {{a, b}, {{2, 5.000001, 0}, d}}, {{1, 2}, {2, 4}}},
        {"bridged at the back", {{a, b}, {d, c}, {c, b}}, {{1, 2, 2, 3, 3, 4}}},
        {"bridged into the front", {{b, a}, {c, d}, {c, b}}, {{4, 3, 3, 2, 2, 1}}},
        {"bridged from the front", {{b, a}, {c, d}, {b, c}}, {{1, 2, 2, 3, 3, 4}}},
        {"closed by a bridge", {{b, a, c}, {b, c}}, {{2, 1, 3, 3, 2}}},
        {"a bridge to nowhere", {{a, b}, {b, c}}, {{1, 2}}},
        {"along the strip's edge", {{{1, 0, 0}, d, {2, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}}, {{1, 4, 2}}},
        {"across the wall", {{a, {2, 2, 0.3}}, {d, {5, 5, 0.2}}}, {{4, 5}}},
    };
    // Each case is copied because the merging rewrites its list in place.
    for (Case test : cases) {
        mergeStepLists(test.pieces, 0, 100);
        EXPECT_EQ(xsOf(test.pieces), test.merged) << test.name;
    }
}

TEST(PointConversions, TurnMovesIntoPointsAndVerticesIntoAPolyline)
{
    // Inches become millimetres, and the quarter turn carries Y onto -Z: y of 1 ends as z of
    // -25.4.
    EXPECT_LT(distance(recalculateU5({1, 1, 0, 0.25F}), {25.4, 0, -25.4}), 1e-5);

    // Gives the end of each segment, with -1 in z to mark one that runs in reverse.
    const auto endsOf = [](const Contour& vertices) {
        ImportFeedback silent;
        ImportRun run({}, silent);
        verticesToKestCAM(vertices, run);
        std::vector<Vector3d> ends;
        for (const auto& entity : run.joinList)
            for (const Cindral::Segment& segment :
                 dynamic_cast<Cindral::KestCAMPolyLine&>(*entity).getSegments())
                ends.emplace_back(segment.getEndPoint().x, segment.getEndPoint().y,
                                  segment.isReversed() ? -1 : 0);
        return ends;
    };
    using Points = std::vector<Vector3d>;
    EXPECT_EQ(endsOf({{1, 1, 0}}), Points());
    // Vertices in the middle of a straight run vanish: five points along an L leave two segments,
    // ending at its corner and at its tip.
    EXPECT_EQ(endsOf({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}}), (Points{{3, 0}, {3, 2}}));
    // The second vertex is an arc of radius 5 about the origin, from (0, 5) clockwise to (5, 0),
    // hence the reversed segment before the straight one.
    EXPECT_EQ(endsOf({{0, 5, 0}, U5_Pnt(U5_Pnt(), 5, kPi / 2, 0), {10, 0, 0}}),
              (Points{{5, 0, -1}, {10, 0}}));
}

} // namespace
} // namespace CindralGui
