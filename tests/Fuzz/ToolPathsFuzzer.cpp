// "ToolPaths.txt": reading it, writing it again, and making a job of one small part under its settings,
// which is what the next save of an opened project does.
#include "App/Project/ToolPathsFile.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/JobTexts.h"
#include "tests/Fuzz/Fuzzer.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>

namespace {

using namespace CindralGui;

JobPart plate(const Cindral::ToolPathsFile& file)
{
    BRepBuilderAPI_MakePolygon outline({5, 5, 0}, {45, 5, 0}, {45, 25, 0}, {5, 25, 0}, true);
    JobPart part{"Polyline1000", "Polyline1000", outline.Wire()};
    if (file.paths.empty())
        return part;
    PartCut& cut = part.toolPath.emplace();
    const Cindral::StoredToolPath& path = file.paths.front();
    if (path.offset)
        cut.offset = KerfOffset{path.offset->offset, path.offset->inner};
    for (const Cindral::StoredTab& tab : path.tabs) {
        cut.tabs.push_back({{tab.point[0], tab.point[1], tab.point[2]},
                            tab.tabLength,
                            tab.leadInLength,
                            static_cast<std::uint32_t>(tab.flags)});
    }
    return part;
}

void makeJob(const Cindral::ToolPathsFile& file)
{
    Job job;
    job.settings = file.settings;
    // Thousands of copies are lawful, but leave no time for other inputs.
    for (int* count : {&job.settings.stepRepeatCountX, &job.settings.stepRepeatCountY})
        *count = *count < 100'000'000 ? std::min(*count, 3) : *count;
    job.groups.emplace_back().cut = {plate(file)};
    JobMessages messages;
    try {
        const JobTexts texts = writeJob(job, JobForm::Machine, messages);
        JobScanner scanner(texts.plot);
        while (const std::optional<JobLine> line = scanner.next())
            Testing::require(line->kind != JobLine::Kind::Malformed, "every move of a job can be read");
        writeRawJob(job, messages);
    } catch (const std::exception&) {
        // The writer's refusals are of several types; an allocation out of bounds is caught before it fails.
    }
}

} // namespace

void Testing::fuzz(std::string_view bytes)
{
    const Cindral::ToolPathsFile file = Cindral::parseToolPaths(bytes).file;
    const Cindral::ToolPathsReading again = Cindral::parseToolPaths(formatToolPaths(file));
    require(again.damage.empty(), "what we write, we can read");
    require(again.file.paths.size() == file.paths.size(), "no tool path is lost");
    makeJob(file);
}
