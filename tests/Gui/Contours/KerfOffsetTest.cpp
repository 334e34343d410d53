// The size of offset contours, on outlines whose offset can be worked out by hand.
// Every case runs forwards and reversed, and from each of its corners.
#include "Gui/Contours/KerfOffset.h"
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/CutPath.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CindralGui;
using namespace Testing;

namespace {

constexpr bool kInside = true;
constexpr bool kOutside = false;
constexpr double kQuarter = kPi / 2;

Contour offset(Contour contour, bool inside, double kerf = 0.2)
{
    EXPECT_TRUE(offsetContour(contour, {kerf, inside}, isClockwise(contour)));
    return contour;
}

std::vector<double> radii(const Contour& contour)
{
    std::vector<double> found;
    for (const U5_Pnt& vertex : contour) {
        if (vertex.isArc())
            found.push_back(std::round(vertex.radius * 1e4) / 1e4);
    }
    std::sort(found.begin(), found.end());
    return found;
}

Corners rounded(double r)
{
    return {{0, 0}, {10, 0}, {10, 10 - r, kQuarter}, {10 - r, 10}, {0, 10}};
}

Corners slot(double r)
{
    return {{0, -r}, {10, -r, kPi}, {10, r}, {0, r, kPi}};
}

/// The rounded square with a notch, 3 deep, in its lower edge.
Corners notched(double width)
{
    Corners corners = rounded(1);
    corners.insert(corners.begin() + 1, {{4, 0}, {4, 3}, {4 + width, 3}, {4 + width, 0}});
    return corners;
}

/// The directions in which the outline arrives at each corner and leaves it.
std::vector<std::pair<double, double>> tangents(const Corners& corners)
{
    std::vector<std::pair<double, double>> found(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& from = corners[i];
        const Corner& to = corners[(i + 1) % corners.size()];
        // An arc leaves its chord by half its sweep, and meets it again at the same angle.
        const double chord = std::atan2(to.y - from.y, to.x - from.x);
        found[i].second = chord - from.sweep / 2;
        found[(i + 1) % corners.size()].first = chord + from.sweep / 2;
    }
    return found;
}

/// How far the cut may stand off the outline, in half kerfs. Only a corner that the cut goes round, one that
/// points away from the side of the kerf, reaches beyond one: a mitre of up to ten, or else a square across
/// the bisector.
double farthestReach(const Corners& corners, bool inside)
{
    double area = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    double farthest = 1;
    for (const auto& [in, out] : tangents(corners)) {
        const double turn = std::remainder(out - in, 2 * kPi);
        if (((turn > 0) == (area > 0)) == inside)
            continue;
        const double mitre = 1 / std::cos(turn / 2);
        farthest = std::max(farthest, mitre <= 10 ? mitre : 1 / std::cos(turn / 4));
    }
    return farthest;
}

struct Standoff {
    double nearest = Geometry::kLargest;
    double farthest = 0;
};

/// How near the cut comes to the outline, and how far it strays from it, on its side of the outline.
Standoff standoffOf(const Contour& cut, const Path& drawn, bool inside)
{
    Standoff standoff;
    for (const Path& piece : cutPaths(cut)) {
        for (const Vector3d& p : pointsAlong(piece, 0.02)) {
            const double away = encloses(drawn, p) == inside ? distanceTo(drawn, p) : 0;
            standoff.nearest = std::min(standoff.nearest, away);
            standoff.farthest = std::max(standoff.farthest, away);
        }
    }
    return standoff;
}

} // namespace

