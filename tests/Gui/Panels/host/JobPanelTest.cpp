// The Job panel in the real window: from a drawing to a saved job, step and repeat, the preview,
// and what happens to a shifted job when documents come and go.
#include "Gui/DocData/JobObjects.h"
#include "Gui/Panels/Job/KestTabJob.h"
#include "Support/Files.h"
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

#include <set>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;
using testing::HasSubstr;

// The tests drive one window and one Job panel that they all share, so whatever a test switches
// there can reach the next one. Jobs are checked mainly by reading the saved archive back into
// strokes.
class JobPanel : public PanelsTest {
protected:
    void TearDown() override
    {
        // Some tests press Offset. That choice belongs to the shared panel and not to the
        // document, so it is set back here for the next test.
        checkGap();
        PanelsTest::TearDown();
    }

    static void checkGap() { find<QAbstractButton>("stepRepeatByGap")->setChecked(true); }
    static KestTabJob& panel() { return *KestTabs::instance().getJobPanel(); }

    // Switches the grid on and applies the counts. The rows are typed only when there is more than
    // one, because a tube hides that field. A call with 1 x 1 serves to enable the group before a
    // test uses its other buttons.
    static void repeat(int columns, int rows)
    {
        open(ComboTab::Job);
        find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
        type("stepRepeatCountX", QString::number(columns));
        if (rows > 1)
            type("stepRepeatCountY", QString::number(rows));
        press("Apply");
    }
};

TEST_F(JobPanel, ADrawingBecomesAJobThatSurvivesReopening)
{
    importByCommand(dxfPlate());
    // Without an accepted stock there is no kerf to make a job with, so both tabs stay disabled
    // until acceptStock().
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process) || Host::isTabEnabled(ComboTab::Job));
    ASSERT_TRUE(acceptStock());
    EXPECT_EQ(shown("kerfOffset"), "0.203");
    const std::string text = makeAndSave();

    const std::vector<Stroke> strokes = strokesOf(text);
    ASSERT_EQ(strokes.size(), 3U);
    // The holes come before the outline, and the test relies on that order. The large hole lies
    // about x = 30 with radius 10 and the small one about x = 70 with radius 5, so any point of
    // them tells which it is by its side of x = 50. A hole is cut half a kerf inside its line.
    for (const Stroke& hole : {strokes[0], strokes[1]}) {
        const bool large = hole.front().x < 50;
        for (const Vector3d& point : hole)
            ASSERT_NEAR(Geometry::distanceXY(point, Vector3d(large ? 30 : 70, 25)),
                        (large ? 10 : 5) - kHalfKerf, 0.01);
    }
    const Geometry::BoundBox3d outline = boxOf(strokes[2]);
    // The outline is cut half a kerf outside its line, so it grows on all four sides.
    EXPECT_NEAR(outline.minX, -kHalfKerf, 1e-3);
    EXPECT_NEAR(outline.minY, -kHalfKerf, 1e-3);
    EXPECT_NEAR(outline.maxX, 100 + kHalfKerf, 1e-3);
    EXPECT_NEAR(outline.maxY, 50 + kHalfKerf, 1e-3);

    const std::string summary = job().jobSummary;
    EXPECT_THAT(summary, HasSubstr("Job Time:"));
    EXPECT_THAT(summary, HasSubstr("3.0mm Mild Steel"));
    lookAtJob();
    photograph("job-sheet");

    reopen();
    open(ComboTab::Properties);
    EXPECT_EQ(find<QComboBox>("m_comboMaterial")->currentText(), "Mild Steel");
    open(ComboTab::Process);
    EXPECT_EQ(shown("kerfOffset"), "0.203");
    open(ComboTab::Job);
    EXPECT_EQ(job().jobSummary, summary);
    // Looking at the panels after reopening must not count as a change, and the job made again
    // must match the first one character by character.
    EXPECT_FALSE(job().savedJobOutdated);
    EXPECT_EQ(makeAndSave(), text);
}

