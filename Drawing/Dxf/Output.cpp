// Collects the groups of an ASCII DXF file.
// Numbers are written with as many digits as it takes to read them back unchanged.
#include "Drawing/Dxf/Output.h"

#include "Drawing/Error.h"
#include "Support/Numbers.h"

#include <QtCore/QString>

#include <cmath>

namespace Drawing::Dxf {

Output& Output::text(int code, std::string_view value)
{
    const bool utf8 = m_version >= Version::R21;
    QString spelt;
    for (const QChar character : QString::fromUtf8(value.data(), static_cast<int>(value.size()))) {
        // A line end in a file name would otherwise start a new group.
        if (character.unicode() < ' ' || (!utf8 && character.unicode() > '~'))
            spelt += QString::asprintf("\\U+%04X", character.unicode());
        else
            spelt += character;
    }
    return group(code, spelt.toStdString());
}

Output& Output::integer(int code, int value)
{
    return group(code, std::to_string(value));
}

Output& Output::real(int code, double value)
{
    if (!std::isfinite(value))
        throw Error("The drawing holds a number that is not finite.");
    const std::string digits = Support::formatExact(value);
    return group(code, digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits);
}

Output& Output::handle(int code, Handle value)
{
    return group(code, QString::number(static_cast<unsigned>(value), 16).toUpper().toStdString());
}

Output& Output::point2(int code, const Point& value)
{
    return real(code, value.x).real(code + 10, value.y);
}

Output& Output::point3(int code, const Point& value)
{
    return point2(code, value).real(code + 20, value.z);
}

Output& Output::integers(std::initializer_list<std::pair<int, int>> groups)
{
    for (const auto& [code, value] : groups)
        integer(code, value);
    return *this;
}

Output& Output::reals(std::initializer_list<std::pair<int, double>> groups)
{
    for (const auto& [code, value] : groups)
        real(code, value);
    return *this;
}

Output& Output::object(std::string_view type, Handle self, Handle owner)
{
    // The codes of dimension styles had taken 5 before handles came.
    return group(0, type).handle(type == "DIMSTYLE" ? 105 : 5, self).handle(330, owner);
}

Output& Output::group(int code, std::string_view value)
{
    constexpr std::size_t kCodeWidth = 3;
    const std::string digits = std::to_string(code);
    if (digits.size() < kCodeWidth)
        m_bytes.append(kCodeWidth - digits.size(), ' ');
    m_bytes.append(digits).append("\r\n").append(value).append("\r\n");
    return *this;
}

} // namespace Drawing::Dxf
