// Reading job texts: the commands, the motions handed on, and texts that are damaged or come from elsewhere.
// The texts are written by hand.
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;
using testing::ElementsAre;
using testing::IsEmpty;

// Short texts are parsed with a motion log in place of a real motion, and the tests compare three
// results: the kinds of the commands, the points and values stored with them, and the calls that
// reached the motion. The helper that reads empties the log and replaces the last reading, so one
// test can read several texts in a row. Settings must be set before that call, since they are
// passed to the parser with the text.
class JobReader : public testing::Test {
protected:
    /// Returns the kinds of the commands, with "|" after each group.
    std::string read(const std::string& text)
    {
        motion.calls.clear();
        reading = parseJob(text, settings, 0.1F, motion);
        std::string kinds;
        for (const auto& group : reading.groups) {
            for (const JobCommand& command : group)
                kinds += command.kind;
            kinds += '|';
        }
        return kinds;
    }

    double missOf(std::size_t index, const Vector3d& expected) const
    {
        // Looks in the first group only, and `at` throws if the command is not there. The expected
        // point is in millimetres, although the texts are in inches.
        return distance(reading.groups.at(0).at(index).point, expected);
    }

    Cindral::JobSettings settings;
    MotionLog motion;
    JobReading reading;
};

TEST_F(JobReader, GroupsMovesFromPenUpToPenUp)
{
    // The opening PU has no moves before it and closes no group, while the last one ends the first
    // group and leaves an empty second, hence "WUU||". The 7 and 8 stand behind the comment mark,
    // so they do not become coordinates of the U.
    EXPECT_EQ(read("1 PU\r\n1 2 AC\r\n1 PD\r\n2 2 AC\r\n2 2 -1 U ` 7 8\r\n1 PU\r\n"), "WUU||");
    EXPECT_LT(missOf(0, {25.4, 50.8}) + missOf(1, {50.8, 50.8}) + missOf(2, {50.8, 50.8, -25.4}), 1e-9);
    EXPECT_THAT(motion.calls, ElementsAre("up", "xy 1 2", "down", "xy 2 2", "xyz 2 2 -1", "up"));
    EXPECT_EQ(reading.seconds, 12.5);

    // An endless time from the motion is reported as 0.
    motion.seconds = HUGE_VAL;
    read("");
    EXPECT_EQ(reading.seconds, 0);
}

TEST_F(JobReader, HandsOnToolsPortsAndHeights)
{
    settings.cutFeedrate = 2.5;
    settings.cutPierceDuration = 300;
    settings.engraveFeedrate = 8;
    settings.engraveAcceleration = 1;
    settings.rasterFeedrate = 40;
    settings.rasterAcceleration = 0;
    // Tools 5 and 1.5 still give a T, but no "mode" call, because no settings belong to them. Only
    // the 4011 line gives the S.
    EXPECT_EQ(
        read("0 1.50000 4011 set_port_ex ` X max\r\n1 0.0 232 set_port_ex ` Part Number\r\n"
             "16 1032 set_port ` Show in orthogonal view\r\n0.2 SPU\r\n1 tool_change\r\n2 tool_change\r\n"
             "16 tool_change\r\n5 tool_change\r\n1.5 tool_change\r\n1 0.125 169 set_port_ex\r\n"),
        "STTTTT|");
    // The port number comes first, then the index and the value: "0 1.50000 4011" is kept as 4011,
    // 0, 1.5.
    EXPECT_THAT(reading.groups[0][0].values, ElementsAre(4011, 0, 1.5));
    EXPECT_THAT(motion.calls, ElementsAre("height 0.2", "mode 1 2.5 2 300", "mode 2 8 1 0", "mode 16 40 0 0",
                                          "corner 1 0.125"));
    // A word in place of the number is an error for these commands, whereas a move with a bad
    // number is passed over.
    EXPECT_THROW(read("x tool_change\r\n"), JobError);
    EXPECT_THROW(read("0 x 4010 set_port_ex\r\n"), JobError);
}

TEST_F(JobReader, DrawsArcsAndPenUpTurnsInSteps)
{
    // A quarter circle is 1.571 radians, so steps of 0.1 make 15 whole ones and a shorter last
    // one. With the starting point that is 17 points an arc and 34 for both. The second arc begins
    // at index 17 and runs backwards, so index 18 mirrors index 1.
    EXPECT_EQ(read("1 PD\n0 0 1 0 90 R\n0 0 1 90 0 R\n"), std::string(34, 'U') + "|");
    EXPECT_LT(missOf(1, {25.4 * std::cos(0.1), 25.4 * std::sin(0.1)}) + missOf(16, {0, 25.4}) +
                  missOf(18, {25.4 * std::sin(0.1), 25.4 * std::cos(0.1)}) + missOf(33, {25.4, 0}),
              0.0001);

    // With the pen up the turn is drawn in several moves, with the pen down as one. A quarter turn
    // carries the point at y = 1 to z = -1, which is -25.4 mm.
    EXPECT_EQ(read("0 0 1 0.025 0.0 U5\n1 PD\n0 1 0 0.25 0.0 U5\n"), "WWWWU|");
    EXPECT_LT(missOf(4, {0, 0, -25.4}), 0.0001);
}

