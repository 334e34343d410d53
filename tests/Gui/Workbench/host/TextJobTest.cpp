// Texts from end to end in the real host:
// from a drawing into the job, through the border shift, the text tool's command, saving and opening.
#include "App/Text/TextObject.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "Gui/MaterialDatabase/JobFit.h"
#include "Host/Commands.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "tests/Harness/HostTest.h"
#include "tests/Harness/Materials.h"

#include <QtWidgets/QTextEdit>

namespace CindralGui {
namespace {

using Cindral::TextObject;
using Geometry::BoundBox3d;
using Geometry::Vector3d;

constexpr double kInch = 25.4;

struct Burnt {
    std::vector<BoundBox3d> strokes; ///< Millimetres; one for each time that the pen goes down.
    std::vector<RasterPicture> pictures;
};

class TextJobTest : public Testing::HostTest {
protected:
    /// The words, with capitals of 10 mm, starting at (20, 30).
    void import(const std::string& words, const std::string& layer)
    {
        const std::string path = temp.path("plate.dxf");
        const auto written = Testing::runPython({"-c", R"(import ezdxf, sys
d = ezdxf.new('R2010', units=4)
d.styles.get('Standard').dxf.font = 'arial.ttf'
d.modelspace().add_text(sys.argv[2], dxfattribs=dict(insert=(20, 30), height=10, layer=sys.argv[3]))
d.saveas(sys.argv[1]))",
                                                 path, words, layer});
        ASSERT_EQ(written.exitCode, 0) << written.errors;
        CCindralTeighaParser().StartHeadless(path, "plate");
        document = Host::Document::active();
        text = TextObject::all(document).at(0);
    }

    std::string plot() const { return ManagerToolMakeQVJCommands::instance().makeJob(document).plot; }

    Burnt burnt() const
    {
        const std::string job = plot();
        Burnt result;
        JobScanner scanner(job);
        while (const auto line = scanner.next()) {
            using Kind = JobLine::Kind;
            const bool moves =
                line->kind == Kind::MoveXY || line->kind == Kind::MoveXYZ || line->kind == Kind::MoveXYZU;
            if (line->kind == Kind::Raster)
                result.pictures.push_back(decodeRasterBlock(line->block.value()));
            else if (line->kind == Kind::PenDown)
                result.strokes.emplace_back();
            else if (moves && line->penDown)
                result.strokes.back().add(Vector3d(line->numbers[0], line->numbers[1]) * kInch);
        }
        return result;
    }