TEST_F(JobPanel, AutoFillCutsACopyAtEveryPlaceOfTheGrid)
{
    importAndAccept();
    repeat(1, 1);
    press("Auto Fill Sheet");
    for (const auto& [field, text] :
         {std::pair("stepRepeatSheetX", "1270"), std::pair("stepRepeatSheetY", "635"),
          std::pair("stepRepeatBorderX", "5"), std::pair("stepRepeatBorderY", "5")})
        type(field, text);
    press("Apply");
    // Columns need 5 + 1200 + 5 = 1210 of 1270 and a twelfth 1320. Rows need 5 + 590 + 5 = 600 of
    // 635 and an eleventh 660.
    EXPECT_EQ(shown("stepRepeatCountX") + " x " + shown("stepRepeatCountY"), "11 x 10");
    EXPECT_NEAR(document.object("StepRepeat001").boundBox().maxX, 5 + 11 * 110 - 10, 1e-3);
    EXPECT_NEAR(document.object("sheetlayout").boundBox().maxY, 635, 1e-3);
    lookAtJob();
    photograph("job-filled");

    const std::string text = makeAndSave();
    const std::vector<Stroke> strokes = strokesOf(text);
    // 110 copies of an outline and two holes. The sets below drop duplicates, so this count is
    // what would reveal a copy that is cut twice.
    EXPECT_EQ(strokes.size(), 330U);
    std::set<std::pair<long, long>> corners;
    // Picks the outlines: with the kerf they are a little wider than 100, while the larger hole is
    // under 20. Adding half the kerf gives the drawn corner, and rounding to whole hundredths lets
    // the sets be compared exactly.
    for (const Stroke& stroke : strokes)
        if (const Geometry::BoundBox3d box = boxOf(stroke); box.lengthX() > 100)
            corners.emplace(std::lround((box.minX + kHalfKerf) * 100),
                            std::lround((box.minY + kHalfKerf) * 100));
    std::set<std::pair<long, long>> grid;
    // The remainder is the column and the quotient the row. For i = 13 that is column 2 of row 1,
    // with its corner at 5 + 220 = 225 and 5 + 60 = 65.
    for (int i = 0; i < 110; ++i)
        grid.emplace((5 + i % 11 * 110) * 100, (5 + i / 11 * 60) * 100);
    EXPECT_EQ(corners, grid);
    EXPECT_NEAR(getJobBoundBox(document).minX, 5, 1e-6);

    reopen();
    EXPECT_NEAR(getJobBoundBox(document).minX, 5, 1e-6) << "the view shows where the parts are cut";
    open(ComboTab::Process);
    // The border shifts the parts only while the Job panel shows them. Leaving for Process takes
    // the shift back, and the job made from there must still be the same.
    EXPECT_NEAR(getJobBoundBox(document).minX, 0, 1e-6) << "the border must not be stored";
    EXPECT_EQ(makeAndSave(), text);
    press("Center");
    // Centred, the 11 columns leave (1270 - 1200) / 2 = 35 on each side.
    EXPECT_NEAR(getJobBoundBox(document).minX, 35, 1e-6);
    // Deleting the grid leaves the single part with its outline and two holes.
    press("Delete");
    EXPECT_EQ(strokesOf(makeAndSave()).size(), 3U);
}

