// The host's report view. A text is written as it stands, so it brings its own line end.
// Outside the host, warnings and errors go to standard error and the rest is dropped.
#pragma once

#include <string_view>

namespace Host::Console {

void log(std::string_view text) noexcept;
void message(std::string_view text) noexcept;
void warning(std::string_view text) noexcept;
void error(std::string_view text) noexcept;

} // namespace Host::Console
