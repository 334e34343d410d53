// Runs work that bad input may crash, or keep busy for ever, in a copy of this process.
// Where processes cannot be copied, it runs in this one.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Support {

/// The bytes that `work` returns; none if it throws, crashes or runs out of time. Nothing else that it does
/// to memory is kept. The copy has no other thread, so `work` must stay clear of Qt, the host and thread
/// pools. Throws std::system_error when no process can be started.
std::optional<std::string> runInChildProcess(const std::function<std::string()>& work,
                                             std::chrono::seconds limit);

} // namespace Support
