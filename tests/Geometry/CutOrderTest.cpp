// Cutting order, the short way through holes, and the search for room on the bed.
// The fast searches are held against the plain ones that they stand for.
#include "Geometry/CutOrder.h"
#include "Geometry/FreePlace.h"
#include "Geometry/TwoOpt.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>
#include <tuple>

namespace Geometry {
namespace {

using Indices = std::vector<std::size_t>;
using testing::ElementsAre;

// Tries each reversal on a copy of the tour and measures the whole tour again, which is slow but
// leaves no shortcut to get wrong. The path is open, so its first and last points may change too.
// The result lists indices into points, in the order of travel.
Indices plainTwoOpt(const std::vector<Vector3d>& points)
{
    // Each leg is cut to a whole number before it is added: two legs of 3.9 cost 6, not 7. The
    // order found depends on this, so the sum must not be rounded at the end instead.
    const auto cost = [&](const Indices& tour) {
        long sum = 0;
        for (std::size_t i = 1; i < tour.size(); ++i)
            sum += static_cast<long>(distance(points[tour[i - 1]], points[tour[i]]));
        return sum;
    };
    Indices tour(points.size());
    std::iota(tour.begin(), tour.end(), 0);
    // A gain sets the count back to 0 and the loop then raises it to 1, so three idle passes must
    // follow the last pass with a gain. Writing i + 1 < size, rather than size - 1, keeps an empty
    // tour from wrapping around.
    for (int idlePasses = 0; idlePasses < 4; ++idlePasses)
        for (std::size_t i = 0; i + 1 < tour.size(); ++i)
            for (std::size_t k = i + 1; k < tour.size(); ++k) {
                Indices trial = tour;
                // The end is exclusive, hence k + 1: with i = 1 and k = 3, the tour 0 1 2 3 4
                // becomes 0 3 2 1 4.
                std::reverse(trial.begin() + i, trial.begin() + k + 1);
                // Only a strictly shorter tour is taken. Equal ones would let two tours replace
                // each other forever, whereas a whole-number cost that drops each time must come
                // to an end.
                if (cost(trial) < cost(tour)) {
                    tour = trial;
                    idlePasses = 0;
                }
            }
    return tour;
}

TEST(TwoOpt, EqualsTryingEveryReversalInFull)
{
    std::mt19937 random(1);
    // Starting at 0 covers the empty tour and the single point. Odd counts get the small field,
    // where no leg costs more than 8.
    for (std::size_t count = 0; count < 40; ++count) {
        // The small field makes many moves equally long.
        std::uniform_real_distribution<double> place(0.0, count % 2 ? 6.0 : 500.0);
        std::vector<Vector3d> points(count);
        for (Vector3d& point : points)
            point = {place(random), place(random)};
        EXPECT_EQ(TwoOpt(points), plainTwoOpt(points)) << count;
    }
}

/// The rule as the header gives it, trying every stretch in turn: quadratic in each pass, so quick enough to
/// check thousands of points against.
Indices everyStretchTwoOpt(std::vector<Vector3d> points)
{
    // Cuts the length to a whole number, as the cost in plainTwoOpt does.
    const auto move = [](const Vector3d& a, const Vector3d& b) { return std::int64_t(distance(a, b)); };
    Indices tour(points.size());
    std::iota(tour.begin(), tour.end(), 0);
    // Repeats until a full pass finds nothing. After a reversal the pass goes on with the next
    // stretch instead of starting over; that order decides which of several possible tours comes
    // out.
    for (bool gained = true; gained;) {
        gained = false;
        for (std::size_t first = 0; first + 1 < points.size(); ++first)
            for (std::size_t last = first + 1; last < points.size(); ++last) {
                // Reversing a stretch changes only the legs that lead into and out of it, as those
                // inside keep their lengths. At either end of the path the missing leg counts as
                // 0. For x = 0, 20, 10, 30 and the middle two points, now is 20 + 20 and reversed
                // is 10 + 10, so they are swapped.
                const bool hasBefore = first > 0, hasAfter = last + 1 < points.size();
                const std::int64_t now = (hasBefore ? move(points[first - 1], points[first]) : 0) +
                                         (hasAfter ? move(points[last], points[last + 1]) : 0);
                const std::int64_t reversed = (hasBefore ? move(points[first - 1], points[last]) : 0) +
                                              (hasAfter ? move(points[first], points[last + 1]) : 0);
                if (reversed < now) {
                    // Points and tour are reversed together, so that tour[i] remains the original
                    // index of points[i]. The points are this function's own copy, and the
                    // caller's stay as they were.
                    std::reverse(points.begin() + first, points.begin() + last + 1);
                    std::reverse(tour.begin() + first, tour.begin() + last + 1);
                    gained = true;
                }
            }
    }
    return tour;
}

TEST(TwoOpt, ManyPointsGoTheWayOfTryingEveryStretch)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto plate = [&](std::size_t count, bool shuffled) {
        // Holes at a pitch of 12 mm, row by row, as a sorted plate hands them over.
        std::vector<Vector3d> points;
        for (std::size_t i = 0; i < count; ++i)
            points.push_back({12.0 * double(i % 40), 12.0 * double(i / 40)});
        if (shuffled)
            std::shuffle(points.begin(), points.end(), random);
        return points;
    };
    // About one point in ten lies at a height of 30, so that distances in z count as well.
    const auto scattered = [&](std::size_t count, double size) {
        std::vector<Vector3d> points(count);
        for (Vector3d& point : points)
            point = {size * unit(random), size * unit(random), unit(random) < 0.1 ? 30.0 : 0.0};
        return points;
    };
    // All layouts draw from the one generator in turn, so adding or moving an entry changes the
    // random points of those after it.
    std::vector<std::pair<const char*, std::vector<Vector3d>>> layouts{
        {"sorted plate", plate(1200, false)},
        {"shuffled plate", plate(300, true)},
        {"wide field", scattered(400, 2000)},
        {"small field with ties", scattered(300, 8)},
        {"one cluster", scattered(100, 0.5)}};
    // A few points far out, and some twice.
    std::vector<Vector3d> outliers = plate(500, false);
    // The far points make legs of millions and more beside the pitch of 12, and the copy of hole
    // 30 gives a pair with no distance between them.
    outliers[7] = {1e7, -3e6};
    outliers[250] = {-5e4, 2e5, 1e3};
    outliers[251] = outliers[30];
    outliers[499] = {1e13, 1e13};
    layouts.emplace_back("outliers", outliers);
    for (const auto& [name, points] : layouts) {
        // Ties and the order of the search make the result depend on the direction, so the
        // reversed input has an expected tour of its own.
        const std::vector<Vector3d> backwards(points.rbegin(), points.rend());
        for (const std::vector<Vector3d>* way : {&points, &backwards}) {
            const Indices expected = everyStretchTwoOpt(*way);
            const char* const direction = way == &points ? "" : ", backwards";
            EXPECT_EQ(TwoOpt(*way), expected) << name << direction;
            // The choice of first pass and lanes may change only the speed: all four combinations
            // must give the very same tour, not just one of equal length.
            for (const FirstPass first : {FirstPass::Indexed, FirstPass::TriedOneByOne})
                for (const Lanes lanes : {Lanes::AsTheProcessorCan, Lanes::Two})
                    EXPECT_EQ(TwoOptOfRuns(*way, first, lanes), expected)
                        << name << direction << ", as runs, first pass " << static_cast<int>(first)
                        << ", lanes " << static_cast<int>(lanes);
        }
    }
}

TEST(TwoOpt, ShuffledHolesOfAnySizeGoTheWayOfTryingEveryStretch)
{
    // Shuffled, the way starts poor: long stretches are reversed, and long moves are looked up, many times.
    enum Layout { Pitch, Clusters, Strip, Kinds };
    const std::vector<std::tuple<unsigned, std::size_t, Layout>> cases{
        {11, 100, Strip},     {12, 520, Pitch}, {13, 700, Clusters}, {14, 900, Strip}, {15, 1200, Pitch},
        {16, 1500, Clusters}, {17, 640, Strip}, {20, 300, Kinds},    {21, 1000, Kinds}};
    for (const auto& [seed, count, layout] : cases) {
        // A generator for each case lets a failing seed be run alone with the same points.
        std::mt19937 random(seed);
        std::vector<Vector3d> points;
        switch (layout) {
        case Pitch: // A plate of holes at a pitch, some drawn twice, and one far out.
            for (std::size_t i = 0; i < count; ++i)
                points.push_back({7.5 * double(i % 37), 7.5 * double(i / 37)});
            // Every twentieth hole is repeated in the place after it: 520 points give 26 such
            // pairs, the last at 500 and 501.
            for (std::size_t i = 0; i < count / 20; ++i)
                points[i * 20 + 1] = points[i * 20];
            points[count / 2] = {4e6, -2e5};
            break;
        case Clusters: // Clusters far apart, with heights.
            for (std::size_t i = 0; i < count; ++i) {
                // Made anew for each point, so no value that the distribution may hold back
                // carries over to the next one.
                std::normal_distribution<double> near(0.0, 15.0);
                const double corner = double(i % 4) * 900.0;
                points.push_back(
                    {corner + near(random), corner / 3.0 + near(random), i % 7 == 0 ? 12.0 : 0.0});
            }
            break;
        case Strip: // A long thin strip, in fractions of a millimetre.
            for (std::size_t i = 0; i < count; ++i)
                points.push_back({std::uniform_real_distribution<double>(0.0, 3000.0)(random),
                                  std::uniform_real_distribution<double>(0.0, 2.5)(random)});
            break;
        case Kinds: // Round and square holes in turn, each started where a cut of its kind starts.
            for (std::size_t i = 0; i < count; ++i) {
                // The differing starts make the legs along a row uneven: from round to square is
                // about 15.2, from square to the next round about 25.1, though the holes are 20
                // apart.
                const double x = 20.0 * double(i % 25), y = 20.0 * double(i / 25);
                points.push_back(i % 2 ? Vector3d(x - 2.5, y - 2.5) : Vector3d(x + 2.5, y));
            }
        }
        std::shuffle(points.begin(), points.end(), random);
        const Indices expected = everyStretchTwoOpt(points);
        EXPECT_EQ(TwoOpt(points), expected) << "seed " << seed << ", " << count << " points";
        for (const FirstPass first : {FirstPass::Indexed, FirstPass::TriedOneByOne})
            for (const Lanes lanes : {Lanes::AsTheProcessorCan, Lanes::Two})
                EXPECT_EQ(TwoOptOfRuns(points, first, lanes), expected)
                    << "seed " << seed << ", " << count << " points, as runs, first pass "
                    << static_cast<int>(first) << ", lanes " << static_cast<int>(lanes);
    }
}

// Walks the bed in steps of one border, along x first and then up in y, and returns the first
// shift where the part, widened by the border on each side, meets no occupied box. Both borders
// must be above zero, or the walk may never end. There is no limit in y.
Vector3d plainFreePlace(const BoundBox3d& part, const std::vector<BoundBox3d>& occupied, const BedLimits& bed)
{
    for (Vector3d shift;;) {
        const BoundBox3d candidate{part.minX - bed.borderX + shift.x, part.minY - bed.borderY + shift.y, 0.0,
                                   part.maxX + bed.borderX + shift.x, part.maxY + bed.borderY + shift.y, 0.0};
        if (std::none_of(occupied.begin(), occupied.end(),
                         [&](const auto& box) { return box.intersects(candidate); }))
            return shift;
        // The width is checked only after a step, so x = 0 is tried in every row even for a part
        // wider than the bed. A part 10 wide on this test's bed of 400 goes no further than
        // 386.825.
        shift.x += bed.borderX;
        if (part.maxX + bed.borderX + shift.x > bed.width)
            shift = {0.0, shift.y + bed.borderY};
    }
}

TEST(FreePlace, EqualsTryingEveryStep)
{
    std::mt19937 random(2);
    std::uniform_real_distribution<double> size(5.0, 220.0);
    const BedLimits bed{400.0, 3.175, 2.0};
    std::vector<BoundBox3d> occupied{{0, 0, 1, 400, 400, 2}, {}};
    for (int i = 0; i < 40; ++i) {
        // Part 20 is wider than the bed of 400, so it can stand only at x = 0.
        const BoundBox3d part{0, 0, 0, i == 20 ? 500.0 : size(random), size(random), 0};
        const Vector3d shift = findFreePlace(part, occupied, bed);
        ASSERT_EQ(shift, plainFreePlace(part, occupied, bed)) << i;
        // Each placed part is an obstacle for the next, which is why a mismatch above ends the
        // test: later places would differ as a consequence.
        occupied.push_back(part.moved(shift));
    }
}

TEST(FreePlace, EndsWhateverTheBorder)
{
    // A border of zero or less cannot serve as a step. The expected 12.7 is four steps of 3.175,
    // the first to clear the 10 wide part, as three reach only 9.525.
    const BoundBox3d part{0, 0, 0, 10, 10, 0};
    for (const double border : {0.0, -5.0})
        EXPECT_NEAR(findFreePlace(part, {part}, {1270.0, border, border}).x, 4 * 3.175, 1e-9);
    // Steps this small would need about 1e13 tries to get past the part, so the search has to jump
    // to the edge of the box. The same holds for the huge box below.
    EXPECT_NEAR(findFreePlace(part, {part}, {1270.0, 1e-12, 1e-12}).x, 10.0, 1e-6);
    EXPECT_GT(findFreePlace(part, {{-1e11, -1e11, 0, 1e11, 1e11, 0}}, {}).y, 1e11);
}

/// Contours that are their own boxes.
std::vector<CutOrderEntry> orderOf(const std::vector<BoundBox2d>& boxes, std::size_t stopAt = SIZE_MAX)
{
    CutOrderInput input;
    for (const BoundBox2d& box : boxes)
        input.contours.push_back({box, {box.minX, box.minY}});
    // Shared edges count as enclosed, so two equal boxes enclose each other. The lambda refers to
    // the caller's boxes, which outlive the call to cutOrder.
    input.encloses = [&](std::size_t outer, std::size_t inner) {
        const BoundBox2d &a = boxes[outer], &b = boxes[inner];
        return a.minX <= b.minX && a.minY <= b.minY && b.maxX <= a.maxX && b.maxY <= a.maxY;
    };
    // Turns false once done reaches stopAt; the default lets the search run to its end.
    input.proceed = [&](std::size_t done) { return done < stopAt; };
    return cutOrder(input);
}

// Writes an entry as letter, part and item, the letter standing for the place in the input: "g2.2"
// is the seventh contour, as item 2 of part 2. It suits up to 26 contours.
std::vector<std::string> describe(const std::vector<CutOrderEntry>& order)
{
    std::vector<std::string> texts;
    for (const CutOrderEntry& entry : order)
        texts.push_back(char('a' + entry.contour) + std::to_string(entry.part) + '.' +
                        std::to_string(entry.item));
    return texts;
}

BoundBox2d square(double x, double y, double size)
{
    return {x, y, x + size, y + size};
}

// The lower band runs left to right, d then c, and the upper one back from the right, b before a.
// The holes of b follow the same direction, from f at x 97 to e at 82, and its outline, item 0,
// comes after them.
TEST(CutOrder, BandsRunBackAndForthAndHolesStartAtTheBandsCorner)
{
    EXPECT_THAT(describe(orderOf({square(0, 80, 20), square(80, 80, 20), square(80, 0, 10), square(0, 0, 10),
                                  square(82, 90, 1), square(97, 90, 1), square(90, 90, 1)})),
                ElementsAre("d0.0", "c1.0", "f2.1", "g2.2", "e2.3", "b2.0", "a3.0"));
}

// Stopped this early, the order is that of the input, with each contour a part of its own. Even c,
// which lies inside b, is not taken as its hole.
TEST(CutOrder, StoppedNestingStillKeepsEveryContour)
{
    EXPECT_THAT(describe(orderOf({square(50, 0, 10), square(0, 0, 10), square(2, 2, 1)}, 1)),
                ElementsAre("a0.0", "b1.0", "c2.0"));
}

// Level 0 is outermost. Even levels are outlines and odd ones holes.
struct Nested {
    BoundBox2d box;
    int level;
};

// Splits the area into four cells, leaves each empty two times in five, and fills the rest down to
// level 5.
void fill(std::vector<Nested>& contours, const BoundBox2d& area, int level, std::mt19937& random)
{
    const double size = (area.maxX - area.minX) / 2.0;
    for (int cell = 0; cell < 4 && level < 6; ++cell) {
        if (random() % 5 < 2)
            continue;
        // The margin keeps neighbours apart: an area 100 wide gets boxes from 2.5 to 47.5 and from
        // 52.5 to 97.5. So two boxes intersect only if one lies inside the other. The recursion
        // gets this local box, since a reference into contours would dangle when the vector grows.
        const BoundBox2d box = square(area.minX + (cell % 2 + 0.05) * size,
                                      area.minY + (cell > 1 ? 1.05 : 0.05) * size, 0.9 * size);
        contours.push_back({box, level});
        fill(contours, box, level + 1, random);
    }
}

TEST(CutOrder, AtAnyDepthTheInsideComesFirstAndOutlinesAlternateWithHoles)
{
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<Nested> contours;
        fill(contours, square(0, 0, 5000), 0, random);
        // fill puts each contour before those inside it; shuffling takes that hint away.
        std::shuffle(contours.begin(), contours.end(), random);
        std::vector<BoundBox2d> boxes;
        for (const Nested& contour : contours)
            boxes.push_back(contour.box);

        const std::vector<CutOrderEntry> order = orderOf(boxes);
        ASSERT_EQ(order.size(), contours.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Nested& own = contours[order[i].contour];
            ASSERT_EQ(order[i].item == 0, own.level % 2 == 0);
            // Compares each contour with all that are cut after it. Pairs that do not intersect
            // are skipped, as their order is free here.
            for (std::size_t later = i + 1; later < order.size(); ++later) {
                const Nested& other = contours[order[later].contour];
                if (!own.box.intersects(other.box))
                    continue;
                // Of two nested contours the deeper one must be cut first. They share a part only
                // when it is a hole directly inside that outline: levels 1 and 0 do, while levels
                // 2 and 1, or 3 and 0, do not.
                ASSERT_GT(own.level, other.level);
                ASSERT_EQ(order[i].part == order[later].part,
                          own.level % 2 == 1 && own.level == other.level + 1);
            }
        }
    }
}

} // namespace
} // namespace Geometry
