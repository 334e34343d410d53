// A short way through a set of points.
// Reversing a stretch changes only the two moves at its ends, so each trial takes constant time. Most trials
// cannot gain, and an index of the moves finds the few that can: the result is that of trying them all.
// Reversals are long while the way is still poor, so the way is kept as runs of a stored order, each read
// forwards or backwards, and a reversal turns runs round instead of moving points.
#include "Geometry/TwoOpt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Geometry {
namespace {

constexpr double kLongest = 1e15; // Also stands in for a length that is not a number.
/// Below this many points, trying every stretch is as quick as finding the promising ones.
constexpr std::size_t kFewPoints = 64;
/// From about this many points on, a way kept as runs and an index of its moves take less time.
constexpr std::size_t kManyPoints = 500;
/// Beyond this reach a look in the grid costs more than trying every stretch, and rounding may matter.
/// Beyond this size of the plan, rounding may matter, and the index is left out.
constexpr double kFarthestReach = 1e12;
/// Up to this many points, the first pass from a poor way tries every stretch one by one, and the index is
/// made after it. That pass reverses a stretch at nearly every start, and keeping the index through all those
/// reversals costs more than the looks into it save; with more points, trying every stretch costs more.
constexpr std::size_t kScannedFirstPass = 10000;
/// Stretches up to this long are reversed where they lie.
constexpr std::size_t kShortStretch = 48;
/// About as many stretches are tried one by one as moves are looked at in the index.
constexpr double kTrialsPerMove = 0.5;
/// Runs of the way at most, in square roots of the number of points.
constexpr double kRunsPerRoot = 1.0;
/// From this long a move into the start of the stretches, in spacings of the points, gains are common, and
/// trying stretches one by one for a while pays.
constexpr double kLongMove = 2.0;
/// Once a pass reverses at most this share of the stretches that it starts, what is known of each move as a
/// front is kept from one pass to the next; before, most of it would be outdated at once.
constexpr double kSettledShare = 0.25;

// Both are called in the innermost loops, from more than one place.
[[gnu::always_inline]] inline std::int64_t cost(const Vector3d& a, const Vector3d& b)
{
    const double length = distance(a, b);
    return static_cast<std::int64_t>(length < kLongest ? length : kLongest);
}

/// Whether cost(a, b) >= bound, mostly without a square root: a root is at least a whole number exactly when
/// its square is at least that number's square, which doubles hold exactly up to here.
constexpr std::int64_t kExactSquares = std::int64_t(1) << 26;

[[gnu::always_inline]] inline bool costsAtLeast(const Vector3d& a, const Vector3d& b, std::int64_t bound)
{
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

/// For a few hundred points: the way as one array, reversed in place, and a grid of the points.
class TourInPlace {
public:
    explicit TourInPlace(const std::vector<Vector3d>& points)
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

/// The order of the way as runs of a stored order of the points. Positions count along the way.
class Way {
public:
    explicit Way(const std::vector<Vector3d>& points)
        : m_points(points), m_ids(points.size()), m_slots(points.size())
    {
        std::iota(m_ids.begin(), m_ids.end(), 0);
        std::iota(m_slots.begin(), m_slots.end(), 0);
        // Each reversal takes time in the number of runs, and compacting them in the number of points.
        m_maxRuns = std::max<std::size_t>(
            8, static_cast<std::size_t>(kRunsPerRoot * std::sqrt(double(points.size()))));
        compact();
    }

    std::size_t size() const { return m_points.size(); }
    const Vector3d& point(std::size_t position) const { return m_points[slotAt(position)]; }
    std::size_t id(std::size_t position) const { return m_ids[slotAt(position)]; }

    std::size_t position(std::size_t id) const
    {
        const std::size_t slot = m_slots[id];
        return positionIn(runOfSlot(slot), slot);
    }

    /// The positions of two points, of which the second is mostly stored in the same run as the first.
    std::pair<std::size_t, std::size_t> positions(std::size_t a, std::size_t b) const
    {
        const std::size_t slot = m_slots[a], other = m_slots[b];
        const Run& run = runOfSlot(slot);
        return {positionIn(run, slot),
                other >= run.begin && other < run.end ? positionIn(run, other) : position(b)};
    }

    std::vector<std::size_t> order() const
    {
        std::vector<std::size_t> ids;
        ids.reserve(size());
        for (const std::uint32_t index : m_order) {
            const Run& run = m_runs[index];
            if (run.backwards)
                for (std::size_t slot = run.end; slot-- > run.begin;)
                    ids.push_back(m_ids[slot]);
            else
                ids.insert(ids.end(), m_ids.begin() + static_cast<std::ptrdiff_t>(run.begin),
                           m_ids.begin() + static_cast<std::ptrdiff_t>(run.end));
        }
        return ids;
    }

    /// Calls visit(points, step, length) for the runs of the positions from `from` on, in order, while it
    /// returns true: the point at each position is points[i * step], for i below length.
    template <typename Visit>
    void forEachRun(std::size_t from, const Visit& visit) const
    {
        if (from >= size())
            return;
        std::size_t index = runIndexAt(from);
        std::size_t offset = from - m_runs[m_order[index]].start;
        for (; index < m_order.size(); ++index, offset = 0) {
            const Run& run = m_runs[m_order[index]];
            const std::size_t length = run.end - run.begin - offset;
            const bool more = run.backwards ? visit(&m_points[run.end - 1 - offset], -1, length)
                                            : visit(&m_points[run.begin + offset], 1, length);
            if (!more)
                return;
        }
    }

    void reverse(std::size_t first, std::size_t last)
    {
        if (last - first < kShortStretch) {
            const std::size_t index = runIndexAt(first);
            const Run& run = m_runs[m_order[index]];
            if (last < run.start + (run.end - run.begin)) {
                reverseInPlace(slotAt(first), slotAt(last));
                return;
            }
        }
        split(first);
        split(last + 1);
        const std::size_t from = runIndexAt(first);
        const std::size_t to = last + 1 < size() ? runIndexAt(last + 1) : m_order.size();
        std::reverse(m_order.begin() + static_cast<std::ptrdiff_t>(from),
                     m_order.begin() + static_cast<std::ptrdiff_t>(to));
        std::size_t start = first;
        for (std::size_t index = from; index < to; ++index) {
            Run& run = m_runs[m_order[index]];
            run.backwards = !run.backwards;
            run.start = start;
            start += run.end - run.begin;
        }
        if (m_order.size() > m_maxRuns)
            compact();
    }

private:
    /// The slots [begin, end) of the stored order, read backwards or not, at the positions from `start` on.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool backwards = false;
        std::size_t start = 0;
    };

    const Run& runOfSlot(std::size_t slot) const
    {
        const auto after =
            std::upper_bound(m_bySlot.begin(), m_bySlot.end(), slot,
                             [&](std::size_t s, std::uint32_t run) { return s < m_runs[run].begin; });
        return m_runs[*(after - 1)];
    }

    static std::size_t positionIn(const Run& run, std::size_t slot)
    {
        return run.start + (run.backwards ? run.end - 1 - slot : slot - run.begin);
    }

    std::size_t runIndexAt(std::size_t position) const
    {
        const auto after =
            std::upper_bound(m_order.begin(), m_order.end(), position,
                             [&](std::size_t p, std::uint32_t run) { return p < m_runs[run].start; });
        return static_cast<std::size_t>(after - m_order.begin()) - 1;
    }

    std::size_t slotAt(std::size_t position) const
    {
        const Run& run = m_runs[m_order[runIndexAt(position)]];
        const std::size_t offset = position - run.start;
        return run.backwards ? run.end - 1 - offset : run.begin + offset;
    }

    void reverseInPlace(std::size_t a, std::size_t b)
    {
        if (a > b)
            std::swap(a, b);
        for (; a < b; ++a, --b) {
            std::swap(m_points[a], m_points[b]);
            std::swap(m_ids[a], m_ids[b]);
            m_slots[m_ids[a]] = a;
            m_slots[m_ids[b]] = b;
        }
    }

    /// Makes a run begin at the position, which must be inside the way.
    void split(std::size_t position)
    {
        if (position == 0 || position >= size())
            return;
        const std::size_t index = runIndexAt(position);
        const std::uint32_t id = m_order[index];
        Run& run = m_runs[id];
        if (run.start == position)
            return;
        const std::size_t offset = position - run.start;
        Run second = run;
        second.start = position;
        if (run.backwards) {
            second.end = run.end - offset;
            run.begin = second.end;
        } else {
            second.begin = run.begin + offset;
            run.end = second.begin;
        }
        const auto secondId = static_cast<std::uint32_t>(m_runs.size());
        m_runs.push_back(second); // `run` is not used past here.
        m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(index) + 1, secondId);
        // The halves are neighbours by slots too; the one with the lower slots comes first.
        const auto own = std::find(m_bySlot.begin(), m_bySlot.end(), id);
        m_bySlot.insert(m_runs[secondId].begin < m_runs[id].begin ? own : own + 1, secondId);
    }

    /// Stores the points in the order of the way, as one run.
    void compact()
    {
        if (!m_order.empty()) {
            m_spare.resize(size());
            m_spareIds.resize(size());
            std::size_t position = 0;
            for (const std::uint32_t index : m_order) {
                const Run& run = m_runs[index];
                if (run.backwards)
                    for (std::size_t slot = run.end; slot-- > run.begin; ++position) {
                        m_spare[position] = m_points[slot];
                        m_spareIds[position] = m_ids[slot];
                    }
                else
                    for (std::size_t slot = run.begin; slot < run.end; ++slot, ++position) {
                        m_spare[position] = m_points[slot];
                        m_spareIds[position] = m_ids[slot];
                    }
            }
            m_points.swap(m_spare);
            m_ids.swap(m_spareIds);
        }
        for (std::size_t slot = 0; slot < m_ids.size(); ++slot)
            m_slots[m_ids[slot]] = slot;
        m_runs.assign(1, Run{0, size(), false, 0});
        m_order.assign(1, 0);
        m_bySlot.assign(1, 0);
    }

    std::vector<Vector3d> m_points;
    std::vector<std::size_t> m_ids;
    /// Where each point is stored, by its index in the input.
    std::vector<std::size_t> m_slots;
    std::vector<Run> m_runs;
    /// The runs along the way, and by their slots.
    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_bySlot;
    std::size_t m_maxRuns = 8;
    /// Room for compacting.
    std::vector<Vector3d> m_spare;
    std::vector<std::size_t> m_spareIds;
};

/// Half the short axis of the ellipse of the points whose distances to the ends of a move of length
/// `length` add up to less than `length + excess`. No point of it is farther from the move.
double semiMinor(double length, double excess)
{
    return std::sqrt(excess * (2.0 * length + excess)) / 2.0;
}

/// The moves of the way, in classes of doubling lengths, each with a grid of the plan that holds every move
/// in the cells that it passes and in the cell of one of its ends. Heights are left out: what is far away in
/// the plan is at least as far away in space. See Look for the moves that a stretch can gain with.
class Moves {
public:
    struct Move {
        Vector3d a;
        Vector3d b;
        double length = 0.0;
        std::size_t from = 0;
        std::size_t to = 0;
        /// Told apart from any earlier move between the same points.
        std::uint32_t serial = 0;
    };

