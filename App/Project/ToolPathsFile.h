// "ToolPaths.txt", the project entry that holds a job's settings, kerf offsets, tabs and lead-ins.
// One value a line; version k of the format adds block k at the end.
#pragma once

#include "App/Project/JobSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cindral {

inline constexpr const char* kToolPathsEntryName = "ToolPaths.txt";

/// How far, in millimetres, a part may fall short of the circumference and still close round the tube.
inline constexpr double kDefaultTubeWrapTol = 0.2;

/// Objects are given by their internal names; an empty name stands for a missing object.
struct StoredOffset {
    std::string owner;
    std::string displayObject;
    double offset = 0.0;
    bool inner = false;
};

/// A tab or a lead-in.
struct StoredTab {
    std::string owner;
    std::string displayObject;
    double tabLength = 0.0;
    double leadInLength = 0.0;
    int flags = 0;
    std::array<float, 3> point{}; ///< In the owner's own frame.
};

struct StoredToolPath {
    std::string part;
    std::optional<StoredOffset> offset;
    std::vector<StoredTab> tabs;
};

struct ToolPathsFile {
    JobSettings settings;
    std::optional<double> tubeWrapTol; ///< The writing user's preference. Absent only in a damaged file; the
                                       ///< default is written then.
    std::vector<StoredToolPath> paths;
};

struct ToolPathsReading {
    ToolPathsFile file;
    std::string damage; ///< Empty for a sound file; else what is wrong, and in which line.
};

/// Always writes the current version. A line feed in a text becomes a blank.
std::string formatToolPaths(const ToolPathsFile& file);

/// Reads any version. Settings that the file does not give keep their value in `defaults`, except those for
/// which an old version implies one. Reading stops at damage (no number where one belongs, an early end):
/// what came before it is kept, apart from a half-read tab or offset. Never throws, and takes time and memory
/// in proportion to the text.
ToolPathsReading parseToolPaths(std::string_view text, const JobSettings& defaults = {});

} // namespace Cindral
