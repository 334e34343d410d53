// Reads a job text back into commands, and hands its motions to a receiver on the way.
// Needs no host, and is safe on any input.
#pragma once

#include "Gui/JobWriter/JobCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

class JobMotion;

struct JobReading {
    JobCommandGroups groups;
    double seconds = 0.0;              ///< what the receiver gave for the job's time; 0 if it has no estimate
    std::vector<std::string> warnings; ///< for the user, one for each raster block that had to be left out
};

/// `settings` gives the stock and the processes' feeds. Arcs become points `angleStep` radians apart.
/// Throws `JobError` when a tool, extent, contour id or tube corner is not a number.
JobReading parseJob(std::string_view text, const Cindral::JobSettings& settings, double angleStep,
                    JobMotion& motion);

} // namespace CindralGui
