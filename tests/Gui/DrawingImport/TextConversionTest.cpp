// Texts of drawings that ezdxf writes, as text entities:
// where their outlines land, that the text tool leaves them there, and what the user is told.
#include "Gui/DrawingImport/TextConversion.h"

#include "App/Text/TextAlignment.h"
#include "Drawing/Reader.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/EntityConversion.h"
#include "Gui/DrawingImport/ImportRun.h"
#include "tests/Harness/Files.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using Cindral::Text;
using Geometry::BoundBox3d;
using Geometry::Vector3d;
using Group = Cindral::enKestCAMGroups;
using testing::ElementsAre;

/// Arial's "H" stands this far from either end of its advance, for capitals of height 1.
constexpr double kBearing = 0.115;
/// Hinting and the bearings of the stand-in font, for capitals of height 1.
constexpr double kSlack = 0.01;

class TextConversion : public testing::Test, ImportFeedback {
protected:
    /// `statements` fill the model space `m` of the drawing `d`.
    std::vector<Text> convert(const std::string& statements, Group group = Group::Engrave,
                              DrawingUnit unit = DrawingUnit::Millimetre)
    {
        const auto written =
            Testing::runPython({"-c", "import ezdxf, sys\nd = ezdxf.new('R2010'); m = d.modelspace()\n"
                                      "d.styles.get('Standard').dxf.font = 'arial.ttf'\n" +
                                          statements + "\nd.write(sys.stdout)"});
        EXPECT_EQ(written.exitCode, 0) << written.errors;
        ImportSettings settings;
        settings.unit = unit;
        ImportRun run(settings, *this);
        for (const Drawing::Entity& entity : Drawing::readDxf(written.output).entities)
            importEntity(entity, run);
        std::vector<Text> texts;
        for (const auto& entity : run.entitiesOf(group))
            texts.push_back(dynamic_cast<const Cindral::KestCAMTextEntity&>(*entity).toText());
        return texts;
    }

    std::vector<std::string> titles;

private:
    void inform(const QString&, const QString& text) override { titles.push_back(text.toStdString()); }
    void warn(const QString& title, const QString&) override { titles.push_back(title.toStdString()); }
};

/// The box of the outlines in the frame that is turned by `degrees` about `origin`.
BoundBox3d boxSeenFrom(const Text& text, const Vector3d& origin, double degrees)
{
    BoundBox3d box;
    for (const auto& contour : textToContours(text).contours())
        for (const Vector3d& point : contour)
            box.add(Cindral::turnedAbout(point - origin, {}, -Geometry::toRadians(degrees)));
    return box;
}

/// How far a line moves when the text tool arranges the text without changing it.
double shiftByTextTool(const Text& text)
{
    Text aligned = text;
    alignText(aligned, text.horizJustification, text.vertJustification);
    double shift = 0.0;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i)
        shift = std::max(shift, distance(text.positions.at(i), aligned.positions.at(i)));
    return shift;
}

TEST_F(TextConversion, TextStartsAtItsInsertionPointWhateverItsJustification)
{
    const auto texts = convert(R"(
for h, v in [(0, 0), (1, 2), (2, 3), (4, 0)]:
    m.add_text('HH', dxfattribs=dict(insert=(4, 2), align_point=(9, 9), halign=h, valign=v, height=0.5,
                                     rotation=120, width=0.5))
m.add_text(''))",
                               Group::Engrave, DrawingUnit::Inch);
    ASSERT_EQ(texts.size(), 4U);
    for (const Text& text : texts) {
        const BoundBox3d box = boxSeenFrom(text, {101.6, 50.8}, 120.0);
        EXPECT_NEAR(box.minX, 12.7 * kBearing / 2.0, 12.7 * kSlack);
        EXPECT_NEAR(box.maxX, 12.7 * (2.0 * 1479.0 / 1409.0 - kBearing) / 2.0, 12.7 * 2.0 * kSlack);
        EXPECT_NEAR(box.minY, 0.0, 12.7 * kSlack);
        EXPECT_NEAR(box.maxY, 12.7, 1e-4);
        EXPECT_LT(shiftByTextTool(text), 1e-4);
    }
    EXPECT_THAT(titles, testing::IsEmpty());
}

