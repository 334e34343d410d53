// The text under the picture: job time, material and stock, from a project's "ToolPaths.txt".
// Portable, and safe on any bytes.
#pragma once

#include <string>
#include <string_view>

namespace Preview {

/// Each line starts with CR LF, and a tab follows its label. What is missing or no number keeps its default.
std::u16string buildJobSummary(std::string_view toolPaths);

} // namespace Preview
