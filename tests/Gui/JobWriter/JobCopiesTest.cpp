// Step and repeat: where the copies lie, how the head gets from one to the next, and how a tube turns in
// them. The part is 2 by 1 inches, at a border of half an inch, with gaps of 1 and 0.5 inches.
#include "Gui/JobWriter/JobCopies.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/ContourWriter.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobScanner.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Compares a job laid out in copies with the single job, or with lines worked out by hand. Some
// tests send whole jobs through textsOf or readBack, while others give writeCopies a small body of
// moves, to see just the slews or turns. The job is taken by value here, so the caller's single
// job stays as the measure. Part and gap add up to the pitch: 50.8 + 25.4 = 76.2 mm across and
// 25.4 + 12.7 = 38.1 mm up, or 3 and 1.5 inches.
Job repeated(Job job, int columns, int rows)
{
    job.settings.stepRepeat = true;
    job.settings.stepRepeatCountX = columns;
    job.settings.stepRepeatCountY = rows;
    job.settings.minBorderX = job.settings.minBorderY = 12.7;
    job.settings.stepRepeatGapX = 25.4;
    job.settings.stepRepeatGapY = 12.7;
    return job;
}

// Its lower left corner lies exactly on the border, so the first copy stays where the part was
// drawn. In inches it reaches from (0.5, 0.5) to (2.5, 1.5).
JobPart plate()
{
    return rectanglePart(12.7, 12.7, 50.8, 25.4);
}

TEST(JobCopies, SixCopiesReadBackAsThePartAtItsOffsets)
{
    const Job single = sheetJob({circlePart(38.1, 25.4, 5), plate()});
    const Job job = repeated(single, 3, 2);
    const auto original = readBack(single, JobCommand::kPenDownMove);
    const auto copies = readBack(job, JobCommand::kPenDownMove);
    // The rows are run to and fro: the first left to right, the second back from right to left, so
    // the way to the next row is one step up.
    const std::vector<Vector3d> offsets{{0, 0},        {76.2, 0},    {152.4, 0},
                                        {152.4, 38.1}, {76.2, 38.1}, {0, 38.1}};
    ASSERT_EQ(copies.size(), original.size() * offsets.size());
    // The quotient picks the copy and the remainder the point within it. The tolerance takes up
    // the rounding of numbers written as text.
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_LT(
            distance(copies[i].point, original[i % original.size()].point + offsets[i / original.size()]),
            0.001);

    const JobTexts texts = textsOf(job);
    // The fifth copy lies 3 inches across and 1.5 up, so its plate ends at (3.5, 2.0). The head
    // lifts there before the sixth part is announced.
    EXPECT_THAT(texts.plot,
                testing::HasSubstr("1 PU\r\n3.5 2.0 0.2 U\r\n6 0.0 232 set_port_ex ` Part Number\r\n"
                                   "` Part 6\r\n0.20000 SPU\r\n"));
    // The limits span all copies without a border: X ends at 2.5 + 2 x 3 = 8.5 and Y at 1.5 + 1.5
    // = 3.
    EXPECT_THAT(linesOf(texts.header),
                IsSupersetOf({"0 0.50000 4010 set_port_ex ` X min", "0 8.50000 4011 set_port_ex ` X max",
                              "1 3.00000 4011 set_port_ex ` Y max"}));
}

TEST(JobCopies, ADrawingHasTheSamePitchAsTheJob)
{
    // These are the upper right corner (2.5, 1.5) moved by one pitch across, by both, and by one
    // up.
    EXPECT_THAT(linesOf(textsOf(repeated(sheetJob({plate()}), 2, 2), JobForm::Outlines).plot),
                IsSupersetOf({"5.5 1.5 AC", "5.5 3.0 AC", "2.5 3.0 AC"}));
}

