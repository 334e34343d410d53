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

/// A number as a person types it into a field: with a decimal point, or with a decimal comma in a text that
/// holds no point ("0,15" is 0.15), a sign and an exponent as parseDouble takes them. Refused, because it
/// could mean two things: a comma beside a point ("1,234.5") or a second comma, and a comma that may group
/// thousands, behind one to three digits that are not a lone 0 and before exactly three ("1,250").
std::optional<double> parseTypedNumber(std::string_view text);

/// A count as a person types it: a whole number, also with a separator before nothing but zeros ("3,0").
/// A fraction ("2,5") is refused, and so is a point or a comma that may group thousands ("1.000").
std::optional<int> parseTypedCount(std::string_view text);

/// True when the text holds one separator, a point or a comma, that parseTypedNumber or parseTypedCount may
/// refuse because it could group thousands ("3,175", "1.000").
bool mayGroupThousands(std::string_view text);

/// As printf's "%.*f", so a tiny negative value gives "-0.000".
std::string formatFixed(double value, int decimals);

/// As printf's "%.*g".
std::string formatGeneral(double value, int significantDigits = 6);

/// The shortest text that reads back as the same value.
std::string formatExact(double value);

} // namespace Support