TEST_F(JobReader, UnderstandsTheFormsThatOnlyOtherSoftwareWrites)
{
    // The cr_srt with two numbers moves nothing, but the one with three shifts what follows by 10
    // and 20, so "1 1 AC" arrives as 11 21. The lone "-" is skipped, and "2 - 2 2" counts as three
    // numbers.
    EXPECT_EQ(
        read(
            "5 5 cr_srt\n1 1 AC\n10 20 3 cr_srt\n1 1 AC\n1 1 1 XU\n1 PD\n2 - 2 2 XU ` 9\n16 1032 set_port\n"),
        "WWUU|");
    EXPECT_THAT(motion.calls, ElementsAre("xy 1 1", "xy 11 21", "xyz 11 21 1", "down", "xyz 12 22 2"));
    // The set_port without a comment adds no command of its own; its numbers are found on the last
    // U.
    EXPECT_THAT(reading.groups[0][3].values, ElementsAre(16, 1032));
}

TEST_F(JobReader, PassesOverWhatIsNoCommandOrMakesNoSense)
{
    // Each line stands between a PD and a good move. Had a hidden PU been obeyed, the result would
    // show another group and an "up". An angle of 1e30 degrees would need some 1.7e29 steps of 0.1
    // radians, so it has to be refused before any are drawn.
    for (const std::string& line :
         Lines{"` 1 PU", "ifmissing 1 PU", "0.0 ~ Foam PU | 27 PICT2~ 4210 set_port_ex",
               "1.0 ~ CUT ~ 1 tool_change~ 4600 set_port_ex", "1 AC", "1 1 AC ` note", "nan 1 AC",
               "0 0 1 0 1e30 R", "0 0 1 inf 0 R", "0 0 1 1e30 0 U5", std::string(5000, 'x') + " PU"}) {
        EXPECT_EQ(read("1 PD\r\n" + line + "\r\n3 4 AC\r\n"), "U|") << line;
        EXPECT_THAT(motion.calls, ElementsAre("down", "xy 3 4")) << line;
    }
}

TEST_F(JobReader, SweepsOnlyTheScanLinesThatBurn)
{
    // Three columns of ten rows; the first two burn from the 3rd to the 6th pixel above the bottom.
    std::vector<std::uint8_t> pixels(30);
    for (std::size_t row = 3; row <= 6; ++row)
        pixels[row * 3] = pixels[row * 3 + 1] = 9;
    // At 10 dots an inch the rows lie 0.1 inch apart. The second column is swept the other way, so
    // its pairs of numbers are swapped, and the blank third column gives no sweep. The end of the
    // block also ends the group, without a PU.
    EXPECT_EQ(read("1 2 0.1 U\r\n16 PD\r\n" + encodeRasterBlock({pixels.data(), 3, 10, 3}, {200, 10}) +
                   "5 5 AC\r\n"),
              "WP|W|");
    EXPECT_THAT(motion.calls, ElementsAre("xyz 1 2 0.1", "down", "begin", "sweep 3 2 0.4 0.3",
                                          "sweep 2 3 0.3 0.4", "end", "xy 5 5"));
}

TEST_F(JobReader, SeeksNoCommandInARasterBlockAndKeepsItsPlaceAfterABadOne)
{
    // The count covers all 34 bytes, the line feeds and the words PU and AC among them. The reader
    // must step over exactly that many, or "xy 1 1" would turn up in the calls.
    const std::string bytes = "\x63\x47 PU~\n1 1 AC\n" + std::string(20, 'z');
    EXPECT_EQ(read(std::to_string(bytes.size()) + " PICT2\r" + bytes + "\r\n5 5 AC\r\n"), "W|");
    EXPECT_THAT(reading.warnings, ElementsAre("Reading Raster failed."));
    EXPECT_THAT(motion.calls, ElementsAre("xy 5 5"));

    // A count beyond the end of the text, a negative one, three bytes that are no picture, and a
    // line that ends before its data. Each gives one warning and no motion.
    for (const char* cutShort : {"999999999999 PICT2\rabc", "-5 PICT2\r", "3 PICT2\rabc\r\n", "30 PICT2"}) {
        EXPECT_EQ(read(cutShort), "|");
        EXPECT_THAT(reading.warnings, ElementsAre("Reading Raster failed."));
        EXPECT_THAT(motion.calls, IsEmpty());
    }
}

} // namespace
} // namespace CindralGui
