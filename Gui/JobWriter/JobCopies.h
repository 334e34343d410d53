// Step and repeat: copies of a job's body in a grid on the sheet, or in a row along the tube.
// The body is written once, and each copy re-reads its lines and shifts them.
#pragma once

#include "Geometry/BoundBox.h"

#include <string>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

class JobEmitter;

/// True when step and repeat is on and asks for more than one copy.
bool hasCopies(const Cindral::JobSettings& settings);

/// Appends the copies of `body`, which must end with the head lifted, to `plot`, row by row and to and fro.
/// `box` is the extent of one copy, standing at the border. Returns the offset of the grid's far corner.
/// Throws `JobError` for more copies than a job can hold.
Geometry::Vector3d writeCopies(std::string& plot, const JobEmitter& body,
                               const Cindral::JobSettings& settings, const Geometry::BoundBox3d& box);

} // namespace CindralGui
