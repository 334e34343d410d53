// Tabs: short stretches left uncut so that a part stays in the stock. Lead-ins: entry moves beside it.
// Both work on a contour that already has its kerf offset.
#pragma once

#include "Gui/Contours/CutSettings.h"

namespace CindralGui {

/// What became of a tab or lead-in, from worst to best.
enum class TabFit {
    Missed,   ///< It does not lie on the contour.
    CutShort, ///< An arc, the contour's end or a tube's seam has left less than half of the tab.
    Placed,
};

/// Opens a pen-up gap, `kerfOffset` longer than the tab, for every item that lies on the contour; a lead-in
/// gets a marked gap, of no length unless it is also a tab. The items' points must be in the contour's
/// coordinates. A closed contour on a sheet, or of a 2D cut, is restarted at the end of a gap.
/// Returns one value for each of the part's items.
std::vector<TabFit> insertTabs(Contour& contour, const PartCut& part, double kerfOffset, StockType stock);

/// Puts an entry point before each mark that insertTabs left, and starts the contour at the first.
/// It lies inside the contour for an inside offset and outside it otherwise; a lead-in that would
/// run across the contour is shortened.
void applyLeadIn(Contour& contour, const PartCut& part);

} // namespace CindralGui