// A 40 x 20 in sheet is 1016 x 508 mm; the border of 0.125 in is 3.175 mm, so 1009.65 x 501.65 mm are free.
// n parts of 160 mm with 10 mm gaps take 170 n - 10: 5 of them take 840, 6 would take 1010. In Y, n parts of
// 100 mm take 110 n - 10: 4 take 430, 5 would take 540. So 5 x 4 copies, at pitches of exactly 170 and 110.
// Centred, the copies keep (1016 - 840) / 2 = 88 mm from the sides and (508 - 430) / 2 = 39 mm from the ends.
TEST_F(JobPanel, AFilledSheetKeepsEveryCopyClearOfItsBorder)
{
    importAndAccept(dxfRectangle(0, 0, 160, 100));
    repeat(1, 1);
    press("Auto Fill Sheet");
    for (const auto& [field, text] :
         {std::pair("stepRepeatSheetX", "1016"), std::pair("stepRepeatSheetY", "508"),
          std::pair("stepRepeatBorderX", "3.175"), std::pair("stepRepeatBorderY", "3.175"),
          std::pair("stepRepeatGapX", "10"), std::pair("stepRepeatGapY", "10")})
        type(field, text);
    press("Apply");

    // The order matters: the second pass centres the layout that the first one checked, and must
    // find the same counts and pitches with only the border changed.
    for (const auto& [centred, border] :
         {std::pair(false, Vector3d(3.175, 3.175)), std::pair(true, Vector3d(88, 39))}) {
        SCOPED_TRACE(centred ? "centred" : "from the corner");
        if (centred)
            press("Center");
        EXPECT_EQ(shown("stepRepeatCountX") + " x " + shown("stepRepeatCountY"), "5 x 4");
        EXPECT_EQ(shown("stepRepeatPartX") + " x " + shown("stepRepeatPartY"), "160.0 x 100.0");
        EXPECT_EQ(shown("stepRepeatOffsetX") + " x " + shown("stepRepeatOffsetY"), "170.000 x 110.000");
        EXPECT_THAT(job().jobSummary, HasSubstr("Part Size:\t160.0mm x 100.0mm"));

        std::set<std::pair<long, long>> corners;
        for (const Stroke& stroke : strokesOf(makeAndSave())) {
            Geometry::BoundBox3d part = boxOf(stroke);
            // Takes the kerf off again, so that the limits below apply to the part as drawn and
            // not to the cut around it.
            part.minX += kHalfKerf, part.minY += kHalfKerf, part.maxX -= kHalfKerf, part.maxY -= kHalfKerf;
            EXPECT_GE(part.minX, 3.175 - 1e-3);
            EXPECT_GE(part.minY, 3.175 - 1e-3);
            EXPECT_LE(part.maxX, 1016 - 3.175 + 1e-3);
            EXPECT_LE(part.maxY, 508 - 3.175 + 1e-3);
            EXPECT_NEAR(part.lengthX(), 160, 1e-3);
            // Thousandths are needed here because the border of 3.175 has three decimals.
            corners.emplace(std::lround(part.minX * 1000), std::lround(part.minY * 1000));
        }
        std::set<std::pair<long, long>> grid;
        // For i = 7 this is column 2 of row 1, which from the corner is 3.175 + 340 = 343.175 and
        // 3.175 + 110 = 113.175.
        for (int i = 0; i < 20; ++i)
            grid.emplace(std::lround((border.x + i % 5 * 170) * 1000),
                         std::lround((border.y + i / 5 * 110) * 1000));
        EXPECT_EQ(corners, grid);
    }

    // As a project laid out by an earlier version holds it, with a sixth column in the border: coming back to
    // the panel lays it out anew, and what was saved must not be sent as what is shown.
    job().stepRepeatCountX = 6;
    // The layout is worked out when the Job panel is entered, so another tab has to be opened in
    // between for the count written past the panel to be noticed.
    open(ComboTab::Process);
    open(ComboTab::Job);
    EXPECT_EQ(shown("stepRepeatCountX"), "5");
    EXPECT_TRUE(job().savedJobOutdated);
}

