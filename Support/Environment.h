// The process's environment and the folder that the workbench runs from.
// Read on every call, so that a switch can be changed while the host runs.
#pragma once

#include <optional>
#include <string>

namespace Support {

/// Nothing when the variable is not set; an empty text when it is set to one.
std::optional<std::string> environment(const char* name);

/// Whether "ORVANE_DEBUG", read as a decimal number, has the bit that asks for console traces.
bool debugTraceEnabled();

/// The module folder (Mod/Cindral), wherever it was built or installed.
std::string moduleDirectory();

} // namespace Support