    /// The spacing of points spread evenly.
    double spacing() const { return m_spacing; }

    /// False when the points do not suit a grid: too spread out.
    bool build(const std::vector<Vector3d>& points)
    {
        double lowX = kLongest, lowY = kLongest, lowZ = kLongest;
        double highX = -kLongest, highY = -kLongest, highZ = -kLongest;
        std::size_t finite = 0;
        for (const Vector3d& point : points) {
            if (!point.isFinite())
                continue;
            ++finite;
            lowX = std::min(lowX, point.x), highX = std::max(highX, point.x);
            lowY = std::min(lowY, point.y), highY = std::max(highY, point.y);
            lowZ = std::min(lowZ, point.z), highZ = std::max(highZ, point.z);
        }
        if (finite == 0)
            return false;
        m_movesAt.assign(points.size(), {kNone, kNone});
        const double width = highX - lowX, height = highY - lowY, depth = highZ - lowZ;
        const double widest = std::max({width, height, depth});
        if (!(widest < kFarthestReach) || std::abs(lowX) > kFarthestReach || std::abs(lowY) > kFarthestReach)
            return false;
        m_lowX = lowX;
        m_lowY = lowY;
        // More than the rounding of any cell number or distance here.
        m_slack =
            1e-9 * std::max({std::abs(lowX), std::abs(highX), std::abs(lowY), std::abs(highY), widest}) +
            1e-6;
        // The spacing of points spread evenly over the plan, and at least a millimetre.
        const double spacing = std::max(
            {1.0, std::sqrt(width * height / double(finite)), std::max(width, height) / double(finite)});
        m_spacing = spacing;
        const double diagonal = std::sqrt(width * width + height * height + depth * depth) + 1.0;
        const double usualExcess = 2.0 * spacing + 3.0;
        for (double longest = spacing;; longest *= 2.0) {
            Class& lengths = m_classes.emplace_back();
            lengths.longest = longest;
            lengths.cell = semiMinor(longest, usualExcess);
            // Not many more cells than points.
            const double most = 4.0 * double(points.size()) + 16.0;
            while ((std::floor(width / lengths.cell) + 1.0) * (std::floor(height / lengths.cell) + 1.0) >
                   most)
                lengths.cell *= 2.0;
            lengths.columns = static_cast<std::int64_t>(width / lengths.cell) + 1;
            lengths.rows = static_cast<std::int64_t>(height / lengths.cell) + 1;
            lengths.cells.resize(static_cast<std::size_t>(lengths.columns * lengths.rows));
            lengths.ends.resize(lengths.cells.size());
            if (longest >= diagonal)
                break;
        }
        return true;
    }

