// The number at the end of a contour's name: its part, then three digits for its item.
// Item 0 is the part's outline, and that decides on which side the kerf goes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Cindral {

struct PartNumber {
    int part = 0;
    int item = 0;

    bool isOutline() const { return item == 0; }
};

/// The value of the digits that a name ends in; nothing without any. A run too long for an int gives its
/// last nine digits, which keeps the item.
std::optional<int> trailingNumber(std::string_view name);

std::string_view withoutTrailingDigits(std::string_view name);

/// "Circle3007" is part 3, item 7. A name without digits is part 0, item 0.
PartNumber partNumberOf(std::string_view name);

/// "3007" for part 3, item 7.
std::string toText(const PartNumber& number);

/// The object name for a contour of that kind, such as "Circle3007". Its part, and whether it is the outline,
/// always read back right: an item beyond 999 goes in front and counts as 999 ("Circle_1000_3999"), and a
/// name that is taken gets a mark in front ("Circle_v2_3007"), where the host would append digits.
std::string contourName(const std::string& kind, const PartNumber& number,
                        const std::function<bool(const std::string&)>& isTaken);

} // namespace Cindral
