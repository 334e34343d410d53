// The chosen stock in the user's preferences and in a document's job settings,
// and what the acceptance rules need to read from both.
#pragma once

#include "Gui/MaterialDatabase/Acceptance.h"
#include "Host/Document.h"

namespace Cindral {
struct JobSettings;
}

namespace CindralGui::Materials {

MachineLimits readMachineLimits();
/// The unit of the stock that was last accepted.
Unit preferredUnit();
/// Inches.
double defaultKerf();

Unit storedUnit(const Cindral::JobSettings& settings);
/// Millimetres.
TubeSection storedSection(const Cindral::JobSettings& settings);

RasterContent rasterContent(const Host::Document& document);

/// The kind of stock, its unit, thickness and section: what the job settings follow while the operator is
/// choosing.
void storeStockSizes(const Host::Document& document, const StockChoice& stock);

/// Stores the stock in the job settings, with the kerf and feeds that `entries` have for it,
/// and in the preferences, as the start of the next job.
void saveSettings(const Host::Document& document, const StockChoice& stock,
                  const std::vector<MaterialProperty>& entries);

/// What the operator must hear when the job's Cut contours would be cut without a kerf, though the kerf is
/// meant to be applied. Accept goes on all the same: the kerf may still be entered on the Process panel.
std::optional<QString> missingKerfNotice(const Host::Document& document);

/// Of the job against the machine and the stock in its settings.
BoundsVerdict checkBounds(const Host::Document& document);

/// Why Accept would refuse the parts as they lie now, or would have to ask about them.
std::optional<QString> checkEditedParts(const Host::Document& document);

/// Makes the automatic tabs and the kerf offsets anew, for the stock in the document's settings.
void rebuildToolPaths(const Host::Document& document);

} // namespace CindralGui::Materials
