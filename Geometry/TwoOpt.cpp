// A short way through a set of points.
// Reversing a stretch changes only the two moves at its ends, so each trial takes constant time. Most trials
// cannot gain, and a grid of the points finds the few that can: the result is that of trying them all.
#include "Geometry/TwoOpt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace Geometry {
namespace {

constexpr double kLongest = 1e15; // Also stands in for a length that is not a number.
/// Below this many points, trying every stretch is as quick as finding the promising ones.
constexpr std::size_t kFewPoints = 64;
/// Beyond this reach a look in the grid costs more than trying every stretch, and rounding may matter.
constexpr double kFarthestReach = 1e12;

std::int64_t cost(const Vector3d& a, const Vector3d& b)
{
    const double length = distance(a, b);
    return static_cast<std::int64_t>(length < kLongest ? length : kLongest);
}

/// Whether cost(a, b) >= bound, mostly without a square root: a root is at least a whole number exactly when
/// its square is at least that number's square, which doubles hold exactly up to here.
bool costsAtLeast(const Vector3d& a, const Vector3d& b, std::int64_t bound)
{
    constexpr std::int64_t kExactSquares = std::int64_t(1) << 26;
    if (bound >= 0 && bound < kExactSquares &&
        (a - b).squaredLength() >= static_cast<double>(bound) * static_cast<double>(bound))
        return true;
    return cost(a, b) >= bound;
}

/// The points by cells of the plan, so that those near a point are found without looking at the others.
/// Heights are left out: a point far away in the plan is at least as far away in space.
class Grid {
public:
    /// The point at position i of the way is the one whose index in the input is ids[i].
    Grid(const std::vector<Vector3d>& points, const std::vector<std::size_t>& ids, double cell) : m_cell(cell)
    {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (const auto key = keyOf(points[i]))
                m_cells[*key].push_back(ids[i]);
            else
                m_lost.push_back(ids[i]);
        }
    }

    /// The cell of a point; none for one that is not finite or lies too far out for a cell number.
    std::optional<std::pair<std::int64_t, std::int64_t>> cellOf(double x, double y) const
    {
        const double column = std::floor(x / m_cell);
        const double row = std::floor(y / m_cell);
        constexpr double kLastCell = 1e15;
        if (!(std::abs(column) < kLastCell && std::abs(row) < kLastCell))
            return std::nullopt;
        return std::make_pair(static_cast<std::int64_t>(column), static_cast<std::int64_t>(row));
    }

    /// Calls found(id) for every point within `reach` of (x, y) in both directions of the plan, and for
    /// some beyond, and for every point that has no cell. False, having called nothing, when those would be
    /// more than a quarter of `points`.
    template <typename Found>
    bool visitNear(const Vector3d& centre, double reach, std::size_t points, const Found& found) const
    {
        const auto low = cellOf(centre.x - reach, centre.y - reach);
        const auto high = cellOf(centre.x + reach, centre.y + reach);
        if (!low || !high)
            return false;
        const double cells = (static_cast<double>(high->first - low->first) + 1.0) *
                             (static_cast<double>(high->second - low->second) + 1.0);
        if (cells > static_cast<double>(points))
            return false;
        // Counting first is cheap, and saves collecting what would be too many.
        std::size_t near = m_lost.size();
        for (std::int64_t column = low->first; column <= high->first; ++column)
            for (std::int64_t row = low->second; row <= high->second; ++row)
                if (const auto cell = m_cells.find(key(column, row)); cell != m_cells.end())
                    near += cell->second.size();
        if (4 * near > points)
            return false;
        for (std::int64_t column = low->first; column <= high->first; ++column)
            for (std::int64_t row = low->second; row <= high->second; ++row)
                if (const auto cell = m_cells.find(key(column, row)); cell != m_cells.end())
                    for (const std::size_t id : cell->second)
                        found(id);
        for (const std::size_t id : m_lost)
            found(id);
        return true;
    }

private:
    static std::uint64_t key(std::int64_t column, std::int64_t row)
    {
        return static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(row);
    }

    std::optional<std::uint64_t> keyOf(const Vector3d& point) const
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
            return std::nullopt;
        const auto cell = cellOf(point.x, point.y);
        return cell ? std::optional(key(cell->first, cell->second)) : std::nullopt;
    }

    double m_cell;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
    /// Found from everywhere.
    std::vector<std::size_t> m_lost;
};

class Tour {
public:
    explicit Tour(const std::vector<Vector3d>& points)
        : m_points(points), m_order(points.size()), m_moves(points.size() + 1), m_position(points.size())
    {
        std::iota(m_order.begin(), m_order.end(), 0);
        std::iota(m_position.begin(), m_position.end(), 0);
        for (std::size_t i = 1; i < points.size(); ++i)
            m_moves[i] = cost(points[i - 1], points[i]);
    }

    const std::vector<std::size_t>& order() const { return m_order; }

    bool improve()
    {
        if (m_points.size() >= kFewPoints)
            sortMoves();
        bool gained = false;
        for (std::size_t first = 0; first + 1 < m_points.size(); ++first)
            gained |= improveFrom(first);
        return gained;
    }

private:
    using Edge = std::pair<std::size_t, std::size_t>;

