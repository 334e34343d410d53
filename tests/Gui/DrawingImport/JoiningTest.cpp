// From loose pieces to numbered contours, with no host.
// An outline left open is engraved instead of cut, so most of these ask whether a contour closes.
#include "Gui/DrawingImport/Joining.h"
#include "App/Entities/Arc.h"
#include "App/Entities/Spline.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/EdgeTwins.h"
#include "Gui/DrawingImport/ImportProgress.h"
#include "Gui/DrawingImport/Placing.h"
#include "Gui/DrawingImport/Simplify.h"
#include "Gui/DrawingImport/Sorting.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>

namespace CindralGui {
namespace {

using namespace Cindral;
using Geometry::kPi;
using Geometry::Vector3d;
using Group = enKestCAMGroups;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the user. Notes and warnings land in the same two lists, so titles[i] belongs to
// texts[i] whichever way it was told.
struct Recorder : ImportFeedback {
    // Counts down before it compares: with stepsLeft = 2 the first call goes on and the second
    // cancels.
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

// One import from drawing to sorted contours. A test sets the pen, draws pieces, calls finish()
// and then looks at the groups and at what the feedback recorded. The pen counts at the moment of
// drawing, so changing it leaves earlier pieces as they are.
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
        // Only pieces on layer 0 may move to another group, which is how a closed outline drawn
        // for engraving ends up being cut. On a named layer the pen's group stays.
        entity->setCanChangeGroup(pen.layer == "0");
        entity->setLineStyle(pen.style);
        return entity;
    }

    // A straight piece is filed as a line, which simplifyLines can merge with others; an arc goes
    // straight to the pieces for joining.
    void draw(const Segment& piece)
    {
        if (!piece.isArc()) {
            run.fileLine(inked(std::make_unique<KestCAMLine>(piece.getStartPoint(), piece.getEndPoint())));
            return;
        }
        auto arc = std::make_unique<KestCAMArc>(piece.getStartPoint(), piece.getEndPoint());
        arc->setCenterPoint(piece.getCenterPoint());
        arc->setRadius(piece.getRadius());
        // The angles are copied rather than derived from the ends: for a full arc both ends are
        // the same point, and only the range tells it from an arc of no length.
        arc->setRange(piece.getStartAngle(), piece.getEndAngle());
        arc->setReversed(piece.isReversed());
        run.fileForJoining(inked(std::move(arc)));
    }

    // Separate lines from point to point. The outline is not closed by itself; the first point has
    // to be given again at the end.
    void lines(const std::vector<Vector3d>& points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            draw(SegmentLine(points[i - 1], points[i]));
    }

    /// One segment as a line or an arc, more as a polyline.
    void draw(const std::vector<Segment>& pieces)
    {
        if (pieces.size() == 1) {
            draw(pieces[0]);
            return;
        }
        auto chain = std::make_unique<KestCAMPolyLine>();
        for (const Segment& piece : pieces)
            chain->addSegmentToEnd(piece);
        run.fileForJoining(inked(std::move(chain)));
    }

    // One entity through the same kind of points as lines(), so its segments are already in order
    // and bypass fileLine.
    void polyline(const std::vector<Vector3d>& points)
    {
        auto chain = std::make_unique<KestCAMPolyLine>();
        for (std::size_t i = 1; i < points.size(); ++i)
            chain->addSegmentToEnd(SegmentLine(points[i - 1], points[i]));
        run.fileForJoining(inked(std::move(chain)));
    }

    // Goes directly into the cut group, past simplifying and joining, and ignores the pen.
    void circle(const Vector3d& centre, double radius)
    {
        auto entity = std::make_unique<KestCAMCircle>(centre, radius);
        entity->setGroupId(Group::Cut);
        run.fileInGroup(std::move(entity));
    }

    // Runs the steps in the order they depend on each other: simplified lines are joined, and only
    // finished contours are sorted into parts. False means that a step was cancelled; the run is
    // then left unsorted and no branch points are reported.
    bool finish()
    {
        run.putLargestFirst();
        if (!simplifyLines(run) || !joinPolylines(run))
            return false;
        nextPart = sweepSort(run, 1);
        reportBranchPoints(run);
        return true;
    }

    std::size_t count(Group group) const { return run.entitiesOf(group).size(); }

