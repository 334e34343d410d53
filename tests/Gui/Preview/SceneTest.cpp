// What the preview makes of a job's commands,
// the stock around them, and the job's summary.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/Preview/JobSummary.h"
#include "Gui/Preview/Scene/PartPlates.h"
#include "Gui/Preview/Scene/PreviewScene.h"
#include "Gui/Preview/Scene/PreviewShapes.h"
#include "tests/Gui/Preview/Fixtures.h"

#include <Standard_Failure.hxx>
#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::boundingBox;
using Geometry::kPi;
using Points = std::vector<Geometry::Vector3d>;
using Lines = std::vector<Points>;

// Tools 1 and 5 belong to the cuts and tool 2 to the engravings. Tool 16 is in neither list, but
// its points still count for slews and start points.
TEST(PreviewScene, SortsPathsByToolAndJoinsThemWithSlews)
{
    const PreviewScene scene = makePreviewScene(
        {
            {toolChange(1), slewTo(1, 0), cutTo(1, 0), cutTo(5, 5), cutTo(1.02, 0)},
            {toolChange(5), slewTo(2, 0), cutTo(2, 0), cutTo(6, 6), cutTo(2.03, 0)},
            {toolChange(2), cutTo(2.02, 0), cutTo(7, 7), cutTo(2.03, 0)},
            {toolChange(16), cutTo(8, 8), cutTo(9, 9)},
            {slewTo(0, 9)},
        },
        {});
    // The first cut ends 0.02 from its start and is closed onto it; the second ends 0.03 away and
    // keeps its own end.
    EXPECT_EQ(scene.cuts.lines, (Lines{{{1, 0}, {5, 5}, {1, 0}}, {{2, 0}, {6, 6}, {2.03, 0}}}));
    // An engraving stays as commanded, although its ends are only 0.01 apart.
    EXPECT_EQ(scene.engravings.lines, (Lines{{{2.02, 0}, {7, 7}, {2.03, 0}}}));
    // Slews leave from the commanded end, 1.02, and not from the joined one. The step of 0.01 from
    // 2.03 to 2.02 gets no line, and the slew to tool 16 leads to its last point, 9, 9.
    EXPECT_EQ(scene.slews.lines,
              (Lines{{{0, 0}, {1, 0}}, {{1.02, 0}, {2, 0}}, {{2.03, 0}, {9, 9}}, {{9, 9}, {0, 9}}}));
    // One point for each list that cuts; the last list only slews and adds none.
    EXPECT_EQ(scene.startPoints.points, (Points{{1, 0}, {2, 0}, {2.02, 0}, {8, 8}}));
}

TEST(PreviewScene, ASinglePulseAloneIsNotShownAndATubeIsApproachedFromAbove)
{
    Cindral::JobSettings stock = tube("Rectangle", 50, 0, 1);
    stock.tubeHeight = 30;
    const PreviewScene scene = makePreviewScene({{toolChange(1), cutTo(1, 1)}, {slewTo(2, 2)}}, stock);
    // A path of one point is kept as a point, not as a line.
    EXPECT_EQ(scene.cuts.points, (Points{{1, 1}}));
    EXPECT_FALSE(scene.cuts.shown || scene.startPoints.shown);
    // The first slew starts 0.08 above the tube's height of 30, where a job without a tube starts
    // at z = 0.
    EXPECT_TRUE(isNear(scene.slews.lines.at(0).front(), {0, 0, 30.08}));
}

TEST(PreviewScene, APictureLiesJustAboveItsTube)
{
    // 400 by 200 pixels at 200 dots an inch are 2 by 1 inches, or 50.8 by 25.4 mm. The picture
    // stands at index 1, behind an empty list.
    const PreviewPicture plane =
        makePreviewScene({{}, {picture(400, 200, 200, {1, 0, 1}, 0.5F)}}, {}).pictures.at(0);
    EXPECT_EQ(plane.name, "QVJ_Entity_1");
    EXPECT_TRUE(isNear({plane.sizeX, plane.sizeY}, Geometry::Vector3d(50.8, 25.4)));
    // Half a turn about X takes y from 10 to -10 and z from 25.4 to -25.4. The factor 1.01 then
    // lifts the picture off the surface by a hundredth of its height, about 0.25 mm.
    EXPECT_TRUE(isNear(plane.placement.apply({0, 10, 0}), {25.4, -10, -25.4 * 1.01}));
}

