// A short way through a set of points.
// Reversing a stretch changes only the two moves at its ends, so each trial takes constant time.
#include "Geometry/TwoOpt.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace Geometry {
namespace {

std::int64_t cost(const Vector3d& a, const Vector3d& b)
{
    constexpr double kLongest = 1e15; // Also stands in for a length that is not a number.
    const double length = distance(a, b);
    return static_cast<std::int64_t>(length < kLongest ? length : kLongest);
}

class Tour {
public:
    explicit Tour(const std::vector<Vector3d>& points)
        : m_points(points), m_order(points.size()), m_moves(points.size() + 1)
    {
        std::iota(m_order.begin(), m_order.end(), 0);
        for (std::size_t i = 1; i < points.size(); ++i)
            m_moves[i] = cost(points[i - 1], points[i]);
    }

    const std::vector<std::size_t>& order() const { return m_order; }

    bool improve()
    {
        bool gained = false;
        for (std::size_t first = 0; first + 1 < m_points.size(); ++first)
            for (std::size_t last = first + 1; last < m_points.size(); ++last)
                gained |= reverseIfShorter(first, last);
        return gained;
    }

private:
    bool reverseIfShorter(std::size_t first, std::size_t last)
    {
        const std::int64_t before = m_moves[first] + m_moves[last + 1];
        const std::int64_t in = first > 0 ? cost(m_points[first - 1], m_points[last]) : 0;
        if (in >= before)
            return false;
        const std::int64_t out = last + 1 < m_points.size() ? cost(m_points[first], m_points[last + 1]) : 0;
        if (in + out >= before)
            return false;

        TwoOptSwap(first, last);
        m_moves[first] = in;
        m_moves[last + 1] = out;
        return true;
    }

    /// Reverses the stretch, with the moves inside it.
    void TwoOptSwap(std::size_t first, std::size_t last)
    {
        std::reverse(m_points.begin() + first, m_points.begin() + last + 1);
        std::reverse(m_order.begin() + first, m_order.begin() + last + 1);
        std::reverse(m_moves.begin() + first + 1, m_moves.begin() + last + 1);
    }

    std::vector<Vector3d> m_points;
    std::vector<std::size_t> m_order;
    /// The cost of the move into each position; none leads into the first or out of the last.
    std::vector<std::int64_t> m_moves;
};

} // namespace

std::vector<std::size_t> TwoOpt(const std::vector<Vector3d>& points)
{
    Tour tour(points);
    while (tour.improve()) {
    }
    return tour.order();
}

} // namespace Geometry
