// Tabs and lead-ins, through the whole preparation of a sheet part.
// They are judged by what is cut and what is not.
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/CutPath.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

using namespace CindralGui;
using namespace Testing;

namespace {

// The remaining fields of the item keep their defaults, so it makes a gap but has no lead-in.
TabPoint tab(double x, double y, double length = 2)
{
    return {{x, y}, length};
}

// The tab length is fixed at 2 but shows only where the flags also make the item a tab, as 0x700
// does below. With the default flags the tests expect the whole contour to be cut.
TabPoint leadIn(double x, double y, double length, std::uint32_t flags = 0x300)
{
    return {{x, y}, 2, length, flags};
}

// The job's kerf offset is separate from the part's. It widens each gap even when the part has no
// offset of its own, so a tab of 2 leaves 2.2 uncut by default and exactly 2 when 0 is passed.
Contour cut(const Contour& drawn, const PartCut& part, double kerfOffset = 0.2)
{
    JobCut job;
    job.kerfOffset = kerfOffset;
    return prepareContour({drawn}, part, {}, job).contour;
}

// A square of side 20 whose corner at (20, 20) is an arc of radius 5 round (15, 15). The third
// number is the angle of the arc that leaves that corner, here from (20, 15) to (15, 20).
const Corners kRounded = {{0, 0}, {20, 0}, {20, 15, kPi / 2}, {15, 20}, {0, 20}};

} // namespace

TEST(Tabs, AGapIsTheTabPlusTheKerfAndTheCutStartsAtItsEnd)
{
    const Contour contour = cut(rectangle(10, 10), {KerfOffset{0.2, false}, {tab(5, 0)}});
    // The offset of 0.2 moves each side out by half of it, so the path is a square of 10.2 with a
    // perimeter of 40.8. The gap takes 2 + 0.2 of that, from x = 3.9 to x = 6.1.
    EXPECT_NEAR(cutLength(contour), 40.8 - 2.2, 1e-5);
    EXPECT_TRUE(contour.front().isEqualXY({6.1, -0.1, 0}, 1e-5));
    EXPECT_TRUE(contour.back().isEqualXY({3.9, -0.1, 0}, 1e-5));
    // The gap must not turn the part into an open contour, though its first and last vertices now
    // lie 2.2 apart.
    EXPECT_TRUE(isClosedContour(contour));
}

TEST(Tabs, KeepTheirLengthWhereverTheyLie)
{
    const double onArc = 15 + 5 * std::sqrt(0.5);
    // Mid-edge, beside the start corner, beside other corners, on the arc and close to either end
    // of it. Half a gap is 1.1, so a tab 0.3 from a corner or 1 beyond the arc has to reach round
    // onto the neighbouring element. The point (19, 18) is on the arc, as 4 and 3 from its centre
    // give 5.
    const std::vector<TabPoint> places = {tab(10, 0),   tab(0.3, 0),   tab(19.7, 0),
                                          tab(20, 0.3), tab(20, 14.5), tab(onArc, onArc),
                                          tab(19, 18),  tab(14, 20),   tab(0, 10)};
    for (const Corners& corners : {kRounded, reversed(kRounded)}) {
        for (const KerfOffset kerf : {KerfOffset{0, false}, KerfOffset{0.2, false}, KerfOffset{0.2, true}}) {
            // Measured without a tab but with the same kerf, so that the difference below is the
            // gap alone.
            const double whole = cutLength(cut(outline(corners), {kerf}));
            for (const TabPoint& place : places) {
                // Beside the end of the contour, a lone gap is not carried over to its start.
                if (place.point.x == 0.3 && isClockwise(outline(corners)))
                    continue;
                SCOPED_TRACE(std::to_string(place.point.x) + ", " + std::to_string(place.point.y));
                const Contour contour = cut(outline(corners), {kerf, {place}});
                EXPECT_NEAR(whole - cutLength(contour), 2.2, 0.002);
                // A contour with one gap begins or ends beside it. On a straight edge the distance
                // is about 1.1, half the gap; the limit of 1.6 leaves room for a gap that bends
                // round a corner.
                EXPECT_LT(std::min(distance(cutPaths(contour).front().front(), place.point),
                                   distance(cutPaths(contour).back().back(), place.point)),
                          1.6);
            }
        }
    }
}

TEST(Tabs, OnACircleTheGapStaysAtEveryAngle)
{
    for (const bool counterClockwise : {true, false}) {
        // Angle 0 matters most, because the circle starts and ends there and the gap lies across
        // that joint.
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const double angle = Geometry::toRadians(degrees);
            const TabPoint place = tab(5 * std::cos(angle), 5 * std::sin(angle));
            const Contour contour = cut(circle(5, counterClockwise), {KerfOffset{0.2, false}, {place}});
            // The path has radius 5.1, hence a circumference of 10.2 pi.
            EXPECT_NEAR(cutLength(contour), 10.2 * kPi - 2.2, 0.002) << degrees;
        }
    }
}

