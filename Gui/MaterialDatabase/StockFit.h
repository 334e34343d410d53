// Whether a job, with its step-and-repeat copies, lies on the stock that the operator gave: the sheet
// typed in, or the tube's length. The bed is checked apart from this. Millimetres.
#pragma once

#include "Geometry/BoundBox.h"

#include <QtCore/QString>

#include <optional>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui::Materials {

/// Why the job does not fit, or nothing. `job` is the box of the job's shapes; `shifted` tells whether they
/// stand at the border already, as they do while the job is made. A sheet that follows the job always fits.
std::optional<QString> checkStockFit(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
                                     bool shifted);

} // namespace CindralGui::Materials
