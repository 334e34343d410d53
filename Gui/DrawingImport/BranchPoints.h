// Decides which ends join where more than two ends of open pieces meet.
// Left to the order of the file, a line that touches an outline at a corner could take the outline's place
// there and leave the outline open. Here the closed loops through such points are found first, from the
// drawing alone, so that any order of the same pieces gives the same contours.
#pragma once

#include "App/Entities/GeomEntity.h"
#include "Geometry/BoxIndex.h"

#include <vector>

namespace CindralGui {

class BranchPoints {
public:
    /// Curve i has the ends 2i (its start) and 2i + 1 (its end); null curves take no part. Ends of one layer
    /// and line style within the tolerance of each other meet. `copies` marks curves that repeat another:
    /// they count at no meeting point, and may join nothing at a branch point. The index holds the point of
    /// each end by its number.
    BranchPoints(const std::vector<const Cindral::KestCAMGeomEntity*>& curves,
                 const std::vector<bool>& copies, const Geometry::BoxIndex& ends, double tolerance);
    BranchPoints() = default;

    /// Where more than two ends meet, each end may join only its partner there: the next piece of the
    /// closed loop it belongs to, or the one other open piece that ends there. Elsewhere any two may.
    bool mayJoin(std::size_t end, std::size_t other) const;
    /// One point for each place where more than two ends meet, in the order of the drawing's plan.
    const std::vector<Geometry::Vector3d>& points() const { return m_points; }

private:
    static constexpr std::size_t kFree = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNoPartner = static_cast<std::size_t>(-2);

    /// kFree for an end that is not at a branch point.
    std::vector<std::size_t> m_partner;
    std::vector<Geometry::Vector3d> m_points;
};

} // namespace CindralGui
