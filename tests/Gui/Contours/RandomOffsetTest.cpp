// The kerf offset on random outlines of lines and arcs, judged by brute force on sampled points.
// The seeds are fixed. CINDRAL_OFFSET_SEEDS asks for a longer run.
#include "Gui/Contours/CutPath.h"
#include "Gui/Contours/KerfOffset.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace CindralGui;
using namespace Testing;

namespace {

constexpr double kTolerance = 0.005;

/// Random numbers that are the same with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    double between(double low, double high)
    {
        return low + (high - low) * static_cast<double>(m_engine()) / 4294967296.0;
    }
    /// Small sizes are as likely as large ones.
    double size(double low, double high) { return low * std::pow(high / low, between(0, 1)); }
    int below(int count) { return static_cast<int>(between(0, count)); }
    double sign() { return below(2) == 0 ? 1 : -1; }

private:
    std::mt19937 m_engine;
};

/// Bends the edge, or gives it a bite, a notch, a slot or a wedge, inward or outward.
void addEdge(Corners& corners, const Vector3d& from, const Vector3d& to, double smallest, Dice& dice)
{
    const double length = distance(from, to);
    const Vector3d along = (to - from) / length;
    const double side = dice.sign();
    const double width = dice.size(smallest, std::max(smallest, length / 3));
    const Vector3d deep = Vector3d(-along.y, along.x) * side * dice.size(smallest, 3);
    const Vector3d open = from + along * (length / 3);
    const Vector3d close = open + along * width;
    const auto add = [&](const Vector3d& p, double sweep = 0) { corners.push_back({p.x, p.y, sweep}); };

    const int feature = length > 3 * smallest ? dice.below(8) : 0;
    add(from, feature == 1 || feature == 2 ? side * dice.between(0.02, 2.5) : 0);
    if (feature < 3 || feature == 7)
        return;
    add(open, feature == 3 ? side * dice.between(0.5, 5) : 0);
    if (feature == 4 || feature == 5) {
        add(open + deep, feature == 5 ? -side * kPi : 0);
        add(close + deep);
    } else if (feature == 6) {
        add((open + close) / 2 + deep);
    }
    add(close);
}

Corners withFillets(const Corners& corners, double smallest, Dice& dice)
{
    Corners result;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& before = corners[(i + corners.size() - 1) % corners.size()];
        const Corner& after = corners[(i + 1) % corners.size()];
        const Vector3d at(corners[i].x, corners[i].y);
        const Vector3d in = at - Vector3d(before.x, before.y);
        const Vector3d out = Vector3d(after.x, after.y) - at;
        const double turn = std::atan2(in.cross(out).z, in.dot(out));
        const double setBack = dice.size(smallest / 2, 3) * std::abs(std::tan(turn / 2));
        if (before.sweep != 0 || corners[i].sweep != 0 || dice.below(2) == 0 || setBack < 0.005 ||
            setBack > 0.45 * std::min(in.length(), out.length())) {
            result.push_back(corners[i]);
            continue;
        }
        const Vector3d start = at - in.normalized() * setBack;
        const Vector3d end = at + out.normalized() * setBack;
        result.insert(result.end(), {{start.x, start.y, turn}, {end.x, end.y}});
    }
    return result;
}

/// Edges that leave a corner side by side may cross there, by less than sampling shows.
bool hasCusp(const Corners& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[(i + 1) % corners.size()];
        const Corner& c = corners[(i + 2) % corners.size()];
        const double in = std::atan2(b.y - a.y, b.x - a.x) + a.sweep / 2;
        const double out = std::atan2(c.y - b.y, c.x - b.x) - b.sweep / 2;
        if (std::cos(out - in) < -0.995 && (a.sweep != 0 || b.sweep != 0))
            return true;
    }
    return false;
}

