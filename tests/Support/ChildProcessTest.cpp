// Work in a child process gives its whole answer or none.
// The answer is larger than a pipe holds at once.
#include "Support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace Support {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, GivesTheWholeAnswerOrNone)
{
    std::string bytes(1000000, '\0');
    bytes.back() = '\n';
    EXPECT_TRUE(runInChildProcess([&] { return bytes; }, 60s) == bytes);
    EXPECT_FALSE(runInChildProcess([]() -> std::string { std::abort(); }, 60s));
    EXPECT_FALSE(runInChildProcess([]() -> std::string { throw std::runtime_error("no"); }, 60s));
    const auto sleeper = [] {
        std::this_thread::sleep_for(1h);
        return std::string();
    };
    EXPECT_FALSE(runInChildProcess(sleeper, 1s));
}

} // namespace
} // namespace Support
