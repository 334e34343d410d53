// The wrap of the flat layout round a tube, and the cuts that go round it.
// A path on the tube is judged by how far the tube turns while the tool is on.
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/CutPath.h"
#include "Gui/Contours/Resampling.h"
#include "Gui/Contours/TubeCuts.h"
#include "Gui/Contours/TubeLayout.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CindralGui;
using namespace Testing;

namespace {

constexpr double kRoundPerimeter = 20 * kPi;
// The flat parts are 40 - 4 and 20 - 4 long, and four quarter circles of radius 2 make one full
// circle of 4 pi.
constexpr double kBoxPerimeter = 2 * 36 + 2 * 16 + 4 * kPi;

/// A tube of diameter 20, or of 40 by 20 with corners of radius 2, under a layout that is 100 long.
JobCut tubeJob(StockType type, double shortBy = 0)
{
    const bool isRound = type == StockType::Round;
    const double length = (isRound ? kRoundPerimeter : kBoxPerimeter) - shortBy;
    JobCut job;
    job.wrap = WrapQVJ(type, length, isRound ? 20 : 40, 20, isRound ? 0 : 2, {false, 0.2});
    job.jobBox = {0, 0, 0, 100, length, 0};
    return job;
}

struct EndCut {
    // An odd value marks the start of an end cut and the next even value its end: 1 with 2, or 3
    // with 4.
    int startValue = 0;
    int endValue = 0;
    U5_Pnt start;
    double turned = 0; ///< With the tool on.
};

// Collects the end cuts in the order in which they are made. Moves count towards the latest cut
// until the next start mark, even after its end mark, so a tool left on too long shows up as too
// much turning. The marks themselves add nothing.
std::vector<EndCut> endCuts(const Contour& contour)
{
    std::vector<EndCut> cuts;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        if (contour[i].endCut % 2 == 1)
            cuts.push_back({contour[i].endCut, 0, contour.at(i + 1)});
        else if (contour[i].endCut != 0)
            cuts.back().endValue = contour[i].endCut;
        else if (!cuts.empty() && !contour[i].penUp && contour[i - 1].isPoint())
            cuts.back().turned += std::abs(contour[i].u - contour[i - 1].u);
    }
    return cuts;
}

} // namespace

TEST(Wrap, RoundTube)
{
    const WrapQVJ wrap = tubeJob(StockType::Round, 0.1).wrap;
    EXPECT_EQ(wrap.wrapPositions.size(), 628U);
    EXPECT_NEAR(wrap.halfMismatch, 0.05, 1e-9);
    EXPECT_TRUE(wrap.wrapRound({1, kRoundPerimeter / 4, 0}).isEqual({1, 10, 10}, 1e-9));
    // Half the mismatch is added to y before the wrap, so a point 0.05 short of a quarter of the
    // perimeter still turns the tube by exactly 0.25.
    EXPECT_TRUE(wrap.wrapRectangle({1, kRoundPerimeter / 4 - 0.05, 0}).isEqual({1, 0, 10, 0.25}, 1e-9));
    EXPECT_TRUE(tubeJob(StockType::Round, -5).wrap.withinTolerance);
    EXPECT_FALSE(tubeJob(StockType::Rectangle, -5).wrap.withinTolerance);
}

TEST(Wrap, TurnedBackEveryPointLiesOnTheSectionAtItsDistance)
{
    const WrapQVJ wrap = tubeJob(StockType::Rectangle).wrap;
    EXPECT_NEAR(wrap.wrapPositions.front(), 17.7, 1e-9);
    EXPECT_EQ(wrap.cornerZones.size(), 6U);
    EXPECT_TRUE(wrap.wrapRectangle({}).isEqual({0, 0, 10, -0.5}, 1e-9));
    // The turn begins at -0.5 for y = 0 and goes on growing past a full round instead of starting
    // again: 1.5 perimeters give 1.
    EXPECT_NEAR(wrap.wrapRectangle({0, 1.5 * kBoxPerimeter, 0}).u, 1, 1e-9);

    Vector3d previous(0, 10);
    // The steps reach y = 149.95 on a perimeter of about 116.6, so the walk also crosses the seam
    // and goes on into the second round.
    for (int step = 1; step < 3000; ++step) {
        const U5_Pnt p = wrap.wrapRectangle({0, step * 0.05, 0});
        // Undoes the tube's turn to get the point's place on the unturned section. The 0.5 cancels
        // the turn at which y = 0 starts.
        const double turn = 2 * kPi * (p.u + 0.5);
        const Vector3d section(p.y * std::cos(turn) + p.z * std::sin(turn),
                               p.z * std::cos(turn) - p.y * std::sin(turn));
        // The section is every point at distance 2 from a core of 36 by 16. That holds for flats
        // and corners alike: the middle of the top, at 10, is 2 beyond 8.
        const Vector3d beyondCore(std::max(std::abs(section.x) - 18, 0.0),
                                  std::max(std::abs(section.y) - 8, 0.0));
        ASSERT_NEAR(beyondCore.length(), 2, 1e-9) << step;
        // The distance along the section must match the distance on the layout. In a corner the
        // chord is shorter than the step by about a millionth, which the tolerance allows.
        ASSERT_NEAR(distance(section, previous), 0.05, 1e-5) << step;
        previous = section;
    }
}

