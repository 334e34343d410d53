// The handler's portable parts: the summary, the layout sums and the zip reader.
// The archives are written by Python.
#include "App/Project/ToolPathsFile.h"
#include "PreviewHandler/JobSummary.h"
#include "PreviewHandler/Layout.h"
#include "PreviewHandler/ProjectArchive.h"
#include "tests/Harness/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace Preview;

namespace {

/// Lines are given with "|" between them; the summary's line breaks come back as "|".
std::string summaryOf(std::string lines)
{
    std::replace(lines.begin(), lines.end(), '|', '\n');
    // Only a carriage return with its line feed turns into "|", so a lone line feed in the summary
    // would make the comparison fail.
    return QString::fromStdU16String(buildJobSummary(lines)).replace("\r\n", "|").toStdString();
}

/// A version 14 file with one part, which has an offset and a tab.
std::string file(const std::string& stock, const std::string& material, int seconds)
{
    // The stock text carries its own separators, so a longer one pushes the lines behind it down,
    // as the rectangular tube does with three more values than the round one. Behind the material,
    // 20 is the tube height, 1000 the tube length, and 1270 and 635 the sheet size.
    return "14|0|" + stock + "|0.2|0|0|1|Polyline1000|0|1|a|b|0.2|0|1|a|b|2|0|1|2|0|0.1|1|" + material +
           "|20|r|e||1|1000|1270|635|0|1|0.2|0|1|1|10|10|3|3|0|0|3|3|" + std::to_string(seconds) + "|0|";
}

TEST(JobSummary, NamesTimeMaterialAndStock)
{
    // 3725 seconds make 1:02:05, while 0 seconds leave the time line out. In inches, 1.5875 / 25.4
    // gives 0.0625 and 1270 / 25.4 gives 50. The lone byte E4 is not valid UTF-8 and must still
    // come out as "ä", beside a type that is UTF-8. Shape names count in upper or lower case. In
    // the last case a thickness of 1e300 becomes "?" and 500 letters are cut to 128.
    const std::pair<std::string, std::string> cases[] = {
        {"", "|Material:\t0.0mm "},
        {file("MM|0|Mild||0|1.5", "Steel", 3725), "|Job Time:\t1:02:05 hrs|Material:\t1.5mm Steel|Material "
                                                  "Type:\tMild|Sheet Size:\t1270.0mm x 635.0mm"},
        {file("inch|0|Größe 𝄞||0|1.5875", "St\xE4hl", 0),
         "|Material:\t0.0625\" Stähl|Material Type:\tGröße 𝄞|Sheet Size:\t50.0\" x 25.0\""},
        {file("MM|1|Mild|Round|25.4|1.5", "Steel", 60),
         "|Job Time:\t1:00 mins|Material:\tSteel|Material Type:\tMild|Round Tube\t25.4mm diameter,|\t1.5mm "
         "wall"
         "|Tube Length:\t1000.0mm"},
        {file("MM|1|Mild|RECTANGLE|40|2|1|2.5|9", "Steel", 59),
         "|Job Time:\t59 secs|Material:\tSteel|Material Type:\tMild|Rectangle Tube\t40.0mm, x "
         "20.0mm,|\t2.5mm radius,"
         "|\t2.0mm wall|Tube Length:\t1000.0mm"},
        {"0|0|IN|1|Mild|square|25.4|2.54|1|2.54|9",
         "|Material:\tMild|Square Tube\t1.0\",|\t0.1\" radius,|\t0.1\" wall"},
        {"1|0|MM|0|" + std::string(500, 'x') + "||0|1e300|0|0|0|2147483647|a|0|0|2147483647",
         "|Material:\t?mm |Material Type:\t" + std::string(128, 'x')},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(summaryOf(text), expected);
}

// Expects the same summary as the hand-written rectangular tube, but from the real writer: a line
// added there without the reader following would shift the values behind it.
TEST(JobSummary, KeepsInStepWithWhatTheWorkbenchWrites)
{
    Cindral::ToolPathsFile project;
    Cindral::JobSettings& job = project.settings;
    job.units = "MM";
    job.tube = true;
    job.tubeShape = "Rectangle";
    job.material = "Steel";
    job.materialType = "Mild";
    job.tubeWidth = 40;
    job.tubeHeight = 20;
    job.thickness = 2;
    job.cornerRadius = 2.5;
    job.tubeLength = 1000;
    job.jobTime = 59;
    // An offset with two tabs, a default offset and no offset at all, so that the reader has to
    // find the later settings behind paths of different length.
    project.paths = {{"Wire1000", Cindral::StoredOffset{"Wire1000", "Offset"}, {{"Wire1000", "Tab"}, {}}},
                     {"Circle1001", Cindral::StoredOffset{}, {}},
                     {"Line1002", std::nullopt, {}}};
    EXPECT_EQ(summaryOf(Cindral::formatToolPaths(project)),
              "|Job Time:\t59 secs|Material:\tSteel|Material Type:\tMild|Rectangle Tube\t40.0mm, x 20.0mm,"
              "|\t2.5mm radius,|\t2.0mm wall|Tube Length:\t1000.0mm");
}

TEST(PreviewLayout, FitsThePictureOrLeavesItOut)
{
    // An empty vector stands for no picture, so one comparison covers the sizes and their absence.
    const auto sizes = [](Size picture, Size pane) {
        const auto s = scalePicture(picture, pane);
        return s ? std::vector{s->drawn.width, s->drawn.height, s->bitmap.width, s->bitmap.height}
                 : std::vector<int>();
    };
    // The width keeps 12 pixels free: 412 - 12 = 400, and a 2:1 picture is then 200 high. The
    // bitmap sides are these rounded up to a multiple of 32: 416 and 224.
    EXPECT_EQ(sizes({200, 100}, {412, 412}), (std::vector{400, 200, 416, 224}));
    // A square picture is limited by its height instead, to 297, which rounds up to 320.
    EXPECT_EQ(sizes({100, 100}, {412, 412}), (std::vector{297, 297, 320, 320}));
    EXPECT_TRUE(sizes({100, 100}, {12, 412}).empty());
    EXPECT_TRUE(sizes({100, 100}, {412, 16}).empty());
}

std::string zipOf(const std::string& toolPaths, const std::string& thumbnail)
{
    // Both parameters are Python expressions, so a text needs its own quotes and a large entry can
    // be given as bytes(n). The archive goes out through the binary buffer, as text output could
    // not carry it.
    return Testing::runPython({"-c", "import io, sys, zipfile\n"
                                     "data = io.BytesIO()\n"
                                     "with zipfile.ZipFile(data, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                     "    z.writestr('ToolPaths.txt', " +
                                         toolPaths +
                                         ")\n"
                                         "    z.writestr('thumbnails/Thumbnail.png', " +
                                         thumbnail +
                                         ")\n"
                                         "sys.stdout.buffer.write(data.getvalue())"})
        .output;
}

std::optional<ProjectContent> read(const std::string& bytes)
{
    std::istringstream stream(bytes);
    return readProject(stream);
}

TEST(ProjectArchive, GivesTheTrueEntriesOrNothing)
{
    const std::string zip = zipOf("'14'", "'png'");
    EXPECT_EQ(read(zip).value().toolPaths, "14");
    EXPECT_EQ(read(zip).value().thumbnail, "png");
    // Deflated to an empty block: an empty summary file still gives a summary.
    EXPECT_EQ(read(zipOf("''", "''")).value().toolPaths, "");
    for (std::size_t at = 0; at < zip.size(); ++at) {
        // A cut archive has lost at least part of the end record, so even the longest prefix must
        // be refused.
        EXPECT_FALSE(read(zip.substr(0, at))) << at;
        std::string damaged = zip;
        damaged[at] ^= 0x55;
        // A changed byte may go unnoticed where it does not matter, or cost the entry or the whole
        // archive. Those losses fall back to "14" here, so only a wrong text fails.
        EXPECT_EQ(read(damaged).value_or(ProjectContent()).toolPaths.value_or("14"), "14") << at;
    }
    // Twenty million zeros deflate to very little, so the size of the archive gives no warning. An
    // oversized summary refuses the project, an oversized thumbnail only comes back empty.
    EXPECT_FALSE(read(zipOf("bytes(20_000_000)", "'png'")));
    EXPECT_EQ(read(zipOf("'14'", "bytes(20_000_000)")).value().thumbnail, "");
}

} // namespace
