// The preferences that steer an import.
// A group without any value has other defaults than one that merely lacks the key.
#include "Gui/DrawingImport/ImportPreferences.h"

#include "App/Preferences.h"

namespace CindralGui {

using Cindral::Preferences::kDxfImport;
using Cindral::Preferences::kWorkbench;

namespace {

/// A length that is stored as 0 has not been set.
double storedLength(const char* key, double fallback)
{
    // With 0 as the default, a missing key looks like a stored 0, and both lead to the fallback.
    // So do infinity, NaN and values too small to tell from 0.
    const double value = kDxfImport.getFloat(key, 0.0);
    return std::isfinite(value) && std::abs(value) >= Cindral::kSamePoint ? value : fallback;
}

} // namespace

DrawingUnit presetUnit(Drawing::Units declared)
{
    switch (declared) {
    case Drawing::Units::Inches: return DrawingUnit::Inch;
    case Drawing::Units::Millimetres: return DrawingUnit::Millimetre;
    case Drawing::Units::Centimetres: return DrawingUnit::Centimetre;
    default: break;
    }
    // The cast accepts whatever integer is stored, so the result is checked against the known
    // units below. A stored 1, which is no unit, becomes Inch.
    const auto stored =
        static_cast<DrawingUnit>(kDxfImport.getInt("ImportUnits", static_cast<int>(DrawingUnit::Inch)));
    return stored == DrawingUnit::Millimetre || stored == DrawingUnit::Centimetre ? stored
                                                                                  : DrawingUnit::Inch;
}

ImportChoices storedChoices()
{
    ImportChoices choices;
    // An empty group leaves autoPlace false, as the struct has it. Once the group holds any value,
    // a missing AutoPlacement key reads as true.
    if (!kWorkbench.isEmpty()) {
        // The comparison is exact, so a stored "true" in lower case counts as false.
        choices.moveToOrigin = kWorkbench.getString("MoveToOrigin", "TRUE") == "TRUE";
        choices.usePartOrigin = kWorkbench.getString("UsePartOrigin", "FALSE") == "TRUE";
        choices.autoPlace = kWorkbench.getString("AutoPlacement", "TRUE") == "TRUE";
    }
    return choices;
}

void storeChoices(const ImportChoices& choices)
{
    if (!kDxfImport.isEmpty())
        kDxfImport.setInt("ImportUnits", static_cast<int>(choices.unit));
    // These writes leave the group with values, so storedChoices reads its keys from then on.
    kWorkbench.setString("MoveToOrigin", choices.moveToOrigin ? "TRUE" : "FALSE");
    kWorkbench.setString("AutoPlacement", choices.autoPlace ? "TRUE" : "FALSE");
}

ImportSettings storedImportSettings()
{
    ImportSettings settings;
    // The struct starts with splineConvert true, and an empty group keeps that. In a group with
    // any value, a missing SplineConvert key means false.
    if (!kDxfImport.isEmpty()) {
        settings.joinTol = storedLength("JoinTol", settings.joinTol);
        settings.splineSegLen = storedLength("SplineSegLen", settings.splineSegLen);
        settings.splineConvert = kDxfImport.getBool("SplineConvert", false);
    }
    return settings;
}

} // namespace CindralGui
