// What the preview of a job shows, as plain values:
// its paths by kind, its raster pictures and its extents. Millimetres.
#pragma once

#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"
#include "Gui/JobWriter/JobCommand.h"

#include <functional>
#include <string>
#include <vector>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

/// All paths of one kind, which become one object of the document.
struct PreviewPaths {
    std::vector<std::vector<Geometry::Vector3d>> lines;
    std::vector<Geometry::Vector3d> points;
    /// Whether a path of some length went into it: the points of single pulses alone are not worth an object.
    bool shown = false;
};

struct PreviewPicture {
    std::string name;
    std::string png; ///< Empty if the image could not be made.
    double sizeX = 0.0;
    double sizeY = 0.0;
    Geometry::Placement placement; ///< Of its centre.
};

struct PreviewScene {
    PreviewPaths cuts;
    PreviewPaths engravings;
    PreviewPaths slews; ///< The moves with the beam off.
    PreviewPaths startPoints;
    std::vector<PreviewPicture> pictures;
    Geometry::BoundBox3d jobBox; ///< As the job's header gives it.
};

/// `onEntity` is told the index of each group of commands as its turn comes.
PreviewScene makePreviewScene(const JobCommandGroups& job, const Cindral::JobSettings& settings,
                              const std::function<void(int)>& onEntity = {});

} // namespace CindralGui
