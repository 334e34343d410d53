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

constexpr int kMaxPrecision = 60;

template <typename Number>
std::optional<Number> parse(std::string_view text)
{
    text = trimmed(text);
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
    std::array<char, 320 + kMaxPrecision> buffer; // the largest double has 309 digits before the point
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, how...).ptr};
}

} // namespace

std::optional<double> parseDouble(std::string_view text)
{
    const auto value = parse<double>(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> parseInt(std::string_view text)
{
    return parse<int>(text);
}

std::string formatFixed(double value, int decimals)
{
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
