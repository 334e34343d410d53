// Reading DXF: where shapes land, how strings are decoded, and what a damaged or hostile file is told.
// Whole drawings are compared with an independent reader in tests/Gui/DrawingImport.
#include "Drawing/Reader.h"

#include "Drawing/Curves.h"
#include "Geometry/Units.h"
#include "tests/Drawing/DxfText.h"

#include <gtest/gtest.h>

namespace Drawing {
namespace {

using Geometry::kPi;
using Testing::DxfSections;
using Testing::dxfText;

// A macro rather than a function, so that a failure is reported at the line of the test. The point
// is evaluated again for the message, so it should have no side effects.
#define EXPECT_AT(point, px, py)                                                                             \
    EXPECT_LT(distance(point, Point(px, py)), 1e-9) << (point).x << ", " << (point).y

// Stops the test by an exception if there is no entity or its shape is of another kind, since at()
// and std::get both throw.
template <typename Kind>
Kind only(const DxfSections& sections)
{
    const Model model = readDxf(dxfText(sections));
    EXPECT_EQ(model.entities.size(), 1U);
    return std::get<Kind>(model.entities.at(0).shape);
}

// Input that is read without complaint gives "no error", which matches no expected message.
// Exceptions other than Error pass through and fail the test.
std::string errorOf(const std::string& bytes)
{
    try {
        readDxf(bytes);
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

const std::string kQuarterArc = "0 ARC|10 10|20 0|40 2|50 0|51 90";

TEST(DxfReader, MirroredArcKeepsItsSweep)
{
    // The extrusion direction (0, 0, -1) turns the X axis round, so the centre (10, 0) lands at
    // (-10, 0). The arc from (12, 0) to (10, 2) would then run clockwise; its ends are exchanged,
    // so that it starts at (-10, 2) and the sweep stays positive.
    const auto arc = only<Arc>({kQuarterArc + "|210 0|220 0|230 -1"});
    EXPECT_AT(pointAt(arc, arc.startAngle), -10, 2);
    EXPECT_AT(pointAt(arc, arc.startAngle + arc.sweep), -12, 0);
    EXPECT_NEAR(arc.sweep, kPi / 2, 1e-12);
}

TEST(DxfReader, BlockGridTurnsWithTheReferenceAndIsNotScaled)
{
    // The centre lies (1, 0) from the base point (5, 5). Scaled by 2 and turned by 90 degrees that
    // is (0, 2), so the first copy is at (100, 2). The column step of 10 turns into (0, 10) and
    // the row step of 30 into (-30, 0), neither doubled by the scale. The names hole and HOLE must
    // match.
    const Model model = readDxf(dxfText({"0 INSERT|2 hole|10 100|20 0|41 2|42 2|50 90|70 2|71 2|44 10|45 30",
                                         "0 BLOCK|2 HOLE|10 5|20 5|0 CIRCLE|10 6|20 5|40 1|0 ENDBLK"}));
    const Point expected[] = {{100, 2}, {100, 12}, {70, 2}, {70, 12}};
    ASSERT_EQ(model.entities.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& circle = std::get<Circle>(model.entities[i].shape);
        EXPECT_AT(circle.centre, expected[i].x, expected[i].y);
        EXPECT_DOUBLE_EQ(circle.radius, 2.0);
    }
}

TEST(DxfReader, UnequalScaleMakesEllipses)
{
    const std::string insert = "0 INSERT|2 B|41 -1|42 3";
    // The scale makes the radius 2 into half axes of 2 along X and 6 along Y, and moves the centre
    // to (-10, 0). Start, middle and end of the arc must keep their order: (12, 0) goes to (-12,
    // 0) and (10, 2) to (-10, 6).
    const auto ellipse = only<Ellipse>({insert, "0 BLOCK|2 B|" + kQuarterArc + "|0 ENDBLK"});
    EXPECT_NEAR(ellipse.majorAxis.length(), 6.0, 1e-9);
    EXPECT_AT(pointAt(ellipse, ellipse.startParameter), -12, 0);
    EXPECT_AT(pointAt(ellipse, (ellipse.startParameter + ellipse.endParameter) / 2), -10 - std::sqrt(2),
              3 * std::sqrt(2));
    EXPECT_AT(pointAt(ellipse, ellipse.endParameter), -10, 6);

    // A bulge of -1 is a clockwise half circle, here from (-1, 0) over the top to (1, 0). The
    // insert mirrors and stretches it into half an ellipse from (1, 0) to (-1, 0) with a height of
    // 3, so x must fall all the way and y stay positive.
    const auto polyline =
        only<Polyline>({insert, "0 BLOCK|2 B|0 LWPOLYLINE|10 -1|20 0|42 -1|10 1|20 0|0 ENDBLK"});
    const std::vector<Vertex> vertices = withoutEllipticSegments(polyline, 0.001).vertices;
    ASSERT_GT(vertices.size(), 10U);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const Point middle = (vertices[i - 1].point + vertices[i].point) / 2.0;
        EXPECT_LT(vertices[i].point.x, vertices[i - 1].point.x);
        EXPECT_GT(middle.y, 0.0);
        // Dividing y by 3 turns the ellipse back into the unit circle, where the middle of a chord
        // shows how far it cuts inside.
        EXPECT_NEAR(std::hypot(middle.x, middle.y / 3), 1.0, 0.001);
    }
}

TEST(DxfReader, WholeTurnsWrittenWithFewDigitsStayWhole)
{
    // The first value falls short of a full turn by about 3e-7, and the last exceeds it by about
    // 1.5e-5. Both must snap to 2 pi, or the closed ellipse would have a gap or an overlap.
    for (const char* end : {"6.283185", "6.28319", "6.2832"}) {
        const auto ellipse = only<Ellipse>({std::string("0 ELLIPSE|11 500|21 0|40 0.5|41 0|42 ") + end});
        EXPECT_DOUBLE_EQ(ellipse.endParameter - ellipse.startParameter, 2 * kPi) << end;
    }
    // 450 - 90 is a whole turn and must not be reduced to zero, while equal angles give an empty
    // arc and not a circle.
    EXPECT_DOUBLE_EQ(only<Arc>({"0 ARC|40 1|50 90|51 450"}).sweep, 2 * kPi);
    EXPECT_EQ(only<Arc>({"0 ARC|40 1|50 90|51 90"}).sweep, 0.0);
}

TEST(DxfReader, LeavesOutPaperSpaceAndMeshesAndTellsOfMissingBlocks)
{
    // Group 67 marks paper space, and the attributes up to SEQEND go with their insert. Flag 64
    // makes the POLYLINE a mesh, and flag 4 makes the block an external reference. The HATCH is
    // skipped without its numbers being parsed, so its nonsense is no error.
    const Model model = readDxf(dxfText({"0 LINE|67 1|11 1|0 INSERT|67 1|0 ATTRIB|1 A|0 SEQEND|"
                                         "0 INSERT|2 NOWHERE|0 INSERT|2 XREF|"
                                         "0 POLYLINE|70 64|0 VERTEX|10 1|0 SEQEND|0 HATCH|10 nonsense",
                                         "0 BLOCK|2 XREF|70 4|0 ENDBLK"}));
    EXPECT_TRUE(model.entities.empty());
    EXPECT_EQ(model.notices, (std::vector<std::string>{"Block \"NOWHERE\" is used but not defined.",
                                                       "Block \"XREF\" is kept in another file."}));
}

TEST(DxfReader, AttributesTakeThePlaceOfTheirDefinitions)
{
    // An ATTRIB already has its place in the drawing, so A-7 stays at (51, 0) and is not moved by
    // the insert; only the second copy shifts it, by the turned column step (0, 30). COST is
    // invisible through flag 1, and it still displaces its definition. The second insert has no
    // attributes and shows the definitions' own texts. Tags match whatever their case.
    const Model model = readDxf(dxfText(
        {"0 INSERT|2 B|10 50|50 90|70 2|44 30|0 ATTRIB|2 no|1 A-7|10 51|0 ATTRIB|2 COST|1 9|70 1|0 SEQEND|"
         "0 INSERT|2 B",
         "0 BLOCK|2 B|0 ATTDEF|2 NO|1 number|0 ATTDEF|2 COST|1 cost|0 ENDBLK"}));
    std::string texts;
    for (const Entity& entity : model.entities) {
        const Text& text = std::get<Text>(entity.shape);
        texts += text.text + "@" + std::to_string(std::lround(text.frame.origin.x)) + "," +
                 std::to_string(std::lround(text.frame.origin.y)) + " ";
    }
    EXPECT_EQ(texts, "A-7@51,0 A-7@51,30 number@0,0 cost@0,0 ");
}

TEST(DxfReader, KnowsTheUnitsThatTheImportCannotTake)
{
    const auto unitOf = [](const char* code) {
        DxfSections sections{"0 LINE|11 1"};
        sections.header = std::string("9 $INSUNITS|70 ") + code;
        return otherUnitName(readDxf(dxfText(sections)).units);
    };
    EXPECT_EQ(unitOf("6"), "metres");
    EXPECT_EQ(unitOf("2"), "feet");
    EXPECT_EQ(unitOf("24"), "US survey miles");
    // An empty name stands for units that need no mention. Codes outside the list, such as 25 and
    // -1, get it too and do not stop the reading.
    for (const char* ours : {"0", "1", "4", "5", "25", "-1"})
        EXPECT_EQ(unitOf(ours), "") << ours;
}

TEST(DxfReader, AHeaderEndedEarlyKeepsTheVariablesThatFollowItsEndAndSaysSo)
{
    const auto read = [](const std::string& header) {
        DxfSections sections{"0 LINE|11 1"};
        sections.header = header;
        return readDxf(dxfText(sections));
    };
    // The ENDSEC in the middle leaves $INSUNITS outside the section, followed by the ENDSEC that
    // dxfText adds. Millimetres show that the stray variable was still read, and the drawing after
    // it is intact.
    const Model cutShort =
        read("9 $ACADVER|1 AC1015|9 $HANDSEED|5 FFFF|0 ENDSEC|9 $INSUNITS|70 4|9 $LUNITS|70 2");
    EXPECT_EQ(cutShort.units, Units::Millimetres);
    EXPECT_EQ(cutShort.repairs.size(), 1U);
    EXPECT_EQ(cutShort.entities.size(), 1U);

    const Model sound = read("9 $ACADVER|1 AC1015|9 $INSUNITS|70 5");
    EXPECT_EQ(sound.units, Units::Centimetres);
    EXPECT_TRUE(sound.repairs.empty());
}

TEST(DxfReader, DecodesStrings)
{
    struct Case {
        const char* version;
        const char* codePage;
        const char* raw;
        const char* text;
    };
    // Before AC1021 the code page decides, whatever the case of its name; from AC1021 on the bytes
    // are UTF-8 even if another page is named. \M+190D8 gives the same character as the bytes 90
    // D8 in page 932, and an escape without valid digits stays as written. The octal escapes end
    // after three digits, where a hexadecimal one would swallow the e that follows.
    for (const Case& test :
         {Case{"AC1015", "ANSI_1252", "Gr\366\337e", "Größe"},
          Case{"AC1015", "ansi_1251", "\xD0\xE5\xE7", "Рез"}, Case{"AC1009", "dos850", "\x81", "ü"},
          Case{"AC1018", "ANSI_932", "\x90\xD8", "切"},
          Case{"AC1015", "ANSI_1252", "\\U+00B5m \\M+190D8 \\U+XY", "µm 切 \\U+XY"},
          Case{"AC1021", "ANSI_1251", "Größe", "Größe"},
          Case{"AC1015", "ANSI_1252", "%%u%%c10%%P1%%d 5%%% %%181 2^ 3", "Ø10±1° 5% µ 2^3"}}) {
        DxfSections sections{std::string("0 TEXT|1 ") + test.raw};
        sections.header = std::string("9 $ACADVER|1 ") + test.version + "|9 $DWGCODEPAGE|3 " + test.codePage;
        EXPECT_EQ(only<Text>(sections).text, test.text);
    }
}

TEST(DxfReader, SaysWhatIsWrongAndWhere)
{
    const std::string line = dxfText({"0 LINE|10 0|11 5"});
    const std::string spline = "0 SPLINE|71 1|10 0|10 1|";
    // Each group takes two lines, and an entity is reported at the line of its name. Two control
    // points of degree 1 need 2 + 1 + 1 = 4 knots. The binary file needs its explicit length of
    // 28, since it holds zeros: 22 bytes of signature, two of group code and a value without its
    // closing zero. The grid of 30000 by 30000 is refused even though its block is empty.
    const std::pair<std::string, const char*> cases[] = {
        {"", "The file holds no DXF drawing."},
        {"%PDF-1.4\n", "Line 1: a DXF group code was expected, but the line reads \"%PDF-1.4\"."},
        {line.substr(0, line.find("0\nENDSEC")), "Line 10: the file ends in the middle of the drawing."},
        {std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECT", 28),
         "Byte 28: the file ends in the middle of a value."},
        {dxfText({"0 LINE|10 nan"}), "Line 8: group 10 must hold a finite number, but holds \"nan\"."},
        {dxfText({"0 CIRCLE|40 1e999"}), "Line 8: group 40 must hold a finite number, but holds \"1e999\"."},
        {dxfText({"0 LINE|10 1e300"}), "Line 6: the entity's coordinates are too large."},
        {dxfText({spline + "40 0|40 1|40 2"}), "Line 6: the SPLINE has 3 knots instead of 4."},
        {dxfText({spline + "40 0|40 0|40 2|40 1"}), "Line 6: the knots of the SPLINE do not ascend."},
        {dxfText({spline + "41 1|41 0"}), "Line 6: a weight of the SPLINE is not positive or out of range."},
        {dxfText({"0 INSERT|2 A", "0 BLOCK|2 A|0 INSERT|2 B|0 ENDBLK|0 BLOCK|2 B|0 INSERT|2 a|0 ENDBLK"}),
         "Line 20: block \"a\" contains itself."},
        {dxfText({"0 INSERT|2 A|70 30000|71 30000|44 1|45 1", "0 BLOCK|2 A|0 ENDBLK"}),
         "Line 18: the copies of block \"A\" make the drawing too large."}};
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(errorOf(bytes), message);

    DxfSections future{""};
    future.header = "9 $ACADVER|1 AC1099";
    EXPECT_THROW(readDxf(dxfText(future)), UnsupportedVersion);
}

TEST(DxfReader, RefusesBlocksThatDoubleOrNestWithoutBound)
{
    // Each block inserts the one below it the given number of times, so the text grows with depth
    // times copies, but the drawing with copies to the power of depth.
    const auto chain = [](int depth, int copies) {
        std::string blocks = "0 BLOCK|2 B0|0 LINE|11 1|0 ENDBLK";
        for (int level = 1; level <= depth; ++level) {
            blocks += "|0 BLOCK|2 B" + std::to_string(level);
            for (int copy = 0; copy < copies; ++copy)
                blocks += "|0 INSERT|2 B" + std::to_string(level - 1);
            blocks += "|0 ENDBLK";
        }
        return dxfText({"0 INSERT|2 B" + std::to_string(depth), blocks});
    };
    // Ten doublings give 2^10 = 1024 lines. Sixty-four give 2^64, which would wrap to zero in a
    // 64-bit count, so the limit must hold before the count overflows. With one copy the drawing
    // is a single line, and only the depth can be refused.
    EXPECT_EQ(readDxf(chain(10, 2)).entities.size(), 1024U);
    EXPECT_TRUE(Support::contains(errorOf(chain(64, 2)), "too large"));
    EXPECT_TRUE(Support::contains(errorOf(chain(50000, 1)), "nested more than"));
}

TEST(Splines, ChordsStayWithinTheToleranceOfARationalCircle)
{
    const double corner = std::sqrt(0.5);
    // Two quarter circles of degree 2 meet at the doubled knot 1. The weight of the square's
    // corners, the cosine of 45 degrees, makes them exact arcs; 5 points and degree 2 need 8
    // knots.
    const Spline halfCircle{2,
                            {{500, 0}, {500, 500}, {0, 500}, {-500, 500}, {-500, 0}},
                            {1, corner, 1, corner, 1},
                            {0, 0, 0, 1, 1, 2, 2, 2}};
    // If no points come back, a single default point stands in, so that front() and back() stay
    // valid and the checks fail in an orderly way.
    const std::vector<Point> points = flatten(halfCircle, 0.01, 8192).value_or(std::vector<Point>(1));
    EXPECT_AT(points.front(), 500, 0);
    EXPECT_AT(points.back(), -500, 0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].length(), 500.0, 1e-9);
        EXPECT_GE(((points[i - 1] + points[i]) / 2.0).length(), 499.99);
    }
    EXPECT_NEAR(lengthOf(finePoints(halfCircle)), 500 * kPi, 0.05);
    // A chord that strays 1e-9 from a radius of 500 spans about 4e-6 radians, so the half circle
    // would need some 785,000 of them. Beyond the limit of 8192 there is no result, rather than a
    // coarser one.
    EXPECT_FALSE(flatten(halfCircle, 1e-9, 8192));
}

TEST(Splines, FitPointsAreInterpolated)
{
    // The natural cubic through (0,0), (1,1), (2,0) is y = 1.5x - 0.5x³ on its first half.
    const auto open = only<Spline>({"0 SPLINE|11 0|21 0|11 1|21 1|11 2|21 0"});
    for (const Point& point : finePoints(open)) {
        // The curve is symmetric about x = 1, so its second half is folded onto the first: x = 1.5
        // is checked as 0.5, where y is 0.6875.
        const double x = std::min(point.x, 2 - point.x);
        EXPECT_NEAR(point.y, 1.5 * x - 0.5 * x * x * x, 1e-9);
    }

    // Only the direction of the end tangents counts, not their lengths 5 and 1. Each handle is a
    // third of the chord, 3 / 3 = 1, which puts the inner control points at (0, 1) and (3, 1).
    const auto steep = only<Spline>({"0 SPLINE|12 0|22 5|13 0|23 -1|11 0|21 0|11 3|21 0"});
    EXPECT_AT(steep.controlPoints.at(1), 0, 1);
    EXPECT_AT(steep.controlPoints.at(2), 3, 1);

    // Closed through the corners of a diamond, it is nearly a circle, with no kink at its start.
    const auto closed = only<Spline>({"0 SPLINE|70 1|11 1|21 0|11 0|21 1|11 -1|21 0|11 0|21 -1"});
    // By symmetry the curve leaves (1, 0) straight upwards, and the handle is a quarter of the
    // distance 2 between the neighbouring corners, hence 0.5.
    EXPECT_AT(closed.controlPoints.at(1), 1, 0.5);
    EXPECT_AT(endPoint(closed), 1, 0);
}

TEST(Splines, PeriodicCurveListedOnceIsClosed)
{
    // A uniform quadratic passes through the middles of its control polygon's sides.
    const auto spline =
        only<Spline>({"0 SPLINE|70 3|71 2|40 0|40 1|40 2|40 3|40 4|10 0|20 0|10 2|20 0|10 2|20 2|10 0|20 2"});
    // The tolerance of 10 exceeds the whole shape, so each of the four spans becomes one chord.
    // The last point repeats the first, although the file lists each control point only once.
    EXPECT_EQ(flatten(spline, 10.0, 100), (std::vector<Point>{{1, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 0}}));
}

} // namespace
} // namespace Drawing
