// From loose pieces to numbered contours, with no host.
// An outline left open is engraved instead of cut, so most of these ask whether a contour closes.
#include "Gui/DrawingImport/Joining.h"
#include "App/Entities/Arc.h"
#include "App/Entities/Spline.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/ImportProgress.h"
#include "Gui/DrawingImport/Placing.h"
#include "Gui/DrawingImport/Simplify.h"
#include "Gui/DrawingImport/Sorting.h"

#include <gmock/gmock.h>

#include <random>

namespace CindralGui {
namespace {

using namespace Cindral;
using Geometry::kPi;
using Geometry::Vector3d;
using Group = enKestCAMGroups;
using testing::ElementsAre;
using testing::IsEmpty;

struct Recorder : ImportFeedback {
    bool advance(std::size_t /*value*/) override { return --stepsLeft > 0; }
    void inform(const QString& title, const QString& text) override
    {
        titles.push_back(title.toStdString());
        texts.push_back(text.toStdString());
    }
    void warn(const QString& title, const QString& text) override { inform(title, text); }

    long stepsLeft = LONG_MAX;
    std::vector<std::string> titles;
    std::vector<std::string> texts;
};

struct Import {
    struct Pen {
        std::string layer = "0";
        Group group = Group::Engrave;
        enKestCamLineStyle style = enKestCamLineStyle::Solid;
    };

    template <typename Entity>
    std::unique_ptr<Entity> inked(std::unique_ptr<Entity> entity) const
    {
        entity->setLayerName(pen.layer);
        entity->setGroupId(pen.group);
        entity->setCanChangeGroup(pen.layer == "0");
        entity->setLineStyle(pen.style);
        return entity;
    }

    void draw(const Segment& piece)
    {
        if (!piece.isArc()) {
            run.fileLine(inked(std::make_unique<KestCAMLine>(piece.getStartPoint(), piece.getEndPoint())));
            return;
        }
        auto arc = std::make_unique<KestCAMArc>(piece.getStartPoint(), piece.getEndPoint());
        arc->setCenterPoint(piece.getCenterPoint());
        arc->setRadius(piece.getRadius());
        arc->setRange(piece.getStartAngle(), piece.getEndAngle());
        arc->setReversed(piece.isReversed());
        run.fileForJoining(inked(std::move(arc)));
    }

    void lines(const std::vector<Vector3d>& points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            draw(SegmentLine(points[i - 1], points[i]));
    }

    void polyline(const std::vector<Vector3d>& points)
    {
        auto chain = std::make_unique<KestCAMPolyLine>();
        for (std::size_t i = 1; i < points.size(); ++i)
            chain->addSegmentToEnd(SegmentLine(points[i - 1], points[i]));
        run.fileForJoining(inked(std::move(chain)));
    }

    void circle(const Vector3d& centre, double radius)
    {
        auto entity = std::make_unique<KestCAMCircle>(centre, radius);
        entity->setGroupId(Group::Cut);
        run.fileInGroup(std::move(entity));
    }

    bool finish()
    {
        run.putLargestFirst();
        if (!simplifyLines(run) || !joinPolylines(run))
            return false;
        nextPart = sweepSort(run, 1);
        return true;
    }

    std::size_t count(Group group) const { return run.entitiesOf(group).size(); }

    template <typename Entity = KestCAMPolyLine>
    Entity& only(Group group)
    {
        EXPECT_EQ(count(group), 1U);
        return dynamic_cast<Entity&>(*run.entitiesOf(group).at(0));
    }