TEST(PreviewScene, TakesTheStockFromItsPortsAndGivesAPictureWithoutResolutionTenDotsAnInch)
{
    const PreviewScene scene = makePreviewScene({{port(4010, 0, 1), port(4011, 0, 3), port(4010, 1, -1),
                                                  port(4011, 2, 2), port(4010, 3, -9), port(231, 0, -9)},
                                                 {picture(40, 20, 0, {}), cutTo(1, 1)}},
                                                {});
    // The cut at 1, 1 lies outside this box and must not widen it: once converted from inches, the
    // ports alone decide.
    const Geometry::BoundBox3d& box = scene.jobBox;
    // The two sides that no port has set are compared with themselves here, so that they drop out;
    // the lines below check them.
    EXPECT_TRUE(isNear(box.minimum(), {25.4, -25.4, box.minZ}) &&
                isNear(box.maximum(), {76.2, box.maxY, 50.8}));
    EXPECT_EQ(box.minZ, Geometry::kLargest) << "Port 231 and axis 3 change nothing.";
    EXPECT_EQ(box.maxY, -Geometry::kLargest);
    // 40 by 20 pixels at ten dots an inch are 4 by 2 inches.
    EXPECT_TRUE(
        isNear({scene.pictures.at(0).sizeX, scene.pictures.at(0).sizeY}, Geometry::Vector3d(101.6, 50.8)));
}

TEST(PreviewShapes, PathsSurviveRepeatedPointsAndTheStockItsMissingThickness)
{
    // The first line repeats its start and the second has no length at all, yet the box must still
    // reach 9, 9 and the single point at -1, 0.
    const PreviewPaths paths{{{{0, 0}, {0, 0}, {3, 0}, {3, 4}, {0, 0}}, {{9, 9}, {9, 9}}}, {{-1, 0}}};
    EXPECT_TRUE(isNear(boundingBox(makePathsShape(paths)), {-1, 0, 0, 9, 9, 0}, 0.01));

    Cindral::JobSettings stock = tube("square tube", 40, 5, 0);
    stock.tubeLength = 200;
    // The length comes from the stock, 0 to 200 with 10 more at each end, and not from the box,
    // which spans only 50 to 60. The section is centred on the axis, whatever the box's heights.
    EXPECT_TRUE(isNear(boundingBox(makePreviewTube(stock, {50, -20, 20, 60, 20, 34}, 10)),
                       {-10, -20, -20, 210, 20, 20}));
    EXPECT_TRUE(makePreviewTube(stock, {}, 10).IsNull());
    EXPECT_TRUE(makePreviewSheet(stock).IsNull());
    stock.sheetSizeX = 30;
    stock.sheetSizeY = 20;
    // A sheet without a thickness is drawn 0.025 thick, downwards from z = 0.
    EXPECT_TRUE(isNear(boundingBox(makePreviewSheet(stock)), {0, 0, -0.025, 30, 20, 0}));
}