TEST(Tabs, OverlappingGapsLeaveTheirUnionUncut)
{
    // With second = 3.5 the gaps run from 4 to 6 and from 2.5 to 4.5. Their union is 3.5 long and
    // leaves 36.5 of 40, which is 38 - 1.5. The formula holds only while the gaps touch, up to a
    // distance of 2.
    for (const double second : {3.5, 4.5, 5.0, 5.5, 6.5}) {
        const Contour contour = cut(rectangle(10, 10), {{}, {tab(5, 0), tab(second, 0)}}, 0);
        EXPECT_NEAR(cutLength(contour), 38 - std::abs(second - 5), 1e-9) << second;
    }
    // Two tabs at one point: the gap of 6 contains the gap of 2, so only 6 is left uncut.
    const Contour onArc = cut(circle(10), {{}, {tab(-10, 0), tab(-10, 0, 6)}}, 0);
    EXPECT_NEAR(cutLength(onArc), 20 * kPi - 6, 0.002);
    // Once the cut starts at another gap, the drawn start is a corner like any other.
    const Contour overStart = cut(rectangle(10, 10), {{}, {tab(5, 0), tab(0, 0.5)}}, 0);
    EXPECT_NEAR(cutLength(overStart), 36, 1e-9);
    // The second gap runs from (0, 1.5) down to the corner and 0.5 along the bottom edge, so the
    // nearest cut to the corner is at (0.5, 0).
    EXPECT_NEAR(distanceToCut(overStart, {0, 0}), 0.5, 1e-9);
}

TEST(Tabs, StayOnTheirEdgeAfterAnArc)
{
    // The extra corner at (10, 20) splits the top side, so the tab at 9.5 belongs to the second
    // edge after the arc and its gap crosses that corner.
    const Contour drawn = outline({{0, 0}, {20, 0}, {20, 15, kPi / 2}, {15, 20}, {10, 20}, {0, 20}});
    EXPECT_NEAR(distanceToCut(cut(drawn, {{}, {tab(9.5, 20)}}), {9.5, 20}), 1.1, 1e-9);
}

TEST(Tabs, JustBeyondTheEndOfAnArcStayOnTheEdgeThatTheyLieOn)
{
    // Both lie 0.5 along the edge that follows the arc, and the gap starts where that edge does.
    const std::pair<Corners, Vector3d> cases[] = {{kRounded, {14.5, 20}}, {reversed(kRounded), {20, 14.5}}};
    for (const auto& [corners, place] : cases) {
        const Contour contour = cut(outline(corners), {KerfOffset{0.2, false}, {tab(place.x, place.y)}});
        // The path lies 0.1 outside the drawn edge, so the place is moved out onto it before
        // measuring.
        const Vector3d onCut = place + (place.x == 20 ? Vector3d(0.1, 0) : Vector3d(0, 0.1));
        // A centred gap would give 1.1. This one begins at the end of the arc, 0.5 from the tab,
        // and has its full length on the far side.
        EXPECT_NEAR(distanceToCut(contour, onCut), 0.5, 1e-9);
        EXPECT_NEAR(cutLength(cut(outline(corners), {KerfOffset{0.2, false}})) - cutLength(contour), 2.2,
                    1e-6);
    }
}

TEST(Tabs, AnItemOffTheContourChangesNothing)
{
    // The tab is 0.2 off the edge and the lead-in is in the middle, so the plain closed rectangle
    // of five vertices remains.
    EXPECT_EQ(cut(rectangle(10, 10), {{}, {tab(5, 0.2), leadIn(5, 5, 2)}}).size(), 5U);
}

TEST(LeadIn, StartsInTheWasteAndTheWholeContourIsStillCut)
{
    const double onArc = 15 + 5 * std::sqrt(0.5);
    for (const Corners& corners : {kRounded, reversed(kRounded)}) {
        // Without a kerf offset the entry lies outside, as with an outside one.
        for (const std::optional<KerfOffset> kerf :
             {std::optional(KerfOffset{0.2, true}), std::optional(KerfOffset{0.2, false}),
              std::optional<KerfOffset>()}) {
            const bool inside = kerf && kerf->inside;
            const Contour plain = cut(outline(corners), {kerf});
            for (const Vector3d place :
                 {Vector3d(10, 0), {0, 0}, {20, 0}, {20, 15}, {onArc, onArc}, {15, 20}}) {
                SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.y));
                const Contour contour = cut(outline(corners), {kerf, {leadIn(place.x, place.y, 2)}});
                const Vector3d entry = contour.front().toVector();
                // The waste is inside a hole and outside a part, so the side of the entry has to
                // follow the kerf side in both drawing directions.
                EXPECT_EQ(encloses(cutPaths(plain).front(), entry), inside);
                EXPECT_GT(distanceToCut(plain, entry), 1.99);
                // The only extra cut is the lead-in itself, the move from the first vertex to the
                // second.
                EXPECT_NEAR(cutLength(contour), cutLength(plain) + contour[0].distance(contour[1]), 0.002);
            }
        }
    }
}