    void add(const Vector3d& a, const Vector3d& b, std::size_t from, std::size_t to)
    {
        const std::uint32_t serial = m_serials++;
        const Move move{a, b, distance(a, b), from, to, serial};
        for (const std::size_t end : {from, to})
            (m_movesAt[end][0] == kNone ? m_movesAt[end][0] : m_movesAt[end][1]) = serial;
        Class* lengths = classOf(move);
        if (!lengths) {
            m_loose.push_back(move);
            return;
        }
        ++lengths->count;
        m_place.resize(m_serials, 0);
        m_place[serial] = static_cast<std::uint32_t>(lengths->all.size());
        lengths->all.push_back(move);
        forCells(*lengths, move.a, move.b, 0.0, [&](std::size_t cell) {
            lengths->cells[cell].push_back(move);
            ++lengths->entries;
        });
        lengths->ends[endCell(*lengths, move)].push_back(move);
    }

    void remove(const Vector3d& a, const Vector3d& b, std::size_t from, std::size_t to)
    {
        std::uint32_t serial = kNone;
        for (std::uint32_t& at : m_movesAt[from])
            if (at != kNone &&
                std::find(m_movesAt[to].begin(), m_movesAt[to].end(), at) != m_movesAt[to].end())
                serial = std::exchange(at, kNone);
        for (std::uint32_t& at : m_movesAt[to])
            if (at == serial)
                at = kNone;
        const auto erase = [&](std::vector<Move>& list) {
            const auto found = std::find_if(list.begin(), list.end(),
                                            [&](const Move& other) { return other.serial == serial; });
            if (found == list.end())
                return false;
            *found = list.back();
            list.pop_back();
            return true;
        };
        const Move move{a, b, distance(a, b), from, to, serial};
        Class* lengths = classOf(move);
        if (!lengths) {
            erase(m_loose);
            return;
        }
        --lengths->count;
        const std::uint32_t place = m_place[serial];
        lengths->all[place] = lengths->all.back();
        m_place[lengths->all[place].serial] = place;
        lengths->all.pop_back();
        forCells(*lengths, move.a, move.b, 0.0, [&](std::size_t cell) {
            if (erase(lengths->cells[cell]))
                --lengths->entries;
        });
        erase(lengths->ends[endCell(*lengths, move)]);
    }

    /// Plans a look for the stretches from `start`, after `before`, and tells about how many cells and moves
    /// it takes.
    double plan(const Vector3d& before, const Vector3d& start, std::int64_t into)
    {
        m_before = before;
        m_start = start;
        m_into = into;
        const double length = distance(before, start);
        double cells = double(m_loose.size());
        m_looks.resize(m_classes.size());
        for (std::size_t i = 0; i < m_classes.size(); ++i)
            if (m_classes[i].count > 0) {
                m_looks[i] = look(m_classes[i], length);
                cells += m_looks[i].effort;
            }
        return cells;
    }

    /// Calls found(move) for every move out of a last point whose stretch, as planned, might gain, for some
    /// others, and for every move with an end that is not finite. A move may be found more than once.
    template <typename Found>
    void visitNear(const Found& found) const
    {
        const Vector3d& before = m_before;
        const Vector3d& start = m_start;
        for (const Move& move : m_loose)
            found(move);
        const double excess = 2.0 * static_cast<double>(m_into) + 3.0;
        for (std::size_t i = 0; i < m_classes.size(); ++i) {
            const Class& lengths = m_classes[i];
            if (lengths.count == 0)
                continue;
            const Look& way = m_looks[i];
            if (way.every) {
                for (const Move& move : lengths.all)
                    if (distance(before, move.a) + distance(before, move.b) < move.length + excess)
                        found(move);
            } else if (way.aroundBefore) {
                // Cells near `before`, of the moves that pass them.
                const std::int64_t column0 = columnOf(lengths, before.x - way.reach);
                const std::int64_t column1 = columnOf(lengths, before.x + way.reach);
                const std::int64_t row0 = rowOf(lengths, before.y - way.reach);
                const std::int64_t row1 = rowOf(lengths, before.y + way.reach);
                for (std::int64_t row = row0; row <= row1; ++row)
                    for (std::int64_t column = column0; column <= column1; ++column)
                        for (const Move& move :
                             lengths.cells[static_cast<std::size_t>(row * lengths.columns + column)])
                            if (distance(before, move.a) + distance(before, move.b) < move.length + excess)
                                found(move);
            } else {
                // Cells near the move into `start`, of the moves that end in them.
                forCells(lengths, before, start, way.reach, [&](std::size_t cell) {
                    for (const Move& move : lengths.ends[cell])
                        found(move);
                });
            }
        }
    }

private:
    struct Class {
        double longest = 0.0;
        double cell = 1.0;
        std::int64_t columns = 1;
        std::int64_t rows = 1;
        std::size_t count = 0;
        /// The moves in all cells together.
        std::size_t entries = 0;
        /// Each move once.
        std::vector<Move> all;
        /// By the cells that each move passes.
        std::vector<std::vector<Move>> cells;
        /// By the cell of one end of each move.
        std::vector<std::vector<Move>> ends;
    };

    /// Of the two ways to look for the moves of a class that might gain, the one with less effort. A gain
    /// needs cost(before, c) + cost(start, d) < into + cost(c, d) for the move (c, d) out of the last point,
    /// so the move is less than one more than that, in millimetres. Then, by the triangle inequality:
    /// - `before` lies in the ellipse around the move whose excess is 2 into + 2;
    /// - both ends of the move lie in the ellipse around (before, start) whose excess is twice its length
    ///   and 2 more.
    /// A millimetre is added to each for rounding.
    struct Look {
        bool aroundBefore = true;
        double reach = 0.0;
        double effort = 0.0;
        /// For a class of few moves: each of them.
        bool every = false;
    };