TEST(KerfOffset, EveryCornerIsJoinedAlikeWhereverTheContourStartsAndWhicheverWayItRuns)
{
    struct Case {
        const char* name;
        Corners corners;
    };
    Corners pentagon;
    for (int i = 0; i < 5; ++i)
        pentagon.push_back(
            {50 + 20 * std::cos(kPi / 2 + i * 2 * kPi / 5), 50 + 20 * std::sin(kPi / 2 + i * 2 * kPi / 5)});
    // 30 long, with a tip of 4 degrees; its base is straight, or an arc about the tip.
    const double tip = 4 * kPi / 180;
    const Corner low{10 + 30 * std::cos(tip / 2), 10 - 30 * std::sin(tip / 2)};
    const Corner high{low.x, 20 - low.y};
    const double notch = 30 * std::tan(tip / 2);
    const std::vector<Case> cases = {
        {"triangle", {{80, 20}, {120, 20}, {100, 50}}},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"pentagon", pentagon},
        {"wedge", {{10, 10}, low, high}},
        {"wedge with an arc for its base", {{10, 10}, {low.x, low.y, tip}, high}},
        // The notch is as sharp as the wedge; the cut inside the outline goes round its tip.
        {"notched square",
         {{0, 0}, {40, 0}, {40, 40}, {20 + notch, 40}, {20, 10}, {20 - notch, 40}, {0, 40}}},
        {"notched square with a rounded corner",
         {{0, 0},
          {40, 0},
          {40, 35, kPi / 2},
          {35, 40},
          {20 + notch, 40},
          {20, 10},
          {20 - notch, 40},
          {0, 40}}},
    };
    // Truncated to the micron, a closing point a rounding error short of the first one is not that point.
    const std::vector<std::pair<const char*, Vector3d>> closings = {{"closed exactly", {}},
                                                                    {"closed short in x", {-1e-9, 0}},
                                                                    {"closed short in y", {0, -1e-9}},
                                                                    {"closed beyond", {1e-9, 1e-9}},
                                                                    {"closed twice", {}}};
    for (const Case& known : cases) {
        for (const double kerf : {0.2, 1.0}) {
            for (const bool inside : {kInside, kOutside}) {
                const double halfKerf = kerf / 2;
                const double farthest = farthestReach(known.corners, inside) * halfKerf;
                std::optional<double> length;
                for (Corners corners : {known.corners, reversed(known.corners)}) {
                    const Path drawn = cutPaths(outline(corners)).front();
                    for (std::size_t start = 0; start < corners.size(); ++start) {
                        for (const auto& [closing, miss] : closings) {
                            SCOPED_TRACE(std::string(known.name) + ", kerf " + std::to_string(kerf) +
                                         (inside ? " inside" : " outside") + ", from corner " +
                                         std::to_string(start) + ", " + closing);
                            Contour contour = outline(corners);
                            contour.back().x += miss.x;
                            contour.back().y += miss.y;
                            if (closing == closings.back().first)
                                contour.push_back(endOf(contour.back()));
                            JobCut job;
                            const Contour cut =
                                prepareContour({contour}, {KerfOffset{kerf, inside}}, {}, job).contour;
                            const Standoff standoff = standoffOf(cut, drawn, inside);
                            EXPECT_GT(standoff.nearest, halfKerf - 5e-4);
                            EXPECT_LT(standoff.farthest, farthest + 1e-3);
                            EXPECT_GT(standoff.farthest, farthest - 0.01 * halfKerf) << "a corner is rounded";
                            if (!length)
                                length = cutLength(cut);
                            EXPECT_NEAR(cutLength(cut), *length, 1e-4);
                        }
                        std::rotate(corners.begin(), corners.begin() + 1, corners.end());
                    }
                }
            }
        }
    }
}