Corners randomOutline(unsigned seed, double smallest)
{
    Dice dice(seed);
    for (;;) {
        const int count = 3 + dice.below(7);
        const double radius = dice.size(10 * smallest, 30);
        const Vector3d centre{dice.between(-500, 1500), dice.between(-500, 1500)};
        Path star;
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * kPi * (i + dice.between(0, 0.7)) / count;
            star.push_back(centre +
                           Vector3d(std::cos(angle), std::sin(angle)) * radius * dice.between(0.4, 1));
        }
        Corners corners;
        for (std::size_t i = 0; i < star.size(); ++i)
            addEdge(corners, star[i], star[(i + 1) % star.size()], smallest, dice);
        corners = withFillets(corners, smallest, dice);
        std::rotate(corners.begin(), corners.begin() + dice.below(static_cast<int>(corners.size())),
                    corners.end());
        const bool hasArc =
            std::any_of(corners.begin(), corners.end(), [](const Corner& c) { return c.sweep != 0; });
        if (hasArc && !hasCusp(corners) && !crosses(cutPaths(outline(corners)), 1e-10))
            return corners;
    }
}

/// A skyline on a grid of half kerfs, so that offset edges touch, overlap and end on each other exactly.
/// Its half circles meet the walls and each other in true cusps.
Corners gridOutline(unsigned seed, double unit)
{
    Dice dice(seed);
    for (;;) {
        Corners corners;
        double x = 0;
        for (int column = 3 + dice.below(6); column > 0; --column) {
            const double height = unit * (2 + dice.below(8));
            const double width = unit * (1 + dice.below(4));
            if (corners.empty() || corners.back().y != height)
                corners.push_back({x, height});
            corners.back().sweep = dice.below(3) == 0 ? dice.sign() * kPi : 0;
            x += width;
            corners.push_back({x, height});
        }
        corners.insert(corners.end(), {{x, 0, -kPi / 2}, {x - unit, -unit}, {0, -unit}});
        if (!crosses(cutPaths(outline(corners)), 1e-10))
            return corners;
    }
}

/// A mitre is half the kerf away from the whole line or circle of some edge.
bool isOnMitre(const Contour& drawn, const Vector3d& p, double halfKerf)
{
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const Vector3d at = drawn[i].toPoint2d();
        const double away = drawn[i].isArc()
                                ? distance(p, at) - drawn[i].radius
                                : (at - drawn[i - 1].getEndPoint().toPoint2d()).normalized().cross(p - at).z;
        if (std::abs(std::abs(away) - halfKerf) < kTolerance)
            return true;
    }
    return false;
}

/// Beyond half the kerf, the cut runs only on a mitre, which ends at most ten half kerfs from its corner, or
/// across a corner too sharp for that, squared off within a diagonal of a half kerf's square.
bool isOnCorner(const Contour& drawn, const Vector3d& p, double halfKerf)
{
    double nearest = INFINITY;
    for (const U5_Pnt& vertex : drawn)
        nearest = std::min(nearest, distance(p, vertex.getEndPoint().toPoint2d()));
    return nearest < std::sqrt(2.0) * halfKerf + kTolerance ||
           (nearest < 10 * halfKerf + kTolerance && isOnMitre(drawn, p, halfKerf));
}

/// The cut keeps its side and its distance, and strays further only at a corner.
void expectAtDistance(const std::vector<Path>& cut, const Corners& corners, const Path& drawn,
                      const KerfOffset& kerf)
{
    for (const Path& piece : cut) {
        ASSERT_LT(distance(piece.front(), piece.back()), 1e-4) << "not closed";
        for (const Vector3d& p : pointsAlong(piece, 0.5)) {
            const double away = distanceTo(drawn, p);
            ASSERT_EQ(encloses(drawn, p), kerf.inside) << "wrong side at " << p.x << ", " << p.y;
            ASSERT_GT(away, kerf.offset / 2 - kTolerance) << "too near at " << p.x << ", " << p.y;
            ASSERT_TRUE(away < kerf.offset / 2 + kTolerance ||
                        isOnCorner(outline(corners), p, kerf.offset / 2))
                << "too far at " << p.x << ", " << p.y;
        }
    }
}