    Look look(const Class& lengths, double length) const
    {
        const Vector3d& before = m_before;
        const Vector3d& start = m_start;
        const std::int64_t into = m_into;
        const double all = static_cast<double>(lengths.columns * lengths.rows);
        const double columns = static_cast<double>(lengths.columns), rows = static_cast<double>(lengths.rows);
        Look near;
        near.reach =
            semiMinor(lengths.longest, 2.0 * static_cast<double>(into) + 3.0) * (1.0 + 1e-9) + m_slack;
        const double side = 2.0 * near.reach / lengths.cell + 2.0;
        near.effort = std::min(side, columns) * std::min(side, rows) *
                      (1.0 + static_cast<double>(lengths.entries) / all);
        Look along{false, 0.0, 0.0};
        along.reach = semiMinor(length, 2.0 * lengths.longest + 3.0) * (1.0 + 1e-9) + m_slack;
        const double wide = 2.0 * along.reach / lengths.cell + 2.0;
        const double spanX = std::abs(start.x - before.x) / lengths.cell + wide;
        const double spanY = std::abs(start.y - before.y) / lengths.cell + wide;
        along.effort = std::min(std::min(spanX, columns) * std::min(wide + 1.0, rows),
                                std::min(spanY, rows) * std::min(wide + 1.0, columns)) *
                       (1.0 + static_cast<double>(lengths.count) / all);
        if (!(length < kFarthestReach))
            return near;
        Look best = along.effort < near.effort ? along : near;
        if (static_cast<double>(lengths.count) < best.effort)
            best = Look{true, near.reach, static_cast<double>(lengths.count), true};
        return best;
    }

    Class* classOf(const Move& move)
    {
        if (!move.a.isFinite() || !move.b.isFinite())
            return nullptr;
        for (Class& lengths : m_classes)
            if (move.length <= lengths.longest)
                return &lengths;
        return nullptr;
    }

    std::int64_t columnOf(const Class& lengths, double x) const
    {
        const double column = std::floor((x - m_lowX) / lengths.cell);
        return static_cast<std::int64_t>(std::clamp(column, 0.0, static_cast<double>(lengths.columns - 1)));
    }

    std::int64_t rowOf(const Class& lengths, double y) const
    {
        const double row = std::floor((y - m_lowY) / lengths.cell);
        return static_cast<std::int64_t>(std::clamp(row, 0.0, static_cast<double>(lengths.rows - 1)));
    }

    std::size_t endCell(const Class& lengths, const Move& move) const
    {
        const Vector3d& end = move.from < move.to ? move.a : move.b;
        return static_cast<std::size_t>(rowOf(lengths, end.y) * lengths.columns + columnOf(lengths, end.x));
    }

    /// Every cell within `reach` of the line from a to b in the plan, and perhaps a neighbour; always the
    /// same ones, whichever way round.
    template <typename Visit>
    void forCells(const Class& lengths, const Vector3d& p, const Vector3d& q, double reach,
                  const Visit& visit) const
    {
        const Vector3d& a = p.x < q.x || (p.x == q.x && p.y <= q.y) ? p : q;
        const Vector3d& b = &a == &p ? q : p;
        const double margin = m_slack + reach;
        const std::int64_t column0 = columnOf(lengths, a.x - margin);
        const std::int64_t column1 = columnOf(lengths, b.x + margin);
        const double slope = b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0.0;
        for (std::int64_t column = column0; column <= column1; ++column) {
            double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            if (b.x > a.x && column0 != column1) {
                const double left = std::max(a.x, m_lowX + double(column) * lengths.cell - margin);
                const double right = std::min(b.x, m_lowX + double(column + 1) * lengths.cell + margin);
                if (left <= right) {
                    const double yl = a.y + slope * (left - a.x), yr = a.y + slope * (right - a.x);
                    y0 = std::max(y0, std::min(yl, yr));
                    y1 = std::min(y1, std::max(yl, yr));
                }
            }
            const std::int64_t row0 = rowOf(lengths, std::min(y0, y1) - margin);
            const std::int64_t row1 = rowOf(lengths, std::max(y0, y1) + margin);
            for (std::int64_t row = row0; row <= row1; ++row)
                visit(static_cast<std::size_t>(row * lengths.columns + column));
        }
    }