    Recorder feedback;
    ImportRun run{{}, feedback};
    Pen pen;
    int nextPart = 0;
};

double areaOf(const KestCAMPolyLine& chain)
{
    double twice = 0.0;
    for (const Segment& s : chain.getSegments())
        twice += s.getStartPoint().cross(s.getEndPoint()).z + (s.isReversed() ? -1 : 1) * s.getRadius() *
                                                                  s.getRadius() *
                                                                  (s.sweep() - std::sin(s.sweep()));
    return std::abs(twice) / 2.0;
}

std::vector<Segment> rectangle()
{
    return {SegmentLine({0, 0}, {40, 0}), SegmentLine({40, 0}, {40, 20}), SegmentLine({40, 20}, {0, 20}),
            SegmentLine({0, 20}, {0, 0})};
}

void drawShuffled(Import& import, std::vector<Segment> pieces, std::mt19937& random)
{
    std::shuffle(pieces.begin(), pieces.end(), random);
    for (const Segment& piece : pieces)
        import.draw(random() % 2 ? piece : piece.flipped());
}

TEST(Joining, PiecesInAnyOrderAndDirectionMakeOneContourEvenWithGaps)
{
    const std::vector<Segment> notchedSlot{SegmentLine({0, 0}, {12, 0}),
                                           SegmentLine({12, 0}, {30, 0}),
                                           SegmentArc({30, 5}, 5, {30, 0}, {35, 5}, false),
                                           SegmentArc({30, 5}, 5, {35, 5}, {30, 10}, false),
                                           SegmentLine({30, 10}, {0, 10}),
                                           SegmentArc({0, 5}, 5, {0, 10}, {0, 0}, true)};
    const std::vector<Segment> halves{SegmentArc({}, 10, {10, 0}, {-10, 0}, false),
                                      SegmentArc({}, 10, {-10, 0}, {10, 0}, false)};
    std::mt19937 random(4);
    for (const auto& [pieces, area] :
         {std::pair(rectangle(), 800.0), {notchedSlot, 300.0}, {halves, 100 * kPi}})
        for (int round = 0; round < 200; ++round) {
            std::uniform_real_distribution<double> slip(0.0, round % 2 ? 0.1 : 0.0);
            std::vector<Segment> drawn;
            for (const Segment& piece : pieces)
                drawn.push_back(piece.placed({{slip(random), slip(random)}, {}}));
            Import import;
            drawShuffled(import, drawn, random);
            ASSERT_TRUE(import.finish());
            ASSERT_EQ(import.count(Group::Engrave), 0U) << area << " round " << round;
            KestCAMPolyLine& contour = import.only(Group::Cut);
            ASSERT_NEAR(areaOf(contour), area, round % 2 ? 7.0 : 1e-6) << round;
            ASSERT_TRUE(contour.calculateShape(0.0005) && contour.getShape().Closed())
                << area << " round " << round;
            if (round % 2 == 0) {
                ASSERT_THAT(import.feedback.titles, IsEmpty());
            }
        }
}

TEST(Joining, AGapIsClosedAtTheTrueCornerOrBridgedOrLeft)
{
    struct Case {
        Vector3d nextStart, nextEnd;
        std::vector<Vector3d> corners;
    };
    for (const Case& c : {Case{{10.1, 0.1}, {10.1, 5}, {{10.1, 0}, {10.1, 5}}},
                          Case{{10, 0.15}, {15, 0.15}, {{10, 0}, {10, 0.15}, {15, 0.15}}},
                          Case{{10.25, 0}, {10.25, 5}, {}}}) {
        Import import;
        import.lines({{0, 0}, { 10, 0 }});
        import.lines({c.nextStart, c.nextEnd});
        import.finish();
        if (c.corners.empty()) {
            EXPECT_EQ(import.count(Group::Engrave), 2U);
            continue;
        }
        const KestCAMPolyLine& chain = import.only(Group::Engrave);
        ASSERT_EQ(chain.getSegments().size(), c.corners.size());
        for (std::size_t i = 0; i < c.corners.size(); ++i)
            EXPECT_TRUE(isSamePoint(chain.getSegments()[i].getEndPoint(), c.corners[i]));
    }
}

TEST(Joining, AToleranceStoredAsNegativeClosesWhatItJoins)
{
    for (const double tolerance : {0.2, -0.2}) {
        Import import;
        import.run.settings.joinTol = tolerance;
        import.lines({{0.15, 0}, {40, 0}, {40, 20}, {0, 20}, { 0, 0 }});
        import.finish();
        EXPECT_EQ(import.count(Group::Engrave), 0U) << tolerance;
        EXPECT_TRUE(import.only(Group::Cut).isClosed()) << tolerance;
        EXPECT_NEAR(areaOf(import.only(Group::Cut)), 800.0, 0.02) << tolerance;
    }
}

TEST(Joining, RespectsLayersAndStyles)
{
    const auto dashed = enKestCamLineStyle::Dashed;
    struct Case {
        Import::Pen first, second;
        std::size_t pieces;
    };
    for (const Case& c : {Case{{"A"}, {"B"}, 2}, Case{{"NOJOIN"}, {"NOJOIN"}, 2},
                          Case{{"NOJOIN2"}, {"NOJOIN2"}, 1}, Case{{}, {"0", Group::Engrave, dashed}, 2}}) {
        Import import;
        import.pen = c.first;
        import.lines({{0, 0}, { 10, 0 }});
        import.pen = c.second;
        import.lines({{10, 0}, { 10, 10 }});
        import.finish();
        EXPECT_EQ(import.count(Group::Engrave), c.pieces) << c.first.layer;
    }

    Import import;
    import.pen = {"Engrave", Group::Engrave, dashed};
    for (const Segment& side : rectangle())
        import.draw(side);
    import.finish();
    EXPECT_TRUE(import.only(Group::Engrave).isClosed());
    EXPECT_EQ(import.only(Group::Engrave).getLineStyle(), dashed);
}

TEST(Joining, AFullArcIsKeptAndHasAnInside)
{
    Import import;
    import.lines({{30, 0}, {10, 0}, { 10, -20 }});
    SegmentArc full({}, 10, {10, 0}, {10, 0}, false);
    full.setRange(0, 2 * kPi);
    import.draw(full);
    import.circle({}, 2);
    import.finish();
    ASSERT_EQ(import.count(Group::Cut), 2U);
    EXPECT_EQ(import.run.entitiesOf(Group::Cut)[0]->getItemNum(), 1);
    EXPECT_EQ(import.run.entitiesOf(Group::Cut)[1]->getType(), enKestCAMEntityTypes::Arc);
}

TEST(Joining, ASideDrawnTwiceIsReportedAndDoesNotSpoilTheOutline)
{
    for (std::size_t twice = 0; twice < 4; ++twice) {
        Import import;
        for (std::size_t side = 0; side < 4; ++side)
            for (int copy = side == twice ? 0 : 1; copy < 2; ++copy)
                import.draw(rectangle()[side]);
        import.finish();
        EXPECT_NEAR(areaOf(import.only(Group::Cut)), 800.0, 1e-9) << twice;
        EXPECT_EQ(import.only(Group::Cut).getSegmentsCount(), 4);
        EXPECT_THAT(import.feedback.titles, ElementsAre("Duplicates detected"));
    }

    Import import;
    import.polyline({{0, 0}, {10, 0}, { 10, 10 }});
    import.polyline({{10, 10}, {10, 0}, { 0, 0 }});
    import.finish();
    EXPECT_EQ(import.only(Group::Engrave).getSegmentsCount(), 2) << "there and back is no outline to cut";
}

TEST(Joining, PiecesDrawnAgainOnACutEdgeAreLeftOutAndCounted)
{
    // The right side and the top twice; then also a line that goes on from the twins' end, and an arc drawn
    // again on a round end.
    Import twins;
    twins.lines({{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 10}});
    twins.lines({{110, 10}, {110, 60}, {10, 60}});
    twins.finish();
    EXPECT_EQ(twins.count(Group::Cut), 1U);
    EXPECT_EQ(twins.count(Group::Engrave), 0U) << "the job would engrave along the cut";
    ASSERT_EQ(twins.feedback.texts.size(), 1U);
    EXPECT_THAT(twins.feedback.texts[0], testing::HasSubstr("\n2 piece(s) lying on the edge of a part"));

    // A round end drawn again, with a line that goes on from it and is engraved.
    Import onward;
    const SegmentArc end({40, 10}, 10, {40, 0}, {40, 20}, false);
    onward.lines({{40, 20}, {0, 20}, {0, 0}, {40, 0}});
    onward.draw(end);
    onward.draw(end);
    onward.lines({{40, 20}, {60, 40}});
    onward.finish();
    EXPECT_EQ(onward.only(Group::Cut).getSegmentsCount(), 4);
    const Geometry::BoundBox3d left = onward.only(Group::Engrave).getBoundingBox();
    EXPECT_LT(distance(left.minimum(), {40, 20}) + distance(left.maximum(), {60, 40}), 1e-9);
    EXPECT_THAT(onward.feedback.texts.back(), testing::HasSubstr("\n1 piece(s) lying on the edge"));
}

TEST(Joining, APieceDrawnTwiceDoesNotSpoilAnOutlineWhoseEndsMissByRounding)
{
    const std::vector<Segment> outline{
        SegmentLine({0, 0}, {30, 0}), SegmentArc({30, 10}, 10, {30, 0}, {40, 10}, false),
        SegmentLine({40, 10}, {30, 20}), SegmentLine({30, 20}, {0, 20}), SegmentLine({0, 20}, {0, 0})};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> slip(0.0, 0.004);
    for (int round = 0; round < 300; ++round) {
        std::vector<Segment> drawn;
        for (const Segment& piece : outline)
            drawn.push_back(piece.placed({{slip(random), slip(random)}, {}}));
        drawn.push_back(drawn[random() % drawn.size()]);
        Import import;
        drawShuffled(import, drawn, random);
        import.finish();
        ASSERT_EQ(import.count(Group::Cut), 1U) << round;
        ASSERT_NEAR(areaOf(import.only(Group::Cut)), 650.0 + 25.0 * kPi, 0.5) << round;
        // Simplifying drops a line that runs straight back over the one before it, and says nothing.
        ASSERT_GE(import.feedback.titles.size(), import.count(Group::Engrave)) << round;
    }
}

TEST(Joining, AnOutlineLeftOpenByMoreThanTheToleranceIsTold)
{
    const auto told = [](const std::vector<Vector3d>& corners, const std::string& layer) {
        Import import;
        import.pen = {layer, layer == "Cut" ? Group::Cut : Group::Engrave};
        import.lines(corners);
        import.finish();
        return import.feedback.texts;
    };
    for (const char* layer : {"0", "Cut"}) {
        EXPECT_THAT(
            told({{0, 0.25}, {0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0.5}}, layer),
            ElementsAre(testing::StartsWith("1 contour(s) almost closed, with ends up to 0.250 mm apart, "
                                            "farther than the join tolerance of 0.2 mm.")))
            << layer;
        EXPECT_THAT(told({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0.1}}, layer), IsEmpty()) << "joined";
        EXPECT_THAT(told({{0, 0}, {100, 0}, {100, 60}}, layer), IsEmpty()) << "a bend, open on purpose";
        EXPECT_THAT(told({{0, 0}, {100, 0}}, layer), IsEmpty()) << "a slit";
    }
}

TEST(Joining, HandlesAHundredThousandPieces)
{
    constexpr int kPieces = 100000;
    Import import;
    import.run.settings.warnSmallEntity = false;
    const auto corner = [](int i) { return pointOnCircle({}, 500, 2 * kPi * i / kPieces); };
    for (int i = kPieces; i > 0; --i)
        import.draw(SegmentLine(corner(i - 1), corner(i)));
    import.finish();
    EXPECT_EQ(import.only(Group::Cut).getSegmentsCount(), kPieces);
    EXPECT_TRUE(import.only(Group::Cut).calculateShape(0.0005));
}

TEST(Simplifying, CollinearLinesBecomeOneThatSpansThemAll)
{
    for (const auto& [last, from, to] :
         {std::tuple(25.0, 0.0, 25.0), {4.0, 0.0, 10.0}, {0.0, 0.0, 10.0}, {-5.0, -5.0, 10.0}}) {
        Import import;
        import.lines({{0, 0}, {10, 0}, {10, 0}, { last, 0 }});
        import.finish();
        const auto& line = import.only<KestCAMLine>(Group::Engrave);
        EXPECT_EQ(line.toSegment(), SegmentLine({from, 0}, {to, 0}));
        EXPECT_EQ(line.getBoundingBox().lengthX(), to - from);
    }

    Import import;
    import.lines({{0, 0}, { 10, 0 }});
    import.pen = {"Cut", Group::Cut, enKestCamLineStyle::Dashed};
    import.lines({{10, 0}, { 20, 0 }});
    import.finish();
    EXPECT_EQ(import.only<KestCAMLine>(Group::Cut).getStartPoint().x, 10.0);
}

TEST(Simplifying, WithoutJoiningDropsRepeatsOfTheSameDirectionOnly)
{
    Import import;
    import.run.settings.join = false;
    for (const Segment& line : {rectangle()[0], rectangle()[0], rectangle()[2], rectangle()[0].flipped()})
        import.draw(line);
    import.finish();
    EXPECT_EQ(import.count(Group::Engrave), 3U);
}

TEST(ImportSteps, StopWhenCancelled)
{
    for (const long steps : {2, 6}) {
        Import import;
        for (const Segment& side : rectangle())
            import.draw(side);
        import.feedback.stepsLeft = steps;
        EXPECT_FALSE(import.finish());
    }
}

std::vector<int> numbersIn(const EntityList& entities)
{
    std::vector<int> numbers;
    for (const auto& entity : entities)
        numbers.push_back(entity->getPartNum() * 1000 + entity->getItemNum());
    return numbers;
}

TEST(Sorting, AWasherInAPlatesHoleIsCutFromTheInsideOutInAnyFileOrder)
{
    std::vector<double> radii{2, 5, 10, 30};
    do {
        Import import;
        for (const double radius : radii)
            import.circle({}, radius);
        import.lines({{0, 40}, { 9, 40 }});
        import.finish();
        const EntityList& cut = import.run.entitiesOf(Group::Cut);
        EXPECT_THAT(numbersIn(cut), ElementsAre(1001, 1000, 2001, 2000));
        EXPECT_TRUE(std::is_sorted(cut.begin(), cut.end(), [](const auto& a, const auto& b) {
            return a->getBoundingBox().maxX < b->getBoundingBox().maxX;
        }));
        EXPECT_THAT(numbersIn(import.run.entitiesOf(Group::Engrave)), ElementsAre(3000));
        EXPECT_EQ(import.nextPart, 4);
    } while (std::next_permutation(radii.begin(), radii.end()));
}

TEST(Sorting, ContoursDrawnTwiceKeepTheirSide)
{
    Import import;
    for (const double radius : {30, 30, 5, 5})
        import.circle({}, radius);
    import.finish();
    EXPECT_THAT(numbersIn(import.run.entitiesOf(Group::Cut)), ElementsAre(1001, 1002, 1000, 2000));
}

TEST(Sorting, AnUnconvertedSplineIsAHoleLikeAnyOther)
{
    auto drop = std::make_unique<KestCAMSpline>(Vector3d(0, -5), Vector3d(0, -5));
    drop->setDegree(3);
    drop->setRational(false);
    drop->setControlPoints({{0, -5}, {30, 15}, {-30, 15}, {0, -5}});
    drop->setKnots({0, 1});
    drop->setMultiplicities({4, 4});
    drop->setGroupId(Group::Cut);
    Import import;
    import.circle({}, 30);
    import.run.fileInGroup(std::move(drop));
    import.circle({0, 4}, 1);
    import.finish();
    EXPECT_THAT(numbersIn(import.run.entitiesOf(Group::Cut)), ElementsAre(1000, 2001, 2000));
}

TEST(Placing, MovesToTheOriginAndThenAside)
{
    Import import;
    import.circle({0, 50}, 10);
    const auto offset = [&] { return import.only<KestCAMEntity>(Group::Cut).getPositionOffset(); };
    moveToSide(import.run, {}, {});
    EXPECT_EQ(offset(), Vector3d());
    moveToOrigin(import.run, false);
    EXPECT_EQ(offset(), Vector3d(10, 0));
    moveToOrigin(import.run, true);
    EXPECT_EQ(offset(), Vector3d(10, -40));
    moveToSide(import.run, {{0, 0, 0, 100, 50, 0}}, {});
    EXPECT_TRUE(isSamePoint(offset(), {10 + 33 * 3.175, -40}));
}

TEST(ImportProgress, DurationsCarryOver)
{
    EXPECT_EQ(formatDuration(3725999), "01 h : 02 m : 05 s\n");
}

} // namespace
} // namespace CindralGui
