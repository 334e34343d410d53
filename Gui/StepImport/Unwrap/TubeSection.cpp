// The outline of a tube's section.
// Both questions are answered in the first quadrant; the other three are its mirror images.
#include "Gui/StepImport/Unwrap/TubeSection.h"

#include "Geometry/Units.h"

#include <algorithm>

namespace CindralGui {

double TubeSection::perimeter() const
{
    return 4.0 * (halfFlatWidth() + halfFlatHeight()) + Geometry::kTwoPi * radius;
}

double TubeSection::offsetOf(const U5_Pnt& point) const
{
    const double across = std::abs(point.y) - halfFlatWidth();
    const double up = std::abs(point.z) - halfFlatHeight();
    return (across > 0.0 && up > 0.0 ? std::hypot(across, up) : std::max(across, up)) - radius;
}

double TubeSection::positionOf(const U5_Pnt& point, double length) const
{
    const double quarter = length / 4.0;
    const double flats = halfFlatWidth() + halfFlatHeight();
    // Only stock that is smaller than the model leaves the flats too little room.
    const double squeeze = flats > quarter ? quarter / flats : 1.0;
    const double across = std::abs(point.y) - halfFlatWidth();
    const double up = std::abs(point.z) - halfFlatHeight();

    double along = quarter - squeeze * std::abs(point.y);
    if (across > 0.0 && up > 0.0)
        along = squeeze * halfFlatHeight() +
                (quarter - squeeze * flats) * std::atan2(up, across) / Geometry::kHalfPi;
    else if (across > up)
        along = squeeze * std::abs(point.z);

    if (point.y > 0.0)
        along = 2.0 * quarter - along;
    const double position = point.z < 0.0 ? length - along : along;
    return position < length ? position : 0.0;
}

} // namespace CindralGui
