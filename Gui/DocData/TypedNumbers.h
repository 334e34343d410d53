// Fields in which people type numbers: with a decimal point, or with a decimal comma in its place.
// A text that is no number, or a number outside the field's range, is refused by the field's name, and the
// field shows its value again. Nothing is ever clamped or replaced by a default.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <limits>
#include <optional>

class QLineEdit;

namespace CindralGui {

enum class NumberKind {
    Decimal,  ///< "0,15" is 0.15
    Whole,    ///< a count: "3" or "3,0", never "2,5"
    Positive, ///< a size that must be there: a decimal above 0
};

/// The text as a number of that kind, or nothing. Never 0 for what does not read.
std::optional<double> typedNumber(const QString& text, NumberKind kind = NumberKind::Decimal);

/// The numbers that a field takes, in the unit of its reader. Both ends are taken, but for an open one.
struct NumberRange {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool aboveLowest = false; ///< the lowest itself is refused: a size must be there
    QString unit;             ///< said after the numbers: "mm", "in", "degrees"
    double perSaidUnit = 1.0; ///< the reader's units in one unit said, when the field shows another unit

    bool holds(double number) const;
    /// "from 0 to 0.254 mm", "above 0 and at most 50 in", "at least 1".
    QString described() const;
};

NumberRange atLeast(double lowest, const QString& unit = {});
NumberRange above(double lowest, const QString& unit = {});
NumberRange between(double lowest, double highest, const QString& unit = {});
NumberRange aboveUpTo(double lowest, double highest, const QString& unit = {});
/// The same numbers, said in the unit that the field shows: a kerf read in millimetres, up to 0.254, is said
/// to be "from 0 to 0.01 in" where the panel shows inches.
NumberRange saidIn(NumberRange range, const QString& unit, double perSaidUnit);

/// Asked at each check, so that a range can follow the unit shown, the stock or the bed.
using RangeOf = std::function<NumberRange()>;

/// For a field whose text may say more than the number, such as its unit.
using NumberReader = std::function<std::optional<double>(const QString&)>;

/// From now on an edit of the field that ends with a text that is no number of that kind, by Return or by
/// leaving the field, is refused: the field shows the text that it held before the edit again, and a
/// warning names the field by its accessible name, which this sets. A refused Return goes no further, so
/// that neither the field nor its list hears it. Guard a field before anything else listens to the end of
/// its edits, so that they only ever find a number there, or the old text. A field left as the program
/// filled it is never refused, not even when empty. A number outside the range is refused alike, and the
/// warning states the range.
void guardNumberField(QLineEdit* field, const QString& name, NumberKind kind = NumberKind::Decimal,
                      RangeOf range = {});
void guardNumberField(QLineEdit* field, const QString& name, NumberReader reader, RangeOf range = {});

/// Refuses, as at the end of an edit, a text that has not been checked yet. False when it did. For a
/// reader that does not wait for the end of the edit, such as OK of a task box.
bool checkNumberField(QLineEdit* field);

} // namespace CindralGui
