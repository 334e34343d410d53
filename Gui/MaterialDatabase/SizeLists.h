// The sizes and processes that a material is offered in,
// taken from its catalogue entries.
#pragma once

#include "Gui/MaterialDatabase/MaterialProperty.h"
#include "Gui/MaterialDatabase/Stock.h"

#include <QtCore/QStringList>

#include <vector>

namespace CindralGui::Materials {

struct SizeItem {
    QString text;
    int propertyId = 0; ///< The first entry that has this size.
};

/// Only entries of the cut process give sizes. Of sizes that would read alike, the first stays.
/// The lists ascend, except the walls, which keep the catalogue's order.
std::vector<SizeItem> sheetThicknesses(const std::vector<MaterialProperty>& entries, Unit unit);
std::vector<SizeItem> tubeWidths(const std::vector<MaterialProperty>& entries);
std::vector<SizeItem> tubeHeights(const std::vector<MaterialProperty>& entries, double width);
std::vector<SizeItem> tubeWalls(const std::vector<MaterialProperty>& entries, double width, double height);
std::vector<SizeItem> cornerRadii(const std::vector<MaterialProperty>& entries, double width, double height,
                                  double wall);

/// The distinct variants of the process "Engrave" or "Raster".
QStringList processTypes(const std::vector<MaterialProperty>& entries, const QString& processName);

/// A typed sheet thickness, brought within what the machine cuts.
double clampedSheetThickness(double thickness, Unit unit);

/// A typed sheet thickness in both units: "0.25 in (6.35 mm)".
QString typedThicknessText(double thickness, Unit unit);

} // namespace CindralGui::Materials
