// The stock and the border that the operator set, through every later action: step and repeat, Apply, Make
// and Save, reopening, another stock kind, another drawing. The saved project is read back as plain text.
#include "Gui/DocData/JobObjects.h"
#include "Gui/MaterialDatabase/Words.h"
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;

/// What ToolPaths.txt holds of the stock and its layout, read line by line.
struct StoredStock {
    bool autoSize = false;
    double tubeLength = 0.0;
    double sheetX = 0.0;
    double sheetY = 0.0;
    double shiftX = 0.0; ///< the border by which the job is cut from the stock's corner
    double shiftY = 0.0;
    double borderX = 0.0; ///< the border typed on the Job panel
    double borderY = 0.0;
};

StoredStock storedStock(const std::string& project)
{
    std::istringstream file(archiveEntry(project, "ToolPaths.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    std::size_t at = 5;
    const QString shape = QString::fromStdString(lines.at(at)).toLower();
    at = 8 + (shape == "square" || shape == "rectangle" ? 3 : 0) + 3; // wrap tolerance, flag, reserved
    const int paths = std::stoi(lines.at(at++));
    for (int path = 0; path < paths; ++path) {
        at += 2;
        if (lines.at(at++) == "1")
            at += 4;
        at += 1 + 7 * std::stoi(lines.at(at));
    }
    at += 2 + 5; // marker size, job flag; block 1
    const auto number = [&](std::size_t line) { return std::stod(lines.at(line)); };
    StoredStock stock{lines.at(at) == "1", number(at + 1), number(at + 2), number(at + 3)};
    at += 4 + 1 + 2 + 5; // blocks 2 to 5
    stock.shiftX = number(at), stock.shiftY = number(at + 1);
    stock.borderX = number(at + 4), stock.borderY = number(at + 5);
    return stock;
}

/// A value of the raw job's comment on its copies, such as "xsheetsize".
double jobValue(const std::string& project, const std::string& key)
{
    const std::string text = archiveEntry(project, Host::Document::active().name() + ".raw");
    const std::size_t at = text.find('"' + key + "\":");
    if (at == std::string::npos) {
        ADD_FAILURE() << "the job says nothing of " << key;
        return std::nan("");
    }
    std::string value = text.substr(at + key.size() + 3, 20);
    value.erase(0, value.find_first_not_of(" \""));
    return std::stod(value);
}

class KeptStock : public PanelsTest {
protected:
    void TearDown() override
    {
        find<QAbstractButton>("stepRepeatByGap")->setChecked(true);
        PanelsTest::TearDown();
    }

    /// Accepts the drawing on a sheet of this size in the stock's unit, with Auto Sheet Size off.
    void acceptTypedSheet(const std::string& entities, const char* sizeX, const char* sizeY,
                          const Stock& stock = {})
    {
        document = Host::Document::create();
        importByScript(entities);
        chooseStock(stock);
        auto* automatic = find<QAbstractButton>("checkBoxSheetSizeAuto");
        if (automatic->isChecked())
            click(automatic);
        type("lineEditSheetSizeX", sizeX);
        type("lineEditSheetSizeY", sizeY);
        ASSERT_TRUE(pressAccept());
        lookAtJob();
    }

    static void tickStepRepeat()
    {
        open(ComboTab::Job);
        find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
        settle();
    }

    std::string shownSheet(const char* x, const char* y) const { return shown(x) + " x " + shown(y); }
};

// A sheet typed on Properties, 300 x 200 mm or 10.5 x 5.25 in (266.7 x 133.35 mm), holds two 100 x 50 plates
// side by side at a gap of 10 inside the border of 3.175; its size is the operator's, not the copies' 216.35
// x 56.35. A third plate would end at 3.175 + 320, past the border's edge on either sheet.
TEST_F(KeptStock, ATypedSheetOutlastsStepAndRepeatSavingAndReopening)
{
    struct Case {
        const char* name;
        Stock stock;
        const char *typedX, *typedY;
        double x, y;
        const char* onJob;
    };
    for (const Case& c :
         {Case{"millimetres", {}, "300", "200", 300, 200, "300.000 x 200.000"},
          Case{
              "inches", {"Sheet", 0.125, 0, 0, false}, "10.5", "5.25", 266.7, 133.35, "266.700 x 133.350"}}) {
        SCOPED_TRACE(c.name);
        acceptTypedSheet(dxfPlate(), c.typedX, c.typedY, c.stock);
        tickStepRepeat();
        type("stepRepeatCountX", "2");
        press("Apply");
        EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), c.onJob);
        EXPECT_EQ(shown("stepRepeatCountX"), "2");
        type("stepRepeatCountX", "3");
        expectDialog([&](QDialog& dialog) {
            screenshot(std::string("kept-stock-fewer-copies-") + c.name, &dialog);
            EXPECT_THAT(dialog.findChild<QLabel*>("qt_msgbox_label")->text().toStdString(),
                        testing::HasSubstr("The sheet of " + Materials::shortNumber(c.x).toStdString() +
                                           " x " + Materials::shortNumber(c.y).toStdString() +
                                           " mm that was typed on the Properties panel holds no more "
                                           "than 2 x 1 of these copies"));
            findButton("OK", &dialog)->click();
        });
        press("Apply");
        EXPECT_EQ(shown("stepRepeatCountX"), "2");
        const std::string text = makeAndSave();

        const StoredStock stored = storedStock(project());
        EXPECT_FALSE(stored.autoSize);
        EXPECT_NEAR(stored.sheetX, c.x, 1e-6);
        EXPECT_NEAR(stored.sheetY, c.y, 1e-6);
        EXPECT_NEAR(jobValue(project(), "xsheetsize"), c.x, 1e-6);
        EXPECT_NEAR(jobValue(project(), "ysheetsize"), c.y, 1e-6);
        EXPECT_DOUBLE_EQ(jobValue(project(), "xcnt"), 2);
        EXPECT_EQ(strokesOf(text).size(), 6U);

        reopen();
        open(ComboTab::Properties);
        EXPECT_FALSE(find<QAbstractButton>("checkBoxSheetSizeAuto")->isChecked());
        EXPECT_EQ(shownSheet("lineEditSheetSizeX", "lineEditSheetSizeY"),
                  std::string(c.typedX) + " x " + c.typedY);
        EXPECT_NEAR(document.object("sheetlayout").boundBox().maxX, c.x, 1e-6);
        open(ComboTab::Job);
        EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), c.onJob);
        EXPECT_EQ(makeAndSave(), text);
        document.close();
    }
}

