// Numbers to and from text.
// Always with a decimal point, whatever the locale: machines and stored files read these bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Support {

/// The whole text as a finite number. White space around it and a leading "+" are allowed.
std::optional<double> parseDouble(std::string_view text);

/// The whole text as a decimal integer that fits an int. White space and a leading "+" are allowed.
std::optional<int> parseInt(std::string_view text);

/// As printf's "%.*f", so a tiny negative value gives "-0.000".
std::string formatFixed(double value, int decimals);

/// As printf's "%.*g".
std::string formatGeneral(double value, int significantDigits = 6);

/// The shortest text that reads back as the same value.
std::string formatExact(double value);

} // namespace Support