    Host::Document document;
    TextObject text;
};

TEST_F(TextJobTest, EngravesEveryOutlineOnceAndPiercesNoSpace)
{
    import("Größe 10 µm", "0");
    EXPECT_EQ(text.group().name(), "Engrave");
    const auto strokes = burnt().strokes;
    // G r ö(4) ß e(2) 1 0(2) µ m
    ASSERT_EQ(strokes.size(), 14U);
    BoundBox3d all;
    for (const BoundBox3d& stroke : strokes) {
        EXPECT_GT(std::min(stroke.lengthX(), stroke.lengthY()), 0.5);
        all.add(stroke);
    }
    const BoundBox3d box = getJobBoundBox(document);
    EXPECT_LT(distance(all.minimum(), box.minimum()), 0.03);
    EXPECT_LT(distance(all.maximum(), box.maximum()), 0.03);
}

TEST_F(TextJobTest, RastersOnceWithOpenCountersHoweverManyPartsThereAre)
{
    import("Größe 10 µm", "Raster");
    document.addGroup("Part_other").addMember(document.addGroup("Raster"));
    const Burnt result = burnt();
    for (const BoundBox3d& stroke : result.strokes) // The pen goes down for the picture, but draws nothing.
        EXPECT_FALSE(stroke.lengthX() > 0.0);
    ASSERT_EQ(result.pictures.size(), 1U);

    const RasterPicture& picture = result.pictures[0];
    const BoundBox3d box = text.outlineBox();
    const auto isBurnt = [&](double x, double y) {
        const auto column = static_cast<std::size_t>((x - box.minX) / box.lengthX() * (picture.width - 1));
        const auto row = static_cast<std::size_t>((box.maxY - y) / box.lengthY() * (picture.height - 1));
        return picture.pixels.at(row * picture.stride + column) != 0;
    };
    BoundBox3d zero; // Its outer outline follows the nine of the word and that of the "1".
    const auto contours = text.outlines().contours();
    for (const Vector3d& point : contours.at(10))
        zero.add(point);
    EXPECT_TRUE(isBurnt(zero.minX + 0.5, zero.center().y));
    EXPECT_FALSE(isBurnt(zero.center().x, zero.center().y));
}

TEST_F(TextJobTest, AnEditedTextReopensToTheSameJob)
{
    import("Größe", "Cut");
    Host::Selection::add(text);
    Host::runCommand("Cindral_TextTool");
    Testing::settle(50);
    Testing::find<QTextEdit>("textEditor")->setPlainText("HI\nHO");
    Testing::click(Testing::findButton("OK", Host::comboView()));
    Testing::settle(50);
    EXPECT_EQ(burnt().strokes.size(), 5U);

    const std::string before = plot();
    const BoundBox3d box = text.outlineBox();
    const DocData& data = ManagerToolPaths::instance().getDocData(document);
    ASSERT_GT(data.minBorderX, 0.0);
    shiftByMinBorder(document, true);
    EXPECT_NEAR(text.outlineBox().minX, box.minX + data.minBorderX, 1e-9);
    shiftByMinBorder(document, false);

    document.saveAs(temp.path("plate.kest"));
    document.close();
    document = Host::Document::open(temp.path("plate.kest"));
    EXPECT_EQ(plot(), before);
}

TEST_F(TextJobTest, FitsRoundATubeAndTheToolGivesItsPanelsBack)
{
    import("HOH", "Engrave");
    Materials::JobFit fit;
    fit.moveToOrigin(document, true, true);
    ASSERT_TRUE(fit.scaleToFit(document, Materials::Axis::Y, 100.0));
    const BoundBox3d box = text.outlineBox();
    EXPECT_NEAR(box.minX, 0.0, 1e-3);
    EXPECT_NEAR(box.minY, 0.0, 1e-3);
    EXPECT_NEAR(box.maxY, 100.0, 0.1);

    Testing::installStarterDatabase(temp);
    ASSERT_TRUE(Testing::acceptStock({"Square", 2.0, 40.0}));
    EXPECT_GE(burnt().strokes.size(), 4U);

    Host::runCommand("Cindral_TextTool");
    Testing::settle(50);
    EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Properties));
    Testing::click(Testing::findButton("OK", Host::comboView()));
    Testing::settle(50);
    EXPECT_TRUE(Host::isTabEnabled(Host::ComboTab::Properties));
}

TEST_F(TextJobTest, IsNotRasteredOverTheCornerOfATube)
{
    import("HOH", "Raster");
    Cindral::Text value = text.read();
    value.addFragment(value.getFragment(0));
    value.positions = {{0.0, 0.0}, {0.0, 15.0}}; // The first corner lies between 18 and 21.2 mm.
    text.write(value);
    Testing::installStarterDatabase(temp);
    expectMessage("Text is not allowed to be wrapped around the corners of a tube.");
    EXPECT_FALSE(Testing::acceptStock({"Square", 2.0, 40.0}));

    value = text.read();
    value.positions[1].y += 15.0;
    text.write(value);
    ASSERT_TRUE(Testing::pressAccept());
    EXPECT_EQ(burnt().pictures.size(), 2U);
}

TEST_F(TextJobTest, AnAnnotationListOpensAsATextAtItsPlaceInTheJob)
{
    import("HO", "Cut");
    Cindral::Text second = text.read();
    moveText(second, {0.0, 20.0});
    text.group().addMember(TextObject::create(document, "Second", second));
    const std::string before = plot();
    document.saveAs(temp.path("ours.kest"));
    document.close();

    const auto rewritten = Testing::runPython({"-c", R"py(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as ours, zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as other:
    for name in ours.namelist():
        other.writestr(name, ours.read(name).replace(b'"App::FeaturePython" name="Text"',
                                                     b'"App::AnnotationList" name="Text"')))py",
                                               temp.path("ours.kest"), temp.path("other.kest")});
    ASSERT_EQ(rewritten.exitCode, 0) << rewritten.errors;
    ASSERT_THAT(Testing::archiveEntry(temp.path("other.kest"), "Document.xml"),
                testing::HasSubstr("AnnotationList"));
    document = Host::Document::open(temp.path("other.kest"));
    EXPECT_EQ(plot(), before);
}

TEST_F(TextJobTest, WarnsOfAFontThatCannotBeOpened)
{
    import("H", "Engrave");
    Cindral::Text value = text.read();
    value.addFragment(value.getFragment(0));
    value.fontNames[0] = temp.write("broken.ttf", "not a font");
    text.write(value);
    expectMessage("broken.ttf\" cannot be opened");
    EXPECT_EQ(burnt().strokes.size(), 1U);
}

} // namespace
} // namespace CindralGui
