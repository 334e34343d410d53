// What a job would cut otherwise than drawn, found before it is made: contours narrower than the kerf,
// closed Cut contours that cross, and parts that lie on one another. Needs no host.
#pragma once

#include "Geometry/Vector3d.h"
#include "Gui/Contours/KerfFit.h"

#include <string>
#include <vector>

namespace CindralGui {
struct Job;
}

namespace CindralGui::Materials {

/// A Cut contour of the job, as the document names it.
struct FoundContour {
    std::string name;
    std::string label;
};

struct NarrowContour {
    FoundContour contour;
    KerfLoss loss = KerfLoss::None;
    bool isHole = false; ///< Its kerf goes inside.
    bool isSlot = false; ///< Long and thin.
    double kerf = 0.0;   ///< Millimetres.
    Geometry::Vector3d where;
};

struct CrossingContours {
    FoundContour first;
    FoundContour second;
    Geometry::Vector3d where;
};

struct CutFaults {
    std::vector<NarrowContour> narrow;
    /// Of one part group: which side is inside is a guess.
    std::vector<CrossingContours> crossings;
    /// Of two part groups, which cross or of which one lies on the other: both are cut.
    std::vector<CrossingContours> overlaps;
    /// Millimetres by which neighbouring step-and-repeat copies overlap; 0 when they do not.
    double copiesOverlapX = 0.0;
    double copiesOverlapY = 0.0;

    bool empty() const
    {
        return narrow.empty() && crossings.empty() && overlaps.empty() && copiesOverlapX <= 0.0 &&
               copiesOverlapY <= 0.0;
    }
    /// The objects to point the operator at, each once.
    std::vector<std::string> names() const;
};

/// Over the job's closed Cut contours, with their kerf as the job would apply it. Near-linear in them.
CutFaults findCutFaults(const Job& job);

/// One text for the operator for each kind of fault, saying how many and where.
std::vector<std::string> describeCutFaults(const CutFaults& faults);
std::string describeNarrow(const std::vector<NarrowContour>& narrow);

} // namespace CindralGui::Materials