    double m_lowX = 0.0;
    double m_lowY = 0.0;
    double m_slack = 1e-6;
    double m_spacing = 1.0;
    std::vector<Class> m_classes;
    /// The look planned last.
    Vector3d m_before;
    Vector3d m_start;
    std::int64_t m_into = 0;
    std::vector<Look> m_looks;
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t m_serials = 0;
    /// Where each move is in the list of its class, by its serial number.
    std::vector<std::uint32_t> m_place;
    /// The moves at each point, by their serial numbers.
    std::vector<std::array<std::uint32_t, 2>> m_movesAt;
    /// Found from everywhere.
    std::vector<Move> m_loose;
};

/// Which stretches from one start are worth the full test. Reversing the stretch that ends at `last`, with
/// `after` after it, replaces the moves (before, start) and (last, after) by (before, last) and
/// (start, after); it can gain only where one of the new moves is shorter than the one that it replaces. On
/// squared lengths, for finite points whose move into the start is short enough for its square to be exact.
struct Filter {
    Vector3d before;
    Vector3d start;
    /// The square of the move into the start.
    double limit = 0.0;
    bool hasBefore = false;
    /// Where set, a stretch can gain only where its two new moves are together shorter than this and the
    /// move out of its end: each whole millimetre is cut from a length less than one longer, and a gain takes
    /// at least one whole millimetre off. The move into the start is whole already; rounding adds some slack.
    double reach = 0.0;
    bool hasReach = false;
};

/// Lengths of points within this distance of the origin round to well within the slack of a filter's reach.
constexpr double kReachedSpan = 1e10;
constexpr double kReachSlack = 1.5;

/// The first i from `i` on, below `length`, whose stretch passes the filter, with the point at i as `after`
/// and the one before it as `last`; `length` if there is none. The point at i - 1 is `last` on the way in
/// and is left there on the way out. Where all points lie at one height (`Level`), each difference of heights
/// is exactly nought and adds nothing to a square, so the plan alone decides the same.
template <bool Level>
std::size_t firstPassing(const Filter& filter, const Vector3d* points, std::ptrdiff_t step, std::size_t i,
                         std::size_t length, Vector3d& last)
{
    const double fromX = filter.before.x, fromY = filter.before.y, fromZ = filter.before.z;
    const double toX = filter.start.x, toY = filter.start.y, toZ = filter.start.z;
    double lastX = last.x, lastY = last.y, lastZ = last.z;
    std::size_t passing = length;
    for (; i < length; ++i) {
        const Vector3d& point = points[static_cast<std::ptrdiff_t>(i) * step];
        const double x = point.x, y = point.y, z = point.z;
        const double outX = toX - x, outY = toY - y;
        const double moveX = lastX - x, moveY = lastY - y;
        double out = outX * outX + outY * outY;
        double move = moveX * moveX + moveY * moveY;
        if constexpr (!Level) {
            const double outZ = toZ - z, moveZ = lastZ - z;
            out += outZ * outZ;
            move += moveZ * moveZ;
        }
        bool passes = out < move;
        if (!passes && filter.hasBefore) {
            const double inX = fromX - lastX, inY = fromY - lastY;
            double in = inX * inX + inY * inY;
            if constexpr (!Level) {
                const double inZ = fromZ - lastZ;
                in += inZ * inZ;
            }
            passes = in < filter.limit;
        }
        if (passes) {
            passing = i;
            break;
        }
        lastX = x, lastY = y, lastZ = z;
    }
    last = Vector3d(lastX, lastY, lastZ);
    return passing;
}

#if defined(__SSE2__) && defined(__GNUC__)
#define CINDRAL_WIDE_FILTER 1

// The same filter, for points at one height, on several points at a time. Each lane does what
// firstPassing<true> does for one point, in the same order of operations, so the same stretches pass.

/// Returns `at`, where a stretch passed, with the point before it as `last`, unless that is the one before
/// `begin`, which `last` already is.
std::size_t passedAt(const Vector3d* points, std::ptrdiff_t step, std::size_t begin, std::size_t at,
                     Vector3d& last)
{
    if (at > begin)
        last = points[static_cast<std::ptrdiff_t>(at - 1) * step];
    return at;
}

/// Two points at a time.
std::size_t firstPassingInPairs(const Filter& filter, const Vector3d* points, std::ptrdiff_t step,
                                std::size_t i, std::size_t length, Vector3d& last)
{
    const __m128d fromXs = _mm_set1_pd(filter.before.x), fromYs = _mm_set1_pd(filter.before.y);
    const __m128d toXs = _mm_set1_pd(filter.start.x), toYs = _mm_set1_pd(filter.start.y);
    const __m128d limits = _mm_set1_pd(filter.limit);
    const __m128d withBefore = _mm_castsi128_pd(_mm_set1_epi64x(filter.hasBefore ? -1 : 0));
    __m128d lastXY = _mm_set_pd(last.y, last.x);
    const std::size_t begin = i;
    for (; i + 1 < length; i += 2) {
        const Vector3d* const point = points + static_cast<std::ptrdiff_t>(i) * step;
        const __m128d firstXY = _mm_loadu_pd(&point->x), secondXY = _mm_loadu_pd(&point[step].x);
        const __m128d xs = _mm_unpacklo_pd(firstXY, secondXY), ys = _mm_unpackhi_pd(firstXY, secondXY);
        const __m128d lastXs = _mm_unpacklo_pd(lastXY, firstXY), lastYs = _mm_unpackhi_pd(lastXY, firstXY);
        const __m128d outXs = _mm_sub_pd(toXs, xs), outYs = _mm_sub_pd(toYs, ys);
        const __m128d moveXs = _mm_sub_pd(lastXs, xs), moveYs = _mm_sub_pd(lastYs, ys);
        const __m128d inXs = _mm_sub_pd(fromXs, lastXs), inYs = _mm_sub_pd(fromYs, lastYs);
        const __m128d outs = _mm_add_pd(_mm_mul_pd(outXs, outXs), _mm_mul_pd(outYs, outYs));
        const __m128d moves = _mm_add_pd(_mm_mul_pd(moveXs, moveXs), _mm_mul_pd(moveYs, moveYs));
        const __m128d ins = _mm_add_pd(_mm_mul_pd(inXs, inXs), _mm_mul_pd(inYs, inYs));
        const int passing = _mm_movemask_pd(
            _mm_or_pd(_mm_cmplt_pd(outs, moves), _mm_and_pd(withBefore, _mm_cmplt_pd(ins, limits))));
        if (passing != 0)
            return passedAt(points, step, begin, i + static_cast<std::size_t>(__builtin_ctz(passing)), last);
        lastXY = secondXY;
    }
    if (i > begin)
        last = points[static_cast<std::ptrdiff_t>(i - 1) * step];
    return firstPassing<true>(filter, points, step, i, length, last);
}

/// Four points at a time, where the processor can. Where the filter has a reach, fewer stretches pass than
/// one by one: those that cannot gain by the sum of their lengths are passed over too.
__attribute__((target("avx2"))) std::size_t firstPassingInFours(const Filter& filter, const Vector3d* points,
                                                                std::ptrdiff_t step, std::size_t i,
                                                                std::size_t length, Vector3d& last)
{
    const __m256d fromXs = _mm256_set1_pd(filter.before.x), fromYs = _mm256_set1_pd(filter.before.y);
    const __m256d toXs = _mm256_set1_pd(filter.start.x), toYs = _mm256_set1_pd(filter.start.y);
    const __m256d limits = _mm256_set1_pd(filter.limit);
    const __m256d reaches = _mm256_set1_pd(filter.reach);
    const __m256d withBefore = _mm256_castsi256_pd(_mm256_set1_epi64x(filter.hasBefore ? -1 : 0));
    __m256d lastXs = _mm256_set1_pd(last.x), lastYs = _mm256_set1_pd(last.y);
    const std::size_t begin = i;
    for (; i + 3 < length; i += 4) {
        const Vector3d* const point = points + static_cast<std::ptrdiff_t>(i) * step;
        // The first and third point, and the second and fourth, then each coordinate of all four in turn.
        const __m256d oddXY = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&point->x)),
                                                   _mm_loadu_pd(&point[2 * step].x), 1);
        const __m256d evenXY = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&point[step].x)),
                                                    _mm_loadu_pd(&point[3 * step].x), 1);
        const __m256d xs = _mm256_unpacklo_pd(oddXY, evenXY), ys = _mm256_unpackhi_pd(oddXY, evenXY);
        // Each point's predecessor: the last one before the four, then the first three of them.
        const __m256d beforeXs = _mm256_blend_pd(_mm256_permute4x64_pd(xs, 0x93), lastXs, 1);
        const __m256d beforeYs = _mm256_blend_pd(_mm256_permute4x64_pd(ys, 0x93), lastYs, 1);
        const __m256d outXs = _mm256_sub_pd(toXs, xs), outYs = _mm256_sub_pd(toYs, ys);
        const __m256d moveXs = _mm256_sub_pd(beforeXs, xs), moveYs = _mm256_sub_pd(beforeYs, ys);
        const __m256d inXs = _mm256_sub_pd(fromXs, beforeXs), inYs = _mm256_sub_pd(fromYs, beforeYs);
        const __m256d outs = _mm256_add_pd(_mm256_mul_pd(outXs, outXs), _mm256_mul_pd(outYs, outYs));
        const __m256d moves = _mm256_add_pd(_mm256_mul_pd(moveXs, moveXs), _mm256_mul_pd(moveYs, moveYs));
        const __m256d ins = _mm256_add_pd(_mm256_mul_pd(inXs, inXs), _mm256_mul_pd(inYs, inYs));
        int passing = _mm256_movemask_pd(
            _mm256_or_pd(_mm256_cmp_pd(outs, moves, _CMP_LT_OQ),
                         _mm256_and_pd(withBefore, _mm256_cmp_pd(ins, limits, _CMP_LT_OQ))));
        // The few that pass are held against the sum of the lengths, which takes roots.
        if (passing != 0 && filter.hasReach)
            passing &=
                _mm256_movemask_pd(_mm256_cmp_pd(_mm256_add_pd(_mm256_sqrt_pd(ins), _mm256_sqrt_pd(outs)),
                                                 _mm256_add_pd(reaches, _mm256_sqrt_pd(moves)), _CMP_LT_OQ));
        if (passing != 0)
            return passedAt(points, step, begin, i + static_cast<std::size_t>(__builtin_ctz(passing)), last);
        lastXs = _mm256_permute4x64_pd(xs, 0xff);
        lastYs = _mm256_permute4x64_pd(ys, 0xff);
    }
    if (i > begin)
        last = points[static_cast<std::ptrdiff_t>(i - 1) * step];
    return firstPassingInPairs(filter, points, step, i, length, last);
}

