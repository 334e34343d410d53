// Reads the entries of a project's zip archive.
// Needs no host. Sizes are bounded and checksums are checked, since the file may come from anywhere.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

constexpr std::size_t kMaxArchiveBytes = std::size_t{1} << 30;

/// The entries whose names are wanted, in archive order. Throws Host::Error when the archive is damaged, or
/// when they hold more than `maxBytes` together.
std::vector<ArchiveEntry> readArchive(std::string_view archive,
                                      const std::function<bool(const std::string&)>& wanted,
                                      std::size_t maxBytes = kMaxArchiveBytes);

} // namespace Host
