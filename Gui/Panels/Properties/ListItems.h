// Filling the lists of the Properties panel and finding items in them.
// Nothing here makes a list signal, so a list's slot only ever hears the operator.
#pragma once

#include "Gui/MaterialDatabase/SizeLists.h"

class QComboBox;

namespace CindralGui::ListItems {

/// Both keep the current choice if the new items hold it, and otherwise choose the first.
void refill(QComboBox* list, const QStringList& texts);
void refill(QComboBox* list, const std::vector<Materials::SizeItem>& sizes);

/// Without regard to case. False, with nothing changed, when there is no such item.
bool selectText(QComboBox* list, const QString& text);
void selectOrAppendText(QComboBox* list, const QString& text);

/// The first item whose number is strictly within the tolerance. False, with nothing changed, when there is
/// none.
bool selectNumber(QComboBox* list, double value, double tolerance);
/// Appends and chooses a size that the catalogue does not hold. The item keeps the exact value, whatever its
/// text shows.
void appendCustomSize(QComboBox* list, double value);
bool isCustomSize(const QComboBox* list);

/// The number that the list shows, or that was typed into it; 0 for none.
double currentNumber(const QComboBox* list);

/// The index of the first item that is nearest to the value; -1 when no item is a number.
int findNearestItem(const QComboBox* list, double value);

/// Tidies what was typed into a size list; nothing typed chooses the first item.
void normalizeComboText(QComboBox* list);

} // namespace CindralGui::ListItems