TEST_F(JobPanel, ApplyAndThePreviewBringTheWholeSheetIntoView)
{
    importAndAccept(); // which looks at the one part
    // Projects two opposite corners of the bed into the pixels of the view. For a sheet seen
    // upright from above these two stand for the whole.
    const auto sheetInSight = [&] {
        const Host::View view(document);
        const QRect screen(QPoint(), view.widget()->size());
        for (const Vector3d& corner : {Vector3d(0, 0), Vector3d(1270, 635)}) {
            const Host::ScreenPoint at = view.screenPoint(corner);
            if (!screen.contains(at.x, at.y))
                return false;
        }
        return true;
    };
    repeat(1, 1);
    press("Auto Fill Sheet");
    type("stepRepeatSheetX", "1270");
    type("stepRepeatSheetY", "635");
    // Typing alone must not move the view. Without this check the one after Apply could pass on a
    // view that had shown the whole sheet from the start.
    EXPECT_FALSE(sheetInSight());
    press("Apply");
    EXPECT_TRUE(sheetInSight()) << "after Apply";

    lookAtJob();
    for (int i = 0; i < 5; ++i)
        python("Gui.ActiveDocument.ActiveView.zoomIn()");
    // The zoom must really have pushed the sheet out of sight, or the preview would have nothing
    // to bring back.
    ASSERT_FALSE(sheetInSight());
    click(find<QAbstractButton>("previewButton"));
    EXPECT_TRUE(sheetInSight()) << "with the preview";
}

// The summary of a saved job is at its longest: with the job's time, the copies and the kerf.
TEST_F(JobPanel, TheWholePanelIsInSightInASmallWindow)
{
    // Reads one pixel just inside the left edge at half height, where the field shows its fill and
    // not its frame.
    const auto background = [](const char* name) {
        auto* field = find<QLineEdit>(name);
        return field->grab().toImage().pixelColor(3, field->height() / 2);
    };
    for (const auto& [name, stock] :
         {std::pair("sheet", Stock()), std::pair("tube", Stock{"Round", 2, 50})}) {
        // The height of 50 pi, about 157.08, is the circumference of a circle 50 across, so the
        // same drawing wraps exactly once around the tube.
        importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), stock);
        repeat(2, stock.shape == "Sheet" ? 2 : 1);
        makeAndSave();
        for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
            SCOPED_TRACE(std::string(name) + ' ' + std::to_string(size.width()));
            Host::mainWindow()->resize(size);
            settle(300);
            screenshot(std::string("job-panel-") + name + '-' + std::to_string(size.width()));
            auto* summary = find<QTextEdit>("previewJobInfo");
            // A scroll bar whose maximum is 0 has nowhere to go, which means that the whole text
            // fits.
            EXPECT_EQ(summary->verticalScrollBar()->maximum(), 0) << "the summary scrolls on its own";
            // A tube's summary and its options are longer: in the small window the panel scrolls a little.
            if (stock.shape == "Sheet" || size.height() > 768) {
                EXPECT_EQ(panel().findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
            }
            EXPECT_THAT(summary->toPlainText().toStdString(), HasSubstr("Job Time:"));
        }
        EXPECT_NE(background("stepRepeatPartX"), background("stepRepeatGapX"))
            << "a size that cannot be typed must not look like a field that can";
        document.close();
    }
}

TEST_F(JobPanel, ABorderThatPushesThePartOffIsPointedOut)
{
    importAndAccept();
    repeat(1, 1);
    // The part is 50 high, so a border of 586 makes it end at 636, one more than the bed's 635.
    type("stepRepeatBorderY", "586");
    // The answer to a message has to be arranged before the action that raises it, because a modal
    // box holds up the call until it is closed. The other expect calls are placed first for the
    // same reason.
    expectMessage("With this Min Border the part lies outside the cutting area.");
    press("Apply");
    // A border below 0 is refused as it is typed, before it could push the part off the other way.
    expectMessage(
        "Min Border Y: \"-1\" is out of range: it must be at least 0 mm. The field keeps its value, 586.");
    type("stepRepeatBorderY", "-1");
    // 585 makes the part end at exactly 635, which is still allowed, so no message is expected.
    // The second text has a decimal comma and must be read as 2.5.
    for (const char* border : {"585", "2,5"}) {
        type("stepRepeatBorderY", border);
        press("Apply");
    }
    EXPECT_DOUBLE_EQ(job().stepRepeatBorderY, 2.5);
}