TEST(Wrap, RefusesSizesThatAreNoTube)
{
    // A finite but huge size, infinity, NaN and a negative size all have to be refused by the
    // constructor.
    for (const double width : {1e300, double{INFINITY}, double{NAN}, -1.0}) {
        EXPECT_THROW(WrapQVJ(StockType::Round, 1, width, 1, 0), std::invalid_argument);
        EXPECT_THROW(WrapQVJ(StockType::Square, 1, width, width, 1), std::invalid_argument);
    }
    // With the flag set, the two sides change places and the tube of 40 by 20 is 20 wide.
    EXPECT_EQ(WrapQVJ(StockType::Rectangle, 1, 40, 20, 2, {true}).width, 20);
}

TEST(TubeLayout, MovesAreSplitAtWrapPositionsInTheirOrder)
{
    JobCut job;
    job.wrap.wrapPositions = {10.05, 15, 25};
    Contour contour = {{0, 10, 0}, {20, 30, 0}, {20, 10, 0}};
    EXPECT_FALSE(splitAtWrapLines(contour, job));
    std::vector<double> heights;
    for (const U5_Pnt& vertex : contour)
        heights.push_back(vertex.y);
    // The way up is split at 15 and 25 and the way down at 25 and 15. The position 10.05 adds no
    // vertex, as it lies only 0.05 from a corner that is already there.
    EXPECT_EQ(heights, (std::vector<double>{10, 15, 25, 30, 25, 15, 10}));
    // Split points are interpolated along the move: 15 is a quarter of the way from 10 to 30, and
    // a quarter of 20 is 5.
    EXPECT_EQ(contour[1].x, 5);

    Contour seamLine = {{0, 0, 0}, {100, 0, 0}};
    splitAtWrapLines(seamLine, tubeJob(StockType::Round));
    // A line that lies on the seam for the whole length is dropped, which leaves nothing to cut.
    EXPECT_TRUE(seamLine.empty());
}

TEST(TubeLayout, TheSeamMovesOutAndArcsStayLinkedToIt)
{
    const JobCut job = tubeJob(StockType::Rectangle, 0.1);
    const Corners corners = {{10, 0}, {30, 0, kPi}};
    for (const Corners& direction : {corners, reversed(corners)}) {
        Contour contour = outline(direction);
        adjustAtSeam(contour, job);
        // The layout is 0.1 shorter than the perimeter, so the side on the seam moves out by half
        // of that.
        EXPECT_NEAR(distanceToCut(contour, {20, -0.05}), 0, 1e-9);
        // Half a circle of radius 10, the straight side of 20, and two links of 0.05 that join the
        // moved side to the arc.
        EXPECT_NEAR(cutLength(contour), 10 * kPi + 20 + 0.1, 0.002);
    }
}

TEST(TubeLayout, AHoleDoesNotStartInACorner)
{
    const JobCut job = tubeJob(StockType::Rectangle);
    // The top flat ends at y = 18 and the rounded corner at about 21.1, so the drawn start at y =
    // 19 lies in the corner. The side at y = 10 is on the flat.
    const CutPath path = prepareContour({outline({{10, 19}, {20, 19}, {20, 10}, {10, 10}})}, {}, {}, job);
    EXPECT_TRUE(path.startMoved);
    EXPECT_EQ(path.contour.front().cornerRadius, 0);
    // The new start must also be the new end, or the hole would be left open.
    EXPECT_TRUE(path.contour.front().isEqual(path.contour.back(), 1e-9));
    EXPECT_TRUE(
        std::none_of(path.contour.begin(), path.contour.end(), [](const U5_Pnt& v) { return v.penUp; }));
}

