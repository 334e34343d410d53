// The screen script of a job that was read back:
// its paths coloured by tool, and its raster pictures.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/JobWriter/JobCommand.h"
#include "Gui/JobWriter/JobTool.h"

#include <string>
#include <vector>

namespace CindralGui::Hmi {

/// One working path of at least two points, in millimetres.
struct JobWire {
    JobTool tool = JobTool::None; ///< None also after a change to a tool that the machine does not have.
    std::vector<Geometry::Vector3d> points;
};

struct JobScript {
    std::string text; ///< Without the header and the tube.
    /// The header's extents, widened by the points that follow them: what the tube is built around.
    Geometry::BoundBox3d bounds;
    std::vector<JobWire> wires;        ///< Those of the text, in its order.
    std::vector<std::string> problems; ///< Why a picture had to be left out.
};

JobScript makeJobScript(const JobCommandGroups& job);

} // namespace CindralGui::Hmi
