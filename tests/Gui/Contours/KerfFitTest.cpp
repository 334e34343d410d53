// What the kerf cannot cut: holes, slots, necks and notches narrower than it, against contours that are cut
// as drawn although their corners are sharp. Each case runs forwards and reversed.
#include "Gui/Contours/KerfFit.h"
#include "Gui/Contours/Crossings.h"
#include "tests/Gui/Contours/Outlines.h"

#include <gtest/gtest.h>

using namespace CindralGui;
using namespace Testing;

namespace {

/// Millimetres, as 0.010 in.
constexpr double kKerf = 0.254;

Contour moved(Contour contour, double dx, double dy)
{
    for (U5_Pnt& vertex : contour) {
        vertex.x += dx;
        vertex.y += dy;
    }
    return contour;
}

struct Case {
    const char* name;
    Corners corners;
    bool inside;
    KerfLoss loss;
    Vector3d near; ///< where the loss must be told, within a millimetre
};

Corners dumbbell(double neck)
{
    const double low = 15 - neck / 2;
    const double high = 15 + neck / 2;
    return {{10, 10}, {20, 10}, {20, low},  {22, low},  {22, 10}, {32, 10},
            {32, 20}, {22, 20}, {22, high}, {20, high}, {20, 20}, {10, 20}};
}

/// A round hole of radius 3 about (0, 0) with a slot leaving it to the right.
Corners keyhole(double slotWidth)
{
    const double w = slotWidth / 2;
    const double x = std::sqrt(9 - w * w);
    const double sweep = 2 * kPi - 2 * std::asin(w / 3);
    return {{x, w, sweep}, {x, -w}, {8, -w}, {8, w}};
}

TEST(KerfFitTest, WhatIsNarrowerThanTheKerfIsFoundWhereItIs)
{
    const std::vector<Case> cases = {
        {"slot 20 x 0.2", {{0, 0}, {20, 0}, {20, 0.2}, {0, 0.2}}, true, KerfLoss::Vanishes, {10, 0.1}},
        {"slot as wide as the kerf",
         {{0, 0}, {20, 0}, {20, kKerf}, {0, kKerf}},
         true,
         KerfLoss::Vanishes,
         {10, 0.1}},
        {"dumbbell with a neck of 0.15", dumbbell(0.15), true, KerfLoss::Splits, {21, 15}},
        {"keyhole with a slot of 0.2", keyhole(0.2), true, KerfLoss::Narrowed, {7.5, 0}},
        {"outline with a notch of 0.15",
         {{0, 0}, {10, 0}, {10, 5}, {7.075, 5}, {7.075, 2}, {6.925, 2}, {6.925, 5}, {0, 5}},
         false,
         KerfLoss::Narrowed,
         {7, 3}},
        {"dumbbell with a neck of 1", dumbbell(1), true, KerfLoss::None, {}},
        {"square hole", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, KerfLoss::None, {}},
        {"hole with corners of 45 degrees", {{0, 0}, {10, 0}, {0, 10}}, true, KerfLoss::None, {}},
        {"slot of 0.4", {{0, 0}, {20, 0}, {20, 0.4}, {0, 0.4}}, true, KerfLoss::None, {}},
        {"keyhole with a slot of 0.4", keyhole(0.4), true, KerfLoss::None, {}},
        {"thin strip of an outline", {{0, 0}, {20, 0}, {20, 0.1}, {0, 0.1}}, false, KerfLoss::None, {}},
        {"outline with a notch of 0.5",
         {{0, 0}, {10, 0}, {10, 5}, {7.25, 5}, {7.25, 2}, {6.75, 2}, {6.75, 5}, {0, 5}},
         false,
         KerfLoss::None,
         {}},
    };
    for (const Case& test : cases) {
        for (const bool reverse : {false, true}) {
            const Contour drawn = outline(reverse ? reversed(test.corners) : test.corners);
            const KerfFit fit = fitKerf(drawn, {kKerf, test.inside});
            EXPECT_EQ(fit.loss, test.loss) << test.name << (reverse ? ", reversed" : "");
            if (test.loss != KerfLoss::None && fit.loss == test.loss) {
                EXPECT_LT(distance(fit.where, test.near), 1.0)
                    << test.name << " told at " << fit.where.x << ", " << fit.where.y;
            }
        }
    }
}

TEST(KerfFitTest, ACircleVanishesExactlyWhenItsRadiusDoes)
{
    EXPECT_EQ(fitKerf(moved(circle(0.1), 5, 5), {kKerf, true}).loss, KerfLoss::Vanishes);
    EXPECT_EQ(fitKerf(moved(circle(0.127), 5, 5), {kKerf, true}).loss, KerfLoss::Vanishes);
    EXPECT_EQ(fitKerf(circle(0.13, false), {kKerf, true}).loss, KerfLoss::None);
    EXPECT_EQ(fitKerf(circle(0.1), {kKerf, false}).loss, KerfLoss::None) << "a disc";
    EXPECT_EQ(fitKerf(circle(0.1), {0.0, true}).loss, KerfLoss::None) << "no kerf";
    const KerfFit tiny = fitKerf(moved(circle(0.1), 5, 7), {kKerf, true});
    EXPECT_LT(distance(tiny.where, {5, 7}), 1e-9);
}

TEST(CrossingsTest, ContoursThatCrossOrRunAlongEachOtherAreFoundOnce)
{
    const Contour plate = rectangle(100, 50);
    const Contour hole = moved(rectangle(10, 10), 20, 20);
    const Contour notch = moved(circle(5), 100, 25);          // across the right edge
    const Contour twin = rectangle(100, 50);                  // the same plate again
    const Contour touching = moved(circle(5), 50, 55);        // meets the top edge at one point only
    const Contour outside = moved(rectangle(10, 10), 200, 0); // apart
    const Contour sharing = moved(rectangle(30, 20), 100, 0); // shares a stretch of the right edge, and
                                                              // meets the notch only at its corner
    const Contour corner = moved(circle(4), 0, 50);           // through the plate's corner and two of its
                                                              // edges, each at a corner of its own
    const Contour inner = moved(circle(5), 50, 45);           // meets the top edge from inside, at its corner
    const std::vector<const Contour*> all = {&plate,   &hole,    &notch,  &twin, &touching,
                                             &outside, &sharing, &corner, &inner};
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const ContourCrossing& crossing : findContourCrossings(all)) {
        pairs.emplace_back(crossing.first, crossing.second);
        if (crossing.first == 0 && crossing.second == 2) {
            EXPECT_NEAR(crossing.where.x, 100, 1e-6) << "on the plate's edge";
        }
    }
    using Pair = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(pairs, (std::vector<Pair>{{0, 2}, {0, 3}, {0, 6}, {0, 7}, {2, 3}, {3, 6}, {3, 7}}));
}

} // namespace
