// Takes the summary's text and the thumbnail out of a project's zip archive.
// Explorer hands us any file that is clicked, so every offset is checked and every size is capped.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace Preview {

constexpr std::size_t kMaxEntryBytes = std::size_t{16} << 20U;

struct ProjectContent {
    /// Nothing when the archive has no such entry.
    std::optional<std::string> toolPaths;
    /// PNG bytes; empty when missing, damaged or too large.
    std::string thumbnail;
};

/// Reads only the directory and those two entries. Nothing when the stream is no sound zip archive, or when
/// its "ToolPaths.txt" is damaged or too large.
std::optional<ProjectContent> readProject(std::istream& archive);

} // namespace Preview
