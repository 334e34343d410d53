// Whole jobs on a sheet, line by line: the plot, the header and the raw copy.
// The expected lines are traced by hand.
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobNumbers.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Wire.hxx>

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Whole jobs go through the writer, and the plot, the header and the raw copy are compared with
// expected lines. Job sizes are in millimetres and the moves in inches, so most shapes are
// multiples of 25.4 and give round numbers. Together the tests cover the order of the lines, the
// numbering of tools, the warnings, and how kerf and tabs are applied in the machine's form, left
// out of a drawing, and only described in the raw job.
JobText triangleText(double x, double y)
{
    return {{{{x, y, 0}, {x + 25.4, y, 0}, {x, y + 25.4, 0}, {x, y, 0}}}};
}

TEST(JobNumbers, AreFixedOrTrimmed)
{
    using namespace JobNumbers;
    // The fixed form keeps five decimals and even the sign of a tiny negative number. The inch
    // form divides by 25.4 first, so 2.0 gives 0.07874. The trimmed forms drop trailing zeros but
    // keep one digit after the point.
    EXPECT_THAT((Lines{formatFixed(0.2), formatFixed(-1e-9), formatInch(2.0), formatInch(25.4), formatInch(0),
                       formatNumber(3.25), formatNumber(100), formatNumber(0.000001), formatNumber(-2.5)}),
                ElementsAre("0.20000", "-0.00000", "0.07874", "1.0", "0.0", "3.25", "100.0", "0.0", "-2.5"));
    // NaN and infinity have no form that a job line could hold, so they throw instead of being
    // written.
    EXPECT_THROW(formatFixed(std::nan("")), JobError);
    EXPECT_THROW(formatInch(HUGE_VAL), JobError);
}

TEST(JobTexts, ARectangleOnASheet)
{
    // 100 mm are 3.93701 inches and 50 mm are 1.96850. The 1000 on port 231 is the number at the
    // end of the label "Polyline1000". The path returns to its first point before the pen goes up,
    // which closes the outline.
    EXPECT_EQ(textsOf(sheetJob({rectanglePart(0, 0, 100, 50)})).plot,
              "start_plot CYCLE_START\r\n"
              "0.20000 SPU\r\n"
              "0 PU\r\n"
              "1 241 set_port\r\n"
              "1 tool_change\r\n"
              "0.20000 SPU\r\n"
              "0.00000 0.00000 AC\r\n"
              "1000 0.0 231 set_port_ex ` Contour ID\r\n"
              "1 PD\r\n"
              "0.00000 0.00000 0.00000 U\r\n"
              "3.93701 0.00000 AC\r\n"
              "3.93701 1.96850 AC\r\n"
              "0.00000 1.96850 AC\r\n"
              "0.00000 0.00000 AC\r\n"
              "1 PU\r\n"
              "end_plot\r\n");
}

TEST(JobTexts, EmptyJobs)
{
    // A job without groups gives no text at all, not even the start and end lines.
    const JobTexts none = textsOf(Job());
    EXPECT_EQ(none.plot + none.header + rawTextOf(Job()), "");

    // A group whose only part has a null shape still gives the frame of a plot, but no tool change
    // and no process line. Its extents fall back to zero, while the Z max of 0.2 stays.
    const JobTexts empty = textsOf(sheetJob({JobPart{"Null", "Null1000", {}}}));
    EXPECT_THAT(linesOf(empty.plot), ElementsAre("start_plot CYCLE_START", "0 PU", "end_plot"));
    EXPECT_THAT(linesWith(empty.header, " 4600 "), IsEmpty());
    EXPECT_THAT(linesWith(empty.header, " 4011 "),
                ElementsAre("0 0.00000 4011 set_port_ex ` X max", "1 0.00000 4011 set_port_ex ` Y max",
                            "2 0.20000 4011 set_port_ex ` Z max"));
}