bool hasFours()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

/// Four lanes only where asked for and where the processor has them.
std::size_t firstPassingLevel(const Filter& filter, const Vector3d* points, std::ptrdiff_t step,
                              std::size_t i, std::size_t length, Vector3d& last, bool fourLanes)
{
#ifdef CINDRAL_WIDE_FILTER
    return fourLanes && hasFours() ? firstPassingInFours(filter, points, step, i, length, last)
                                   : firstPassingInPairs(filter, points, step, i, length, last);
#else
    static_cast<void>(fourLanes);
    return firstPassing<true>(filter, points, step, i, length, last);
#endif
}

/// For many points: the way as runs, and an index of the moves.
class TourOfRuns {
public:
    TourOfRuns(const std::vector<Vector3d>& points, FirstPass firstPass, Lanes lanes)
        : m_way(points),
          m_allFinite(
              std::all_of(points.begin(), points.end(), [](const Vector3d& p) { return p.isFinite(); })),
          m_level(m_allFinite && std::all_of(points.begin(), points.end(),
                                             [&](const Vector3d& p) { return p.z == points.front().z; })),
          m_spanned(m_allFinite && std::all_of(points.begin(), points.end(),
                                               [](const Vector3d& p) {
                                                   return std::abs(p.x) < kReachedSpan &&
                                                          std::abs(p.y) < kReachedSpan &&
                                                          std::abs(p.z) < kReachedSpan;
                                               })),
          m_fourLanes(lanes == Lanes::AsTheProcessorCan),
          m_known(points.size())
    {
        m_indexable = points.size() >= kFewPoints && m_moves.build(points);
        if (firstPass == FirstPass::Indexed || (firstPass == FirstPass::AsSuitsTheWay && !isPoor(points)))
            indexMoves();
    }

    std::vector<std::size_t> order() const { return m_way.order(); }

    bool improve()
    {
        if (!m_indexed && m_passReversals != SIZE_MAX)
            indexMoves();
        // Once passes make few reversals, most starts find nothing, and the moves that reversals make tell
        // which might.
        m_watching =
            static_cast<double>(m_passReversals) <= kSettledShare * static_cast<double>(m_way.size());
        if (!m_watching) {
            m_made.clear();
            for (auto& both : m_known)
                for (Known& known : both)
                    known = Known{};
        }
        m_passReversals = 0;
        bool gained = false;
        for (std::size_t first = 0; first + 1 < m_way.size(); ++first)
            gained |= improveFrom(first);
        return gained;
    }

private:
    /// The start of the stretches to try, with the move into it.
    struct Front {
        std::size_t first = 0;
        Vector3d before;
        Vector3d start;
        std::int64_t into = 0;
    };

    /// A move that may gain with a front, by the indices of its points in the input, and whether the stretch
    /// to it gains with the front as it was when found: read from `from` to `to`, and the other way round.
    /// The points never move, so neither answer changes.
    struct Partner {
        std::size_t from = 0;
        std::size_t to = 0;
        bool forwards = false;
        bool backwards = false;
    };

    /// What is known of one move of the way as a front: while `complete`, `partners` holds every other move,
    /// wherever it lies and whichever way round, with which reversing a stretch could shorten the way. The
    /// gain of a stretch depends only on the move into its start and the move out of its end, so a reversal
    /// elsewhere, which only reorders and turns moves round, keeps the list complete; only a move that a
    /// reversal makes can add to it.
    struct Known {
        std::size_t other = kNobody;
        bool complete = false;
        /// The point before the start when the record was made, by its index in the input: when it is the
        /// start now, the front has been turned round.
        std::size_t before = 0;
        /// The way's last point then, and whether the stretch to it gained from either end of the front.
        std::size_t last = 0;
        bool lastFromBefore = false;
        bool lastFromStart = false;
        std::vector<Partner> partners;
    };
    static constexpr std::size_t kNobody = SIZE_MAX;

    /// Whether the way, as it came, is one whose first pass tries every stretch at less cost than it keeps
    /// the index: not too many points, most of them far from the one before. A way with mostly short moves
    /// has few stretches that gain, and the index finds them at once.
    bool isPoor(const std::vector<Vector3d>& points) const
    {
        if (!m_indexable || points.size() > kScannedFirstPass)
            return false;
        const double longMove = kLongMove * m_moves.spacing();
        std::size_t longMoves = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (!(distance(points[i - 1], points[i]) <= longMove))
                ++longMoves;
        return 2 * longMoves > points.size();
    }

    /// Enters the moves of the way as it is into the index, which until now held none.
    void indexMoves()
    {
        if (!m_indexable)
            return;
        for (std::size_t position = 1; position < m_way.size(); ++position)
            m_moves.add(m_way.point(position - 1), m_way.point(position), m_way.id(position - 1),
                        m_way.id(position));
        m_indexed = true;
    }

    /// Whether reversing the stretch from the front to c, with d after c, shortens the way, exactly as
    /// reverseIfShorter decides.
    static bool gains(const Front& front, const Vector3d& c, const Vector3d& d)
    {
        return cost(front.before, c) + cost(front.start, d) < front.into + cost(c, d);
    }

