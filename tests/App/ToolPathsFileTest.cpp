// "ToolPaths.txt": the exact lines, the older versions, and damaged entries.
// Texts are written with '|' for the line feed.
#include "App/Project/ToolPathsFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Cindral {
namespace {

// Since '|' stands for the line feed, the texts cannot contain it as a character of their own.
std::string lines(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

// Everything after the version line, for a square tube with one part. No value equals its default.
const std::string kStock = "1|MM|1|Steel|square|40.000000|1.500000|1|2.000000|54.000000|0.350000|1|0.000000|";
const std::string kPaths = "1|Wire1000|0|1|Wire1000|ToolPathOffset1000|0.150000|1|2|"
                           "Wire1000|ToolPathTab|0.400000|0|1.500000|-2.250000|0.000000|"
                           "Wire1000||0.000000|768|10.000000|20.000000|30.000000|";
// Block n holds the lines that version n added, so the index is the version number. The last block
// repeats the path's name and gives one lead-in length for each of its two tabs; the count of its
// lines therefore depends on kPaths.
const std::vector<std::string> kBlocks = {
    "0.200000|1|",
    "S235|41.000000|Fine|Deep|Spare|",
    "0|1270.000000|600.000000|300.000000|",
    "1|",
    "0|0.150000|",
    "1|4|5|6.000000|7.000000|",
    "8.000000|9.000000|",
    "1|1|11.000000|12.000000|",
    "93|1.250000|2.500000|3.750000|0|1|3|250|",
    "300|600|",
    "0.400000|",
    "4|",
    "1.200000|",
    "1|",
    "Wire1000|0.000000|0.750000|",
};

std::string fileOfVersion(int version)
{
    std::string text = std::to_string(version) + "|" + kStock + kPaths;
    // The bound is inclusive: version 0 gets the first block, and version 14 gets all fifteen.
    for (int block = 0; block <= version; ++block) {
        text += kBlocks.at(block);
    }
    return lines(text);
}

TEST(ToolPathsFile, WritesADefaultSheetJobLineForLine)
{
    EXPECT_EQ(formatToolPaths({}), lines("14|0||0|||0.000000|0.000000|0.200000|0|0.000000|0|0.000000|0||0."
                                         "000000||||1|0.000000|0.000000|0.000000|0|1|"
                                         "0.005000|0|1|1|10.000000|10.000000|3.175000|3.175000|0|0|3.175000|"
                                         "3.175000|0|0.000000|0.000000|0.000000|"
                                         "2|2|2|0|200|625|0.300000|3|0.000000|0|"));
}

TEST(ToolPathsFile, EveryLineReachesItsFieldAndIsWrittenBack)
{
    const auto [file, damage] = parseToolPaths(fileOfVersion(14));
    EXPECT_EQ(damage, "");
    // The round trip shows that no line is lost or swapped on the way. The checks below are still
    // needed, because two fields mixed up in both reading and writing would cancel out here.
    EXPECT_EQ(formatToolPaths(file), fileOfVersion(14));

    const JobSettings& s = file.settings;
    EXPECT_EQ((std::vector{s.units, s.materialType, s.tubeShape, s.material, s.rasterProcess,
                           s.engraveProcess, s.extraProcess}),
              (std::vector<std::string>{"MM", "Steel", "square", "S235", "Fine", "Deep", "Spare"}));
    EXPECT_EQ((std::vector{s.tubeWidth, s.thickness, s.cornerRadius, s.tubeDiagonal, s.tubeHeight,
                           s.tubeLength, s.sheetSizeX, s.sheetSizeY}),
              (std::vector<double>{40, 1.5, 2, 54, 41, 1270, 600, 300}));
    EXPECT_EQ((std::vector{s.stepRepeatGapX, s.stepRepeatGapY, s.minBorderX, s.minBorderY,
                           s.stepRepeatBorderX, s.stepRepeatBorderY}),
              (std::vector<double>{6, 7, 8, 9, 11, 12}));
    EXPECT_EQ((std::vector{s.kerfOffset, s.cutFeedrate, s.engraveFeedrate, s.rasterFeedrate, s.tabLength,
                           s.leadInLength}),
              (std::vector{0.15, 1.25, 2.5, 3.75, 0.4, 1.2}));
    EXPECT_EQ((std::vector{s.stepRepeatCountX, s.stepRepeatCountY, s.jobTime, s.cutAcceleration,
                           s.engraveAcceleration, s.rasterAcceleration, s.cutPierceDuration, s.rasterDpiX,
                           s.rasterDpiY, s.numAutoTabs}),
              (std::vector{4, 5, 93, 0, 1, 3, 250, 300, 600, 4}));

    ASSERT_EQ(file.paths.size(), 1U);
    ASSERT_EQ(file.paths[0].tabs.size(), 2U);
    EXPECT_EQ(file.paths[0].offset.value().displayObject, "ToolPathOffset1000");
    EXPECT_EQ(file.paths[0].tabs[0].point, (std::array{1.5F, -2.25F, 0.0F}));
    EXPECT_EQ(file.paths[0].tabs[0].tabLength, 0.4);
    // The file holds the flags in decimal: 768 is 0x300.
    EXPECT_EQ(file.paths[0].tabs[1].flags, 0x300);
    // The lead-in lengths stand far from their tabs, in the last block, and are matched to them by
    // order.
    EXPECT_EQ(file.paths[0].tabs[1].leadInLength, 0.75);
}

TEST(ToolPathsFile, OlderVersionsImplySomeSettingsAndLeaveTheRestToTheDefaults)
{
    // These values differ from what the file holds and from what old versions imply, so each check
    // below can tell three sources apart: the file, a rule for old versions, and the caller's
    // defaults.
    JobSettings defaults;
    defaults.material = "Mine";
    defaults.autoSize = false;
    defaults.rotateTube = true;
    defaults.jobTime = 7;
    defaults.numAutoTabs = 5;
    defaults.tabLength = 0.9;
    for (int version = 0; version < 14; ++version) {
        SCOPED_TRACE(version);
        const auto [file, damage] = parseToolPaths(fileOfVersion(version), defaults);
        const JobSettings& s = file.settings;
        EXPECT_EQ(damage, "");
        EXPECT_EQ(s.formatVersion, version);
        EXPECT_EQ(s.material, version < 1 ? "Mine" : "S235");
        // Version 2 introduced this line. Older entries mean true, even though the caller's
        // default says false.
        EXPECT_EQ(s.autoSize, version < 2);
        EXPECT_EQ(s.rotateTube, version >= 3);
        EXPECT_FALSE(s.kerfCompensation);
        // Before version 4 there was no kerf offset, so 0 is implied and not the built-in default.
        EXPECT_EQ(s.kerfOffset, version < 4 ? 0.0 : 0.15);
        // The value is 6.35 in single precision, widened to double. Comparing with a plain 6.35
        // would fail.
        EXPECT_EQ(s.stepRepeatGapY, version < 5 ? 6.349999904632568 : 7.0);
        EXPECT_EQ(s.minBorderX, version < 6 ? 3.175 : 8.0);
        EXPECT_EQ(s.jobTime, version < 8 ? 0 : 93);
        // Here the caller's default of 0.9 does come through, unlike the number of automatic tabs,
        // where versions before 11 imply 3 and the caller's 5 is ignored.
        EXPECT_EQ(s.tabLength, version < 10 ? 0.9 : 0.4);
        EXPECT_EQ(s.numAutoTabs, version < 11 ? 3 : 4);
        EXPECT_EQ(s.tubeCommonLine, version >= 13);
        EXPECT_EQ(file.paths.at(0).tabs.at(1).leadInLength, 0.0);
        // Whatever was read, the newest version is written, so an old entry is upgraded when it is
        // saved.
        EXPECT_EQ(formatToolPaths(file).substr(0, 3), "14\n");
    }
}

TEST(ToolPathsFile, OnlyVersionZeroMayEndAfterItsPaths)
{
    EXPECT_EQ(parseToolPaths(lines("0|" + kStock + kPaths)).damage, "");

    const auto [file, damage] = parseToolPaths(lines("14|" + kStock + kPaths));
    // One version line, 13 lines of stock and 23 lines of paths make 37, so 38 is the first one
    // missing.
    EXPECT_EQ(damage, "line 38 is missing: the entry ends early");
    // What was read before the damage is kept, and the settings after it stay at their defaults.
    EXPECT_EQ(file.settings.tubeWidth, 40.0);
    EXPECT_EQ(file.paths.at(0).tabs.size(), 2U);
    EXPECT_FALSE(file.settings.stepRepeat);
    EXPECT_EQ(file.settings.stepRepeatCountX, 1);
    EXPECT_EQ(file.settings.rasterDpiY, 625);
}

TEST(ToolPathsFile, ACutAnywhereIsReportedAndGivesNoHalfValue)
{
    const std::string whole = fileOfVersion(14);
    // The loop stops before the last value, because a cut inside "0.750000" would leave a shorter
    // number that still reads well, with no later line missing to give it away.
    for (std::size_t size = 0; size < whole.rfind("0.75"); ++size) {
        const auto [file, damage] = parseToolPaths(std::string_view(whole).substr(0, size));
        EXPECT_NE(damage, "") << size;
        // A cut within "1270.000000" could read as 12 or 127. The length must be either complete
        // or still at its default of 0.
        EXPECT_TRUE(file.settings.tubeLength == 0.0 || file.settings.tubeLength == 1270.0) << size;
    }
    EXPECT_EQ(parseToolPaths(whole.substr(0, whole.size() - 1)).damage, "")
        << "only the last line feed is missing";
}

TEST(ToolPathsFile, StopsAtBadNumbersAndCounts)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"14|0|MM|0|||wide|", "line 7 should hold a number"},
        {"99999999999|", "line 1 holds a number out of range"},
        {"14|" + kStock + "-1|", "line 15 holds a negative count"},
        {"14|" + kStock + "2000000000|", "line 16 is missing: the entry ends early"},
        {"14|" + kStock + "1|A|0|0|2000000000|", "line 20 is missing: the entry ends early"},
        {"14|" + kStock + "1|A|0|0|1|A|T|0.3|0|nan|", "line 24 holds a number out of range"},
    };
    for (const auto& [text, damage] : cases) {
        EXPECT_EQ(parseToolPaths(lines(text)).damage, damage);
    }
}