TEST(JobCopies, SlewsLeaveByTheNearestSideAndFollowTheGaps)
{
    struct Case {
        Vector3d end; // inches
        Lines slews;  // to the second, third and fourth copy of 2 x 2
    };
    // Slews run along the middle of the gaps: x = 0, 3 and 6, y = 0.25, 1.75 and 3.25. In the
    // first case the end lies 0.1 from the left side and 0.4 from the bottom, so the head leaves
    // to the left, to (0, 0.9), then drops to 0.25 and passes below the first copy.
    const std::vector<Case> cases{
        {{0.6, 0.9}, {"0 0.9", "0 0.25", "3.5 0.25", "3 0.9", "3 1.75"}},
        {{0.5, 0.5}, {"1 0.25", "3.5 0.25", "3 0.5", "3 1.75"}},
        {{2.4, 1.1}, {"6 1.1", "6 1.75", "5.9 2.6", "5.9 3.25", "3.25 3.25"}},
        {{2.0, 0.6}, {"2 0.25", "3 0.25", "5 0.25", "6 0.25", "6 1.75", "5 1.75", "3 1.75"}},
        {{1.0, 1.4}, {"1 1.75", "3 1.75", "4 1.75", "4 3.25", "3 3.25"}},
    };
    Cindral::JobSettings settings = repeated({}, 2, 2).settings;
    settings.avoidCutParts = true;
    for (const Case& c : cases) {
        const WrapQVJ sheet;
        JobEmitter body(sheet, {});
        body.moveTo({c.end.x * 25.4, c.end.y * 25.4, 5}); // a "U" line, so that all "AC" lines are slews
        std::string plot;
        writeCopies(plot, body, settings, plate().box);

        MotionLog motion;
        parseJob(plot, settings, 0.1, motion);
        Lines slews;
        for (const std::string& call : motion.calls) {
            // Keeps the flat moves and cuts off the three characters of "xy ", which leaves the
            // pair of numbers to compare.
            if (call.rfind("xy ", 0) == 0)
                slews.push_back(call.substr(3));
        }
        EXPECT_EQ(slews, c.slews);
    }
}

/// The rotation of each cutting move, in turns.
std::vector<double> cuttingTurns(const std::string& plot)
{
    std::vector<double> turns;
    double u = 0;
    JobScanner scanner(plot);
    while (const auto line = scanner.next()) {
        if (line->kind != JobLine::Kind::MoveXYZU)
            continue;
        if (line->penDown)
            turns.push_back(line->numbers[3] - u);
        // Updated for moves with the pen up as well, so the next cut is measured from where the
        // tube stands. The turns between cuts are left out of the result.
        u = line->numbers[3];
    }
    return turns;
}

Job wholeSquareTube(double radius)
{
    // The part's height is the way round the tube: four sides of 40, less (8 - 2 pi) x radius for
    // the rounded corners. A radius of 2 gives about 156.57, so the rectangle wraps round exactly
    // once.
    Job job =
        tubeJob("Square", 40, 40, {rectanglePart(12.7, 0, 50.8, 160 - (8 - 2 * Geometry::kPi) * radius)});
    job.settings.cornerRadius = radius;
    return job;
}

TEST(JobCopies, ATubeHasOneRowAndTurnsInEveryCopyAsInThePart)
{
    // Each end cut goes once round, so the body ends a turn from its start; a tight corner makes long steps.
    Job single = wholeSquareTube(0.5);
    for (const int order : {0, 1}) {
        single.endCutOrder = order;
        const std::vector<double> original = cuttingTurns(textsOf(single).plot);
        // Two rows are asked for, but a tube has one, so three copies are expected and not six.
        const std::vector<double> copies = cuttingTurns(textsOf(repeated(single, 3, 2)).plot);
        ASSERT_EQ(copies.size(), 3 * original.size());
        for (std::size_t i = 0; i < copies.size(); ++i)
            ASSERT_NEAR(copies[i], original[i % original.size()], 0.0001) << i;
    }
}

TEST(JobCopies, WholeTurnsAreAddedOnceAndThenKept)
{
    const WrapQVJ tube(StockType::Round, 0, 50.8, 0, 0);
    JobEmitter body(tube, {});
    // The first line goes from 0.1 to 1.1, and the same whole turn stays on the rest: 2.05 becomes
    // 3.05. The steps between lines are thus unchanged, though the body passes several whole
    // turns.
    for (const double u : {0.1, 0.2, 1.1, 2.05})
        body.moveTo({0, 0, 25.4, u});
    std::string plot;
    writeCopies(plot, body, repeated({}, 1, 1).settings, plate().box);
    EXPECT_THAT(linesWith(plot, "U5"), ElementsAre("0.0 0.0 1.0 1.1 0.0 U5", "0.0 0.0 1.0 1.2 0.0 U5",
                                                   "0.0 0.0 1.0 2.1 0.0 U5", "0.0 0.0 1.0 3.05 0.0 U5"));
}

TEST(JobCopies, WithACommonLineOnlyTheFirstCopyHasItsFirstEndCut)
{
    Job job = repeated(wholeSquareTube(2), 3, 1);
    job.settings.tubeCommonLine = true;
    const std::string plot = textsOf(job).plot;
    std::string values;
    for (const std::string& line : linesWith(plot, " 168 "))
        values += line.front();
    // The first copy has both its end cuts, 1 to 2 and 3 to 4; the two that follow have just 3 to
    // 4. That makes four cuts, and so four times pen down.
    EXPECT_EQ(values, "12343434");
    EXPECT_EQ(linesWith(plot, " PD").size(), 4U);
}

} // namespace
} // namespace CindralGui