TEST(EndCuts, AFullLengthPartHasTwoInTheOrderAsked)
{
    // The number that marks a cut is not tied to an end of the tube: orders 0 and 2 both begin at
    // x = 0, but with 1 and with 3.
    struct Order {
        int preference;
        double firstX;
        int firstValue;
    };
    for (const StockType type : {StockType::Round, StockType::Rectangle}) {
        for (const double kerf : {0.0, 0.2}) {
            JobCut job = tubeJob(type, 0.1);
            job.kerfCompensation = kerf > 0;
            job.kerfOffset = kerf;
            Corners corners = {{0, 0}, {100, 0}, {100, job.jobBox.maxY}, {0, job.jobBox.maxY}};
            // The corners are rotated once per pass, so the eight passes cover all four starting
            // corners in both directions.
            for (int start = 0; start < 8; ++start) {
                std::rotate(corners.begin(), corners.begin() + 1, corners.end());
                for (const Order order : {Order{0, 0, 1}, Order{1, 100, 3}, Order{2, 0, 3}}) {
                    SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " " << kerf << " " << start);
                    job.endCutOrder = order.preference;
                    const Loop loop{outline(start < 4 ? corners : reversed(corners))};
                    const auto cuts = endCuts(prepareContour(loop, {KerfOffset{kerf}}, {}, job).contour);
                    ASSERT_EQ(cuts.size(), 2U);
                    EXPECT_NEAR(cuts[0].start.x, order.firstX == 0 ? -kerf / 2 : 100 + kerf / 2, 1e-5);
                    EXPECT_EQ(cuts[0].startValue, order.firstValue);
                    // The two start values are 1 and 3, so each is 4 minus the other.
                    EXPECT_EQ(cuts[1].startValue, 4 - order.firstValue);
                    for (const EndCut& cut : cuts) {
                        EXPECT_EQ(cut.endValue, cut.startValue + 1);
                        // One full turn, although the layout is 0.1 shorter than the tube.
                        EXPECT_NEAR(cut.turned, 1, 0.004);
                    }
                }
            }
        }
    }
}

TEST(EndCuts, ACurvedEndIsCutRightUpToTheSeam)
{
    const JobCut job = tubeJob(StockType::Round);
    // The arc of one radian at the far end runs clockwise and bends into the part. It is split
    // into short lines before the contour is prepared.
    Contour contour = outline({{0, 0}, {100, 0, -1}, {100, kRoundPerimeter}, {0, kRoundPerimeter}});
    splitArcs(contour, 0.1);
    const auto cuts = endCuts(prepareContour({contour}, {}, {}, job).contour);
    ASSERT_EQ(cuts.size(), 2U);
    EXPECT_NEAR(cuts[1].turned, 1, 1e-6);
}

TEST(EndCuts, EachStartsAtItsOwnLeadIn)
{
    for (const StockType type : {StockType::Round, StockType::Rectangle}) {
        JobCut job = tubeJob(type);
        job.kerfCompensation = true;
        job.kerfOffset = 0.2;
        const PartCut part{KerfOffset{0.2}, {{{0, 10}, 0, 2, 0x100}, {{100, 30}, 0, 2, 0x200}}};
        const auto cuts = endCuts(prepareContour({rectangle(100, job.jobBox.maxY)}, part, {}, job).contour);
        ASSERT_EQ(cuts.size(), 2U);
        // Half the kerf, 0.1, and a lead-in of 2 put the entry 2.1 beyond the end of the tube.
        EXPECT_NEAR(cuts[0].start.x, -2.1, 1e-5);
        EXPECT_NEAR(cuts[1].start.x, 102.1, 1e-5);
        EXPECT_NEAR(cuts[0].turned, 1, 0.004);
        EXPECT_NEAR(cuts[1].turned, 1, 0.004);
    }
}

