// The entries of a project that is imported into a job: reading them, and laying their parts out.
// The input is the entries unpacked: each starts with a form feed, its name and a line feed.
#include "App/Project/JobLayout.h"
#include "App/Project/ProjectReader.h"
#include "Host/Error.h"
#include "Support/Strings.h"
#include "tests/Fuzz/Fuzzer.h"

void Testing::fuzz(std::string_view bytes)
{
    std::vector<Host::ArchiveEntry> entries;
    for (const std::string_view entry : Support::split(bytes, '\f')) {
        if (const std::size_t end = entry.find('\n'); end != std::string_view::npos)
            entries.push_back({std::string(entry.substr(0, end)), std::string(entry.substr(end + 1))});
    }

    Cindral::ImportedProject project;
    try {
        project = Cindral::readProject(entries);
    } catch (const Host::Error&) {
        return;
    }
    const Cindral::ExistingJob job{
        2, {Geometry::BoundBox3d::spanning({0, 0, 0}, {100, 50, 0})}, {"Polyline1000"}};
    layoutJob(project, "other", job, {});
}