TEST(PartPlates, HaveTheirHolesWhicheverWayTheContoursRun)
{
    // The thousands of a name give the part, so 1001 to 1003 lie in part 1. Polyline1002 runs
    // clockwise and the outer outline counterclockwise; both holes must be cut all the same.
    std::vector<CutOutline> outlines{
        {"Polyline1000", polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}})},
        {"Circle1001", circle({10, 10}, 5)},
        {"Polyline1002", polygon({{20, 5}, {20, 15}, {30, 15}, {30, 5}})},
        {"Line1003", polygon({{35, 5}, {35, 15}}, false)},
        {"Line2000", polygon({{50, 0}, {50, 10}}, false)},
        {"Polyline2000", polygon({{60, 10}, {60, 0}}, false)},
    };
    // 800 is the plate of part 1, less the round hole and the square one. The open Line1003 takes
    // nothing away. The last 100 is part 2, whose two open lines together bound a 10 by 10 square.
    EXPECT_NEAR(volumeOf(makePartPlates(outlines, {}, 2)), 2 * (800 - 25 * kPi - 100 + 100), 1e-3);
    // Eight discs of area pi bring the count to ten parts, at which the holes are left out: 800 +
    // 100 + 8 pi. A thickness of 0 counts as 0.1.
    for (int part = 3; part <= 10; ++part)
        outlines.push_back({"Circle" + std::to_string(part * 1000), circle({100.0 * part, 0}, 1)});
    EXPECT_NEAR(volumeOf(makePartPlates(outlines, {}, 0)), 0.1 * (900 + 8 * kPi), 1e-3)
        << "ten parts have no holes";

    // Without outlines the plate covers the box in X and Y and hangs 3 below z = 0; the box's
    // upper z of 5 plays no part.
    EXPECT_TRUE(isNear(boundingBox(makePartPlates({}, {1, 2, 0, 5, 6, 5}, 3)), {1, 2, -3, 5, 6, 0}));
    EXPECT_THROW(makePartPlates({{"Box1000", Geometry::makeCompound({})}}, {}, 1), Standard_Failure);
}

TEST(JobSummary, StartsWithTheTime)
{
    Cindral::JobSettings job;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The M that ends each line is the start of
    // the material entry, so nothing may stand between them; a time of 0 gives no line at all.
    for (const auto& [seconds, line] : {std::pair{3725, "Job Time:\t1:02:05 hrs\nM"},
                                        {125, "Job Time:\t2:05 mins\nM"},
                                        {59, "Job Time:\t59 secs\nM"},
                                        {0, "Material:"}}) {
        job.jobTime = seconds;
        EXPECT_THAT(jobSummary(job, {}).toStdString(), testing::StartsWith(line));
    }
}

TEST(JobSummary, GivesTheStockInItsOwnUnitAndTheLayoutInTheUsers)
{
    Cindral::JobSettings job = tube("RECTANGLE", 50.8, 2.54, 1.5);
    job.units = "MM";
    job.material = "Mild Steel";
    job.tubeHeight = 25.4;
    job.tubeLength = 254;
    job.sheetSizeX = 508;
    job.sheetSizeY = 127;
    job.kerfOffset = 0.127;
    job.stepRepeat = true;
    job.stepRepeatCountX = 3;
    job.stepRepeatCountY = 2;
    // The part measures 101.6 by 50.8 mm, which is 4.0 by 2.0 inches. The tube's 254 mm with 38.1
    // more at each end are 330.2 mm, or 13.0 inches.
    const JobSummaryInput input{{3.175, 3.175, 0, 104.775, 53.975, 0}, 38.1, true};
    EXPECT_EQ(jobSummary(job, input).toStdString(),
              "Material:\tMild Steel\nMaterial Type:\tTYPICAL\nRectangle Tube\t50.8mm(A) x "
              "25.4mm(B),\n\t2.54mm radius,\n"
              "\t1.5mm(C) wall\n\nStep & Repeat:\tEnabled\nPart Count:\t3\nPart Length:\t4.0\"\n"
              "Min Stock Length:\t13.0\"\n\nKerf Comp value:\t0.005\"");

    // Without a tube the thickness moves into the material's line, the count multiplies both
    // directions, and the sheet's own size replaces the stock length. The kerf line goes with its
    // switch.
    job.tube = job.kerfCompensation = false;
    job.materialType = "1018";
    EXPECT_EQ(jobSummary(job, input).toStdString(),
              "Material:\t1.5mm Mild Steel\nMaterial Type:\t1018\n\nStep & Repeat:\tEnabled\nPart Count:\t3 "
              "x 2 = 6\n\n"
              "Part Size:\t4.0\" x 2.0\"\nMin Sheet Size:\t20.0\" x 5.0\"");
}

} // namespace
} // namespace CindralGui
