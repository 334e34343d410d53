// The number at the end of a contour's name.
// The one parser of such numbers: labels are the user's, and may end in any run of digits.
#include "App/PartNumber.h"

#include "Support/Numbers.h"

#include <algorithm>

namespace Cindral {

// Splits a name into its stem and trailing digits, reads the digits as part times 1000 plus item,
// and builds names that read back the same way. A name of digits alone has an empty stem, because
// npos + 1 wraps to 0.
std::string_view withoutTrailingDigits(std::string_view name)
{
    return name.substr(0, name.find_last_not_of("0123456789") + 1);
}

std::optional<int> trailingNumber(std::string_view name)
{
    constexpr std::size_t kSafeDigits = 9;
    const std::string_view digits = name.substr(withoutTrailingDigits(name).size());
    if (digits.size() <= kSafeDigits)
        return Support::parseInt(digits);
    // Nine digits always fit a 32-bit int: "12345678901" is read as 345678901, which is part
    // 345678, item 901.
    return Support::parseInt(digits.substr(digits.size() - kSafeDigits));
}

PartNumber partNumberOf(std::string_view name)
{
    const int number = trailingNumber(name).value_or(0);
    return {number / 1000, number % 1000};
}

std::string toText(const PartNumber& number)
{
    return std::to_string(number.part) + (number.item < 100 ? "0" : "") + (number.item < 10 ? "0" : "") +
           std::to_string(number.item);
}

std::string contourName(const std::string& kind, const PartNumber& number,
                        const std::function<bool(const std::string&)>& isTaken)
{
    constexpr int kLastItem = 999;
    const std::string tail = (number.item > kLastItem ? '_' + std::to_string(number.item) + '_' : "") +
                             toText({number.part, std::min(number.item, kLastItem)});
    std::string name = kind + tail;
    // The version goes before the tail, and its underscore ends the digit run, so every candidate
    // yields the same part and item.
    for (int version = 2; isTaken(name); ++version)
        name.assign(kind).append("_v").append(std::to_string(version)).append("_").append(tail);
    return name;
}

} // namespace Cindral