TEST(LeadIn, FitsIntoItsHole)
{
    // The path runs from 0.1 to 4.1 in y, so a lead-in of 10 would leave the hole. It is shortened
    // to 2 and starts halfway, at y = 2.1.
    const Contour contour = cut(rectangle(6.2, 4.2), {KerfOffset{0.2, true}, {leadIn(3, 0, 10)}});
    EXPECT_TRUE(contour[0].isEqualXY({3, 2.1, 0}, 1e-5));
    EXPECT_TRUE(contour[1].isEqualXY({3, 0.1, 0}, 1e-5));
    EXPECT_FALSE(contour[1].penUp);

    // The box of an L says nothing of the width of its arms.
    const Contour ell = outline({{0, 0}, {20, 0}, {20, 2}, {2, 2}, {2, 20}, {0, 20}});
    EXPECT_NEAR(cut(ell, {KerfOffset{0.2, true}, {leadIn(10, 0, 5)}}).front().y, 1, 1e-5);
}

TEST(LeadIn, AtACornerAfterAnArcLeadsFromOutside)
{
    // The arc ends 3 before the corner, heading up, and the edge beyond the corner runs down.
    const Corners corners = {{7, 0}, {7, -10}, {20, -10}, {20, 0, -kPi}, {10, 0}};
    for (const Corners& direction : {corners, reversed(corners)}) {
        const Contour contour = cut(outline(direction), {{}, {leadIn(7, 0, 1)}});
        // The entry is 1 beyond the line of both edges, which puts it diagonally off the corner at
        // a distance of sqrt(2).
        EXPECT_TRUE(contour.front().isEqualXY({6, 1, 0}, 1e-9));
    }
}

TEST(LeadIn, ThatIsAlsoATabKeepsItsGap)
{
    const Contour contour = cut(rectangle(10, 10), {{}, {tab(5, 10), leadIn(5, 0, 1, 0x700)}});
    // The lead-in enters where the gap ends, at 5 + 1.1, not at the item's own point.
    EXPECT_TRUE(contour.front().isEqualXY({6.1, -1, 0}, 1e-9));
    EXPECT_NEAR(cutLength(contour), 41 - 4.4, 1e-9);
}

TEST(LeadIn, EntersAtTheEndOfATabGapOnAnArc)
{
    const double onArc = 15 + 5 * std::sqrt(0.5);
    // The first vertex lies 1 farther from the arc's centre than the second. As the lead-in is
    // also 1 long, it must run straight along the radius.
    const auto expectEntryBesideGapEnd = [](const Contour& contour, const Contour& plain, double radius) {
        EXPECT_NEAR(distance(contour[1].toVector(), {15, 15}), radius, 1e-9);
        EXPECT_NEAR(distance(contour[0].toVector(), {15, 15}), radius + 1, 1e-9);
        EXPECT_FALSE(contour[2].penUp) << "the cut goes on after the lead-in";
        EXPECT_NEAR(cutLength(contour) - 1, cutLength(plain) - 2.2, 0.002);
    };
    for (const Corners& corners : {kRounded, reversed(kRounded)}) {
        // A lead-in that is also a tab, in the middle of the arc.
        expectEntryBesideGapEnd(cut(outline(corners), {{}, {leadIn(onArc, onArc, 1, 0x700)}}),
                                cut(outline(corners), {}), 5);
        // A lead-in at the start of the arc, where a tab begins too.
        const Vector3d nearStart = Vector3d(15, 15) + Vector3d(std::cos(0.05), std::sin(0.05)) * 5;
        const KerfOffset kerf{0.2, false};
        expectEntryBesideGapEnd(
            cut(outline(corners),
                {kerf, {tab(nearStart.x, nearStart.y), leadIn(nearStart.x, nearStart.y, 1)}}),
            cut(outline(corners), {kerf}), 5.1);
    }
}

TEST(Tabs, BesideALeadInKeepTheirLengthBeforeAnArc)
{
    // Both lie where the edge meets the arc; the lead-in's mark stands between them.
    const Contour plain = cut(outline(kRounded), {KerfOffset{0.2, false}});
    const Contour contour =
        cut(outline(kRounded), {KerfOffset{0.2, false}, {tab(20, 15), leadIn(20, 15, 1)}});
    EXPECT_NEAR(cutLength(contour) - 1, cutLength(plain) - 2.2, 1e-6);
}

TEST(LeadIn, NeitherItNorTheKerfClosesAnOpenContour)
{
    const Contour contour =
        cut({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {KerfOffset{0.2, false}, {leadIn(5, 0, 1)}});
    // The two edges give 20 and the lead-in 1. A closing edge would add another 14.1.
    EXPECT_NEAR(cutLength(contour), 21, 1e-9);
}
