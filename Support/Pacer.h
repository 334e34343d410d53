// Keeps a progress display from slowing down the work that it reports.
// A refresh can repaint the whole window, which takes longer the more the document holds.
#pragma once

#include <algorithm>
#include <chrono>

namespace Support {

class Pacer {
public:
    /// Whether the work has gone on long enough for another refresh: fifty times as long as the last one
    /// took, but between a tenth of a second and a second.
    bool isDue() const { return Clock::now() >= m_due; }

    template <typename Action>
    void refresh(const Action& action)
    {
        const Clock::time_point start = Clock::now();
        action();
        const Clock::time_point end = Clock::now();
        m_due = end + std::clamp(kWorkPerRefresh * (end - start), kShortestPause, kLongestPause);
    }

private:
    using Clock = std::chrono::steady_clock;

    static constexpr int kWorkPerRefresh = 50;
    static constexpr Clock::duration kShortestPause = std::chrono::milliseconds(100);
    static constexpr Clock::duration kLongestPause = std::chrono::seconds(1);

    Clock::time_point m_due = Clock::now() + kShortestPause;
};

} // namespace Support