TEST(JobTexts, TheHeaderOfASheet)
{
    // The rectangle reaches from 1 to 5 inches in x and from 0.5 to 2.5 in y. The extents stay in
    // inches although the units say MM, and thickness and kerf are written as they were set.
    Job job = sheetJob({rectanglePart(25.4, 12.7, 101.6, 50.8)});
    // Engraving comes before cutting, so the start position is where the circle begins: (50.8 +
    // 2.54) / 25.4 = 2.1 in x, and 1.5 in y.
    job.groups[0].engrave = {circlePart(50.8, 38.1, 2.54)};
    job.hostVersion = "0.20..29177";
    job.settings.units = "MM";
    job.settings.material = "Mild Steel";
    job.settings.materialType = "Cold rolled";
    job.settings.engraveProcess = "Fine";
    job.settings.thickness = 1.5;
    job.settings.kerfOffset = 0.2;
    EXPECT_THAT(
        linesOf(textsOf(job).header),
        testing::ElementsAreArray({"0 0.0 4000 set_port_ex",
                                   "0.0 ~ 0.20..29177~ 4512 set_port_ex",
                                   "0.0 ~ 2.2~ 4513 set_port_ex",
                                   "0.0 ~ MM~ 4211 set_port_ex ` Units",
                                   "0.0 ~ Mild Steel | Cold rolled~ 4210 set_port_ex ` Material | Type",
                                   "1.0 ~ ENGRAVE | Fine~ 4600 set_port_ex ` Process | Type",
                                   "2.0 ~ CUT | ~ 4600 set_port_ex ` Process | Type",
                                   "0 0.0 4001 set_port_ex",
                                   "0 0.0 4070 set_port_ex ` Sheet",
                                   "3 1.5 4071 set_port_ex ` Thickness",
                                   "1 0.2 4072 set_port_ex ` Kerf",
                                   "0 1.00000 4010 set_port_ex ` X min",
                                   "1 0.50000 4010 set_port_ex ` Y min",
                                   "2 0.00000 4010 set_port_ex ` Z min",
                                   "0 5.00000 4011 set_port_ex ` X max",
                                   "1 2.50000 4011 set_port_ex ` Y max",
                                   "2 0.20000 4011 set_port_ex ` Z max",
                                   "0 2.10000 4021 set_port_ex ` X Start Position",
                                   "1 1.50000 4021 set_port_ex ` Y Start Position",
                                   "2 0.20000 4021 set_port_ex ` Z Start Position",
                                   "3 0.00000 4021 set_port_ex ` R Start Position",
                                   "0 0.0 4002 set_port_ex"}));
}

TEST(JobTexts, FreeTextCannotAddMachineLines)
{
    Job job = sheetJob({});
    // The engraved part is needed because a process line appears only for a tool that the job
    // uses.
    job.groups[0].engrave = {rectanglePart(0, 0, 1, 1)};
    // A tilde would end the quoted text and a line break the command, so each such character
    // becomes one space. That is why two spaces follow the "a", one for the tilde and one that was
    // there already.
    job.settings.material = "a~ 1 set_port\r\n1 PD";
    job.settings.engraveProcess = "b\n9 9 AC";
    EXPECT_THAT(linesOf(textsOf(job).header),
                IsSupersetOf({"0.0 ~ a  1 set_port  1 PD | ~ 4210 set_port_ex ` Material | Type",
                              "1.0 ~ ENGRAVE | b 9 9 AC~ 4600 set_port_ex ` Process | Type"}));
}

TEST(JobTexts, EachGroupIsMarkedBeforeItIsCutAndToolsKeepTheirIndex)
{
    // The digits at the end of the label are read as a number, so "012" gives contour ID 12.
    Job job = sheetJob({rectanglePart(0, 0, 20, 20, "Polyline012")});
    job.groups.push_back(
        {{rectanglePart(32, 2, 3, 3)}, {circlePart(40, 10, 2, "42")}, {rectanglePart(30, 0, 20, 20)}});
    const std::string plot = textsOf(job).plot;
    EXPECT_THAT(linesWith(plot, "tool_change"),
                ElementsAre("1 tool_change", "16 tool_change", "2 tool_change", "1 tool_change"));
    // A tool gets its index at its first use: tool 1 gets 1, tool 16 gets 2 and tool 2 gets 3.
    // When tool 1 comes back in the second group it is 1 again.
    EXPECT_THAT(linesWith(plot, " 241 "),
                ElementsAre("1 241 set_port", "2 241 set_port", "3 241 set_port", "1 241 set_port"));
    // The second group has three parts but adds a single contour ID, and the circle's 42 is not
    // among them.
    EXPECT_THAT(linesWith(plot, " 231 "),
                ElementsAre("12 0.0 231 set_port_ex ` Contour ID", "1000 0.0 231 set_port_ex ` Contour ID"));
}

