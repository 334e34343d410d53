// Small operations on UTF-8 text.
// Case is folded for ASCII letters only, whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Support {

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view piece);

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool endsWithNoCase(std::string_view text, std::string_view suffix);

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

/// Without the blanks, tabs and line ends at either end.
std::string_view trimmed(std::string_view text);

/// The pieces between separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace Support
