// Writes the items of every part group into the body: rasters, then engraving, then cuts,
// so that nothing is marked after it has been cut loose.
#pragma once

#include "Geometry/Vector3d.h"

#include <map>
#include <string>
#include <vector>

namespace CindralGui {

class JobEmitter;
struct Job;
struct JobCut;
struct JobImage;
struct JobMessages;
struct JobPartGroup;

enum class PartMode {
    Machine,  ///< with kerf, tabs and lead-ins
    Outlines, ///< cut parts as drawn; raster shapes and texts as outlines
    Raw,      ///< cut parts as drawn, with their tool paths as comments
};

struct EncodedPicture {
    std::string block;
    Geometry::Vector3d centre; ///< in the flat layout
};

/// The pictures made so far for one job. A large one takes seconds, and a save writes the job twice.
struct PictureCache {
    std::map<const JobImage*, EncodedPicture> images;
    /// Only those for a sheet: on a tube, outlines are sampled and gathered differently.
    std::map<const JobPartGroup*, std::vector<EncodedPicture>> filledOutlines;
};

/// Widens `cut.jobBox` by the texts that it writes as outlines.
void writeParts(JobEmitter& out, const Job& job, PartMode mode, JobCut& cut, PictureCache& pictures,
                JobMessages& messages);

} // namespace CindralGui
