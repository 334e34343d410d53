// The texts of the material catalogue and of the Properties panel:
// how they are translated, compared, and turned into numbers and back.
#include "Gui/MaterialDatabase/Words.h"

#include <cmath>

namespace CindralGui::Materials {

bool sameWord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString formatNumber(double value, int precision)
{
    QString text = QString::number(value, 'f', precision == 5 ? 5 : 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

bool sameSize(double a, double b)
{
    return formatNumber(a) == formatNumber(b);
}

double numberOf(const QString& text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

double leadingNumberOf(const QString& text)
{
    return numberOf(text.section(' ', 0, 0));
}

QString normalizedSize(const QString& text)
{
    if (text.startsWith('.'))
        return '0' + text;
    if (numberOf(text) == 0.0 || !text[0].isDigit())
        return "0";
    const bool leadingZero = text.size() > 1 && text[0] == '0' && text[1].isDigit();
    return leadingZero ? "0" : text;
}

} // namespace CindralGui::Materials