/// Wherever there is room for the beam beside the outline, the cut passes there.
void expectNothingLeftOut(const std::vector<Path>& cut, const Path& drawn, const KerfOffset& kerf)
{
    const double toRight = (area(drawn) > 0) == kerf.inside ? -1 : 1;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        const Vector3d along = (drawn[i] - drawn[i - 1]).normalized();
        const Vector3d middle = (drawn[i] + drawn[i - 1]) / 2;
        const Vector3d normal = Vector3d(along.y, -along.x) * toRight;
        const double roomy = kerf.offset / 2 + kTolerance;
        if (distanceTo(drawn, middle + normal * roomy) < roomy - 1e-6)
            continue;
        const Vector3d p = middle + normal * (kerf.offset / 2);
        ASSERT_TRUE(std::any_of(cut.begin(), cut.end(),
                                [&](const Path& piece) { return distanceTo(piece, p) < kTolerance; }))
            << "not cut at " << p.x << ", " << p.y;
    }
}

/// Whether some stretch of the cut, other than the arc about `centre` that rounds the corner and the edges
/// that leave it, lies inside the triangle that a mitre would fill, crosses its sides or touches them.
bool entersMitre(const std::vector<Path>& cut, const Vector3d& from, const Vector3d& tip, const Vector3d& to,
                 const Vector3d& centre, double radius)
{
    const auto inside = [&](const Vector3d& p) {
        const double one = (tip - from).cross(p - from).z;
        const double two = (to - tip).cross(p - tip).z;
        const double three = (from - to).cross(p - to).z;
        return (one > 0 && two > 0 && three > 0) || (one < 0 && two < 0 && three < 0);
    };
    Path rim;
    for (int step = 1; step < 40; ++step) {
        rim.push_back(from + (tip - from) * (step / 40.0));
        rim.push_back(tip + (to - tip) * (step / 40.0));
    }
    rim.push_back(tip);
    // Nothing but the arc itself and the ends of the edges beside it lies within its radius.
    const auto isOwn = [&](const Vector3d& p) { return distance(p, centre) < radius * (1 + 1e-6); };
    const double near = std::min(kTolerance, radius / 4);
    for (const Path& piece : cut) {
        for (std::size_t j = 1; j < piece.size(); ++j) {
            const Vector3d along = piece[j] - piece[j - 1];
            if (!isOwn(piece[j]) && inside(piece[j]))
                return true;
            for (const auto& [start, end] : {std::pair(from, tip), std::pair(tip, to)}) {
                const Vector3d side = end - start;
                const double across = along.cross(side).z;
                if (std::abs(across) < 1e-12)
                    continue;
                const double s = (start - piece[j - 1]).cross(side).z / across;
                const double t = (start - piece[j - 1]).cross(along).z / across;
                if (s > 0 && s < 1 && t > 0 && t < 1 && !isOwn(piece[j - 1] + along * s))
                    return true;
            }
            for (const Vector3d& p : rim) {
                const double t = std::clamp((p - piece[j - 1]).dot(along) / along.squaredLength(), 0.0, 1.0);
                const Vector3d nearest = piece[j - 1] + along * t;
                if (!isOwn(nearest) && distance(nearest, p) < near)
                    return true;
            }
        }
    }
    return false;
}

