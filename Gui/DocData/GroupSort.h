// Works out a new cutting order for contours that are already in a document.
// It only proposes numbers; renaming the objects is up to whoever asked.
#pragma once

#include "Gui/Contours/U5_Polyline.h"
#include "Host/Document.h"

#include <vector>

namespace CindralGui {

/// Reorders the records as Geometry::cutOrder() says, and sets `nestGroup` to the part and `isInner` to the
/// item. Parts count from 1 when there are no more of them than `minPart`, else from beyond `maxPart`. Fewer
/// than two records stay as they are.
void sortContours(std::vector<U5_Polyline>& records, int minPart, int maxPart);

/// "Circle1002::3007" for each contour: its label and its new number. The Cut groups come in document order,
/// and the contours of each in cutting order. Nothing for a null document.
std::vector<std::string> sortCutGroups(const Host::Document& document);

} // namespace CindralGui
