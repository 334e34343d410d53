// Filling the lists of the Properties panel and finding items in them.
// Nothing here makes a list signal, so a list's slot only ever hears the operator.
#include "Gui/Panels/Properties/ListItems.h"

#include "Gui/DocData/TypedNumbers.h"
#include "Gui/MaterialDatabase/Words.h"

#include <QtWidgets/QComboBox>

#include <cmath>
#include <limits>

namespace CindralGui::ListItems {

namespace {

constexpr const char* kCustomKey = "custom_value";
constexpr int kCustomMark = 99;
constexpr int kExactValueRole = Qt::UserRole + 1;
/// Thicknesses are listed with four decimals.
constexpr double kSameThickness = 0.0001;

void select(QComboBox* list, int index)
{
    const QSignalBlocker silent(list);
    list->setCurrentIndex(index);
}

/// A typed text that the list has taken in reads as in the field: "2,5" is 2.5. A catalogue's item may
/// have words after its number.
double numberOfText(const QString& text)
{
    return typedNumber(text).value_or(Materials::leadingNumberOf(text));
}

double numberAt(const QComboBox* list, int index)
{
    const QVariant exact = list->itemData(index, kExactValueRole);
    return exact.isValid() ? exact.toDouble() : numberOfText(list->itemText(index));
}

} // namespace

void refill(QComboBox* list, const QStringList& texts)
{
    const QSignalBlocker silent(list);
    const QString chosen = list->currentText();
    list->clear();
    list->addItems(texts);
    selectText(list, chosen);
}

void refill(QComboBox* list, const std::vector<Materials::SizeItem>& sizes)
{
    const bool wasCustom = isCustomSize(list);
    const double chosen = currentNumber(list);
    QStringList texts;
    for (const Materials::SizeItem& size : sizes)
        texts.append(size.text);
    refill(list, texts);
    for (int index = 0; index < list->count(); ++index)
        list->setItemData(index,
                          QVariantMap{{"property_id", sizes[static_cast<std::size_t>(index)].propertyId}});
    // A custom size is written differently from the catalogue's, so its text finds nothing.
    if (wasCustom)
        selectNumber(list, chosen, kSameThickness);
}

bool selectText(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        select(list, index);
    return index >= 0;
}

void selectOrAppendText(QComboBox* list, const QString& text)
{
    if (selectText(list, text))
        return;
    const QSignalBlocker silent(list);
    list->addItem(text);
    list->setCurrentIndex(list->count() - 1);
}

bool selectNumber(QComboBox* list, double value, double tolerance)
{
    for (int index = 0; index < list->count(); ++index) {
        if (std::abs(numberAt(list, index) - value) < tolerance) {
            select(list, index);
            return true;
        }
    }
    return false;
}

void appendCustomSize(QComboBox* list, double value)
{
    const QSignalBlocker silent(list);
    list->addItem(Materials::formatNumber(value), QVariantMap{{kCustomKey, kCustomMark}});
    list->setItemData(list->count() - 1, value, kExactValueRole);
    list->setCurrentIndex(list->count() - 1);
}

bool isCustomSize(const QComboBox* list)
{
    return list->currentData().toMap().value(kCustomKey) == kCustomMark;
}

double currentNumber(const QComboBox* list)
{
    const QString text = list->currentText().trimmed();
    if (text == list->itemText(list->currentIndex()))
        return numberAt(list, list->currentIndex());
    return numberOfText(text);
}

int findNearestItem(const QComboBox* list, double value)
{
    int nearest = -1;
    double smallestGap = std::numeric_limits<double>::infinity();
    for (int index = 0; index < list->count(); ++index) {
        bool isNumber = false;
        const double gap = std::abs(list->itemText(index).toDouble(&isNumber) - value);
        if (isNumber && gap < smallestGap) {
            nearest = index;
            smallestGap = gap;
        }
    }
    return nearest;
}

void normalizeComboText(QComboBox* list)
{
    if (list->currentText().isEmpty())
        select(list, 0);
    else
        list->setEditText(Materials::normalizedSize(list->currentText()));
}

} // namespace CindralGui::ListItems