// A drawing added to the job is placed beside the plate; the sheet stays the one typed.
TEST_F(KeptStock, ATypedSheetOutlastsAnAddedDrawing)
{
    acceptTypedSheet(dxfPlate(), "300", "200");
    tickStepRepeat();
    press("Apply");
    makeAndSave();
    expectMessage("add this file", "Add");
    importByCommand(dxfRectangle(0, 0, 20, 10));
    open(ComboTab::Properties);
    EXPECT_FALSE(find<QAbstractButton>("checkBoxSheetSizeAuto")->isChecked());
    EXPECT_EQ(shownSheet("lineEditSheetSizeX", "lineEditSheetSizeY"), "300 x 200");
    ASSERT_TRUE(pressAccept());
    open(ComboTab::Job);
    EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), "300.000 x 200.000");
    makeAndSave();
    EXPECT_DOUBLE_EQ(storedStock(project()).sheetX, 300);
    EXPECT_FALSE(storedStock(project()).autoSize);
}

// On 1016 x 508 mm, with the border of 3.175 mm, 5 x 4 parts of 160 x 100 fit at gaps of 10 (pitches 170 and
// 110: 5 take 840 of the 1009.65 free, 4 take 430 of the 501.65). On a fresh profile step and repeat first
// lays out the typed counts, and once took the stock from them: 166.35 x 106.35, where one part fits.
TEST_F(KeptStock, TickingStepAndRepeatKeepsTheTypedSheetForAutoFill)
{
    acceptTypedSheet(dxfRectangle(0, 0, 160, 100), "1016", "508");
    tickStepRepeat();
    EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), "1016.000 x 508.000");
    EXPECT_FALSE(job().autoSize);
    press("Auto Fill Sheet");
    EXPECT_EQ(shown("stepRepeatCountX") + " x " + shown("stepRepeatCountY"), "5 x 4");
    const std::string text = makeAndSave();
    EXPECT_EQ(strokesOf(text).size(), 20U);
    EXPECT_DOUBLE_EQ(jobValue(project(), "xsheetsize"), 1016);
    EXPECT_DOUBLE_EQ(storedStock(project()).sheetY, 508);
}