/// A corner between two straight edges is rounded only where its mitre would come nearer the outline than
/// half the kerf, or run into another stretch of the cut.
void expectSharpCorners(const Contour& result, const std::vector<Path>& cut, const Corners& corners,
                        const Path& drawn, double halfKerf)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].sweep != 0 || corners[(i + corners.size() - 1) % corners.size()].sweep != 0)
            continue;
        const Corner& before = corners[(i + corners.size() - 1) % corners.size()];
        const Corner& after = corners[(i + 1) % corners.size()];
        const Vector3d corner(corners[i].x, corners[i].y);
        const Vector3d in = corner - Vector3d(before.x, before.y);
        const Vector3d out = Vector3d(after.x, after.y) - corner;
        const double turn = std::abs(std::atan2(in.cross(out).z, in.dot(out)));
        for (const U5_Pnt& vertex : result) {
            if (!vertex.isArc() || distance(vertex.toPoint2d(), corner) > 1e-6 ||
                std::abs(vertex.radius - halfKerf) > 1e-6)
                continue;
            // Where the arc turns less than the corner, an edge beside it has been cut away.
            const double sweep = std::abs(vertex.endAngle - vertex.startAngle);
            if (sweep > kPi - 0.2 || std::abs(sweep - turn) > 1e-6)
                continue;
            const double middle = (vertex.startAngle + vertex.endAngle) / 2;
            const Vector3d tip =
                corner + Vector3d(std::cos(middle), std::sin(middle)) * (halfKerf / std::cos(sweep / 2));
            const Vector3d from = vertex.getStartPoint().toPoint2d();
            const Vector3d to = vertex.getEndPoint().toPoint2d();
            bool blocked = entersMitre(cut, from, tip, to, corner, halfKerf);
            for (int step = 0; step <= 80 && !blocked; ++step) {
                const Vector3d p = step <= 40 ? from + (tip - from) * (step / 40.0)
                                              : tip + (to - tip) * ((step - 40) / 40.0);
                blocked = distanceTo(drawn, p) < halfKerf - kTolerance;
            }
            EXPECT_TRUE(blocked) << "a rounded corner at " << corner.x << ", " << corner.y
                                 << " where its mitre fits";
        }
    }
}

/// Every check, on the outline forwards and reversed, outside and inside.
void judgeOutline(const Corners& forwards, double kerfWidth)
{
    for (const int variant : {0, 1, 2, 3}) {
        const Corners corners = variant < 2 ? forwards : reversed(forwards);
        const KerfOffset kerf{kerfWidth, variant % 2 == 1};
        SCOPED_TRACE("variant " + std::to_string(variant));
        Contour contour = outline(corners);
        const Path drawn = cutPaths(contour).front();
        ASSERT_TRUE(offsetContour(contour, kerf, area(drawn) < 0));

        const std::vector<Path> cut = cutPaths(contour);
        EXPECT_FALSE(crosses(cut, 1e-7));
        expectAtDistance(cut, corners, drawn, kerf);
        expectNothingLeftOut(cut, drawn, kerf);
        expectSharpCorners(contour, cut, corners, drawn, kerf.offset / 2);
        // A corner squared off between two arcs takes three moves.
        EXPECT_LE(contour.size(), 4 * corners.size() + 1) << "arcs have become chords";
    }
}

void judge(double kerfWidth, Corners (*generate)(unsigned, double), double smallestFeature)
{
    const char* asked = std::getenv("CINDRAL_OFFSET_SEEDS");
    const unsigned seeds = asked ? std::stoul(asked) : 60;
    for (unsigned seed = 0; seed < seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        judgeOutline(generate(seed, smallestFeature), kerfWidth);
    }
}

} // namespace

TEST(RandomOffset, FeaturesWiderThanTheKerf)
{
    judge(0.2, randomOutline, 0.25);
}

TEST(RandomOffset, FeaturesNarrowerThanTheKerf)
{
    judge(0.2, randomOutline, 0.03);
    judge(1.5, randomOutline, 0.1);
}

TEST(RandomOffset, HairlineKerf)
{
    judge(0.005, randomOutline, 0.1);
}

TEST(RandomOffset, SizesThatAreMultiplesOfTheKerf)
{
    judge(0.2, gridOutline, 0.1);
    judge(1, gridOutline, 0.5);
}

