// The preferences that steer an import.
// They are read anew for every run.
#pragma once

#include "Drawing/Model.h"
#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// What the user picks before an import.
struct ImportChoices {
    DrawingUnit unit = DrawingUnit::Inch;
    bool moveToOrigin = true;
    bool usePartOrigin = false;
    bool autoPlace = false;
};

/// The drawing's own unit if that is one of ours, else the one chosen last; inches when none is stored.
DrawingUnit presetUnit(Drawing::Units declared);

/// The placement chosen last, with the unit left at its default.
ImportChoices storedChoices();
/// The unit is kept only in a profile that has import preferences.
void storeChoices(const ImportChoices& choices);

/// The join tolerance and the spline settings; everything else is at its default.
ImportSettings storedImportSettings();

} // namespace CindralGui