TEST(JobTexts, ATextIsCutOutlineByOutlineAndWidensTheExtents)
{
    JobText text = triangleText(50.8, 0);
    // Its two points are the same, so there is nothing to burn, yet at 101.6 mm it moves X max to
    // 4 inches.
    text.outlines.push_back({{101.6, 0, 0}, {101.6, 0, 0}}); // a space
    Job job = sheetJob({});
    job.groups[0].engrave = {text};
    const JobTexts texts = textsOf(job);
    const Lines plot = linesOf(texts.plot);
    // The six lines passed over are the start of the plot and the tool setup.
    EXPECT_THAT(Lines(plot.begin() + 6, plot.end()),
                ElementsAre("2.00000 0.00000 0.10000 U", "2 PD", "2.00000 0.00000 0.00000 U",
                            "3.00000 0.00000 AC", "2.00000 1.00000 AC", "2.00000 0.00000 AC", "2 PU",
                            "end_plot"));
    EXPECT_THAT(linesOf(texts.header), Contains("0 4.00000 4011 set_port_ex ` X max"));
}

Job jobWithToolPath()
{
    JobPart hole = rectanglePart(25.4, 25.4, 25.4, 25.4, "Polyline1001");
    // A kerf of 0.254 mm is 0.01 inch, so the path shifts by 0.005. The tab of 0.3 mm lies in the
    // middle of the lower edge, at x = 1.5 inches.
    hole.toolPath = PartCut{KerfOffset{0.254, true}, {{{38.1, 25.4}, 0.3, 0, 0}}};
    return sheetJob({hole, rectanglePart(12.7, 12.7, 50.8, 50.8)});
}

TEST(JobTexts, TheMachineGetsKerfAndTabsButADrawingDoesNot)
{
    Job job = jobWithToolPath();
    // Half the kerf inside the hole, from one end of the gap (0.3 mm and the job's kerf of 0.005) to the
    // other.
    EXPECT_THAT(linesOf(textsOf(job).plot),
                IsSupersetOf({"1.50600 1.00500 0.00000 U", "1.99500 1.99500 AC", "1.49400 1.00500 AC"}));

    // As a drawing, the raster parts become plain outlines under tool 16, the circle a single arc.
    // Neither a picture nor a turn of the round tube is written, and the hole keeps its drawn
    // corner at 2.0 instead of 1.995.
    job.groups[0].raster = {circlePart(76.2, 25.4, 12.7), triangleText(0, 0)};
    job.settings.tube = true;
    job.settings.tubeShape = "Round";
    job.settings.tubeWidth = 40;
    const std::string drawing = textsOf(job, JobForm::Outlines).plot;
    EXPECT_THAT(linesOf(drawing), Contains("2.00000 2.00000 AC"));
    EXPECT_THAT(linesWith(drawing, " R"),
                ElementsAre(testing::StartsWith("3.00000 1.00000 0.50000 360.00000")));
    EXPECT_THAT(linesWith(drawing, " PD"), ElementsAre("16 PD", "16 PD", "1 PD", "1 PD"));
    EXPECT_THAT(linesWith(drawing, "PICT2"), IsEmpty());
    EXPECT_THAT(linesWith(drawing, "U5"), IsEmpty());
}