TEST(KerfOffset, KnownOutlines)
{
    struct Case {
        const char* name;
        Corners corners;
        bool inside;
        double length;
        std::vector<double> radii;
        std::size_t pieces = 1;
    };
    const double roundedOutside = 40.8 - 2.2 + 1.1 * kQuarter;
    const Corners square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Corners dumbbell = {{0, 0},  {4, 0}, {4, 2},   {6, 2},   {6, 0}, {10, 0},
                              {10, 4}, {6, 4}, {6, 2.1}, {4, 2.1}, {4, 4}, {0, 4}};
    // Four quarter circles that bulge inward meet in cusps. Moved out they never meet, so each tip is
    // squared off: half a kerf on along both tangents, and a kerf across.
    const Corners star = {{5, 0, -kQuarter}, {0, 5, -kQuarter}, {-5, 0, -kQuarter}, {0, -5, -kQuarter}};
    const std::vector<Case> cases = {
        {"square outside", square, kOutside, 4 * 10.2, {}},
        {"square inside", square, kInside, 4 * 9.8, {}},
        {"rounded outside", rounded(1), kOutside, roundedOutside, {1.1}},
        {"rounded inside", rounded(1), kInside, 39.2 - 1.8 + 0.9 * kQuarter, {0.9}},
        {"fillet that collapses", rounded(0.05), kInside, 39.2, {}},
        {"slot outside", slot(1), kOutside, 20 + 2.2 * kPi, {1.1, 1.1}},
        {"slot as wide as the kerf", slot(0.1), kInside, 20, {0, 0}},
        {"slot narrower than the kerf", slot(0.099), kInside, 0, {}, 0},
        {"square narrower than the kerf", {{0, 0}, {0.15, 0}, {0.15, 0.15}, {0, 0.15}}, kInside, 0, {}, 0},
        {"two half circles", {{5, 0, kPi}, {-5, 0, kPi}}, kInside, 9.8 * kPi, {4.9, 4.9}},
        {"dome",
         {{-5, 0}, {5, 0, kPi}},
         kOutside,
         2 * std::sqrt(26.0) + 5.1 * (kPi + 2 * std::asin(0.1 / 5.1)),
         {5.1}},
        {"notch", notched(1), kOutside, roundedOutside + 6, {1.1}},
        {"notch as wide as the kerf", notched(0.2), kOutside, roundedOutside + 6, {1.1}},
        {"notch narrower than the kerf", notched(0.1), kOutside, roundedOutside, {1.1}},
        {"waist narrower than the kerf", dumbbell, kInside, 8 * 3.8, {}, 2},
        {"cusps", star, kOutside, 9.8 * kPi + 4 * 0.4, {4.9, 4.9, 4.9, 4.9}},
    };
    for (const Case& known : cases) {
        for (Corners corners : {known.corners, reversed(known.corners)}) {
            for (std::size_t start = 0; start < corners.size(); ++start) {
                SCOPED_TRACE(known.name + (" from corner " + std::to_string(start)));
                const Contour result = offset(outline(corners), known.inside);
                EXPECT_NEAR(cutLength(result), known.length, 0.003);
                EXPECT_EQ(radii(result), known.radii);
                EXPECT_EQ(cutPaths(result).size(), known.pieces);
                std::rotate(corners.begin(), corners.begin() + 1, corners.end());
            }
        }
    }
}

TEST(KerfOffset, CirclesChangeTheirRadius)
{
    for (const bool counterClockwise : {true, false}) {
        EXPECT_NEAR(extent(offset(circle(5, counterClockwise), kOutside)).lengthX(), 10.2, 1e-3);
        EXPECT_EQ(radii(offset(circle(5, counterClockwise), kInside)), std::vector{4.9});
    }
    EXPECT_TRUE(offset(circle(0.05), kInside).empty());

    Contour closedByAPoint = circle(5);
    closedByAPoint.emplace_back(5, 0, 0);
    EXPECT_NEAR(cutLength(offset(closedByAPoint, kInside)), 9.8 * kPi, 0.003);
}

