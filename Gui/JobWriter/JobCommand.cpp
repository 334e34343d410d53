// A job text read back: its commands, with every move as a point of the model.
// The machine turns the tube under the head; the model stands still, so the point turns the other way.
#include "Gui/JobWriter/JobCommand.h"

#include "Geometry/Units.h"

#include <cmath>

namespace CindralGui {

Geometry::Vector3d jobPointToModel(JobPoint point)
{
    const auto angle = static_cast<float>(-2.0 * Geometry::kPi * point.u);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double y = Geometry::kMmPerInch * point.y;
    const double z = Geometry::kMmPerInch * point.z;
    return {Geometry::kMmPerInch * point.x, y * cosine - z * sine, y * sine + z * cosine};
}

} // namespace CindralGui