    // The count is only an expectation, but an empty group or an entity of another type still ends
    // the test, because at() and the cast to a reference throw.
    template <typename Entity = KestCAMPolyLine>
    Entity& only(Group group)
    {
        EXPECT_EQ(count(group), 1U);
        return dynamic_cast<Entity&>(*run.entitiesOf(group).at(0));
    }

    // Declared before the run, whose initializer takes it, since members are constructed in this
    // order.
    Recorder feedback;
    ImportRun run{{}, feedback};
    Pen pen;
    int nextPart = 0;
};

// Sums twice the area: the cross products for the polygon of the ends, and r^2 * (sweep -
// sin(sweep)) for what each arc bulges beyond its chord, subtracted when it is reversed. Two half
// circles of radius 10 have cross products of 0 and add 100 pi each, so the area is 200 pi / 2 =
// 314.159. Meaningful for closed chains only.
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

// Takes the pieces by value, so the caller's order survives the shuffle. About half of them are
// drawn from end to start.
void drawShuffled(Import& import, std::vector<Segment> pieces, std::mt19937& random)
{
    std::shuffle(pieces.begin(), pieces.end(), random);
    for (const Segment& piece : pieces)
        import.draw(random() % 2 ? piece : piece.flipped());
}

TEST(Joining, PiecesInAnyOrderAndDirectionMakeOneContourEvenWithGaps)
{
    // The right arc adds a half disc and the reversed left one takes the same away, so the area is
    // that of the 30 by 10 rectangle, 300. The bottom is split at x = 12 to have two collinear
    // lines to merge.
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
            // Odd rounds move each piece by up to 0.1 along x and y, so ends that met are at most
            // 0.1 * sqrt(2) = 0.141 apart, within the join tolerance of 0.2. Even rounds leave the
            // pieces exact.
            std::uniform_real_distribution<double> slip(0.0, round % 2 ? 0.1 : 0.0);
            std::vector<Segment> drawn;
            for (const Segment& piece : pieces)
                drawn.push_back(piece.placed({{slip(random), slip(random)}, {}}));
            Import import;
            drawShuffled(import, drawn, random);
            ASSERT_TRUE(import.finish());
            ASSERT_EQ(import.count(Group::Engrave), 0U) << area << " round " << round;
            KestCAMPolyLine& contour = import.only(Group::Cut);
            // Moved pieces change the area a little, hence the wide margin in odd rounds; exact
            // pieces must give the exact area.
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
    // First the lines would cross at (10.1, 0), so both are taken to that corner. Next they are
    // parallel, 0.15 apart, and get a short segment between them. Last the gap of 0.25 exceeds the
    // tolerance of 0.2, and two lines remain.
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
    // The gap from (0, 0) to (0.15, 0) is within 0.2. With the sign taken at face value no
    // distance would be small enough, so both joining and closing have to use the tolerance's
    // size.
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
    // Different layers stay apart, as do pieces on NOJOIN. NOJOIN2 is joined, so the name must
    // match as a whole and not by its beginning. Different line styles on the same layer stay
    // apart too.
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
    // A closed outline on a named layer is joined but keeps its group and style: it is engraved
    // although it could be cut.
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
    // With equal ends the sweep is unknown until the range is set to a full turn. The two lines
    // drawn before touch the arc just there, at (10, 0), and must not be joined to it.
    SegmentArc full({}, 10, {10, 0}, {10, 0}, false);
    full.setRange(0, 2 * kPi);
    import.draw(full);
    import.circle({}, 2);
    import.finish();
    ASSERT_EQ(import.count(Group::Cut), 2U);
    // Item 1 is the small circle, so the arc was recognised as the outline around it, and it is
    // still an arc and not a polyline.
    EXPECT_EQ(import.run.entitiesOf(Group::Cut)[0]->getItemNum(), 1);
    EXPECT_EQ(import.run.entitiesOf(Group::Cut)[1]->getType(), enKestCAMEntityTypes::Arc);
}

TEST(Joining, ASideDrawnTwiceIsReportedAndDoesNotSpoilTheOutline)
{
    for (std::size_t twice = 0; twice < 4; ++twice) {
        Import import;
        // The side picked by the outer loop starts at copy 0 and is drawn two times, the others
        // once: five lines for four sides.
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
    // Joined end to end, the two polylines would make a closed chain of four segments without any
    // area. The second is dropped instead, and the open one with two segments is left.
    EXPECT_EQ(import.only(Group::Engrave).getSegmentsCount(), 2) << "there and back is no outline to cut";
}

TEST(Joining, PiecesDrawnAgainOnACutEdgeAreLeftOutAndCounted)
{
    // The right side and the top twice; then also a line that goes on from the twins' end, and an arc drawn
    // again on a round end.
    Import twins;
    // A plate of 100 by 50; the next line draws its right side and top again as separate lines.
    twins.lines({{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 10}});
    twins.lines({{110, 10}, {110, 60}, {10, 60}});
    twins.finish();
    EXPECT_EQ(twins.count(Group::Cut), 1U);
    // The twins join each other rather than the outline, so without this clean-up an open contour
    // would remain on top of the cut.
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
    // Asked for as the common base class, because it does not matter here whether the line is left
    // as a line or as a polyline. Its box has the ends of the line as corners, so comparing the
    // box is enough.
    const Geometry::BoundBox3d left = onward.only<KestCAMGeomEntity>(Group::Engrave).getBoundingBox();
    EXPECT_LT(distance(left.minimum(), {40, 20}) + distance(left.maximum(), {60, 40}), 1e-9);
    // The second arc is dropped as it joins the outline; the line meets the outline where it goes on.
    EXPECT_THAT(onward.feedback.titles, ElementsAre("Duplicates detected", "Lines meet at a branch"));
}

TEST(Joining, APieceDrawnTwiceDoesNotSpoilAnOutlineWhoseEndsMissByRounding)
{
    // 30 by 20 gives 600, the quarter disc of radius 10 adds 25 pi and the triangle above it 50,
    // which makes 650 + 25 pi.
    const std::vector<Segment> outline{
        SegmentLine({0, 0}, {30, 0}), SegmentArc({30, 10}, 10, {30, 0}, {40, 10}, false),
        SegmentLine({40, 10}, {30, 20}), SegmentLine({30, 20}, {0, 20}), SegmentLine({0, 20}, {0, 0})};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> slip(0.0, 0.004);
    for (int round = 0; round < 300; ++round) {
        std::vector<Segment> drawn;
        for (const Segment& piece : outline)
            drawn.push_back(piece.placed({{slip(random), slip(random)}, {}}));
        // The copy is taken after the shift, so it lies exactly on its original while the
        // neighbours miss both by a few thousandths. The nearest end is then the twin's and not
        // the next side's.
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
    // Draws the corners as lines on the given layer and returns what the user was told. Layer 0
    // may change its group and Cut may not, so the message is checked with and without that
    // freedom.
    const auto told = [](const std::vector<Vector3d>& corners, const std::string& layer) {
        Import import;
        import.pen = {layer, layer == "Cut" ? Group::Cut : Group::Engrave};
        import.lines(corners);
        import.finish();
        return import.feedback.texts;
    };
    for (const char* layer : {"0", "Cut"}) {
        // The ends lie at y = 0.25 and y = 0.5, so the gap is 0.25, just beyond the tolerance of
        // 0.2.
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

// Adds up the segments of a polyline; other curves have to be convertible to a single segment,
// since the result of singleSegmentOf is used unchecked.
double lengthOf(const KestCAMGeomEntity& curve)
{
    const auto ofSegment = [](const Segment& s) {
        return s.isArc() ? s.getRadius() * s.sweep() : distance(s.getStartPoint(), s.getEndPoint());
    };
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve)) {
        double length = 0.0;
        for (const Segment& s : chain->getSegments())
            length += ofSegment(s);
        return length;
    }
    return ofSegment(*singleSegmentOf(curve));
}

/// What the job will burn, in any order of the pieces: for each contour its group, whether it is closed,
/// its area (closed) or length (open), and its box.
std::vector<std::string> contoursOf(Import& import)
{
    std::vector<std::string> contours;
    for (const Group group : {Group::Cut, Group::Engrave}) {
        for (const auto& entity : import.run.entitiesOf(group)) {
            const auto& curve = dynamic_cast<const KestCAMGeomEntity&>(*entity);
            const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve);
            const auto* circle = dynamic_cast<const KestCAMCircle*>(&curve);
            const auto* arc = dynamic_cast<const KestCAMArc*>(&curve);
            const double radius = circle ? circle->getRadius() : arc ? arc->getRadius() : 0.0;
            // A closed polyline is measured by its own area and a round curve by pi * r^2; the
            // rest, open curves above all, by length.
            const double size = curve.isClosed() && chain             ? areaOf(*chain)
                                : curve.isClosed() && (circle || arc) ? kPi * radius * radius
                                                                      : lengthOf(curve);
            const Geometry::BoundBox3d box = curve.calculateBoundingBox();
            char text[160];
            std::snprintf(text, sizeof text, "%s %s %.3f in (%.2f, %.2f)-(%.2f, %.2f)",
                          group == Group::Cut ? "cut" : "engraved", curve.isClosed() ? "closed" : "open",
                          size, box.minX, box.minY, box.maxX, box.maxY);
            contours.emplace_back(text);
        }
    }
    // Sorted, so that the order in which contours were found does not matter. Expected lists have
    // to be in the same alphabetical order, which puts cut before engraved.
    std::sort(contours.begin(), contours.end());
    return contours;
}

std::vector<Segment> path(const std::vector<Vector3d>& corners)
{
    std::vector<Segment> pieces;
    for (std::size_t i = 1; i < corners.size(); ++i)
        pieces.push_back(SegmentLine(corners[i - 1], corners[i]));
    return pieces;
}

// Wraps each line in a list of its own, so that it is drawn as a separate entity; path() alone
// gives the segments of one polyline.
std::vector<std::vector<Segment>> linesOf(const std::vector<Vector3d>& corners)
{
    std::vector<std::vector<Segment>> lines;
    for (const Segment& piece : path(corners))
        lines.push_back({piece});
    return lines;
}

// Appends the further lists to a copy of the first, in the order given.
template <typename... Lists>
std::vector<std::vector<Segment>> joined(std::vector<std::vector<Segment>> first, const Lists&... more)
{
    (first.insert(first.end(), more.begin(), more.end()), ...);
    return first;
}

TEST(Joining, ALineThatMeetsAnOutlineLeavesItClosedInAnyOrder)
{
    struct Drawing {
        const char* name;
        std::vector<std::vector<Segment>> pieces;
        std::vector<std::string> contours;
        std::string points;
    };
    // 60 chords of 3 degrees on a radius of 20. The area is 60 * 200 * sin(3 degrees) = 628.031, a
    // little less than the 628.319 of a true half disc, so the expected text below belongs to the
    // chords.
    std::vector<Segment> halfCircle;
    for (int i = 0; i < 60; ++i)
        halfCircle.push_back(SegmentLine(pointOnCircle({20, 0}, 20, kPi * i / 60),
                                         pointOnCircle({20, 0}, 20, kPi * (i + 1) / 60)));
    const std::vector<Drawing> drawings{
        {"a square with a line out of a corner",
         joined(linesOf({{10, 10}, {60, 10}, {60, 60}, {10, 60}, {10, 10}}), linesOf({{60, 60}, {90, 80}})),
         {"cut closed 2500.000 in (10.00, 10.00)-(60.00, 60.00)",
          "engraved open 36.056 in (60.00, 60.00)-(90.00, 80.00)"},
         "  (60.00, 60.00)\n"},
        {"a triangle with a line out of its tip",
         joined(linesOf({{10, 10}, {70, 10}, {40, 60}, {10, 10}}), linesOf({{40, 60}, {40, 90}})),
         {"cut closed 1500.000 in (10.00, 10.00)-(70.00, 60.00)",
          "engraved open 30.000 in (40.00, 60.00)-(40.00, 90.00)"},
         "  (40.00, 60.00)\n"},
        {"a slot of lines and arcs with a line out of a joint",
         {{SegmentLine({0, 0}, {30, 0})},
          {SegmentArc({30, 5}, 5, {30, 0}, {30, 10}, false)},
          {SegmentLine({30, 10}, {0, 10})},
          {SegmentArc({0, 5}, 5, {0, 10}, {0, 0}, false)},
          {SegmentLine({30, 10}, {50, 30})}},
         {"cut closed 378.540 in (-5.00, 0.00)-(35.00, 10.00)",
          "engraved open 28.284 in (30.00, 10.00)-(50.00, 30.00)"},
         "  (30.00, 10.00)\n"},
        {"a circle of two arcs with a line out of a joint",
         {{SegmentArc({}, 10, {10, 0}, {-10, 0}, false)},
          {SegmentArc({}, 10, {-10, 0}, {10, 0}, false)},
          {SegmentLine({10, 0}, {30, 0})}},
         {"cut closed 314.159 in (-10.00, -10.00)-(10.00, 10.00)",
          "engraved open 20.000 in (10.00, 0.00)-(30.00, 0.00)"},
         "  (10.00, 0.00)\n"},
        {"polylines, and a bent leader from a corner",
         {path({{0, 0}, {40, 0}, {40, 40}}), path({{40, 40}, {0, 40}, {0, 0}}),
          path({{40, 40}, {60, 60}, {80, 60}})},
         {"cut closed 1600.000 in (0.00, 0.00)-(40.00, 40.00)",
          "engraved open 48.284 in (40.00, 40.00)-(80.00, 60.00)"},
         "  (40.00, 40.00)\n"},
        {"a spline made lines, with a line from where it meets its chord",
         {halfCircle, {SegmentLine({0, 0}, {40, 0})}, {SegmentLine({40, 0}, {60, -20})}},
         {"cut closed 628.031 in (0.00, 0.00)-(40.00, 20.00)",
          "engraved open 28.284 in (40.00, -20.00)-(60.00, 0.00)"},
         "  (40.00, 0.00)\n"},
        {"a line from a corner into the part",
         joined(linesOf({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}), linesOf({{40, 40}, {20, 20}})),
         {"cut closed 1600.000 in (0.00, 0.00)-(40.00, 40.00)",
          "engraved open 28.284 in (20.00, 20.00)-(40.00, 40.00)"},
         "  (40.00, 40.00)\n"},
        {"two squares that touch at a corner",
         joined(linesOf({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}),
                linesOf({{20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}})),
         {"cut closed 400.000 in (0.00, 0.00)-(20.00, 20.00)",
          "cut closed 400.000 in (20.00, 20.00)-(40.00, 40.00)"},
         "  (20.00, 20.00)\n"},
        {"a hole that touches its outline at a corner",
         joined(linesOf({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}),
                linesOf({{0, 0}, {10, 5}, {5, 10}, {0, 0}})),
         {"cut closed 1600.000 in (0.00, 0.00)-(40.00, 40.00)",
          "cut closed 37.500 in (0.00, 0.00)-(10.00, 10.00)"},
         "  (0.00, 0.00)\n"},
        {"a plate with a line across it from side to side",
         joined(linesOf({{0, 0}, {20, 0}, {40, 0}, {40, 20}, {20, 20}, {0, 20}, {0, 0}}),
                linesOf({{20, 0}, {20, 20}})),
         {"cut closed 800.000 in (0.00, 0.00)-(40.00, 20.00)",
          "engraved open 20.000 in (20.00, 0.00)-(20.00, 20.00)"},
         "  (20.00, 0.00)\n  (20.00, 20.00)\n"},
    };
    for (const Drawing& drawing : drawings) {
        const std::size_t n = drawing.pieces.size();
        // The remainder picks the rotation, and the quotient picks the direction of the list and
        // of the pieces. With 5 pieces, variant 13 has remainder 3 and quotient 2: rotated by 3,
        // list forwards, pieces flipped.
        for (std::size_t variant = 0; variant < 4 * n; ++variant) {
            // Every rotation of the file's order, forwards and backwards, with the pieces drawn either way.
            std::vector<std::vector<Segment>> order(drawing.pieces.begin(), drawing.pieces.end());
            std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(variant % n), order.end());
            if (variant / n % 2 == 1)
                std::reverse(order.begin(), order.end());
            if (variant / n / 2 == 1)
                for (std::vector<Segment>& piece : order) {
                    // Turning a polyline round takes both steps: its segments in the opposite
                    // order, and each with its ends swapped. One without the other would tear the
                    // chain apart.
                    std::reverse(piece.begin(), piece.end());
                    for (Segment& segment : piece)
                        segment = segment.flipped();
                }
            Import import;
            for (const std::vector<Segment>& piece : order)
                import.draw(piece);
            ASSERT_TRUE(import.finish());
            EXPECT_THAT(contoursOf(import), testing::ElementsAreArray(drawing.contours))
                << drawing.name << ", order " << variant;
            ASSERT_THAT(import.feedback.titles, ElementsAre("Lines meet at a branch"))
                << drawing.name << ", order " << variant;
            // The text on both sides of the points is part of the comparison, so a missing or an
            // extra point fails.
            EXPECT_THAT(import.feedback.texts[0], testing::HasSubstr(":\n" + drawing.points + "Each closed"))
                << drawing.name << ", order " << variant;
        }
    }
}

TEST(Joining, TellsWhereLinesMeetInTheDocumentAfterPlacing)
{
    Import import;
    // Seven squares 100 apart, each with a line from its lower left corner to 20 left and 30
    // below. There the two ends of the outline meet a third one.
    for (int i = 0; i < 7; ++i) {
        const double x = 100.0 * i;
        import.lines({{x, 0}, {x + 50, 0}, {x + 50, 50}, {x, 50}, { x, 0 }});
        import.lines({{x, 0}, { x - 20, -30 }});
    }
    import.run.putLargestFirst();
    // The steps are spelled out because finish() reports before anything is moved, and here the
    // points have to be told as they lie after placing. The drawing begins at (-20, -30), so the
    // corner at (0, 0) is reported as (20, 30). Five points are listed and the other two are
    // counted.
    ASSERT_TRUE(simplifyLines(import.run) && joinPolylines(import.run));
    sweepSort(import.run, 1);
    moveToOrigin(import.run, true);
    reportBranchPoints(import.run);
    EXPECT_EQ(import.count(Group::Cut), 7U);
    ASSERT_EQ(import.feedback.texts.size(), 1U);
    EXPECT_EQ(
        import.feedback.texts[0],
        "More than two ends of lines meet at 7 point(s), in mm:\n  (20.00, 30.00)\n  (120.00, 30.00)\n"
        "  (220.00, 30.00)\n  (320.00, 30.00)\n  (420.00, 30.00)\n  and 2 more\nEach closed outline "
        "through such a point is kept whole, and the other lines end there: they are cut or engraved as "
        "open lines.\nPlease check the part before cutting.");
}

TEST(Joining, AClosedContourDrawnTwiceIsToldAndCutOnceWhateverItIsMadeOf)
{
    using Hole = std::function<void(Import&)>;
    const Hole circle = [](Import& import) { import.circle({50, 50}, 10); };
    const Hole fullArc = [](Import& import) {
        // The range starts at 1.5 pi, which is the bottom point (50, 40) given as both ends, and
        // goes on for a full turn.
        SegmentArc arc({50, 50}, 10, {50, 40}, {50, 40}, false);
        arc.setRange(1.5 * kPi, 3.5 * kPi);
        import.draw(arc);
    };
    const Hole bulges = [](Import& import) {
        import.draw(std::vector<Segment>{SegmentArc({50, 50}, 10, {60, 50}, {40, 50}, false),
                                         SegmentArc({50, 50}, 10, {40, 50}, {60, 50}, false)});
    };
    // Both arcs run from left to right, the reversed one over the top and the other below, so they
    // make a circle only after joining has turned one round.
    const Hole halves = [](Import& import) {
        import.draw(SegmentArc({50, 50}, 10, {40, 50}, {60, 50}, true));
        import.draw(SegmentArc({50, 50}, 10, {40, 50}, {60, 50}, false));
    };
    const Hole squareLines = [](Import& import) {
        import.lines({{40, 40}, {60, 40}, {60, 60}, {40, 60}, { 40, 40 }});
    };
    // Starts at the corner opposite to that of the separate lines, so twins cannot be found by
    // comparing start points.
    const Hole squareChain = [](Import& import) {
        import.draw(path({{60, 60}, {40, 60}, {40, 40}, {60, 40}, { 60, 60 }}));
    };
    struct Case {
        const char* name;
        Hole first, second;
        std::string hole;
    };
    const std::string round = "cut closed 314.159 in (40.00, 40.00)-(60.00, 60.00)";
    const std::string square = "cut closed 400.000 in (40.00, 40.00)-(60.00, 60.00)";
    for (const Case& c :
         {Case{"two circles", circle, circle, ""}, Case{"a circle and a full arc", circle, fullArc, ""},
          Case{"two full arcs", fullArc, fullArc, ""},
          Case{"a circle and a polyline of bulges", circle, bulges, round},
          Case{"two arcs joined and a full arc", halves, fullArc, round},
          Case{"lines and a closed polyline", squareLines, squareChain, square}}) {
        // Either twin may come first in the file; the result must not depend on which one it is.
        for (const bool swapped : {false, true}) {
            Import import;
            import.draw(path({{0, 0}, {100, 0}, {100, 100}, {0, 100}, { 0, 0 }}));
            (swapped ? c.second : c.first)(import);
            (swapped ? c.first : c.second)(import);
            ASSERT_TRUE(import.finish());
            // Twins are taken out before sorting, which would otherwise number both. The report
            // waits until the part is placed, so that the middles are given where the user sees
            // them.
            leaveOutContoursDrawnTwice(import.run);
            sweepSort(import.run, 1);
            moveToOrigin(import.run, true);
            reportContoursDrawnTwice(import.run);
            // The plate and one hole; a hole left in twice would make three.
            EXPECT_EQ(import.count(Group::Cut), 2U) << c.name;
            const EntityList& cut = import.run.entitiesOf(Group::Cut);
            ASSERT_FALSE(cut.empty()) << c.name;
            EXPECT_EQ(cut[0]->getItemNum(), 1) << c.name << ": the hole first";
            if (!c.hole.empty()) {
                EXPECT_THAT(contoursOf(import), testing::Contains(c.hole)) << c.name;
            }
            ASSERT_FALSE(import.feedback.texts.empty()) << c.name;
            EXPECT_EQ(
                import.feedback.texts.back(),
                "1 closed contour(s) are drawn twice, one on top of the other, here around their middles in "
                "mm:\n  (50.00, 50.00)\nEach is cut or engraved once.\nPlease check your file for "
                "duplicates.")
                << c.name;
        }
    }

    // Not twins: a hole of another size, a square that only holds the circle, the same hole engraved.
    Import import;
    import.circle({50, 50}, 10);
    import.circle({50, 50}, 10.05);
    import.draw(path({{60, 60}, {40, 60}, {40, 40}, {60, 40}, { 60, 60 }}));
    import.pen = {"Engrave", Group::Engrave};
    import.draw(std::vector<Segment>{SegmentArc({50, 50}, 10, {60, 50}, {40, 50}, false),
                                     SegmentArc({50, 50}, 10, {40, 50}, {60, 50}, false)});
    ASSERT_TRUE(import.finish());
    leaveOutContoursDrawnTwice(import.run);
    // The two circles and the square stay, although the square has the same box as the first
    // circle, from 40 to 60 both ways. The engraved circle has a twin in the cut group only, and
    // that does not count.
    EXPECT_EQ(import.count(Group::Cut), 3U);
    EXPECT_EQ(import.count(Group::Engrave), 1U);
    EXPECT_THAT(import.run.contoursDrawnTwice, IsEmpty());
}

TEST(Joining, HandlesAHundredThousandPieces)
{
    constexpr int kPieces = 100000;
    Import import;
    import.run.settings.warnSmallEntity = false;
    const auto corner = [](int i) { return pointOnCircle({}, 500, 2 * kPi * i / kPieces); };
    // Drawn from last to first. Each piece is about 2 pi * 500 / 100000 = 0.031 long, so the join
    // tolerance of 0.2 spans several of them: joining has to find the true neighbour and must not
    // swallow short pieces, as the count below checks.
    for (int i = kPieces; i > 0; --i)
        import.draw(SegmentLine(corner(i - 1), corner(i)));
    import.finish();
    EXPECT_EQ(import.only(Group::Cut).getSegmentsCount(), kPieces);
    EXPECT_TRUE(import.only(Group::Cut).calculateShape(0.0005));
}

TEST(Simplifying, CollinearLinesBecomeOneThatSpansThemAll)
{
    // After 0 to 10 comes a line without length and then one to the given x. Ending at 4 or 0 it
    // runs back over the first line, which keeps its extent; at -5 it goes past the start, and the
    // result spans -5 to 10.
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
    // The second line touches the first and continues it, but differs in layer, group and style.
    // It still starts at 10, so the two were not merged.
    EXPECT_EQ(import.only<KestCAMLine>(Group::Cut).getStartPoint().x, 10.0);
}

TEST(Simplifying, WithoutJoiningDropsRepeatsOfTheSameDirectionOnly)
{
    Import import;
    import.run.settings.join = false;
    // Bottom, bottom again, top, and the bottom drawn backwards. Only the exact repeat is dropped,
    // which leaves three.
    for (const Segment& line : {rectangle()[0], rectangle()[0], rectangle()[2], rectangle()[0].flipped()})
        import.draw(line);
    import.finish();
    EXPECT_EQ(import.count(Group::Engrave), 3U);
}

TEST(ImportSteps, StopWhenCancelled)
{
    // The counter lets one call pass or five, so the cancelling comes at different points of the
    // work; in either case finish() has to hand the false on.
    for (const long steps : {2, 6}) {
        Import import;
        for (const Segment& side : rectangle())
            import.draw(side);
        import.feedback.stepsLeft = steps;
        EXPECT_FALSE(import.finish());
    }
}

// Packs part and item into one number, so 2001 is item 1 of part 2. Item 0 is the outline of its
// part and higher ones are its holes.
std::vector<int> numbersIn(const EntityList& entities)
{
    std::vector<int> numbers;
    for (const auto& entity : entities)
        numbers.push_back(entity->getPartNum() * 1000 + entity->getItemNum());
    return numbers;
}

TEST(Sorting, AWasherInAPlatesHoleIsCutFromTheInsideOutInAnyFileOrder)
{
    // Has to start sorted, as next_permutation stops after the last order; this way all 24 orders
    // are tried.
    std::vector<double> radii{2, 5, 10, 30};
    do {
        Import import;
        for (const double radius : radii)
            import.circle({}, radius);
        import.lines({{0, 40}, { 9, 40 }});
        import.finish();
        const EntityList& cut = import.run.entitiesOf(Group::Cut);
        // Radius 2 is the hole of the washer of radius 5, together part 1; radius 10 is the hole
        // of the plate of radius 30, part 2. Holes come before their outline, and the washer
        // before the plate hole that would set it loose.
        EXPECT_THAT(numbersIn(cut), ElementsAre(1001, 1000, 2001, 2000));
        EXPECT_TRUE(std::is_sorted(cut.begin(), cut.end(), [](const auto& a, const auto& b) {
            return a->getBoundingBox().maxX < b->getBoundingBox().maxX;
        }));
        // The open line lies in no part and gets the next number, so 4 is the first one free.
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
    // Equal circles do not count as lying inside one another. Both small ones are holes of part 1,
    // whose outline is one of the large circles, and the other large one becomes part 2 by itself.
    EXPECT_THAT(numbersIn(import.run.entitiesOf(Group::Cut)), ElementsAre(1001, 1002, 1000, 2000));
}

TEST(Sorting, AnUnconvertedSplineIsAHoleLikeAnyOther)
{
    auto drop = std::make_unique<KestCAMSpline>(Vector3d(0, -5), Vector3d(0, -5));
    // Degree 3 with both knots fourfold is a single Bezier curve. It leaves (0, -5) and returns
    // there, rising to (0, 10) halfway, so it is a closed drop around the small circle at (0, 4).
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
    // The small circle is part 1, cut from the waste of the drop-shaped hole; the drop is item 1
    // of part 2, and the large circle its outline.
    EXPECT_THAT(numbersIn(import.run.entitiesOf(Group::Cut)), ElementsAre(1000, 2001, 2000));
}

TEST(Placing, MovesToTheOriginAndThenAside)
{
    Import import;
    import.circle({0, 50}, 10);
    // Read afresh at each call, because the moves below change the offset step by step.
    const auto offset = [&] { return import.only<KestCAMEntity>(Group::Cut).getPositionOffset(); };
    moveToSide(import.run, {}, {});
    EXPECT_EQ(offset(), Vector3d());
    moveToOrigin(import.run, false);
    // The circle's box runs from -10 to 10 and from 40 to 60. Without the flag only x is brought
    // to 0, by 10; with it y follows, by -40.
    EXPECT_EQ(offset(), Vector3d(10, 0));
    moveToOrigin(import.run, true);
    EXPECT_EQ(offset(), Vector3d(10, -40));
    moveToSide(import.run, {{0, 0, 0, 100, 50, 0}}, {});
    // The shift of 33 * 3.175 = 104.775 takes the part past the box that is 100 wide, and y stays
    // as it was.
    EXPECT_TRUE(isSamePoint(offset(), {10 + 33 * 3.175, -40}));
}

TEST(ImportProgress, DurationsCarryOver)
{
    // The value is in milliseconds: 3600000 for the hour, 120000 for two minutes and 5999 left,
    // which shows as 5 seconds because the rest is cut off and not rounded.
    EXPECT_EQ(formatDuration(3725999), "01 h : 02 m : 05 s\n");
}

} // namespace
} // namespace CindralGui