TEST(JobTexts, TheUserHearsOfWhatIsNotCutAsDrawn)
{
    const auto warningsOf = [](JobPart part, std::vector<TabPoint> tabs) {
        // The part is a copy, so the same plate or dot can be given other tabs without touching
        // the caller's.
        part.toolPath = PartCut{KerfOffset{0.2}, std::move(tabs)};
        JobMessages messages;
        writeJob(sheetJob({part}), JobForm::Machine, messages);
        return messages.warnings;
    };
    const JobPart plate = rectanglePart(0, 0, 9, 9, "Plate");
    // The first tab lies on the lower edge and gives no warning. The points (4, 4) and (5, 5) lie
    // inside the plate, away from its outline.
    EXPECT_THAT(warningsOf(plate, {{{4, 0}, 1}, {{4, 4}, 1}, {{5, 5}, 0, 1, TabPoint::kLeadIn}}),
                ElementsAre("A tab of Plate does not lie on the cut, so it is left out.",
                            "A lead-in of Plate does not lie on the cut, so it is left out."));
    // The circle is only 0.63 mm around, so a tab of 3 mm cannot fit.
    EXPECT_THAT(warningsOf(circlePart(0, 0, 0.1, "Dot"), {{{-0.1, 0}, 3}}),
                ElementsAre(testing::StartsWith("A tab of Dot has no room")));

    // The first and third sides cross at (12, 6), so this closed wire is no simple outline.
    const TopoDS_Wire bowTie =
        BRepBuilderAPI_MakePolygon({0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 15, 0}, true);
    EXPECT_THAT(warningsOf({"Bow", "Bow", bowTie}, {}),
                ElementsAre("The outline of Bow crosses itself, so some of it is not cut."));
}

TEST(JobTexts, TheRawJobDescribesToolPathsAndCopiesInsteadOfApplyingThem)
{
    Job job = jobWithToolPath();
    job.settings.stepRepeat = true;
    job.settings.stepRepeatCountX = 3;
    job.settings.stepRepeatCenter = true;
    job.settings.sheetSizeX = 300;
    job.settings.sheetSizeY = 200;
    job.settings.minBorderX = job.settings.minBorderY = 12.7;
    const std::string raw = rawTextOf(job);

    EXPECT_THAT(raw, testing::StartsWith("start_plot CYCLE_START\r\n0 0.0 4000 set_port_ex\r\n"));
    EXPECT_THAT(raw, testing::EndsWith("0.00000 0.00000 AC\r\n1 PU\r\nend_plot\r\n"));
    // The sizes in these descriptions are in millimetres and in the job's own place, unlike the
    // moves below them, which are in inches and start from zero.
    EXPECT_THAT(
        linesWith(raw, "` {"),
        ElementsAre(
            R"(` {"SRT":1,"autofill":0,"center":1,"slewmode":0,"commonline":0,"xcnt":3,"ycnt":1,)"
            R"("tubelength":0.00000,"xsheetsize":300.00000,"ysheetsize":200.00000,)"
            R"("xgap":10.00000,"ygap":10.00000,"xborder":12.70000,"yborder":12.70000})",
            R"(` {"SHAPESIZE":1001,"minx":25.40000,"miny":25.40000,"maxx":50.80000,"maxy":50.80000})",
            R"(` {"TAB":1001,"x":38.10000,"y":25.40000,"z":0.00000,"length":0.30000,"type":0})",
            R"(` {"SHAPESIZE":1000,"minx":12.70000,"miny":12.70000,"maxx":63.50000,"maxy":63.50000})"));
    // The outline has no tool path, and takes none over from the hole before it.
    EXPECT_THAT(linesWith(raw, " 283 "),
                ElementsAre("7 0.0 283 set_port_ex ` Offset", "4 0.0 283 set_port_ex ` Offset"));
    // The hole's corner at 2 inches is written as 1.5, because the outer rectangle's corner at 0.5
    // has become the origin. No kerf is taken off either.
    EXPECT_THAT(linesOf(raw), Contains("1.50000 1.50000 AC"));
    // One pen down for each of the two parts: neither the three copies nor the gap of the tab is
    // carried out.
    EXPECT_EQ(linesWith(raw, " PD").size(), 2U);
    EXPECT_THAT(linesWith(textsOf(job).header, "SRT"), IsEmpty());
}

} // namespace
} // namespace CindralGui