TEST(ToolPathsFile, ANumberNoJobCanHoldIsDamageAsIfTheEntryEndedThere)
{
    // The settings lines of fileOfVersion(14) by number, and what each may not hold.
    const std::vector<std::string> notFinite{"nan", "inf", "-inf", "1e300"};
    // 1e300 is finite and refused all the same. Lengths and rates may not be negative either,
    // whereas gaps and borders are tested without -0.5.
    const std::vector<std::string> negativeReal{"nan", "inf", "-inf", "1e300", "-0.5"};
    const std::vector<std::string> negativeCount{"-5"};
    const std::vector<std::string> absurdCount{"-5", "999999"};
    const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> cases = {
        // sizes, kerf, tab and lead-in lengths, the wrap tolerance, the marker, feed rates
        {{7, 8, 10, 11, 12, 38, 41, 46, 47, 48, 51, 64, 65, 66, 73, 75}, negativeReal},
        // gaps and borders
        {{55, 56, 57, 58, 61, 62}, notFinite},
        // the job time, accelerations, the pierce duration
        {{63, 67, 68, 69, 70}, negativeCount},
        // copies, dots per inch, automatic tabs
        {{53, 54, 71, 72, 74}, absurdCount},
    };
    std::vector<std::string> whole;
    const std::string text = fileOfVersion(14);
    // The text ends with a line feed, so the last find() gives its final index, and adding 1 ends
    // the loop exactly at size(). Line n of the entry is whole[n - 1].
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
        whole.push_back(text.substr(start, text.find('\n', start) - start));

    for (const auto& [numbers, values] : cases) {
        for (const int number : numbers) {
            std::string before;
            for (int line = 1; line < number; ++line)
                before += whole[line - 1] + '\n';
            // The reference is the entry cut off just before the tested line: a refused value has
            // to leave the same settings behind as a missing one.
            const std::string endingThere = formatToolPaths(parseToolPaths(before).file);
            for (const std::string& value : values) {
                std::string damaged = before + value + '\n';
                // Lines count from 1 and indices from 0, so starting at `number` skips the
                // replaced line and goes on with the one after it.
                for (std::size_t line = number; line < whole.size(); ++line)
                    damaged += whole[line] + '\n';
                const auto [file, damage] = parseToolPaths(damaged);
                EXPECT_EQ(damage, "line " + std::to_string(number) + " holds a number out of range")
                    << "line " << number << ": " << value;
                // Comparing the formatted texts covers every written field at once, so values
                // after the bad line are also shown to be ignored.
                EXPECT_EQ(formatToolPaths(file), endingThere) << "line " << number << ": " << value;
            }
        }
    }
}

