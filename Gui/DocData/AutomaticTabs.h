// Where the tabs go that hold a part in the tube while its ends are cut.
// The tube lies unwrapped, X along it and Y around it from the seam. Needs no host.
#pragma once

#include "App/Project/JobSettings.h"
#include "Geometry/Vector3d.h"
#include "Gui/DocData/ToolPathPanels.h"

#include <vector>

class TopoDS_Shape;

namespace CindralGui {

struct AutomaticTab {
    Geometry::Vector3d point;
    /// TabFlags::kAutoLeft or kAutoRight.
    int flags = 0;
};

/// Three or four values of Y, ascending.
std::vector<double> automaticTabPositions(const Cindral::JobSettings& settings, const UnwrappedTube& tube);

/// For each position, the rightmost and then the leftmost crossing of a part's outline; the two may be one
/// point. None for a part that does not reach round to the first position. A drawing in inches gets wider
/// tolerances.
std::vector<AutomaticTab> findAutomaticTabs(const TopoDS_Shape& outline, const Cindral::JobSettings& settings,
                                            const UnwrappedTube& tube, bool inchUnits);

} // namespace CindralGui