TEST(RandomOffset, OutlinesThatTheDiceDoNotMake)
{
    const double q = kPi / 2;
    const std::vector<Corners> shapes = {
        // S-curve of two tangent half circles in the top edge.
        {{0, 0}, {20, 0}, {20, 10, kPi}, {15, 10, -kPi}, {10, 10}, {0, 10}},
        // An edge that bulges out by three quarters of a circle.
        {{0, 0}, {10, 0, 1.5 * kPi}, {10, 10}, {0, 10}},
        // A keyhole.
        {{-1, 0}, {-1, -10}, {1, -10}, {1, 0, 2 * kPi - 2 * std::asin(1.0 / 4)}},
        // Two arcs that meet in a corner.
        {{0, 0}, {10, 0, 1}, {10, 10, 1}, {0, 10, -0.5}},
        // Concave arcs in every edge.
        {{0, 0, -0.8}, {10, 0, -0.8}, {10, 10, -0.8}, {0, 10, -0.8}},
        // Quarter circles tangent to each other, a rounded rectangle without straight edges.
        {{1, 0}, {9, 0, q}, {10, 1}, {10, 9, q}, {9, 10}, {1, 10, q}, {0, 9}, {0, 1, q}},
        // Fillet radius equal to the half kerf, and radii around it.
        {{0, 0}, {9.9, 0, q}, {10, 0.1}, {10, 10}, {0, 10}},
        {{0, 0}, {9.8, 0, q}, {10, 0.2}, {10, 10}, {0, 10}},
        {{0, 0}, {10, 0}, {10, 10}, {0.1, 10, q}, {0, 9.9}},
        // A long thin sliver with an arc end.
        {{0, 0}, {30, 0}, {30, 0.3, kPi}, {0, 0.3}},
        {{0, 0}, {30, 0}, {30, 0.2, kPi}, {0, 0.2}},
        // An arc of tiny sweep in a long edge.
        {{0, 0}, {10, 0, 1e-4}, {20, 0}, {20, 10}, {0, 10}},
        // Collinear points between arcs.
        {{0, 0}, {5, 0}, {10, 0}, {10, 5, kPi}, {10, 5.5}, {10, 10}, {5, 10}, {0, 10}},
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Corners corners = shapes[i];
        for (const double kerf : {0.2, 0.5, 1.0, 3.0}) {
            for (std::size_t start = 0; start < corners.size(); ++start) {
                SCOPED_TRACE("shape " + std::to_string(i) + " kerf " + std::to_string(kerf) + " from " +
                             std::to_string(start));
                judgeOutline(corners, kerf);
                std::rotate(corners.begin(), corners.begin() + 1, corners.end());
            }
        }
    }
}

TEST(RandomOffset, LeadInsEnterFromTheWasteAndLeaveNothingUncut)
{
    constexpr unsigned kSeeds = 200;
    int missed = 0;
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        const Corners forwards = randomOutline(seed, 0.25);
        Dice dice(seed);
        for (const int variant : {0, 1, 2, 3, 4, 5}) {
            const Contour drawn = outline(variant % 2 == 0 ? forwards : reversed(forwards));
            const std::optional<KerfOffset> kerf =
                variant < 4 ? std::optional(KerfOffset{0.2, variant < 2}) : std::nullopt;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", variant " + std::to_string(variant));
            JobCut job;
            job.kerfOffset = 0.2;
            const Contour plain = prepareContour({drawn}, {kerf}, {}, job).contour;
            const Path along = cutPaths(drawn).front();
            const TabPoint leadIn{along[dice.below(static_cast<int>(along.size()) - 1)], 0, 1, 0x300};
            const CutPath path = prepareContour({drawn}, {kerf, {leadIn}}, {}, job);
            const Contour& contour = path.contour;
            // One that lies on a feature that the kerf has closed is reported and left out.
            if (path.tabs.front() == TabFit::Missed) {
                ++missed;
                continue;
            }

            const U5_Pnt& entry = contour.front();
            ASSERT_TRUE(entry.isLeadInMark());
            const U5_Pnt& target = contour[1].isArc() ? contour[1].getStartPoint() : contour[1];
            EXPECT_NEAR(cutLength(contour) - entry.distance(target), cutLength(plain), 0.01);
            // Where the kerf parts the contour, the entry lies in one of its pieces.
            if (cutPaths(plain).size() == 1) {
                EXPECT_EQ(encloses(cutPaths(plain).front(), entry.toVector()), kerf && kerf->inside);
            }
        }
    }
    EXPECT_LT(missed, kSeeds / 10);
}