TEST(EndCuts, ClosingThemAtTheSeamKeepsWhatIsCutAndWhatIsNot)
{
    JobCut job = tubeJob(StockType::Rectangle);
    job.kerfCompensation = true;
    job.kerfOffset = 0.2;
    // Adds up what is cut at the left end while the tube stands still. Moves that turn the tube
    // are left out, so only the flats count.
    const auto cutAtLeftEnd = [&](const TabPoint& item) {
        const Contour contour =
            prepareContour({rectangle(100, job.jobBox.maxY)}, {KerfOffset{0.2}, {item}}, {}, job).contour;
        double flats = 0;
        for (std::size_t i = 1; i < contour.size(); ++i) {
            const U5_Pnt& to = contour[i];
            if (to.x < 50 && to.isPoint() && !to.penUp && contour[i - 1].isPoint() &&
                to.u == contour[i - 1].u)
                flats += std::abs(to.y - contour[i - 1].y);
        }
        return flats;
    };
    // The tab is at the other end, so this is the left end's full length.
    const double whole = cutAtLeftEnd({{100, 10}, 2});
    EXPECT_NEAR(cutAtLeftEnd({{0, 10}, 0, 0, 0x100}), whole, 0.01); // a lead-in of no length
    // The gap reaches 1.1 beyond the tab's middle, to y = 1.6. The overlap cuts 0.1 of that, which
    // leaves 1.5 uncut.
    EXPECT_NEAR(cutAtLeftEnd({{0, 0.5}, 2}), whole - 1.5, 0.01);    // the other end overlaps it by 0.1
    EXPECT_NEAR(cutAtLeftEnd({{0, job.jobBox.maxY - 0.5}, 2}), whole - 1.6, 0.61);

    // The gap of the first tab would be 0.7 wide and begin at -0.25, across the seam, so it is
    // reported as cut short. The second has room on both sides.
    const PartCut part{KerfOffset{0.2}, {{{0, 0.1}, 0.5}, {{0, 10}, 0.5}}};
    EXPECT_EQ(prepareContour({rectangle(100, job.jobBox.maxY)}, part, {}, job).tabs,
              (std::vector{TabFit::CutShort, TabFit::Placed}));
}

TEST(EndCuts, APieceThatEndsInALeadInMarkIsKeptWhole)
{
    Contour contour = {{0, 0, 0}, {5, 3, 0}, {9, 0, 0}};
    // The mark is on the last vertex, so nothing follows it. All three vertices have to stay, in
    // the same order.
    contour[2].marker = Marker::kLeadIn;
    orderTubeEndCut(contour, tubeJob(StockType::Round), true);
    ASSERT_EQ(contour.size(), 3U);
    EXPECT_EQ(contour[0].x, 0);
}

TEST(Cut2D, TheSideOnTheTubeEndIsNotCutWhereverTheOutlineStarts)
{
    JobCut job = tubeJob(StockType::Round);
    job.cut2DEdgeTolInch = 0.01;
    const PartCut part{KerfOffset{0.1}, {}, true};
    // A side of 10 round a tube of radius 10 spans one radian, and the flat cut across it is the
    // chord, 20 sin(0.5).
    const double width = 20 * std::sin(0.5);
    Corners corners = {{0, 20}, {30, 20}, {30, 30}, {0, 30}};
    for (int start = 0; start < 4; ++start) {
        Contour contour = outline(corners);
        make2DCutContour(contour, part, {0, 20, 0, 30, 30, 0}, job);
        // Two sides along the tube, each longer by half the kerf, and the one chord away from the
        // tube end. The side at x = 0 adds nothing.
        EXPECT_NEAR(cutLength(contour), 2 * 30.05 + width, 1e-6) << start;
        // The tube stays turned to the middle of the box, y = 25, while the tool moves across.
        EXPECT_NEAR(contour.back().u, 25 / kRoundPerimeter, 1e-9);
        std::rotate(corners.begin(), corners.begin() + 1, corners.end());
    }

    // Away from the ends, the way from the centre line to the outline is no cut either.
    const Contour hole = outline({{50, 20}, {60, 20}, {60, 30}, {50, 30}});
    const Contour contour = prepareContour({hole}, part, {50, 20, 0, 60, 30, 0}, job).contour;
    // The kerf widens the hole to 10.1 both ways. Both chords are cut here, each spanning 1.01
    // radians, hence sin(0.505).
    EXPECT_NEAR(cutLength(contour), 2 * 10.1 + 40 * std::sin(0.505), 1e-4);
}
