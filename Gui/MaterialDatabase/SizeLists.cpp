// The sizes and processes that a material is offered in,
// taken from its catalogue entries.
#include "Gui/MaterialDatabase/SizeLists.h"

#include "Gui/MaterialDatabase/Words.h"

#include <QtCore/QSet>

#include <algorithm>

namespace CindralGui::Materials {

namespace {

using Entries = std::vector<MaterialProperty>;
using Size = double MaterialProperty::*;

QString fourDecimals(double value)
{
    return QString::number(value, 'f', 4);
}

QString threeDecimals(double value)
{
    return formatNumber(value);
}

// The listed unit comes first and the converted one in brackets: with `fourDecimals`, 0.25 in
// reads "0.2500 in (6.3500 mm)". The unrounded value is converted, so rounding does not add up.
template <class Format>
QString inBothUnits(double value, Unit unit, Format format)
{
    const double perInch = millimetresPer(Unit::Inch);
    return unit == Unit::Inch ? format(value) + " in (" + format(value * perInch) + " mm)"
                              : format(value) + " mm (" + format(value / perInch) + " in)";
}

/// The first cut entry of each size, among those that `take` accepts.
template <class Predicate>
Entries distinctCuts(const Entries& entries, Size size, Predicate take)
{
    Entries distinct;
    QSet<QString> seen;
    for (const MaterialProperty& entry : entries) {
        // Other processes are skipped before their size counts as seen, so an engraving entry
        // cannot hide a cut entry of the same size.
        if (!sameWord(entry.processName, "Cut") || !take(entry))
            continue;
        // Sizes are compared as text, because two doubles that differ only in their last bits
        // would otherwise give two equal-looking rows.
        const QString text = formatNumber(entry.*size);
        if (!seen.contains(text))
            distinct.push_back(entry);
        seen.insert(text);
    }
    return distinct;
}

template <class Predicate, class Format>
std::vector<SizeItem> ascending(const Entries& entries, Size size, Predicate take, Format format)
{
    Entries distinct = distinctCuts(entries, size, take);
    // Sorts by number, since as text "10" would come before "2". Equal numbers have equal text and
    // were dropped already, so an unstable sort cannot shuffle the result.
    std::sort(distinct.begin(), distinct.end(),
              [&](const auto& a, const auto& b) { return a.*size < b.*size; });
    std::vector<SizeItem> items;
    for (const MaterialProperty& entry : distinct)
        items.push_back({format(entry.*size), entry.propertyId});
    return items;
}

bool any(const MaterialProperty& /*entry*/)
{
    return true;
}

bool hasSides(const MaterialProperty& entry, double width, double height)
{
    return sameSize(entry.width, width) && sameSize(entry.height, height);
}

} // namespace

std::vector<SizeItem> sheetThicknesses(const Entries& entries, Unit unit)
{
    return ascending(entries, &MaterialProperty::thickness, any,
                     [&](double thickness) { return inBothUnits(thickness, unit, fourDecimals); });
}

std::vector<SizeItem> tubeWidths(const Entries& entries)
{
    return ascending(entries, &MaterialProperty::width, any, threeDecimals);
}

std::vector<SizeItem> tubeHeights(const Entries& entries, double width)
{
    // The width narrows the entries before duplicates are dropped, so the `propertyId` of each
    // height belongs to a tube of this width.
    const auto take = [&](const MaterialProperty& entry) { return sameSize(entry.width, width); };
    return ascending(entries, &MaterialProperty::height, take, threeDecimals);
}

std::vector<SizeItem> tubeWalls(const Entries& entries, double width, double height)
{
    const auto take = [&](const MaterialProperty& entry) { return hasSides(entry, width, height); };
    std::vector<SizeItem> items;
    for (const MaterialProperty& entry : distinctCuts(entries, &MaterialProperty::thickness, take))
        items.push_back({fourDecimals(entry.thickness), entry.propertyId});
    // Ordered by id and not by thickness, which is why this list does not go through `ascending`.
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.propertyId < b.propertyId; });
    return items;
}

std::vector<SizeItem> cornerRadii(const Entries& entries, double width, double height, double wall)
{
    // Walls are listed with four decimals. One that ends in 5, such as 0.0595, rounds to three decimals
    // one way as the catalogue's float and the other way as the list's text.
    const auto take = [&](const MaterialProperty& entry) {
        return hasSides(entry, width, height) &&
               (sameSize(entry.thickness, wall) || fourDecimals(entry.thickness) == fourDecimals(wall));
    };
    return ascending(entries, &MaterialProperty::cornerRadius, take, threeDecimals);
}

QStringList processTypes(const Entries& entries, const QString& processName)
{
    QStringList types;
    for (const MaterialProperty& entry : entries)
        if (sameWord(entry.processName, processName))
            types.append(entry.processType);
    // Keeps the first of each and compares exactly, so types that differ only in case both stay.
    types.removeDuplicates();
    return types;
}

// Each unit has its own limits: 0.5 in is exactly 12.7 mm, while the lower limit of 0.001 in
// (0.0254 mm) is rounded to 0.025 mm. A typed 20 mm becomes 12.7, and 0 in becomes 0.001.
double clampedSheetThickness(double thickness, Unit unit)
{
    return unit == Unit::Inch ? std::clamp(thickness, 0.001, 0.5) : std::clamp(thickness, 0.025, 12.7);
}

// Uses `threeDecimals`, so a typed 0.25 reads differently from the "0.2500" that
// `sheetThicknesses` lists.
QString typedThicknessText(double thickness, Unit unit)
{
    return inBothUnits(thickness, unit, threeDecimals);
}

} // namespace CindralGui::Materials