TEST_F(JobPanel, OnlyAChangeByTheUserOutdatesTheProject)
{
    importAndAccept();
    repeat(3, 2);
    press("Offset");
    const std::string text = makeAndSave();
    const std::string settings = job().writeToolPaths();

    // 10 mm is 0.394 in: neither that rounding nor the rounding of the offset may reach the job.
    for (const int units : {1, 0}) {
        // 1 shows inches and 0 millimetres. Millimetres come last, so the rest of the test reads
        // its fields in them.
        Cindral::Preferences::kWorkbench.setInt("UserUnits", units);
        open(ComboTab::Process);
        EXPECT_NEAR(getJobBoundBox(document).minX, 0, 1e-6);
        EXPECT_FALSE(document.object("StepRepeat001").view().isVisible());
        open(ComboTab::Job);
        EXPECT_EQ(shown("stepRepeatGapX").substr(0, 4), units == 1 ? "0.39" : "10.0");
        // Were the shown 0.394 in read back, the gap would become 10.0076. The comparison is
        // therefore exact and has no tolerance.
        EXPECT_DOUBLE_EQ(job().stepRepeatGapX, 10);
    }
    press("Apply");
    press("Gap");
    // Applying unchanged fields and switching from Offset to Gap are not changes to the job.
    EXPECT_FALSE(job().savedJobOutdated);

    type("stepRepeatGapX", "12");
    press("Apply");
    EXPECT_TRUE(job().savedJobOutdated);
    EXPECT_NE(makeAndSave(), text);
    find<QGroupBox>("groupBoxStepRepeat")->setChecked(false);
    // The save just before had brought the project up to date, so switching the grid off must
    // outdate it by itself.
    EXPECT_TRUE(job().savedJobOutdated);
    // Without the grid the sheet, which still sizes itself, shrinks back to the one part.
    EXPECT_NEAR(job().sheetSizeX, 100, 1e-6);
    EXPECT_EQ(shown("stepRepeatSheetX") + " x " + shown("stepRepeatSheetY"), "100.000 x 50.000");
    EXPECT_FALSE(document.object("StepRepeat001"));
}

TEST_F(JobPanel, ThePreviewFollowsTheLayoutAndIsNeverSaved)
{
    importAndAccept();
    repeat(2, 1);
    const std::string text = makeAndSave();
    // The preview adds features to the document, so counting them shows whether it is there and
    // whether any of it was left behind in the saved file.
    const auto features = [&] { return document.objectsOfType(Host::Type::kFeature).size(); };
    const std::size_t before = features();
    const Host::Object part = getJobObjects(document).front();

    click(find<QAbstractButton>("previewButton"));
    press("Show Slews");
    EXPECT_GT(features(), before);
    EXPECT_FALSE(part.view().isVisible());
    type("stepRepeatCountX", "3");
    press("Apply");
    // Apply while the preview is on must rebuild it for the new count and not switch it off.
    EXPECT_TRUE(panel().isPreviewShown());
    lookAtJob();
    photograph("job-preview");
    press("Show Slews");
    // Count and slews are put back to what they were at the first save, so that the next job can
    // be compared with it.
    type("stepRepeatCountX", "2");
    press("Apply");

    EXPECT_EQ(makeAndSave(), text);
    // Making the job ends the preview and shows the parts again, which keeps the preview's
    // features out of the file.
    EXPECT_FALSE(panel().isPreviewShown());
    EXPECT_TRUE(part.view().isVisible());
    reopen();
    open(ComboTab::Job);
    EXPECT_EQ(features(), before);

    click(find<QAbstractButton>("previewButton"));
    // Closing a document under a running preview must also reset the panel, which lives on without
    // it.
    document.close();
    EXPECT_FALSE(panel().isPreviewShown());
}