TEST_F(TextConversion, ATextWithoutItsStartIsJustifiedOnItsPointByItsMeasuredWidth)
{
    struct Case {
        int horizontal;
        int vertical;
        double leftShare;  ///< Of the advance, left of the point.
        double lowerShare; ///< Of the capitals' height, below the point.
        bool guessed;
    };
    // The depth of the descenders is guessed: a third of the capitals, as in the format's own font.
    const Case cases[] = {{1, 0, 0.5, 0.0, false},      {2, 0, 1.0, 0.0, false}, {0, 3, 0.0, 1.0, false},
                          {1, 2, 0.5, 0.5, false},      {2, 3, 1.0, 1.0, false}, {4, 0, 0.5, 1.0 / 3.0, true},
                          {0, 1, 0.0, -1.0 / 3.0, true}};
    // The advance of "HH" is this many capital heights.
    constexpr double kAdvance = 2.0 * 1479.0 / 1409.0;
    for (const Case& c : cases) {
        titles.clear();
        // As ezdxf and other libraries write it: the point that the text is justified on, in both places.
        const auto texts =
            convert("m.add_text('HH', dxfattribs=dict(insert=(50, 20), align_point=(50, 20), "
                    "height=4, halign=" +
                    std::to_string(c.horizontal) + ", valign=" + std::to_string(c.vertical) + "))");
        ASSERT_EQ(texts.size(), 1U);
        const BoundBox3d box = textToContours(texts[0]).box;
        // Hinted, the two capitals are narrower by up to this much of their height than their advance tells.
        constexpr double kHinted = 0.025;
        const double start = 50.0 - 4.0 * kAdvance * c.leftShare;
        EXPECT_NEAR(box.minX, start + 4.0 * kBearing, 4.0 * kHinted) << c.horizontal << c.vertical;
        EXPECT_NEAR(box.maxX, start + 4.0 * (kAdvance - kBearing), 4.0 * kHinted)
            << c.horizontal << c.vertical;
        EXPECT_NEAR(box.minY, 20.0 - 4.0 * c.lowerShare, 4.0 * kSlack) << c.horizontal << c.vertical;
        EXPECT_NEAR(box.maxY, 24.0 - 4.0 * c.lowerShare, 4.0 * kSlack) << c.horizontal << c.vertical;
        EXPECT_EQ(titles, c.guessed ? std::vector<std::string>{"Text position"} : std::vector<std::string>{})
            << c.horizontal << c.vertical;
    }
}

TEST_F(TextConversion, AFittedTextIsStretchedBetweenItsPointsAndAnAlignedOneScaled)
{
    // The drawing's width factor and height are those of another font: the two points decide.
    const auto texts = convert(R"(
from ezdxf.enums import TextEntityAlignment as A
m.add_text('HH', dxfattribs=dict(height=5, width=0.5)).set_placement((10, 0), (60, 0), align=A.FIT)
m.add_text('HH', dxfattribs=dict(height=5)).set_placement((10, 20), (40, 20), align=A.ALIGNED))");
    ASSERT_EQ(texts.size(), 2U);
    // The advance of "HH" is this many capital heights at a width factor of 1.
    constexpr double kAdvance = 2.0 * 1479.0 / 1409.0;
    const double fitted = 50.0 / (5.0 * kAdvance); // Its width factor.
    const BoundBox3d fit = textToContours(texts[0]).box;
    EXPECT_NEAR(fit.minX, 10.0 + 5.0 * fitted * kBearing, 5.0 * fitted * kSlack);
    EXPECT_NEAR(fit.maxX, 60.0 - 5.0 * fitted * kBearing, 5.0 * fitted * kSlack);
    EXPECT_NEAR(fit.maxY, 5.0, 5.0 * kSlack);

    const double capitals = 30.0 / kAdvance;
    const BoundBox3d aligned = textToContours(texts[1]).box;
    EXPECT_NEAR(aligned.minX, 10.0 + capitals * kBearing, capitals * kSlack);
    EXPECT_NEAR(aligned.maxX, 40.0 - capitals * kBearing, capitals * kSlack);
    EXPECT_NEAR(aligned.minY, 20.0, capitals * kSlack);
    // Its height follows from its measured width, and carries the hinting of both.
    EXPECT_NEAR(aligned.maxY, 20.0 + capitals, 2.0 * capitals * kSlack);
    for (const Text& text : texts)
        EXPECT_LT(shiftByTextTool(text), 1e-4);
    EXPECT_THAT(titles, testing::IsEmpty());
}

TEST_F(TextConversion, MTextHangsOnEachAttachmentPointAlsoTurnedInsideABlock)
{
    const auto texts = convert(R"(
b = d.blocks.new('B', base_point=(1, 0))
for point in range(1, 10):
    b.add_mtext('HHH\\PH', dxfattribs=dict(insert=(6, 0), char_height=1.5, attachment_point=point, rotation=30,
                                           width=20 * (point % 2), layer='raster'))
m.add_blockref('B', (100, 50), dxfattribs=dict(rotation=90, xscale=2, yscale=2)))",
                               Group::Raster);
    ASSERT_EQ(texts.size(), 9U);
    for (int i = 0; i < 9; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        // Capitals of 3 and a line pitch of 5 make the block 8 high.
        const BoundBox3d box = boxSeenFrom(texts[i], {100.0, 60.0}, 120.0);
        EXPECT_NEAR(box.maxY, 4.0 * row, 1e-4) << i;
        EXPECT_NEAR(box.lengthY(), 8.0, 3.0 * kSlack) << i;
        EXPECT_NEAR(box.minX + box.lengthX() * column / 2.0, 3.0 * kBearing * (1 - column), 3.0 * kSlack)
            << i;
        EXPECT_LT(shiftByTextTool(texts[i]), 3.0 * (kBearing + kSlack)) << i;
    }
}

