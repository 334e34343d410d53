// The objects that make up a document's job: finding, measuring, shifting and hiding them.
// A null document is an empty one.
#pragma once

#include "Host/Object.h"

#include <vector>

namespace CindralGui {

/// The features of the part groups and the text objects of any group, in document order.
std::vector<Host::Object> getJobObjects(const Host::Document& document);

/// The features and pictures of the Cut, Engrave, Raster and Reference groups: what moves by its placement.
std::vector<Host::Object> getPlacedJobObjects(const Host::Document& document);

/// The box of all that lies in the Cut, Engrave, Raster and Reference groups, with X and Y rounded to
/// hundredths in single precision; lengthX() and lengthY() are the job's size. All zero without job objects.
/// When there are some but none has an extent, the box is not valid and X and Y are infinite.
Geometry::BoundBox3d getJobBoundBox(const Host::Document& document);

/// The same box unrounded: the job's true extent. Rounding a job that lies shifted by a border of 3.175 turns
/// its far side 163.175 into 163.18, so a size or pitch taken from there is 5 µm too long.
Geometry::BoundBox3d getTrueJobBoundBox(const Host::Document& document);

/// The exact box of each feature in those groups.
std::vector<Geometry::BoundBox3d> getPartBoundBoxes(const Host::Document& document);
/// Those boxes and the outline box of each text in those groups: where a new part must not go.
std::vector<Geometry::BoundBox3d> getTakenBoxes(const Host::Document& document);

/// Moves the objects of those groups by the job's minimum border, or back. The state belongs to the document,
/// and asking for the one it is in does nothing. Kerf displays move along; nothing is computed again.
void shiftByMinBorder(const Host::Document& document, bool on);
bool isShiftedByMinBorder(const Host::Document& document);

/// What showing the features does with the displays of tool paths.
enum class ToolPathDisplays {
    /// They reappear only as far as the editing mode shows them.
    AsTheModeShows,
    /// They are left as they are, for a caller that has just given them the mode's visibility.
    AsTheyAre,
};

/// All features but the STEP model.
void setPartObjectsVisible(const Host::Document& document, bool visible,
                           ToolPathDisplays displays = ToolPathDisplays::AsTheModeShows);

} // namespace CindralGui
