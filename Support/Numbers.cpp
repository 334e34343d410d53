// Numbers to and from text.
// Built on <charconv>, the only standard conversion that never looks at the locale.
#include "Support/Numbers.h"

#include "Support/Strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Support {
namespace {

// Both precision formatters clamp to this value and the buffer in format is sized from it, so the
// two grow together.
constexpr int kMaxPrecision = 60;

// Succeeds only when from_chars consumes the text to its end: "12 mm" stops at the blank and is
// refused, and so are an empty text and a value out of range for the type.
template <typename Number>
std::optional<Number> parse(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // therefore fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

template <typename... Format>
std::string format(double value, Format... how)
{
    // The longest fixed text has a sign, 309 digits, a point and 60 decimals: 371 characters of
    // the 380.
    std::array<char, 320 + kMaxPrecision> buffer; // the largest double has 309 digits before the point
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, how...).ptr};
}

bool isDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// "1,250" or "-12.500": the separator may group thousands as well as start the decimals.
bool mayGroupThousandsAt(std::string_view text, std::size_t separator)
{
    std::string_view whole = text.substr(0, separator);
    if (!whole.empty() && (whole.front() == '+' || whole.front() == '-'))
        whole.remove_prefix(1);
    std::string_view rest = text.substr(separator + 1);
    // An exponent does not hide the grouping: "1,250e3" is judged by "250".
    rest = rest.substr(0, rest.find_first_of("eE"));
    // "0,150" passes as a decimal because of its leading 0, and "1,2500" because four digits
    // follow.
    return isDigits(whole) && whole.size() <= 3 && whole.front() != '0' && isDigits(rest) && rest.size() == 3;
}

} // namespace

std::optional<double> parseDouble(std::string_view text)
{
    const auto value = parse<double>(text);
    // from_chars also reads "inf" and "nan", which are turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> parseInt(std::string_view text)
{
    return parse<int>(text);
}

std::optional<double> parseTypedNumber(std::string_view text)
{
    text = trimmed(text);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return parseDouble(text);
    if (text.find(',', comma + 1) != std::string_view::npos || text.find('.') != std::string_view::npos ||
        mayGroupThousandsAt(text, comma))
        return std::nullopt;
    std::string withPoint(text);
    withPoint[comma] = '.';
    return parseDouble(withPoint);
}

std::optional<int> parseTypedCount(std::string_view text)
{
    text = trimmed(text);
    const std::size_t separator = text.find_first_of(".,");
    if (separator == std::string_view::npos)
        return parseInt(text);
    // "3,0" leaves "0" and reads as 3, and "3," leaves nothing and reads as 3 too. In "0.000" the
    // leading 0 rules out grouping, so it gives 0.
    const std::string_view fraction = text.substr(separator + 1);
    if (mayGroupThousandsAt(text, separator) || fraction.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
    return parseInt(text.substr(0, separator));
}

bool mayGroupThousands(std::string_view text)
{
    text = trimmed(text);
    const std::size_t separator = text.find_first_of(".,");
    return separator != std::string_view::npos &&
           text.find_first_of(".,", separator + 1) == std::string_view::npos &&
           mayGroupThousandsAt(text, separator);
}

std::string formatFixed(double value, int decimals)
{
    // Negative decimals count as 0, so 2.6 with -1 gives "3".
    return format(value, std::chars_format::fixed, std::clamp(decimals, 0, kMaxPrecision));
}

std::string formatGeneral(double value, int significantDigits)
{
    return format(value, std::chars_format::general, std::clamp(significantDigits, 1, kMaxPrecision));
}

std::string formatExact(double value)
{
    return format(value);
}

} // namespace Support
