// Fonts, glyph outlines and the arrangement of lines.
// Expected sizes come from Arial's published metrics, which its stand-in shares.
#include "App/Text/KestFontHelper.h"
#include "App/Text/TextAlignment.h"
#include "App/Text/TextOutlines.h"
#include "Geometry/Units.h"
#include "tests/Harness/Files.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Cindral {
namespace {

using Geometry::BoundBox3d;
using Geometry::Vector3d;
using testing::HasSubstr;

/// Pen steps are formed in single precision.
constexpr double kClose = 1e-4;
/// Hinting moves edges by up to a 224th of the em, which is this much for capitals of 10 mm.
constexpr double kHinting = 0.065;

// `capitals` is the height of capital letters, not the font size; the factor converts one into the
// other. The font name is left at its default, for which Arial's factor is the right one.
TextFragment line(const std::string& text, const Vector3d& position = {}, double capitals = 10.0)
{
    TextFragment fragment;
    fragment.text = text;
    fragment.position = position;
    fragment.size = capitals * sizeFactorOf("Arial");
    return fragment;
}

/// Two lines in a block 30 by 8 whose top left corner is (10, 20).
Text block()
{
    Text text;
    text.addFragment(line("HHH", {}, 3.0));
    text.addFragment(line("H", {}, 3.0));
    // With capitals of 3 in a block of height 8, the first line spans y from 17 to 20 and the
    // second from 12 to 15.
    text.alignmentPoints = {{10.0, 20.0}};
    text.refExtents = {{30.0, 8.0}};
    return text;
}

/// Every point of `after` is the mapped point of `before`.
template <typename Map>
void expectMapped(const Text& before, const Text& after, const Map& map, double tolerance = kClose)
{
    const auto from = textToContours(before).contours();
    const auto to = textToContours(after).contours();
    // The loops index `to` by the contours of `from`, so the counts must agree first. Points are
    // compared in order, which means an edit may not reorder contours or change where one starts.
    ASSERT_EQ(from.size(), to.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        for (std::size_t k = 0; k < from[i].size(); ++k)
            ASSERT_LT(distance(map(from[i][k]), to[i].at(k)), tolerance);
}

void expectSame(const Text& before, const Text& after)
{
    expectMapped(before, after, [](const Vector3d& p) { return p; });
}

TEST(FontHelper, ResolvesEveryFormOfName)
{
    // Each entry gives family, file, path, bold and italic. Slab has no bold face but two plain
    // ones, so the second of these cannot be reached by family and style and goes by its file
    // name.
    const KestFontHelper fonts({{"Arial", "arial.ttf", "/f/a", false, false},
                                {"Arial", "arialbd.ttf", "/f/ab", true, false},
                                {"Slab", "Slab-R.otf", "/f/s", false, false},
                                {"Slab", "Slab-I.otf", "/f/si", false, true},
                                {"Slab", "Slab-Light.otf", "/f/sl", false, false}});
    // Case, folders and file endings do not matter when a name is looked up. A style the family
    // lacks is dropped without counting as a replacement, while an unknown family becomes Arial,
    // keeps the style asked for and sets the flag.
    const struct {
        const char* asked;
        const char* name;
        const char* path;
        bool replaced;
    } cases[] = {
        {"slab", "Slab", "/f/s", false},
        {"Slab Bold Italic", "Slab Italic", "/f/si", false},
        {"SLAB-R.OTF Italic", "Slab Italic", "/f/si", false},
        {"slab-light", "Slab-Light.otf", "/f/sl", false},
        {"C:\\Fonts\\ARIALBD.TTF", "Arial Bold", "/f/ab", false},
        {"romans.shx", "Arial", "/f/a", true},
        {"Nowhere Bold", "Arial Bold", "/f/ab", true},
    };
    for (const auto& c : cases) {
        // Starting from the opposite value makes the check fail if the call leaves the flag
        // untouched.
        bool replaced = !c.replaced;
        EXPECT_EQ(fonts.getKestcamFontName(c.asked, &replaced), c.name) << c.asked;
        EXPECT_EQ(replaced, c.replaced) << c.asked;
        EXPECT_EQ(fonts.validateFontFileName(c.asked), c.path) << c.asked;
    }
    // Families are counted, not the five files.
    EXPECT_EQ(fonts.getCindralFontCount(), 2);
    // Arial has no bold italic face here, and bold wins over italic.
    EXPECT_EQ(fonts.getCindralFontFileName("Arial", true, true), "arialbd.ttf");
    const BaseFont slab = fonts.getCindralBaseFontName("Slab-I.otf");
    EXPECT_EQ(std::tie(slab.name, slab.bold, slab.italic, slab.boldAvailable, slab.italicAvailable),
              std::tuple("Slab", false, true, false, true));
}

TEST(TextOutlines, CapitalsHaveTheHeightAskedForInEveryFont)
{
    for (const char* font : {"Arial", "Arial Bold Italic", "Times New Roman", "DejaVu Sans"}) {
        ASSERT_TRUE(KestFontHelper::instance().hasFont(font)) << font;
        // H and E have flat tops and feet. Round letters overshoot the line and would blur the
        // measurement. With the baseline at 7 the capitals have to end at 17.
        TextFragment fragment = line("HE", {5.0, 7.0});
        fragment.fontName = font;
        fragment.size = 10.0 * sizeFactorOf(font);
        const BoundBox3d box = outlineFragment(fragment).box;
        EXPECT_NEAR(box.minY, 7.0, kHinting) << font;
        EXPECT_NEAR(box.maxY, 17.0, kHinting) << font;
    }
}

TEST(TextOutlines, PenFollowsAdvancesAndKerning)
{
    // In 2048ths of the em. Hinting rounds each step to a 224th.
    const std::pair<const char*, double> cases[] = {
        {"H", 1479}, {"ö", 1139}, {"\t", 569}, {"AV", 1366 + 1366 - 152}, {"ß€", 1251 + 1139}};
    for (const auto& [text, units] : cases) {
        TextFragment fragment = line(text);
        // At a size of 2048 one unit of length is one unit of the font, so widths compare directly
        // with the table. This replaces the size that line() has set.
        fragment.size = 2048.0;
        // One grid step is 2048 / 224, about 9.1 units, so the tolerance allows about two steps.
        // Kerning lost from "AV" would be off by 152 and still fail.
        EXPECT_NEAR(advanceWidth(fragment), units, 20.0) << text;
    }
}

TEST(TextOutlines, KeepsCountersAndPiercesNoSpace)
{
    // The spaces add no contour. The four of ö are its outer edge, its counter and two dots.
    const TextOutlines outlines = outlineFragment(line("Größe 10 µm"));
    // G r ö(4) ß e(2) 1 0(2) µ m
    EXPECT_EQ(outlines.contours().size(), 14U);
    // A contour repeats its first point at the end, so four points are the least that enclose an
    // area: a triangle and the closing point.
    for (const TextContour& contour : outlines.contours()) {
        EXPECT_GE(contour.size(), 4U);
        EXPECT_EQ(contour.front(), contour.back());
    }
    EXPECT_THAT(outlines.problems, testing::IsEmpty());

    // White space has nothing to cut but still takes up room, hence a valid box without contours.
    const TextOutlines spaces = outlineFragment(line(" \t"));
    EXPECT_TRUE(spaces.contours().empty());
    EXPECT_TRUE(spaces.box.isValid());
    // With capitals of 10 the em is about 14, so two trailing spaces of 569/2048 em add about 7.8,
    // well over the 4 asked for.
    EXPECT_GT(outlineFragment(line("H  ")).box.maxX, outlineFragment(line("H")).box.maxX + 4.0);
}

TEST(TextOutlines, AMissingCharacterIsReportedAndDoesNotDisturbTheNext)
{
    // Taken before the missing characters are met and compared again at the end, to show that the
    // failed lookups leave no trace in later outlines.
    const auto before = outlineFragment(line("ö")).contours();
    const TextOutlines signs = outlineFragment(line("⌀\U0001F600⌀"));
    EXPECT_FALSE(signs.contours().empty());
    // One message covers the whole line and names each missing character once, although the first
    // occurs twice. Something is still drawn in their place.
    EXPECT_THAT(signs.problems, testing::ElementsAre(HasSubstr(
                                    "\"Arial\" does not have \"⌀\" (U+2300), \"\U0001F600\" (U+1F600). ")));
    EXPECT_EQ(outlineFragment(line("ö")).contours(), before);
}

TEST(TextOutlines, WidthScaleWorksAboutTheStartOfTheLine)
{
    Text text;
    text.addFragment(line("Hello", {100.0, 50.0}));
    Text narrow = text;
    narrow.widthScales = {0.5};
    // The fixed point is the line's own start at x = 100, not the origin: a point at x = 120 goes
    // to 110.
    expectMapped(text, narrow, [](const Vector3d& p) { return Vector3d(100.0 + (p.x - 100.0) / 2.0, p.y); });
}

TEST(TextOutlines, ReportsBadFontsAndGoesOn)
{
    const Testing::TempDir temp;
    const std::string broken = temp.write("broken.ttf", "not a font");
    Text text;
    for (const char* word : {"H", "H", "H"})
        text.addFragment(line(word));
    // A file that is found but unreadable leaves its line empty, while an unknown name falls back
    // to Arial. The lines share one position, so the second and third must then have equal
    // contours.
    text.fontNames = {broken, "Nowhere", "Arial"};

    const TextOutlines outlines = textToContours(text);
    EXPECT_TRUE(outlines.lines.at(0).contours.empty());
    EXPECT_EQ(outlines.lines.at(1).contours, outlines.lines.at(2).contours);
    EXPECT_THAT(outlines.problems, testing::ElementsAre(HasSubstr("broken.ttf\" cannot be opened"),
                                                        HasSubstr("find \"Nowhere\"")));
}

TEST(TextOutlines, LeavesOutAndReportsLinesOfNoUsableSize)
{
    Text text;
    for (const char* word : {"zero", "negative", "nan", "flat", "good"})
        text.addFragment(line(word));
    // "flat" has a proper size and fails through its width scale of 0 instead, so both lists have
    // to be checked.
    text.fontSizes = {0.0, -10.0, std::nan(""), 10.0, 10.0};
    text.widthScales = {1.0, 1.0, 1.0, 0.0, 1.0};

    const TextOutlines outlines = textToContours(text);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(outlines.lines.at(i).contours.empty()) << i;
        EXPECT_THAT(outlines.problems.at(i), HasSubstr('"' + text.labelText[i] + "\" has no usable size"));
    }
    EXPECT_EQ(outlines.problems.size(), 4U);
    EXPECT_FALSE(outlines.lines.at(4).contours.empty());
    // A single NaN from a bad line would spread through the common box, so the lines left out must
    // not contribute to it.
    EXPECT_TRUE(std::isfinite(outlines.box.minX) && std::isfinite(outlines.box.maxY));
}

TEST(TextOutlines, LineBoxesIgnoreTheRotation)
{
    Text text;
    text.addFragment(line("HH", {5.0, 7.0}));
    text.addFragment(line("", {5.0, 0.0}));
    text.rotation = 1.0;
    // The rotation of 1 radian is ignored: the top stays at 7 + 10 = 17. The empty line still gets
    // a box, which keeps the indices in step with the lines.
    const auto boxes = getTextBoundBoxes(text);
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_NEAR(boxes[0].maxY, 17.0, kClose);
    EXPECT_EQ(boxes[1].maximum(), Vector3d());
}

TEST(TextAlignment, PutsTheLinesOnEachOfTheNineCorners)
{
    for (int index = 0; index < 9; ++index) {
        // The enumerators are used as 0, 1 and 2: left, center, right across and top, middle,
        // bottom down.
        const int column = index % 3;
        const int row = index / 3;
        Text text = block();
        alignText(text, static_cast<HorizJustification>(column), static_cast<VertJustification>(row));
        const TextOutlines outlines = textToContours(text);
        // Each line is held at its left edge, middle or right edge, which must fall on x = 10, 25
        // or 40 in the block of width 30.
        for (const LineOutlines& each : outlines.lines)
            EXPECT_NEAR(each.box.minX + each.box.lengthX() * column / 2.0, 10.0 + 15.0 * column, kClose)
                << index;
        EXPECT_NEAR(outlines.box.maxY, 20.0, kClose) << index;
        EXPECT_NEAR(outlines.box.minY, 12.0, kHinting) << index;

        // Two lines fill the height of 8, so the vertical choice shows no effect until one is
        // removed. The remaining line of 3 leaves 5 free, and its top moves to 20, 17.5 or 15. The
        // second call uses the choices that the first one stored in the text.
        text.labelText.pop_back();
        alignText(text, text.horizJustification, text.vertJustification);
        EXPECT_NEAR(textToContours(text).box.maxY, 20.0 - 2.5 * row, kClose) << index;
    }
}

TEST(TextAlignment, MovedTurnedAndScaledTextsStayAligned)
{
    Text text = block();
    // The copy by value leaves the text under test untouched.
    const auto realigned = [](Text copy) {
        alignText(copy, HorizJustification::Center, VertJustification::Bottom);
        return copy;
    };
    text = realigned(text);
    expectSame(text, realigned(text));
    // Each step is checked twice: the outlines must follow the map, and aligning again must change
    // nothing. The second check fails if an edit moves the lines but forgets the alignment points
    // or reference extents. The edits build on one another, so their order matters.
    const auto step = [&](const auto& edit, const auto& map) {
        const Text before = text;
        edit();
        expectMapped(before, text, map, kHinting);
        expectMapped(
            text, realigned(text), [](const Vector3d& p) { return p; }, kHinting);
    };
    step([&] { moveText(text, {3.0, -4.0}); }, [](const Vector3d& p) { return p + Vector3d(3.0, -4.0); });
    step([&] { scaleText(text, 1.0, 1.5); }, [](const Vector3d& p) { return Vector3d(p.x, p.y * 1.5); });
    step(
        [&] {
            // A quarter turn about (1, 0) takes, for example, (3, 2) to (-1, 2).
            rotateText(text, {1.0, 0.0}, Geometry::kHalfPi);
        },
        [](const Vector3d& p) { return Vector3d(1.0 - p.y, p.x - 1.0); });
    // The text now runs upwards, so stretching x changes the height of its letters rather than
    // their width.
    step([&] { scaleText(text, 2.0, 1.0); }, [](const Vector3d& p) { return Vector3d(p.x * 2.0, p.y); });

    rotateText(text, {}, 0.6);
    const Text slanted = text;
    // Stretching a slanted text along one axis would shear it, which size, width scale and
    // rotation cannot express. Hence no map is checked here, just that doubling and halving cancel
    // out.
    scaleText(text, 1.0, 2.0);
    scaleText(text, 1.0, 0.5);
    expectSame(slanted, text);
}

TEST(TextAlignment, CompletesShortListsWithoutMovingAnything)
{
    Text text;
    text.labelText = {"HH", "H"};
    text.positions = {{5.0, 7.0}};
    text.fontNames = {"Arial Bold", "Nowhere"};
    text.fontSizes = {10.0 * sizeFactorOf("Arial Bold")};
    // The extents start at zero and have to be measured by completeText().
    text.textExtents = {{}, {}};
    const Text stored = text;

    completeText(text);
    expectSame(stored, text);
    // A known font is stored by its file name. An unknown one keeps its name, so the wish is not
    // lost to the replacement used for drawing.
    EXPECT_EQ(text.fontNames, (std::vector<std::string>{"arialbd.ttf", "Nowhere"}));
    EXPECT_EQ(text.widthScales, (std::vector{1.0, 1.0}));
    EXPECT_EQ(text.colors.size(), 2U);
    // The alignment point is the block's top left corner: the baseline at 7 plus capitals of 10.
    EXPECT_LT(distance(text.alignmentPoints.at(0), {5.0, 17.0}), kClose);
    EXPECT_EQ(text.refExtents.at(1), text.textExtents.at(0));
    EXPECT_LT(text.textExtents.at(1).x, text.textExtents.at(0).x / 2.0);

    Text bare;
    bare.labelText = {"H"};
    // No position, size or font is given, so the line ends at the origin.
    alignText(bare, HorizJustification::Right, VertJustification::Middle);
    EXPECT_NEAR(textToContours(bare).box.maxX, 0.0, kClose);
}

} // namespace
} // namespace Cindral