TEST(KerfOffset, PolygonsComeBackCounterClockwiseAndArcsKeepDirectionAndStart)
{
    Contour square = outline({{0, 0}, {0, 10}, {10.0000009, 10}, {10.0000009, 0}});
    for (U5_Pnt& vertex : square)
        vertex.z = 3;
    square = offset(square, kOutside);
    EXPECT_FALSE(isClockwise(square));
    EXPECT_EQ(contourBoundBox(square).maxX, 10.1);
    EXPECT_EQ(contourBoundBox(square).minZ, 3);

    const Contour withArc = offset(outline(reversed(rounded(1))), kOutside);
    EXPECT_TRUE(isClockwise(withArc));
    EXPECT_EQ(withArc.size(), 6U);
    EXPECT_TRUE(withArc.front().isEqualXY({-0.1, -0.1, 0}, 1e-9));
}

TEST(KerfOffset, AMitreNeverReachesIntoThePart)
{
    // A spike of the part points across a hole, and stops 0.5 short of the other side.
    const Contour hole =
        outline({{0, 0}, {4.5, 0}, {5, 9.5}, {5.5, 0}, {10, 0}, {10, 9, kQuarter}, {9, 10}, {0, 10}});
    const Contour cut = offset(hole, kInside);
    EXPECT_NEAR(extent(cut).maxY, 9.9, 1e-6);
    EXPECT_FALSE(crosses(cutPaths(cut), 1e-7));
}

TEST(KerfOffset, SloppyJointsKeepTheirArcs)
{
    for (const double miss : {1e-5, 5e-4, 5e-3, -1e-5, -5e-4, -5e-3}) {
        for (const bool inside : {kInside, kOutside}) {
            Contour contour = outline(slot(1));
            contour[2].x += miss;
            contour[2].y += miss;
            contour.insert(contour.begin() + 3, {10, 1, 0});
            const Contour result = offset(contour, inside);
            EXPECT_NEAR(cutLength(result), 20 + (inside ? 1.8 : 2.2) * kPi, 0.03) << miss;
            EXPECT_LT(result.size(), 10U) << miss;
        }
    }
}

TEST(KerfOffset, AnEdgeThatCrossesTheCutExactlyAtAJointStillGoesRoundTheNotch)
{
    // A hole whose top bulges in twice, with a notch 0.5 wide and deep between the bulges. Moved 0.5 into
    // the hole, each bulge passes exactly through an end of the notch's moved floor, at (1.5, 3.5) and
    // (2, 3.5), and that floor is cut.
    const Corners hole = {{0, 4.5, kPi}, {1.5, 4.5},          {1.5, 4},  {2, 4},   {2, 4.5, kPi},
                          {3.5, 4.5},    {3.5, 0, -kQuarter}, {3, -0.5}, {0, -0.5}};
    for (Corners corners : {hole, reversed(hole)}) {
        for (std::size_t start = 0; start < corners.size(); ++start) {
            SCOPED_TRACE("from corner " + std::to_string(start));
            const Contour cut = offset(outline(corners), kInside, 1);
            EXPECT_LT(distanceToCut(cut, {1.75, 3.5}), 1e-4);
            std::rotate(corners.begin(), corners.begin() + 1, corners.end());
        }
    }
}

TEST(KerfOffset, DegenerateInputEnds)
{
    Contour segment = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(offsetContour(segment, {0.2, kOutside}, false));
    EXPECT_TRUE(offset({}, kOutside).empty());
    EXPECT_TRUE(offset({{0, 0, 0}, {U5_Pnt(), 1e-4, 0, 1}, {0, 1e-4, 0}}, kOutside).empty());
    EXPECT_TRUE(offset({{0, 0, 0}, {U5_Pnt(), 1, 0, NAN}, {0, 1, 0}}, kOutside).empty());
    EXPECT_TRUE(offset({{0, 0, 0}, {1e300, 0, 0}, {0, 1, 0}}, kOutside).empty());
    // Crossing itself in a small loop at one corner, it is still cut at its size.
    const Contour looped = outline({{0, 0}, {10.3, 0}, {10, -0.3}, {10, 9, kQuarter}, {9, 10}, {0, 10}});
    EXPECT_NEAR(extent(offset(looped, kOutside)).maxY, 10.1, 1e-3);
}
