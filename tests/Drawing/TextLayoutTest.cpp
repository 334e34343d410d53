// Laying out texts, in a font whose every byte is as wide as its capitals are high.
// Lines are five thirds of that height apart.
#include "Drawing/TextLayout.h"

#include "Drawing/Reader.h"
#include "Geometry/Units.h"
#include "tests/Drawing/DxfText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Drawing {
namespace {

// Counts bytes and ignores the font, so a width comes out as a multiple of the capitals' height:
// at height 3, "ABCD" is 12 wide and starts at x -6 when centred.
double measure(const std::string& text, const Font&)
{
    return static_cast<double>(text.size());
}

TextLayout layoutOf(const Testing::DxfSections& sections)
{
    // The shape is copied because the model that readDxf returns is gone after this statement.
    // at(0) throws if there is no entity, and std::get below throws if the first one is neither
    // Text nor MText.
    const Shape shape = readDxf(Testing::dxfText(sections)).entities.at(0).shape;
    const auto* text = std::get_if<Text>(&shape);
    return text ? layOut(*text, measure) : layOut(std::get<MText>(shape), measure);
}

std::string places(const TextLayout& layout)
{
    // Adding 0.0 turns -0.0 into 0.0, which would otherwise print as "-0" and break the comparison
    // of strings.
    const auto rounded = [](double value) { return std::round(value * 1e6) / 1e6 + 0.0; };
    std::ostringstream out;
    for (const TextFragment& fragment : layout.fragments)
        out << fragment.text << '@' << rounded(fragment.location.x) << ',' << rounded(fragment.location.y)
            << ';';
    return out.str();
}

TEST(TextLayout, FragmentsLandByAttachmentWrappingAndCodes)
{
    // With a width of 15, "AB CD" fits exactly, while "TOOLONG", 21 wide, stays whole on a line of
    // its own. \H2x doubles the height to 6, which lowers the baseline of the whole line to -6; B
    // then ends at 9, and C, halved by \W0.5, at 12.
    const std::pair<std::string, const char*> cases[] = {
        {"71 1|1 ABCD\\PEF", "ABCD@0,-3;EF@0,-8;"},
        {"71 5|1 ABCD\\PEF", "ABCD@-6,1;EF@-3,-4;"},
        {"71 9|1 ABCD\\PEF", "ABCD@-12,5;EF@-6,0;"},
        {"71 7|10 5|20 5|11 0|21 2|1 AB\\PC", "AB@0,5;C@5,5;"},
        {"44 2|1 A\\P\\PB", "A@0,-3;B@0,-23;"},
        {"41 15|1 AB CD EF  TOOLONG G", "AB CD@0,-3;EF@0,-8;TOOLONG@0,-13;G@0,-18;"},
        {"41 15|1 AB C{\\LDE}", "AB@0,-3;C@0,-8;DE@3,-8;"},
        {"41 30|1 \\pxqc;AB\\PC\\P\\pxqr;D", "AB@12,-3;C@13.5,-8;D@27,-13;"},
        {"1 A{\\H2x;B\\W0.5;C}D", "A@0,-6;B@3,-6;C@9,-6;D@12,-6;"},
        {"3 \\A1;\\C1;a\\{\\\\|1 \\}%%%\\C256;b", "a{\\}%b@0,-3;"},
        {"1 1\\S1/2;x\\S^ 2;", "1@0,-3;1/@3,-3;2@9,-3;x@12,-3;2@15,-3;"},
        {"1 }}{\\H;\\H-1;A\\", "A\\@0,-3;"},
        {"1 {\\fArial;} \\P", ""}};
    for (const auto& [groups, expected] : cases)
        EXPECT_EQ(places(layoutOf({"0 MTEXT|40 3|" + groups})), expected) << groups;
}

TEST(TextLayout, FragmentsCarryTheirFormat)
{
    MText text;
    text.height = 2.0;
    text.style = TextStyle{{"Verdana", "verdana.ttf", "", false, true}, 0.8, 0.0};
    // A closing brace ends the formats set inside it, so c is not overlined as b is; \l ends the
    // underline before the stack of d over e.
    text.contents = "a{\\fArial|b1|i0|c0|p34;\\Q15;\\T1.2;\\O\\Kb}{\\Ftxt,big;\\Lc\\l\\Sd^e;}";
    const std::vector<TextFragment> fragments = layOut(text, measure).fragments;
    ASSERT_EQ(fragments.size(), 5U);
    EXPECT_EQ(fragments[0].font.typeface, "Verdana");
    EXPECT_EQ(fragments[0].widthFactor, 0.8);
    const TextFragment& b = fragments[1];
    EXPECT_EQ(b.font.typeface, "Arial");
    EXPECT_TRUE(b.font.bold && !b.font.italic && b.overlined && b.strikeThrough && !b.underlined);
    EXPECT_DOUBLE_EQ(b.obliqueAngle, Geometry::kPi / 12);
    EXPECT_EQ(b.trackingFactor, 1.2);
    EXPECT_EQ(fragments[2].font.file + "+" + fragments[2].font.bigFontFile, "txt+big");
    EXPECT_TRUE(fragments[2].underlined && !fragments[2].overlined);
    EXPECT_TRUE(fragments[3].stackTop && !fragments[3].underlined && fragments[4].stackBottom);
}

TEST(TextLayout, TextFollowsItsBlockAndStaysReadable)
{
    // Right-aligned at x 7 and 6 wide, AB starts at x 1 in its block. The insert stretches that to
    // 4, turns it onto the y axis and adds x 100, giving 100,4. The height grows by 2 to 6, and
    // the width factor is 4 / 2.
    Testing::DxfSections sections{"0 INSERT|2 B|10 100|41 4|42 2|50 90",
                                  "0 BLOCK|2 B|0 ATTDEF|7 S|10 1|20 0|11 7|72 2|40 3|1 AB|2 TAG|0 ENDBLK",
                                  "0 STYLE|2 s|3 arialbd.ttf|1001 ACAD|1000 Arial|1071 33554466"};
    const TextLayout turned = layoutOf(sections);
    EXPECT_EQ(places(turned), "AB@100,4;");
    EXPECT_DOUBLE_EQ(turned.rotation, Geometry::kHalfPi);
    EXPECT_DOUBLE_EQ(turned.fragments.at(0).capsHeight, 6.0);
    EXPECT_DOUBLE_EQ(turned.fragments.at(0).widthFactor, 2.0);
    EXPECT_TRUE(turned.fragments.at(0).font.bold);

    // Only the insert changes; block and style stay. Mirroring takes the span from 1 to 7 to -7 to
    // -1, and the text still reads left to right, from -7.
    sections.entities = "0 INSERT|2 B|41 -1";
    const TextLayout mirrored = layoutOf(sections);
    EXPECT_EQ(places(mirrored), "AB@-7,0;");
    EXPECT_EQ(mirrored.rotation, 0.0);
    EXPECT_EQ(mirrored.corners[3], Point(-1, 3));
}

} // namespace
} // namespace Drawing