    /// What is known of the move between the points of these indices in the input, if it is kept.
    Known* knownOf(std::size_t a, std::size_t b)
    {
        const auto [low, high] = std::minmax(a, b);
        for (Known& known : m_known[low])
            if (known.other == high)
                return &known;
        return nullptr;
    }

    Known& knownFor(std::size_t a, std::size_t b)
    {
        if (Known* known = knownOf(a, b))
            return *known;
        const auto [low, high] = std::minmax(a, b);
        // A point has at most two moves, and what is known of a move goes with it.
        Known& known = m_known[low][0].other == kNobody ? m_known[low][0] : m_known[low][1];
        known.other = high;
        return known;
    }

    void forgetMove(std::size_t a, std::size_t b)
    {
        if (Known* known = knownOf(a, b)) {
            known->other = kNobody;
            known->complete = false;
        }
    }

    /// Each move that a reversal made may gain with the moves near it: what is known of those is no longer
    /// complete.
    void forgetNearMade()
    {
        for (const auto& [c, d] : m_made) {
            const std::int64_t length = cost(c, d);
            if (!c.isFinite() || !d.isFinite() || !(static_cast<double>(length) < kFarthestReach)) {
                for (auto& both : m_known)
                    for (Known& known : both)
                        known.complete = false;
                break;
            }
            m_moves.plan(c, d, length);
            m_moves.visitNear([&](const Moves::Move& move) {
                if (Known* known = knownOf(move.from, move.to))
                    known->complete = false;
            });
        }
        m_made.clear();
    }

    /// Whether no stretch from the start at `first` shortens the way, given every move that could.
    bool quiet(std::size_t first, const Known& known) const
    {
        // Turned round, the front gains with a move read one way as it did with the move read the other way.
        const bool turned = m_way.id(first - 1) != known.before;
        // No move leads out of the way's last point.
        const std::size_t count = m_way.size();
        if (m_way.id(count - 1) == known.last) {
            if (turned ? known.lastFromStart : known.lastFromBefore)
                return false;
        } else if (const Front front = frontAt(first);
                   cost(front.before, m_way.point(count - 1)) < front.into) {
            return false;
        }
        for (const Partner& partner : known.partners) {
            const auto [from, to] = m_way.positions(partner.from, partner.to);
            if (from + 1 != to && to + 1 != from)
                continue; // No longer a move.
            // A move ahead of the front, or the one out of its start, ends no stretch from it.
            if (std::min(from, to) > first && ((from < to) != turned ? partner.forwards : partner.backwards))
                return false;
        }
        return true;
    }

    /// Whether the start at `first` is known to bring no gain.
    bool stillQuiet(std::size_t first)
    {
        forgetNearMade();
        if (first == 0)
            return false;
        const Known* known = knownOf(m_way.id(first - 1), m_way.id(first));
        return known && known->complete && quiet(first, *known);
    }

    /// Keeps what the look just made found of the front, if no stretch from it gains.
    void noteQuiet(const Front& front)
    {
        forgetNearMade();
        const std::size_t count = m_way.size();
        const Vector3d& end = m_way.point(count - 1);
        Known found;
        found.complete = true;
        found.before = m_way.id(front.first - 1);
        found.last = m_way.id(count - 1);
        found.lastFromBefore = cost(front.before, end) < front.into;
        found.lastFromStart = cost(front.start, end) < front.into;
        found.partners.swap(m_near);
        if (quiet(front.first, found)) {
            Known& known = knownFor(found.before, m_way.id(front.first));
            found.other = known.other;
            known = std::move(found);
        }
    }

    Front frontAt(std::size_t first) const
    {
        Front front{first, first > 0 ? m_way.point(first - 1) : Vector3d(), m_way.point(first), 0};
        if (first > 0)
            front.into = cost(front.before, front.start);
        return front;
    }

    /// The last points, from `next` on and in order, of the stretches from `front.first` that the index holds
    /// able to shorten the way; the way's last point is always among them. Reversing the stretch to a move
    /// (c, d) adds the moves (before, c) and (start, d): the new moves must be shorter than the old ones, in
    /// whole millimetres, which they are less than one longer than.
    void gainingLasts(const Front& front, std::size_t next, std::vector<std::size_t>& lasts)
    {
        const Vector3d& before = front.before;
        const Vector3d& start = front.start;
        const double bound = static_cast<double>(front.into) + 2.0;
        lasts.clear();
        m_near.clear();
        m_moves.visitNear([&](const Moves::Move& move) {
            if (distance(before, move.a) + distance(start, move.b) >= bound + move.length &&
                distance(before, move.b) + distance(start, move.a) >= bound + move.length)
                return;
            const auto [from, to] = m_way.positions(move.from, move.to);
            const std::size_t last = std::min(from, to);
            if (last >= next)
                lasts.push_back(last);
            if (m_watching) {
                const bool forwards = gains(front, move.a, move.b), backwards = gains(front, move.b, move.a);
                if (forwards || backwards)
                    m_near.push_back({move.from, move.to, forwards, backwards});
            }
        });
        lasts.push_back(m_way.size() - 1); // No move leads out of it.
        std::sort(lasts.begin(), lasts.end());
        lasts.erase(std::unique(lasts.begin(), lasts.end()), lasts.end());
    }

    /// Tries every stretch that begins at `first`, in order of its last point, as if one by one.
    bool improveFrom(std::size_t first)
    {
        if (m_watching && stillQuiet(first))
            return false;
        const std::size_t count = m_way.size();
        bool gained = false;
        std::size_t next = first + 1;
        std::vector<std::size_t> lasts;
        while (next < count) {
            const Front front = frontAt(first);
            const Vector3d& before = front.before;
            const std::int64_t into = front.into;
            const bool indexable =
                m_indexed && first > 0 && before.isFinite() && static_cast<double>(into) < kFarthestReach;
            // While the move into `first` is long, gains are common and often come soon: stretches are tried
            // one by one until they have cost about as much as a look in the index would.
            const double look = indexable ? m_moves.plan(before, front.start, into) : kLongest;
            const double effort = !indexable ? kLongest
                                  : static_cast<double>(into) > kLongMove * m_moves.spacing()
                                      ? kTrialsPerMove * look
                                      : 0.0;
            if (effort >= 1.0) {
                const double most = std::min(effort, static_cast<double>(count));
                std::size_t reached = count;
                const std::size_t last = tryEach(first, next, static_cast<std::size_t>(most), reached);
                if (last < count) {
                    gained = true;
                    next = last + 1;
                    continue;
                }
                if (reached >= count)
                    return gained;
                next = reached;
            }
            gainingLasts(front, next, lasts);
            // A reversal brings a new start, and the search begins again after it.
            const auto reversed = std::find_if(lasts.begin(), lasts.end(), [&](std::size_t last) {
                return reverseIfShorter(front, last, m_way.point(last));
            });
            if (reversed == lasts.end()) {
                if (m_watching)
                    noteQuiet(front);
                return gained;
            }
            gained = true;
            next = *reversed + 1;
        }
        return gained;
    }