TEST_F(TextConversion, AParagraphsAlignmentAndSpacingOutlastTheTextTool)
{
    const auto texts = convert(R"(
m.add_mtext('\\pxi0,qc,sm1.5,t3;HHH\\PH', dxfattribs=dict(insert=(5, 5), char_height=3, width=40, rotation=90)))");
    ASSERT_EQ(texts.size(), 1U);
    const BoundBox3d box = boxSeenFrom(texts[0], {5.0, 5.0}, 90.0);
    EXPECT_NEAR(box.center().x, 20.0, 3.0 * kSlack);
    EXPECT_NEAR(box.minY, -3.0 - 7.5, 3.0 * kSlack);
    EXPECT_LT(shiftByTextTool(texts[0]), 3.0 * kSlack);
    EXPECT_THAT(titles, testing::IsEmpty());
}

TEST_F(TextConversion, TellsOnceOfEachMissingFontAndEffect)
{
    const auto texts = convert(R"(
for codes in 2 * [r'{\Q0.02;a}{\T1.0005;b}{\H2.52;c}{\fArial|b1|i1;\H2.5;d}', r'\pxsb2,sa1;\Oa\o\Lb\l\Kc\k\S1/2;',
                  r'{\Q5;a}{\T0.9;b}c^Id{\H4;e}', r'\fcambam_stick_3|b1;a']:
    m.add_mtext(codes, dxfattribs=dict(char_height=2.5))
d.styles.add('S', font='romans.shx')
m.add_text('a', dxfattribs=dict(style='S')))");
    ASSERT_EQ(texts.size(), 9U);
    EXPECT_EQ(texts[0].fontNames.back(), "Arial Bold Italic");
    EXPECT_THAT(texts[3].fontNames, ElementsAre("Arial Bold"));
    EXPECT_THAT(
        titles,
        ElementsAre("Text spacing before paragraph is not supported",
                    "Text spacing after paragraph is not supported", "Text overline effect is not supported",
                    "Text underline effect is not supported.", "Text strikethrough is not supported",
                    "Text stack top is not supported", "Text stack bottom is not supported",
                    "Oblique angle for text is not supported", "Tracking Factor for text is not supported",
                    "Text contains tabs", "Font Size change",
                    "Cannot find \"cambam_stick_3 Bold\" font. Replacing with Arial", "CamBam_Stick font",
                    "Cannot find \"romans.shx\" font. Replacing with Arial"));
}

TEST_F(TextConversion, TellsOfTextsThatDoNotLieAsInTheDrawing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"m.add_text('R', dxfattribs=dict(text_generation_flag=2))", "Mirrored text is not supported"},
        {"d.blocks.new('B').add_mtext('R'); m.add_blockref('B', (0, 0), dxfattribs=dict(xscale=-1))",
         "Mirrored text is not supported"},
        {"m.add_text('R', dxfattribs=dict(halign=3, insert=(5, 5), align_point=(5, 5)))", "Text position"},
    };
    for (const auto& [statements, title] : cases) {
        titles.clear();
        EXPECT_EQ(convert(statements).size(), 1U);
        EXPECT_THAT(titles, ElementsAre(title)) << statements;
    }
}

TEST(TextEntity, SplitsLinesAndShiftsThemByItsOffset)
{
    using Entity = Cindral::KestCAMTextEntity;
    Entity entity;
    for (const auto& [text, count] : {std::pair("", 0U), std::pair("\n", 1U), std::pair("a\nb\n", 2U)}) {
        entity.setLines(text, {}, {});
        EXPECT_EQ(entity.getFragments().size(), count);
    }
    EXPECT_EQ(entity.setLine(5, "x"), 2);
    EXPECT_EQ(entity.getLine(-1), "");

    Entity shifted;
    Entity::KestCAMTextFragment fragment;
    fragment.refExtents = {10.0, 4.0};
    shifted.addFragment(fragment);
    shifted.setHorizJustification(Entity::enKestCAMTextHorizJustifications::Right);
    shifted.setVertJustification(Entity::enKestCAMTextVertJustifications::Bottom);
    shifted.setPositionOffset({100.0, 200.0});
    EXPECT_THAT(shifted.toText().positions, ElementsAre(Vector3d(100.0, 200.0)));
    EXPECT_THAT(shifted.toText().alignmentPoints, ElementsAre(Vector3d(90.0, 204.0)));
}

} // namespace
} // namespace CindralGui