    /// Tells the short moves, which the grid finds, from the long ones, which are looked at wherever they
    /// are. A way gets shorter with each pass, so this is done again before each.
    void sortMoves()
    {
        std::vector<std::int64_t> moves(m_moves.begin() + 1, m_moves.end() - 1);
        std::nth_element(moves.begin(), moves.begin() + moves.size() * 3 / 4, moves.end());
        m_shortest = std::max<std::int64_t>(1, 2 * moves[moves.size() * 3 / 4]);
        m_grid.emplace(m_points, m_order, static_cast<double>(m_shortest));
        m_longMoves.clear();
        for (std::size_t i = 1; i < m_points.size(); ++i)
            noteMove(i);
    }

    /// Tries every stretch that begins at `first`, in order of its last point, as if one by one.
    bool improveFrom(std::size_t first)
    {
        bool gained = false;
        std::size_t next = first + 1;
        std::vector<std::size_t> lasts;
        while (next < m_points.size()) {
            lasts.clear();
            // Where the grid would leave many stretches to try, trying all costs less.
            if (first == 0 || !m_grid || 4 * m_longMoves.size() > m_points.size() - next ||
                !promisingLasts(first, next, lasts) || 4 * lasts.size() > m_points.size() - next) {
                for (std::size_t last = next; last < m_points.size(); ++last)
                    gained |= reverseIfShorter(first, last);
                return gained;
            }
            // The stretches are those for the move into `first` as it is now; while that move is no longer,
            // no other stretch can gain.
            const std::int64_t into = m_moves[first];
            bool widened = false;
            for (const std::size_t last : lasts) {
                if (!reverseIfShorter(first, last))
                    continue;
                gained = true;
                if (m_moves[first] > into) {
                    widened = true;
                    next = last + 1;
                    break;
                }
            }
            if (!widened)
                break;
        }
        return gained;
    }

    /// The last points, from `next` on and in order, of the stretches from `first` whose reversal may shorten
    /// the way. Reversing a stretch that is left out would lengthen the move into it, and so the way; the
    /// reversal test itself is left to the caller. False when the grid would not help.
    bool promisingLasts(std::size_t first, std::size_t next, std::vector<std::size_t>& lasts) const
    {
        // The new move into the stretch must be shorter than the two moves that it replaces. Beyond this
        // reach that fails even with the longest short move out of it; a millimetre is added for rounding.
        const double reach = static_cast<double>(m_moves[first]) + static_cast<double>(m_shortest) + 2.0;
        const Vector3d& before = m_points[first - 1];
        if (!(reach < kFarthestReach) || !std::isfinite(before.x) || !std::isfinite(before.y) ||
            !std::isfinite(before.z))
            return false;
        const auto add = [&](std::size_t last) {
            if (last >= next && last < m_points.size())
                lasts.push_back(last);
        };
        if (!m_grid->visitNear(before, reach, m_points.size() - next,
                               [&](std::size_t id) { add(m_position[id]); }))
            return false;
        for (const auto& [a, b] : m_longMoves)
            add(std::max(m_position[a], m_position[b]) - 1);
        std::sort(lasts.begin(), lasts.end());
        lasts.erase(std::unique(lasts.begin(), lasts.end()), lasts.end());
        return true;
    }

    bool reverseIfShorter(std::size_t first, std::size_t last)
    {
        const std::int64_t before = m_moves[first] + m_moves[last + 1];
        if (first > 0 && costsAtLeast(m_points[first - 1], m_points[last], before))
            return false;
        const std::int64_t in = first > 0 ? cost(m_points[first - 1], m_points[last]) : 0;
        if (in >= before)
            return false;
        const std::int64_t out = last + 1 < m_points.size() ? cost(m_points[first], m_points[last + 1]) : 0;
        if (in + out >= before)
            return false;

        forgetMove(first);
        forgetMove(last + 1);
        TwoOptSwap(first, last);
        m_moves[first] = in;
        m_moves[last + 1] = out;
        noteMove(first);
        noteMove(last + 1);
        return true;
    }

    /// Reverses the stretch, with the moves inside it.
    void TwoOptSwap(std::size_t first, std::size_t last)
    {
        std::reverse(m_points.begin() + first, m_points.begin() + last + 1);
        std::reverse(m_order.begin() + first, m_order.begin() + last + 1);
        std::reverse(m_moves.begin() + first + 1, m_moves.begin() + last + 1);
        for (std::size_t i = first; i <= last; ++i)
            m_position[m_order[i]] = i;
    }

    /// The move into a position, as the points at both of its ends.
    std::optional<Edge> edgeInto(std::size_t position) const
    {
        if (position == 0 || position >= m_points.size())
            return std::nullopt;
        return std::minmax(m_order[position - 1], m_order[position]);
    }

    void noteMove(std::size_t position)
    {
        if (const auto edge = edgeInto(position); edge && m_grid && m_moves[position] > m_shortest)
            m_longMoves.insert(*edge);
    }

    void forgetMove(std::size_t position)
    {
        if (const auto edge = edgeInto(position); edge && m_grid)
            m_longMoves.erase(*edge);
    }

    std::vector<Vector3d> m_points;
    std::vector<std::size_t> m_order;
    /// The cost of the move into each position; none leads into the first or out of the last.
    std::vector<std::int64_t> m_moves;
    /// Where each point is in the way, by its index in the input.
    std::vector<std::size_t> m_position;
    /// Without a grid, which few points do not need, every stretch is tried.
    std::optional<Grid> m_grid;
    std::int64_t m_shortest = 0;
    /// The moves longer than m_shortest. Reversals turn moves round but keep their ends.
    std::set<Edge> m_longMoves;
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