    /// Tries the stretches from `first` to each last point from `next` on, up to the first that gains, which
    /// it reverses. Those that cannot gain, as neither new move is shorter than the one it replaces, are
    /// passed over on squared lengths. The position of the last point reversed, or the count of points.
    std::size_t tryEach(std::size_t first, std::size_t next, std::size_t most, std::size_t& reached)
    {
        const std::size_t count = m_way.size();
        const Front front = frontAt(first);
        const std::int64_t into = front.into;
        const bool sure = m_allFinite && into < kExactSquares;
        const Filter filter{front.before,
                            front.start,
                            static_cast<double>(into) * static_cast<double>(into),
                            first > 0,
                            static_cast<double>(into) + kReachSlack,
                            first > 0 && m_spanned};
        std::size_t position = next;
        std::size_t found = count;
        bool havePrevious = false;
        Vector3d previous;
        const std::size_t stop = most < count - next ? next + most : count;
        m_way.forEachRun(next, [&](const Vector3d* points, std::ptrdiff_t step, std::size_t length) {
            length = std::min(length, stop - position);
            std::size_t i = 0;
            if (!havePrevious && length > 0) {
                // The first point read ends no stretch yet.
                previous = points[0];
                havePrevious = true;
                i = 1;
            }
            if (!sure) {
                for (; i < length; ++i) {
                    const Vector3d point = points[static_cast<std::ptrdiff_t>(i) * step];
                    if (reverseIfShorter(front, position + i - 1, previous, &point)) {
                        found = position + i - 1;
                        return false;
                    }
                    previous = point;
                }
            } else {
                for (;;) {
                    i = m_level ? firstPassingLevel(filter, points, step, i, length, previous, m_fourLanes)
                                : firstPassing<false>(filter, points, step, i, length, previous);
                    if (i == length)
                        break;
                    // A copy: a reversal moves the points where they are stored.
                    const Vector3d point = points[static_cast<std::ptrdiff_t>(i) * step];
                    if (reverseIfShorter(front, position + i - 1, previous, &point)) {
                        found = position + i - 1;
                        return false;
                    }
                    previous = point;
                    ++i;
                }
            }
            position += length;
            return position < stop;
        });
        // The last point read has not been tried yet.
        reached = position == count || !havePrevious ? position : position - 1;
        if (found == count && position == count && havePrevious &&
            reverseIfShorter(front, count - 1, previous))
            found = count - 1;
        return found;
    }

    /// `end` is the point at `last`, and `after` the one after it, if any.
    bool reverseIfShorter(const Front& front, std::size_t last, const Vector3d& end,
                          const Vector3d* after = nullptr)
    {
        const std::size_t count = m_way.size();
        const std::size_t first = front.first;
        const Vector3d& start = front.start;
        const Vector3d& before = front.before;
        const bool hasBefore = first > 0;
        Vector3d beyond;
        const bool hasAfter = last + 1 < count;
        if (hasAfter)
            beyond = after ? *after : m_way.point(last + 1);
        const std::int64_t was = front.into + (hasAfter ? cost(end, beyond) : 0);
        if (hasBefore && costsAtLeast(before, end, was))
            return false;
        const std::int64_t in = hasBefore ? cost(before, end) : 0;
        if (in >= was)
            return false;
        const std::int64_t out = hasAfter ? cost(start, beyond) : 0;
        if (in + out >= was)
            return false;

        if (m_indexed) {
            const std::size_t startId = m_way.id(first), endId = m_way.id(last);
            const std::size_t beforeId = hasBefore ? m_way.id(first - 1) : 0;
            const std::size_t beyondId = hasAfter ? m_way.id(last + 1) : 0;
            if (hasBefore)
                m_moves.remove(before, start, beforeId, startId);
            if (hasAfter)
                m_moves.remove(end, beyond, endId, beyondId);
            if (m_watching) {
                if (hasBefore) {
                    forgetMove(beforeId, startId);
                    m_made.emplace_back(before, end);
                }
                if (hasAfter) {
                    forgetMove(endId, beyondId);
                    m_made.emplace_back(start, beyond);
                }
            }
            if (hasBefore)
                m_moves.add(before, end, beforeId, endId);
            if (hasAfter)
                m_moves.add(start, beyond, startId, beyondId);
        }
        // Before the reversal, which may move the point that `end` refers to.
        ++m_passReversals;
        m_way.reverse(first, last);
        return true;
    }

    Way m_way;
    /// Without points that are not finite, squared lengths pass over most stretches that cannot gain.
    bool m_allFinite = true;
    /// Whether all points lie at one height, where squared lengths need only the plan.
    bool m_level = false;
    /// Whether all points lie near enough to the origin for sums of lengths to pass over stretches.
    bool m_spanned = false;
    bool m_fourLanes = true;
    Moves m_moves;
    /// Without the index every stretch is tried: for few points, and in the first pass for not too many.
    bool m_indexed = false;
    /// Whether the points suit an index.
    bool m_indexable = false;
    /// Whether starts are noted as quiet in this pass, and the moves that its reversals make are kept.
    bool m_watching = false;
    std::size_t m_passReversals = SIZE_MAX;
    /// By the lower index of a move's points in the input.
    std::vector<std::array<Known, 2>> m_known;
    /// The moves made since what is known was last brought up to date, by their points.
    std::vector<std::pair<Vector3d, Vector3d>> m_made;
    /// The moves that the last look found able to gain with its front, wherever they lie.
    std::vector<Partner> m_near;
};

template <typename Tour, typename... Choices>
std::vector<std::size_t> improved(const std::vector<Vector3d>& points, Choices... choices)
{
    Tour tour(points, choices...);
    while (tour.improve()) {
    }
    return tour.order();
}

} // namespace

std::vector<std::size_t> TwoOptOfRuns(const std::vector<Vector3d>& points, FirstPass firstPass, Lanes lanes)
{
    return improved<TourOfRuns>(points, firstPass, lanes);
}

std::vector<std::size_t> TwoOpt(const std::vector<Vector3d>& points)
{
    // Both go the same way; runs and the index of moves pay from about this many points on.
    return points.size() < kManyPoints
               ? improved<TourInPlace>(points)
               : improved<TourOfRuns>(points, FirstPass::AsSuitsTheWay, Lanes::AsTheProcessorCan);
}

} // namespace Geometry
