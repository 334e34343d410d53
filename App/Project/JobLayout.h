// Works out how a saved project joins a job: the numbers and names of its parts, and their place on the bed.
// Values in, values out.
#pragma once

#include "App/Groups.h"
#include "App/Project/ProjectReader.h"
#include "Geometry/FreePlace.h"

#include <map>
#include <unordered_set>

namespace Cindral {

/// What is in the document already.
struct ExistingJob {
    int highestPart = 0;
    std::vector<Geometry::BoundBox3d> boxes;
    /// The names and the labels of all objects. The host would append digits to either, which would turn an
    /// outline into a hole.
    std::unordered_set<std::string> takenNames;
};

/// A contour, a text or a picture in its new place, the first two under their new names.
struct PlacedObject {
    ImportedObject record;
    std::vector<TabRecord> tabs;
};

struct PlacedPart {
    std::string label;
    /// Cut, Engrave, Raster and Reference, each in its order of cutting.
    std::map<enKestCAMGroups, std::vector<PlacedObject>> groups;
};

/// A number of its own for each of the imported parts, which are given in the order of their objects. Those
/// that have to change count up from `highestPart` + 2. Part 0, which is none, stays.
std::map<int, int> renumberParts(const std::vector<int>& importedParts, int highestPart);

/// The box of a picture that is centred on its placement.
Geometry::BoundBox3d pictureBox(const Geometry::Placement& placement, double width, double height);

/// The box of all the project's shapes, pictures and text outlines.
Geometry::BoundBox3d computeImportExtents(const ImportedProject& project);

/// The project's parts, all shifted alike to the first free place. `projectName` tells short labels apart.
std::vector<PlacedPart> layoutJob(const ImportedProject& project, const std::string& projectName,
                                  ExistingJob existing, const Geometry::BedLimits& bed);

/// "Part..." but not "Part__Feature...", which is how the host names the solids that it imports.
bool isPartGroupLabel(std::string_view label);

} // namespace Cindral
