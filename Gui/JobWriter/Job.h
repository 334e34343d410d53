// All that a job is written from, as a plain value.
// One step reads it from a document; tests and benchmarks build it by hand and need no host.
#pragma once

#include "App/Project/JobSettings.h"
#include "Geometry/Shapes.h"
#include "Gui/Contours/CutSettings.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace CindralGui {

/// A shape to cut, engrave or fill. Millimetres, in document coordinates.
struct JobPart {
    std::string name;  ///< for messages
    std::string label; ///< its trailing digits are the contour id
    TopoDS_Shape shape;
    Geometry::BoundBox3d box = Geometry::boundingBox(shape);
    std::optional<PartCut> toolPath{}; ///< kerf, tabs and lead-in; its 2D-cut flag is not read
    bool is2DCut = false;
};

/// A text, as the closed outlines of its glyphs.
struct JobText {
    ContourList outlines;
    Geometry::BoundBox3d box{}; ///< room that the text takes beyond its outlines, as trailing spaces do
};

/// A picture file, to be burnt into a patch of the stock.
struct JobImage {
    std::string path;
    Geometry::Vector3d centre;
    double width = 0.0;
    double height = 0.0;
    /// Radians, counter-clockwise about the centre.
    double angle = 0.0;

    /// Of the upright patch that holds the turned picture.
    Geometry::Vector3d patchSize() const
    {
        const double cosine = std::abs(std::cos(angle));
        const double sine = std::abs(std::sin(angle));
        return {width * cosine + height * sine, width * sine + height * cosine};
    }
};

using JobItem = std::variant<JobPart, JobText, JobImage>;

/// One "Part" group. Each list is in the order of the document, which is the order of cutting.
struct JobPartGroup {
    std::vector<JobItem> raster;
    std::vector<JobItem> engrave;
    std::vector<JobItem> cut;
    Geometry::BoundBox3d referenceBox; ///< of the shapes in its other groups, which only take up room
};

struct Job {
    Cindral::JobSettings settings;
    std::vector<JobPartGroup> groups;

    std::string hostVersion = "...";   ///< major, minor, bug fix and revision, with points between them
    double tubeWrapTol = 0.2;          ///< the preference "TubeWrapTol"
    int endCutOrder = 0;               ///< the preference "EndCutOrder"
    double cut2DEdgeTolInch = 0.0;     ///< the preference "2DCutEdgeTol"
    bool rasterOneDirection = false;   ///< the switch "ORVANE_RASTER_ONEDIR"
    std::vector<std::string> warnings; ///< for the user: what could not be read as the document has it
};

} // namespace CindralGui
