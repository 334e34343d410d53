// The texts of the material catalogue and of the Properties panel:
// how they are translated, compared, and turned into numbers and back.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace CindralGui::Materials {

/// `Words::tr` translates in the context of the Properties panel, which shows these texts.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CindralGui::KestTabProp)
};

/// Catalogue words are compared without regard to case.
bool sameWord(const QString& a, const QString& b);

/// Five decimals when `precision` is 5, else three; without trailing zeros or a trailing point.
QString formatNumber(double value, int precision = 3);

/// Up to six significant digits, in the shortest form.
QString shortNumber(double value);

/// Two sizes are the same when the size lists would show them alike.
bool sameSize(double a, double b);

/// The number that a text holds, whatever the locale; 0 when it holds no finite number.
double numberOf(const QString& text);

/// The number before the first blank, as in "1.5000 mm (0.0591 in)".
double leadingNumberOf(const QString& text);

/// A typed size, tidied: ".5" gains its zero, and what is not a plain positive number becomes "0".
QString normalizedSize(const QString& text);

} // namespace CindralGui::Materials