// With Auto Sheet Size, the sheet follows the copies: two 100 x 50 plates above each other at a gap of 10,
// and the border of 3.175 all round, take 106.35 x 116.35. Properties shows that sheet too, not the one
// plate's.
TEST_F(KeptStock, AnAutomaticSheetIsTheCopiesSheetOnEveryPanel)
{
    importAndAccept();
    tickStepRepeat();
    type("stepRepeatCountY", "2");
    press("Apply");
    EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), "106.350 x 116.350");
    const auto expectOneSheet = [&](const char* step) {
        SCOPED_TRACE(step);
        open(ComboTab::Properties);
        EXPECT_TRUE(find<QAbstractButton>("checkBoxSheetSizeAuto")->isChecked());
        EXPECT_EQ(shownSheet("lineEditSheetSizeX", "lineEditSheetSizeY"), "106.35 x 116.35");
        EXPECT_NEAR(document.object("sheetlayout").boundBox().maxY, 116.35, 1e-6);
        open(ComboTab::Job);
        EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), "106.350 x 116.350");
    };
    expectOneSheet("after Apply");
    makeAndSave();
    EXPECT_DOUBLE_EQ(jobValue(project(), "ysheetsize"), 116.35);
    EXPECT_TRUE(storedStock(project()).autoSize);
    reopen();
    expectOneSheet("after reopening");
    open(ComboTab::Properties);
    ASSERT_TRUE(pressAccept());
    expectOneSheet("after another Accept");
}

// A tube 600 mm long, typed, holds three copies of a part 100 mm long at gaps of 10: they take 320.
TEST_F(KeptStock, ATypedTubeLengthOutlastsOtherChoicesStepAndRepeatAndReopening)
{
    document = Host::Document::create();
    importByScript(dxfRectangle(0, 0, 100, 50 * M_PI));
    chooseStock({"Round", 2, 50});
    type("m_lineEditTubeLength", "600");
    chooseSize("m_comboTubeThickness", 3);
    EXPECT_EQ(shown("m_lineEditTubeLength"), "600");
    ASSERT_TRUE(pressAccept());
    EXPECT_DOUBLE_EQ(job().tubeLength, 600);
    tickStepRepeat();
    type("stepRepeatCountX", "3");
    press("Apply");
    EXPECT_EQ(shown("stepRepeatSheetX"), "600.000");
    const std::string text = makeAndSave();
    EXPECT_DOUBLE_EQ(jobValue(project(), "xcnt"), 3);
    EXPECT_DOUBLE_EQ(storedStock(project()).tubeLength, 600);
    EXPECT_DOUBLE_EQ(jobValue(project(), "tubelength"), 600);

    reopen();
    EXPECT_EQ(shown("stepRepeatSheetX"), "600.000");
    photograph("kept-stock-tube-reopened");
    open(ComboTab::Properties);
    EXPECT_EQ(shown("m_lineEditTubeLength"), "600.000");
    chooseSize("m_comboTubeThickness", 2);
    EXPECT_EQ(shown("m_lineEditTubeLength"), "600.000");
    chooseText("m_comboType", "Sheet");
    chooseStock({"Round", 2, 50});
    EXPECT_EQ(shown("m_lineEditTubeLength"), "600.000") << "after a sheet";
    ASSERT_TRUE(pressAccept());
    open(ComboTab::Job);
    EXPECT_EQ(shown("stepRepeatSheetX"), "600.000");
    EXPECT_EQ(shown("stepRepeatCountX"), "3");
}

// Auto Fill fills the length typed on the Job panel, which is then the tube's on Properties as well.
TEST_F(KeptStock, AFilledTubeHasOneLengthOnEveryPanel)
{
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    tickStepRepeat();
    press("Auto Fill Tube");
    type("stepRepeatSheetX", "600");
    press("Apply");
    EXPECT_EQ(shown("stepRepeatCountX"), "5");
    open(ComboTab::Properties);
    EXPECT_EQ(shown("m_lineEditTubeLength"), "600");
    ASSERT_TRUE(pressAccept());
    open(ComboTab::Job);
    EXPECT_DOUBLE_EQ(std::stod(shown("stepRepeatSheetX")), 600);
    EXPECT_EQ(shown("stepRepeatCountX"), "5");
    makeAndSave();
    EXPECT_DOUBLE_EQ(storedStock(project()).tubeLength, 600);
}

