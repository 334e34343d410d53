// The rules that stock and job must pass,
// and the section geometry that they rest on.
#include "Gui/MaterialDatabase/Acceptance.h"
#include "Gui/MaterialDatabase/Words.h"

#include <gmock/gmock.h>

namespace CindralGui::Materials {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

// Builds a choice in which just the unit, section and wall vary, so that a refusal can be traced
// to them. Sizes are given in `unit`, and the section is normalized before it is stored.
StockChoice tube(Unit unit, TubeSection section, double wall)
{
    StockChoice stock;
    stock.unit = unit;
    stock.key.material = "Steel";
    stock.isTube = true;
    stock.section = section.normalized();
    stock.thickness = wall;
    stock.rasterDpiX = stock.rasterDpiY = 200;
    return stock;
}

// An accepted choice has no refusal and becomes "", which is what the tests below compare with.
std::string text(const std::optional<QString>& refusal)
{
    return refusal.value_or("").toStdString();
}

// Takes both corners as x and y in millimetres and lays the box flat at z = 0.
Geometry::BoundBox3d box(double minX, double minY, double maxX, double maxY)
{
    return {minX, minY, 0, maxX, maxY, 0};
}

TEST(TubeSection, UnwrapsFromTheMiddleOfASide)
{
    const TubeSection square{TubeShape::Square, 40, 40, 2};
    // The sides add up to 160, and each of the four corners swaps 4 mm of straight for an arc of
    // pi, which gives 160 - 16 + 12.5664.
    EXPECT_NEAR(square.circumference(), 156.5664, 5e-5);
    // A corner's position is the middle of its arc, and the bend zone edges are the arc's two
    // ends. The first arc runs from 20 - 2 = 18 to 18 + pi = 21.1416, with its middle at 19.5708;
    // the next begins a flat of 36 later.
    EXPECT_THAT(square.cornerPositions(), Pointwise(DoubleNear(5e-5), {19.5708, 58.7124, 97.8540, 136.9956}));
    EXPECT_THAT(square.bendZoneEdges(), Pointwise(DoubleNear(5e-5), {18.0, 21.1416, 57.1416, 60.2832, 96.2832,
                                                                     99.4248, 135.4248, 138.5664}));

    EXPECT_NEAR((TubeSection{TubeShape::Round, 50}.circumference()), 157.0796, 5e-5);
    EXPECT_NEAR((TubeSection{TubeShape::Rectangle, 60, 40, 5}.circumference()), 191.4159, 5e-5);
    // With no radius the corners are points. Counting starts in the middle of the 60 mm side, so
    // the first is at 30. Turned, it starts in the middle of the 40 mm side, so the first is at
    // 20.
    EXPECT_EQ((TubeSection{TubeShape::Rectangle, 60, 40, 0, false}.cornerPositions()),
              (std::vector<double>{30, 70, 130, 170}));
    EXPECT_EQ((TubeSection{TubeShape::Rectangle, 60, 40, 0, true}.cornerPositions()),
              (std::vector<double>{20, 80, 120, 180}));
}

TEST(Acceptance, RefusesTubesBeyondTheMachine)
{
    const std::string minimum = "0.500\" (12.70mm)";
    // The minimum itself is allowed: 12.7 mm passes and 12.6 does not, and for a rectangle the
    // shorter side counts too. A wall must stay below half of the shorter side, so 0.45 passes on
    // a 1 inch square while 0.5 fails, as does 0.4 on a side of 0.75. The round tube of 50 mm
    // shows that walls also have limits of their own, since 12.8 is far less than its half of 25.
    const std::pair<StockChoice, std::string> cases[] = {
        {tube(Unit::Inch, {TubeShape::Round, 0.49}, 0.05),
         "Diameter too small. Minimum diameter is " + minimum},
        {tube(Unit::Millimetre, {TubeShape::Round, 12.6}, 1),
         "Diameter too small. Minimum diameter is " + minimum},
        {tube(Unit::Millimetre, {TubeShape::Round, 12.7}, 1), ""},
        {tube(Unit::Inch, {TubeShape::Square, 0.4}, 0.05),
         "Tube size too small. Minimum width is " + minimum},
        {tube(Unit::Inch, {TubeShape::Rectangle, 2, 0.4}, 0.05),
         "Tube size too small. Minimum width and height is " + minimum},
        {tube(Unit::Inch, {TubeShape::Square, 1}, 0.45), ""},
        {tube(Unit::Inch, {TubeShape::Square, 1}, 0.5), "Invalid Wall Thickness."},
        {tube(Unit::Inch, {TubeShape::Rectangle, 2, 0.75}, 0.4), "Invalid Wall Thickness."},
        {tube(Unit::Millimetre, {TubeShape::Round, 50}, 12.8), "Invalid Wall Thickness."},
        {tube(Unit::Millimetre, {TubeShape::Round, 50}, 0.02), "Invalid Wall Thickness."},
        {tube(Unit::Inch, {TubeShape::Square, 1, 1, -0.1}, 0.1), "Please specify a Corner Radius."},
    };
    for (const auto& [stock, refusal] : cases)
        EXPECT_EQ(text(checkStock(stock, {}, {})), refusal);
}

TEST(Acceptance, RasterMustLieOnAFlatSide)
{
    // The first corner's arc begins at 25 mm, or at 15 mm when the tube is turned, and is 7.85 mm long.
    StockChoice stock = tube(Unit::Millimetre, {TubeShape::Rectangle, 60, 40, 5}, 2);
    // Along the outline the logo covers 2 to 24. That ends 1 mm before the first arc, but on the
    // turned tube it covers the arc from 15 to 22.85 entirely.
    const RasterContent raster{{{"Logo", box(0, 2, 30, 24)}}};
    EXPECT_EQ(text(checkStock(stock, {}, raster)), "");
    stock.section.rotated = true;
    EXPECT_EQ(text(checkStock(stock, {}, raster)), "Raster part placement not allowed.\nLogo is not allowed "
                                                   "to be wrapped around the corners of a tube.");

    // On this one inch square the first arc begins at 0.5 - 0.125 = 0.375 inch, or 9.5 mm, in the
    // midst of the logo.
    EXPECT_THAT(text(checkStock(tube(Unit::Inch, {TubeShape::Square, 1, 1, 0.125}, 0.1), {}, raster)),
                HasSubstr("Logo"));
    // No part is listed here; the flag alone is enough for a refusal on a round tube.
    EXPECT_EQ(text(checkStock(tube(Unit::Inch, {TubeShape::Round, 1}, 0.1), {}, {{}, true})),
              "Raster feature not available on round tubes.");
}

TEST(Acceptance, SheetJobMustLieOnTheBed)
{
    // Each side has a small tolerance: -0.12 is still above the lower limit of -0.127, and 1270.02
    // is below 50.001 inches, which is 1270.0254 mm.
    EXPECT_EQ(text(checkSheetBounds(box(-0.12, 0, 1270.02, 635.02), {}).refusal), "");
    // Each side that is exceeded adds its own sentence, so one refusal can name several.
    EXPECT_EQ(
        text(checkSheetBounds(box(0, -2.54, 1295.4, 10), {}).refusal),
        "Out of bounds.\n"
        "The Y min value: -0.100in, -2.54mm \nis less than negative stroke value: -0.005in, -0.13mm\n"
        "The X max value: 51.000in, 1295.40mm \nis larger than the X max Bedsize: 50.001in, 1270.03mm\n");
}

TEST(Acceptance, OverlapDoesNotExcuseAPartThatIsTooLong)
{
    // The limit round the tube is 126.8 + 0.2 = 127 mm. A part from -5 to 121.9 measures 126.9 and
    // fits, so its size counts and not where it lies. A length equal to the limit of 254 fits too.
    const TubeBounds bounds{254, 126.8, 0.2};
    const BoundsVerdict fits = checkTubeBounds(box(0, -5, 254, 121.9), {}, bounds);
    EXPECT_FALSE(fits.overlapNotice || fits.refusal);

    // Here both limits are exceeded. The notice about the overlap and the refusal are separate
    // results, and the first must not hide the second.
    const BoundsVerdict both = checkTubeBounds(box(0, 0, 508, 152.4), {}, bounds);
    EXPECT_THAT(text(both.overlapNotice),
                HasSubstr("Max Y size:\t5.000in, 127.00mm\nPart Y size:\t6.000in, 152.40mm\n"));
    EXPECT_EQ(text(both.refusal),
              "Out of bounds.\nThe part is too long for the tube.\n"
              "Max tube length:\t10.000in, 254.00mm\nPart tube length:\t20.000in, 508.00mm\n");
}

TEST(Words, NumbersAreTidied)
{
    // An argument of 4 leaves three decimals, so 0.0626 is rounded to 0.063, while 5 leaves room
    // for the four of 0.0625. The zeros of 100 are not decimals and must stay.
    EXPECT_EQ(formatNumber(0.0626, 4), "0.063");
    EXPECT_EQ(formatNumber(0.0625, 5), "0.0625");
    EXPECT_EQ(formatNumber(100), "100");
    // Qt's own number parsing accepts "nan", which would make every later comparison false, so it
    // has to become 0.
    EXPECT_EQ(numberOf("nan"), 0.0);
    // Pairs of typed text and result. A missing leading zero is added, and text that is no number,
    // is negative or has a needless leading zero becomes "0".
    const std::pair<QString, QString> typed[] = {{".5", "0.5"}, {"abc", "0"},     {"05", "0"},
                                                 {"-2", "0"},   {"0.25", "0.25"}, {"3", "3"}};
    for (const auto& [before, after] : typed)
        EXPECT_EQ(normalizedSize(before), after);
}

} // namespace
} // namespace CindralGui::Materials
