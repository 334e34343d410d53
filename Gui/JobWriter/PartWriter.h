// Writes the items of every part group into the body: rasters, then engraving, then cuts,
// so that nothing is marked after it has been cut loose.
#pragma once

namespace CindralGui {

class JobEmitter;
struct Job;
struct JobCut;
struct JobMessages;

enum class PartMode {
    Machine,  ///< with kerf, tabs and lead-ins
    Outlines, ///< cut parts as drawn; raster shapes and texts as outlines
    Raw,      ///< cut parts as drawn, with their tool paths as comments
};

/// Widens `cut.jobBox` by the texts that it writes as outlines.
void writeParts(JobEmitter& out, const Job& job, PartMode mode, JobCut& cut, JobMessages& messages);

} // namespace CindralGui
