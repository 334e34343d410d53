// Small jobs built by hand, and the means to look at the texts that they give.
// Shared by the tests of the writer and of the reader.
#include "tests/Gui/JobWriter/JobFixtures.h"

#include "Gui/JobWriter/JobScanner.h"
#include "Support/Strings.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <gmock/gmock.h>

namespace Testing {

using namespace CindralGui;

// Jobs are put together by hand here, run through the writer, and their texts cut into lines or
// parsed back into commands. The part builders feed the lists that the job builders wrap in a
// single group. The line helpers rest on the scanner, so that a raster block counts as one line,
// while the read-back helper takes the machine plot through the reader. Nothing is kept between
// calls.
JobPart rectanglePart(double x, double y, double width, double height, const std::string& label)
{
    BRepBuilderAPI_MakePolygon wire(gp_Pnt(x, y, 0), gp_Pnt(x + width, y, 0),
                                    gp_Pnt(x + width, y + height, 0), gp_Pnt(x, y + height, 0), true);
    return {label, label, wire.Wire()};
}

JobPart circlePart(double x, double y, double radius, const std::string& label)
{
    const gp_Circ circle(gp_Ax2(gp_Pnt(x, y, 0), gp::DZ(), gp::DX()), radius);
    return {label, label, BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire()};
}

Job sheetJob(std::vector<JobItem> cut)
{
    Job job;
    job.settings.units = "IN";
    job.groups.emplace_back().cut = std::move(cut);
    return job;
}

Job tubeJob(const std::string& shape, double width, double height, std::vector<JobItem> cut)
{
    // The tube starts as the sheet job, so it has the same one group and the unit "IN".
    Job job = sheetJob(std::move(cut));
    job.settings.tube = true;
    job.settings.tubeShape = shape;
    job.settings.tubeWidth = width;
    job.settings.tubeHeight = height;
    job.settings.cornerRadius = 2;
    job.settings.thickness = 1.5;
    return job;
}

JobTexts textsOf(const Job& job, JobForm form)
{
    JobMessages messages;
    JobTexts texts = writeJob(job, form, messages);
    // A warning fails the test but does not stop it, so the caller still gets the texts to
    // compare.
    EXPECT_THAT(messages.warnings, testing::IsEmpty());
    return texts;
}

std::string rawTextOf(const Job& job)
{
    JobMessages messages;
    std::string text = writeRawJob(job, messages);
    EXPECT_THAT(messages.warnings, testing::IsEmpty());
    return text;
}

Lines linesOf(const std::string& text)
{
    Lines lines;
    JobScanner scanner(text);
    while (const auto line = scanner.next()) {
        EXPECT_TRUE(Support::endsWith(line->source, "\r\n")) << line->text;
        // The bytes of a raster block may themselves hold line ends, so a fixed word stands for
        // them. On other lines the last two characters go: the six of "1 PU\r\n" become "1 PU".
        lines.emplace_back(line->block ? "PICT2" : line->source.substr(0, line->source.size() - 2));
    }
    return lines;
}

Lines linesWith(const std::string& text, const std::string& piece)
{
    Lines lines;
    for (const std::string& line : linesOf(text)) {
        if (Support::contains(line, piece))
            lines.push_back(line);
    }
    return lines;
}

std::vector<JobCommand> readBack(const Job& job, char kind)
{
    MotionLog motion;
    JobReading reading = parseJob(textsOf(job).plot, job.settings, 0.1, motion);
    EXPECT_THAT(reading.warnings, testing::IsEmpty());
    std::vector<JobCommand> commands;
    for (auto& group : reading.groups) {
        // The reference is not const, because the matching commands are moved out of the reading,
        // which is thrown away afterwards.
        for (JobCommand& command : group) {
            if (command.kind == kind)
                commands.push_back(std::move(command));
        }
    }
    return commands;
}

} // namespace Testing