TEST_F(JobPanel, APreviewThatFailsBringsThePartsBack)
{
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    repeat(2, 1);
    // A preview that works comes first, so the parts are already hidden when the next one fails.
    click(find<QAbstractButton>("previewButton"));
    job().stepRepeatGapY = std::nan(""); // On a tube, only the job's header needs it.
    expectMessage("The job could not be made.");
    panel().showJobPreview();
    EXPECT_FALSE(panel().isPreviewShown());
    EXPECT_TRUE(getJobObjects(document).front().view().isVisible());
    // A wait cursor left behind would stay over the whole application after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(JobPanel, AServiceJobTakesThePlaceOfThePlot)
{
    importAndAccept();
    const std::string text = makeAndSave();
    auto* button = find<QAbstractButton>("makeServiceJobButton");
    // The dialogs are answered in the order in which they are queued: first where to save, then
    // which command file to take in place of the plot.
    expectFileDialog(temp.path("service.kest"));
    expectFileDialog(temp.write("commands.qvj", "service"));
    click(button);
    EXPECT_EQ(archiveEntry(temp.path("service.kest"), document.name() + ".qvj"), "service");

    // An empty path stands for a dialog that was cancelled.
    expectFileDialog("");
    click(button);
    EXPECT_EQ(makeAndSave(), text) << "a service job that was given up must not reach the next save";
}

TEST_F(JobPanel, ATubeRepeatsAlongItsLength)
{
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI) + dxfCircle(50, 40, 5), {"Round", 2, 50});
    repeat(3, 1);
    EXPECT_FALSE(findWidget("stepRepeatCountY")->isVisible());
    // Three copies of 100 with two gaps of 10 take 320, and the tube keeps its border at both
    // ends.
    EXPECT_NEAR(job().tubeLength, 320 + 2 * job().minBorderX, 0.02);
    press("Common Line Cut");
    // The gap becomes 0.007 in, which is 0.1778 mm. Apply must keep this value and not the rounded
    // one in the field.
    EXPECT_NEAR(job().stepRepeatGapX, 0.007 * 25.4, 1e-6);
    press("Apply");
    EXPECT_NEAR(job().stepRepeatGapX, 0.007 * 25.4, 1e-6);
    lookAtJob();
    photograph("job-tube");

    // The option to show the model is offered for a job from a STEP file, so the source is set by
    // hand before the preview starts.
    job().sourceType = "STEP";
    click(find<QAbstractButton>("previewButton"));
    EXPECT_TRUE(findWidget("showStepModel")->isVisible());
    Host::View(document).fitAll();
    photograph("job-tube-preview");
    click(find<QAbstractButton>("rotatePreview"));
    // Collects the third Euler angle of each preview object in whole degrees and looks for a turn
    // of 10.
    EXPECT_THAT(pythonValue("{round(o.Placement.Rotation.toEuler()[2]) for o in App.ActiveDocument.Objects "
                            "if '_preview' in o.Name}"),
                HasSubstr("10"));

    // Shapes are stored with fewer digits than they have, which can tip the last decimal of a point on a
    // curve.
    const std::vector<Stroke> before = strokesOf(makeAndSave());
    reopen();
    const std::vector<Stroke> after = strokesOf(makeAndSave());
    // The numbers of strokes and points must agree before they are compared pairwise, or the loops
    // would read past the end of the shorter list.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].size(), before[i].size());
        for (std::size_t j = 0; j < after[i].size(); ++j)
            ASSERT_LT(Geometry::distance(after[i][j], before[i][j]), 0.002);
    }

    // The tube's length followed the three copies; without them it follows the one part again.
    open(ComboTab::Job);
    find<QGroupBox>("groupBoxStepRepeat")->setChecked(false);
    EXPECT_NEAR(job().tubeLength, 100, 0.01);
    EXPECT_EQ(shown("stepRepeatSheetX"), "100.000");
}

