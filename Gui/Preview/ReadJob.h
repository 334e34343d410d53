// Reading a document's job text back, with the time estimate running along,
// and the machine preferences that the previews of a job depend on.
#pragma once

#include "Gui/JobWriter/JobCommand.h"
#include "Gui/Preview/Estimate/MotionParameters.h"

#include <string_view>

namespace Host {
class Document;
}

namespace CindralGui {

/// The commands of `jobText`, with arcs as points `angleStep` radians apart. Refreshes the job time of the
/// document's settings, and warns the user of raster blocks that cannot be read. Throws what the job reader
/// throws.
JobCommandGroups readJob(const Host::Document& document, std::string_view jobText, double angleStep);

/// From the file that the preferences name. If they name none, they are given one in the user's data folder.
MotionParameters loadMotionParameters();

/// The tube that the machine needs beyond each end of a job, in millimetres.
double tubeWaste();

} // namespace CindralGui