TEST(ToolPathsFile, ReadsNumbersLeniently)
{
    // A number is read as far as it goes: "0.5" as a version gives 0, "0abc" gives 0, and "
    // +12.7mm" gives 12.7 despite the blank, the sign and the unit. The empty last line is the
    // path count and reads as 0, and version 0 may end there.
    const auto [file, damage] = parseToolPaths(lines("0.5||IN|0abc||Round| +12.7mm||0.2|0|0||"));
    EXPECT_EQ(damage, "");
    EXPECT_EQ(file.settings.formatVersion, 0);
    EXPECT_TRUE(file.settings.headerFlag) << "an empty line is true";
    EXPECT_FALSE(file.settings.tube);
    EXPECT_EQ(file.settings.tubeWidth, 12.7);
    EXPECT_EQ(file.settings.thickness, 0.0);
}

TEST(ToolPathsFile, ALineFeedInATextDoesNotShiftLaterLines)
{
    ToolPathsFile written;
    // Written as it is, the line feed would make two lines of one, and each later value would land
    // in the wrong field. It becomes a space instead.
    written.settings.material = "Mild\nsteel";
    const auto [file, damage] = parseToolPaths(formatToolPaths(written));
    EXPECT_EQ(damage, "");
    EXPECT_EQ(file.settings.material, "Mild steel");
    // This value comes long after the material, so finding it in place shows that the lines have
    // not shifted.
    EXPECT_EQ(file.settings.rasterDpiY, 625);
}

} // namespace
} // namespace Cindral