TEST_F(JobPanel, AFilledTubeKeepsItsLength)
{
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    repeat(1, 1);
    press("Auto Fill Tube");
    // Five copies take 540 and a sixth would need 650, so 60 of the tube stay unused. A length
    // worked out anew from the copies would lose them, which is what the steps below look for.
    type("stepRepeatSheetX", "600");
    press("Apply");
    makeAndSave();
    // Entering the Job panel lays the job out again, so it is opened after each step to see
    // whether the fill and its length still hold.
    const auto expectFiveCopiesAfter = [&](const char* step) {
        open(ComboTab::Job);
        EXPECT_EQ(shown("stepRepeatCountX"), "5") << step;
        EXPECT_DOUBLE_EQ(job().tubeLength, 600) << step;
    };
    reopen();
    expectFiveCopiesAfter("reopening");
    open(ComboTab::Process);
    expectFiveCopiesAfter("a look at Process");
    open(ComboTab::Properties);
    expectFiveCopiesAfter("a look at Properties");
}

TEST_F(JobPanel, AStraightLineHasAGridToo)
{
    // The line runs from (0, 0) to (100, 0), so the part has no height. An extent in one direction
    // is enough for a grid, and each of the 2 x 3 copies is one stroke.
    importAndAccept("0\nLINE\n8\nCut\n10\n0\n20\n0\n11\n100\n21\n0\n");
    repeat(2, 3);
    EXPECT_EQ(strokesOf(makeAndSave()).size(), 6U);
}

TEST_F(JobPanel, EachOfTwoJobsKeepsItsOwnPlaceAndSettings)
{
    importAndAccept();
    repeat(3, 2);
    const std::string firstText = makeAndSave();
    const Host::Document first = document;
    // The preview is left on, so the second job arrives while the first is hidden behind it and
    // must end it.
    click(find<QAbstractButton>("previewButton"));

    importAndAccept(dxfRectangle(0, 0, 40, 20));
    // The first job must be back at its drawn place as soon as another document takes over the
    // panel.
    EXPECT_NEAR(getJobBoundBox(first).minX, 0, 1e-6);
    EXPECT_FALSE(panel().isPreviewShown());
    const std::string secondText = makeAndSave();
    const Host::Document second = document;

    (document = first).activate();
    // The panel follows the activated document through the event loop, so the events have to run
    // before its fields are read.
    settle();
    ASSERT_TRUE(Host::isCurrentTab(ComboTab::Job));
    EXPECT_EQ(shown("stepRepeatCountX"), "3");
    EXPECT_EQ(makeAndSave(), firstText);
    (document = second).activate();
    settle();
    EXPECT_EQ(shown("stepRepeatPartX"), "40.0");
    EXPECT_EQ(makeAndSave(), secondText);

    // The first document is brought to the front and then closed, which hands the panel back to
    // the second. Any shift meant for the closed job must not end up on this one.
    first.activate();
    first.close();
    settle();
    EXPECT_NEAR(getJobBoundBox(second).minX, 0, 1e-6);
    EXPECT_EQ(makeAndSave(), secondText);
}

TEST_F(JobPanel, AddedPartsAreNotCutBeforeTheyHaveTheirKerf)
{
    importAndAccept();
    repeat(1, 1);
    makeAndSave();
    expectMessage("add this file", "Add");
    importByCommand(dxfRectangle(0, 0, 40, 20));
    // The added plate has no kerf yet, so the Job tab is disabled again until the stock is
    // accepted once more.
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job));
    EXPECT_NEAR(getJobBoundBox(document).minX, 0, 1e-6);

    document.saveAs(project());
    // Saving in this state must not store a job, as the earlier one lacks the new plate.
    EXPECT_THAT(archiveNames(project()), testing::Not(testing::Contains("process.qvj")));
    reopen();
    ASSERT_TRUE(acceptStock());
    const std::vector<Stroke> strokes = strokesOf(makeAndSave());
    ASSERT_EQ(strokes.size(), 4U);
    // The new plate is the last of the four strokes and has its kerf on both sides.
    EXPECT_NEAR(boxOf(strokes.back()).lengthX(), 40 + 2 * kHalfKerf, 1e-3);

    importByScript(dxfCircle(5, 5, 5));
    // Parts that a script brings in, past the panels, must withdraw the job as well.
    EXPECT_FALSE(job().makeJob);
}

