// What Explorer's preview pane reads: the zip archive, and the summary of "ToolPaths.txt".
// An input that is no archive is taken as that entry, which a checksum would otherwise shield.
#include "PreviewHandler/JobSummary.h"
#include "PreviewHandler/ProjectArchive.h"
#include "tests/Fuzz/Fuzzer.h"

#include <sstream>

void Testing::fuzz(std::string_view bytes)
{
    std::istringstream archive{std::string(bytes)};
    const std::optional<Preview::ProjectContent> content = Preview::readProject(archive);
    if (!content) {
        Preview::buildJobSummary(bytes);
        return;
    }
    require(content->thumbnail.size() <= Preview::kMaxEntryBytes, "the thumbnail stays within the limit");
    Preview::buildJobSummary(content->toolPaths.value_or(""));
}
