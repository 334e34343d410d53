// Finds room on the machine bed.
// Steps that a known obstacle still blocks are passed without looking at the others.
#include "Geometry/FreePlace.h"

#include "Geometry/BoxIndex.h"

namespace Geometry {
namespace {

/// The first shift after `shift`, in whole steps, that takes `edge` beyond `limit`.
double stepBeyond(double shift, double step, double edge, double limit)
{
    // Steps are added one by one, since their rounding decides whether a part an exact number of steps wide
    // is still touched. Absurd distances are jumped.
    constexpr double kMostSteps = 1e6;
    const double steps = (limit - edge - shift) / step;
    if (steps > kMostSteps)
        shift += std::floor(steps) * step;
    do
        shift = std::max(shift + step, std::nextafter(shift, kLargest));
    while (edge + shift <= limit);
    return shift;
}

double stepFor(double border)
{
    return border > 0.0 ? border : BedLimits::kDefaultBorder;
}

bool isOnBed(const BoundBox3d& box)
{
    constexpr double kFarthest = 1e12;
    return box.isValid() && box.minZ <= 0.0 && 0.0 <= box.maxZ && std::max(box.maxX, box.maxY) < kFarthest;
}

} // namespace

Vector3d findFreePlace(const BoundBox3d& part, const std::vector<BoundBox3d>& occupied, const BedLimits& bed)
{
    if (!part.isValid())
        return {};
    std::vector<BoundBox2d> obstacles;
    for (const BoundBox3d& box : occupied)
        if (isOnBed(box))
            obstacles.push_back(box.plan());
    const BoxIndex index(obstacles);

    const double gapX = std::max(0.0, bed.borderX);
    const double gapY = std::max(0.0, bed.borderY);
    const BoundBox2d grown{part.minX - gapX, part.minY - gapY, part.maxX + gapX, part.maxY + gapY};

    Vector3d shift;
    double lowestTop = kLargest; // Of the obstacles that block this row: below it, no row can be any better.
    for (;;) {
        const auto blockers = index.intersecting(
            {grown.minX + shift.x, grown.minY + shift.y, grown.maxX + shift.x, grown.maxY + shift.y});
        if (blockers.empty())
            return shift;
        const BoundBox2d& widest =
            obstacles[*std::max_element(blockers.begin(), blockers.end(), [&](auto a, auto b) {
                return obstacles[a].maxX < obstacles[b].maxX;
            })];
        lowestTop = std::min(lowestTop, widest.maxY);

        shift.x = stepBeyond(shift.x, stepFor(bed.borderX), grown.minX, widest.maxX);
        if (grown.maxX + shift.x > bed.width) {
            shift = {0.0, stepBeyond(shift.y, stepFor(bed.borderY), grown.minY, lowestTop)};
            lowestTop = kLargest;
        }
    }
}

} // namespace Geometry