TEST_F(JobPanel, ExportsTheScreenScriptOrSaysWhyNot)
{
    importAndAccept();
    expectFileDialog(temp.path("screen.js"));
    panel().buttonMakeHMIReleased();
    EXPECT_THAT(Support::readFile(temp.path("screen.js")), HasSubstr("THREE"));
    // No file can be created under /proc, so this makes the writing fail on Linux.
    expectFileDialog("/proc/screen.js");
    expectMessage("The HMI file was not written.");
    panel().buttonMakeHMIReleased();

    const Host::StatusProgress progress;
    // 199 of 200 is 99.5 percent and must show as 99, not as finished. A total of 0 must neither
    // divide by zero nor move the bar.
    panel().progressUpdate(199, 200);
    panel().progressUpdate(0, 0);
    EXPECT_EQ(Host::progressBar()->value(), 99);
}

TEST_F(JobPanel, ANameWithAnotherEndingGetsOursAndAsksBeforeReplacing)
{
    importAndAccept();
    const std::string existing = temp.path("part.v2.kest");
    Support::writeFile(existing, "earlier");
    open(ComboTab::Job);
    // The name already seems to have an ending, .v2. Ours is added and does not replace it, so the
    // file asked about is part.v2.kest.
    expectFileDialog(temp.path("part.v2"));
    expectMessage("part.v2.kest already exists.", "No");
    click(find<QAbstractButton>("makeButton"));
    EXPECT_EQ(Support::readFile(existing), "earlier");
    // After No nothing is written, so the job still counts as unsaved.
    EXPECT_TRUE(job().savedJobOutdated);

    expectFileDialog(temp.path("part.v2"));
    expectMessage("part.v2.kest already exists.", "Yes");
    click(find<QAbstractButton>("makeButton"));
    EXPECT_EQ(document.fileName(), existing);
    // The job's own text in the archive shows that the earlier content was really replaced.
    EXPECT_THAT(archiveEntry(existing, document.name() + ".qvj"), HasSubstr("start_plot"));
}

TEST_F(JobPanel, SwitchesOfferMoreButtons)
{
    EXPECT_EQ(panel().findChild<QLayout*>("hbl")->count(), 1);
    // The switches have to be set before the panel is built, so a second panel is made here and
    // the shared one stays as it is. They last until the end of this test.
    const ScopedEnvironment server("ORVANE_KESTSERVER", "1");
    const ScopedEnvironment service("ORVANE_SERVICE", "1");
    const ScopedEnvironment factory("ORVANE_FACTORY", "1");
    KestTabJob other;
    other.resize(400, 700);
    other.show();
    screenshot("job-factory", &other);
    for (const char* name : {"sendButton", "makeServiceJobButton", "stepRepeatAvoidCutParts"})
        EXPECT_TRUE(findWidget(name, &other)->isVisible()) << name;
}

TEST_F(JobPanel, ActivatingTheWorkbenchBringsThePanelsIntoSight)
{
    auto* dock = find<QDockWidget>("Combo View");
    python("Gui.activateWorkbench('PartWorkbench')");
    // The dock is squeezed to 50 pixels and then closed, so activating the workbench has to both
    // show and widen it.
    Host::mainWindow()->resizeDocks({dock}, {50}, Qt::Horizontal);
    dock->close();
    settle();
    python("Gui.activateWorkbench('CindralWorkbench')");
    settle(100);
    EXPECT_TRUE(dock->isVisible());
    // The tab bar's preferred width is the least at which its tabs can be seen side by side.
    EXPECT_GE(dock->width(), Host::comboTabs()->tabBar()->sizeHint().width());
}

} // namespace
} // namespace CindralGui
