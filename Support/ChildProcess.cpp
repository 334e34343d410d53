// Runs work in a forked process, which answers through a pipe.
// The answer starts with its length, so one that was cut short is never taken for whole.
#include "Support/ChildProcess.h"

#ifdef _WIN32

std::optional<std::string> Support::runInChildProcess(const std::function<std::string()>& work,
                                                      std::chrono::seconds /*limit*/)
{
    // Only an exception can be turned into an empty result here; the time limit is not used.
    try {
        return work();
    } catch (...) {
        return std::nullopt;
    }
}

#else

#include "Support/ScopeGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace Support {
namespace {

using Clock = std::chrono::steady_clock;

// Must not return, or the child would run the caller's code a second time. _exit() also skips the
// exit handlers and the unflushed output that were copied from the parent.
[[noreturn]] void answer(const std::function<std::string()>& work, int pipe) noexcept
{
    // The host's own handlers would report a crash as its own.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        static_cast<void>(std::signal(fault, SIG_DFL));
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    try {
        std::string bytes = work();
        bytes.insert(0, std::to_string(bytes.size()) + '\n');
        // write() may take only a part, so the loop sends the rest. If it fails, the length in
        // front tells the parent that bytes are missing.
        for (std::string_view rest = bytes; !rest.empty();) {
            if (const ssize_t count = write(pipe, rest.data(), rest.size()); count >= 0)
                rest.remove_prefix(static_cast<std::size_t>(count));
            else if (errno != EINTR)
                break;
        }
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

/// All that arrives before the pipe is closed or the time is up.
std::string receive(int pipe, Clock::time_point deadline)
{
    constexpr int kPatienceMs = 200;
    std::string bytes;
    std::array<char, 65536> buffer{};
    while (Clock::now() < deadline) {
        pollfd waiting{pipe, POLLIN, 0};
        // A time-out and an interruption both lead back to the clock, so the deadline is overrun
        // by about 200 ms at most while nothing arrives.
        if (poll(&waiting, 1, kPatienceMs) <= 0)
            continue;
        if (const ssize_t count = read(pipe, buffer.data(), buffer.size()); count > 0)
            bytes.append(buffer.data(), static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    return bytes;
}

} // namespace

std::optional<std::string> runInChildProcess(const std::function<std::string()>& work,
                                             std::chrono::seconds limit)
{
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps programs that the host starts meanwhile from inheriting the writing end,
    // which would hold the pipe open.
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open a pipe");
    const ScopeExit closing([&] { close(ends[0]); });
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        answer(work, ends[1]);
    }
    // Saved first, because close() may overwrite what fork() reported.
    const int reason = errno;
    // While the parent kept its own writing end, read() would not report the end of the answer.
    close(ends[1]);
    if (child < 0)
        throw std::system_error(reason, std::generic_category(), "Cannot start a process");
    const ScopeExit reaping([child] {
        // Needed when time ran out; a child that has already exited is not harmed. Without
        // waitpid() it would stay behind as a zombie.
        kill(child, SIGKILL);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    });

    const std::string bytes = receive(ends[0], Clock::now() + limit);
    const std::size_t end = bytes.find('\n');
    // "5\nhello" has 7 bytes and its line break at 1, so 7 - 1 - 1 = 5 matches. Cut to "5\nhel" it
    // gives 3, and nothing is returned. Empty work arrives as "0\n" and yields an empty string,
    // not nothing.
    if (end == std::string::npos || bytes.compare(0, end, std::to_string(bytes.size() - end - 1)) != 0)
        return std::nullopt;
    return bytes.substr(end + 1);
}

} // namespace Support

#endif