// A tube has no border. The next drawing opens as a tube, and is accepted on a sheet: it gets the sheet's
// border of 0.125 in, and no cut starts before the sheet's edge.
TEST_F(KeptStock, ASheetAfterATubeHasTheMachinesBorder)
{
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    EXPECT_DOUBLE_EQ(job().minBorderX, 0);

    document = Host::Document::create();
    importByScript(dxfRectangle(0, 0, 160, 100));
    Host::setCurrentTab(ComboTab::Properties);
    settle();
    EXPECT_EQ(find<QComboBox>("m_comboType")->currentText(), "Tube");
    ASSERT_TRUE(acceptStock());
    tickStepRepeat();
    EXPECT_EQ(shown("stepRepeatBorderX") + " / " + shown("stepRepeatBorderY"), "3.175 / 3.175");
    press("Auto Fill Sheet");
    type("stepRepeatSheetX", "1016");
    type("stepRepeatSheetY", "508");
    press("Apply");
    EXPECT_EQ(shown("stepRepeatCountX") + " x " + shown("stepRepeatCountY"), "5 x 4");
    photograph("kept-stock-sheet-after-tube");
    const std::string text = makeAndSave();
    for (const Stroke& stroke : strokesOf(text)) {
        const Geometry::BoundBox3d cut = boxOf(stroke);
        ASSERT_GE(cut.minX, 3.175 - kHalfKerf - 1e-3);
        ASSERT_GE(cut.minY, 3.175 - kHalfKerf - 1e-3);
    }
    const StoredStock stored = storedStock(project());
    EXPECT_DOUBLE_EQ(stored.shiftX, 3.175);
    EXPECT_DOUBLE_EQ(stored.borderY, 3.175);
    EXPECT_DOUBLE_EQ(jobValue(project(), "xborder"), 3.175);

    // A border that the operator types stays; one narrower than half the kerf is pointed out.
    type("stepRepeatBorderX", "0");
    expectDialog([](QDialog& dialog) {
        screenshot("kept-stock-cut-beyond-sheet", &dialog);
        EXPECT_THAT(dialog.findChild<QLabel*>("qt_msgbox_label")->text().toStdString(),
                    testing::HasSubstr("the cut reaches 0.1016 mm beyond the edge of the sheet"));
        findButton("OK", &dialog)->click();
    });
    press("Apply");
    EXPECT_EQ(shown("stepRepeatCountX") + " x " + shown("stepRepeatCountY"), "6 x 4");
    makeAndSave();
    EXPECT_DOUBLE_EQ(storedStock(project()).borderX, 0);
}

// Three parts at x = 10, 110 and 200 of one drawing, on a typed 300 x 200 mm sheet, repeated twice in Y. They
// are cut 3.175 mm further, and after reopening the view shows them there, on the one sheet that the job has.
TEST_F(KeptStock, TheReopenedViewShowsWhereThePartsAreCutOnTheJobsSheet)
{
    acceptTypedSheet(dxfRectangle(10, 10, 50, 60) + dxfRectangle(110, 10, 150, 60) +
                         dxfRectangle(200, 10, 250, 60),
                     "300", "200");
    const Geometry::BoundBox3d placed = getTrueJobBoundBox(document);
    tickStepRepeat();
    type("stepRepeatCountY", "2");
    press("Apply");
    const std::string text = makeAndSave();
    Geometry::BoundBox3d cut;
    for (const Stroke& stroke : strokesOf(text))
        cut.add(boxOf(stroke));
    EXPECT_NEAR(cut.minX + kHalfKerf, placed.minX + 3.175, 1e-3);

    reopen();
    screenshot("kept-stock-reopened");
    const Geometry::BoundBox3d shownParts = getTrueJobBoundBox(document);
    EXPECT_NEAR(shownParts.minX, cut.minX + kHalfKerf, 1e-3) << "the view shows the parts where they are cut";
    EXPECT_NEAR(shownParts.minY, cut.minY + kHalfKerf, 1e-3);
    EXPECT_NEAR(document.object("sheetlayout").boundBox().maxX, 300, 1e-6);
    EXPECT_NEAR(document.object("sheetlayout").boundBox().maxY, 200, 1e-6);
    EXPECT_TRUE(Host::isCurrentTab(ComboTab::Job));
    photograph("kept-stock-reopened-job");

    open(ComboTab::Properties);
    EXPECT_FALSE(find<QAbstractButton>("checkBoxSheetSizeAuto")->isChecked());
    EXPECT_EQ(shownSheet("lineEditSheetSizeX", "lineEditSheetSizeY"), "300 x 200");
    photograph("kept-stock-reopened-properties");
    open(ComboTab::Job);
    EXPECT_EQ(shownSheet("stepRepeatSheetX", "stepRepeatSheetY"), "300.000 x 200.000");
    EXPECT_EQ(makeAndSave(), text);
}

} // namespace
} // namespace CindralGui
