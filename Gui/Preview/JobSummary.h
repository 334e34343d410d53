// The "Job Information" of the Job panel:
// how long a job takes, what stock it needs and what it gives.
#pragma once

#include "Geometry/BoundBox.h"

#include <QtCore/QString>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

/// What the summary needs besides the job's settings. Millimetres.
struct JobSummaryInput {
    Geometry::BoundBox3d
        jobBox;             ///< Of the parts where they lie, which is beyond the border of a step and repeat.
    double tubeWaste = 0.0; ///< At each end of a tube.
    bool showsInches = false; ///< For the sizes of the layout; the stock is given in the job's own unit.
};

/// Lines of a caption, a tab and a value.
QString jobSummary(const Cindral::JobSettings& settings, const JobSummaryInput& input);

} // namespace CindralGui
