// The Process panel in the real window, with real mouse events in the 3D view:
// tabs, lead-ins, 2D cuts and the kerf, followed into the saved job.
#include "App/Preferences.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/Panels/Process/KestTabEdit.h"
#include "Host/Selection.h"
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <set>

namespace CindralGui {
namespace {

using namespace Testing;
using Cindral::Preferences::kWorkbench;
using Geometry::Vector3d;
using testing::DoubleNear;
using testing::IsEmpty;

/// A click is aimed at a pixel.
constexpr double kAim = 0.3;

// Works on the fixture's document: tabs(), tabPlaces() and partOfWidth() read the job behind it,
// while the other helpers drive the window. After `document` is reassigned they follow the new job
// at once, whichever document is active.
class ProcessPanel : public PanelsTest {
protected:
    static KestTabEdit& panel() { return *KestTabs::instance().getProcessPanel(); }

    // Gathers the live items of all tool paths into one list of copies, so a later edit does not
    // change a result already taken. Lead-ins are items too: two tabs and one lead-in give a size
    // of 3.
    std::vector<ToolPathTab> tabs() const
    {
        std::vector<ToolPathTab> all;
        for (const auto& [name, path] : job().toolPaths)
            for (const ToolPathTab& tab : path.liveItems())
                all.push_back(tab);
        return all;
    }

    // The Process tab must be current and its Tabs page open, because press() looks for a visible
    // button in the current tab. The point is in the part's frame, in millimetres.
    void insertTab(const Vector3d& point) const
    {
        press("Insert");
        clickInView(document, point);
    }

    /// "Keep Changes", "Undo Changes" or "Go On Editing".
    void cancelAnd(const QString& answer)
    {
        // The answer is registered before the press, because the question comes up while Cancel is
        // being handled. This suits a page with changes to undo or keep.
        expectMessage(
            "Undo the changes made to the tabs and lead-ins since this page was opened, or keep them?",
            answer);
        press("Cancel");
    }

    /// A rectangle 80 long and 120 round, on a tube that no tube of the catalogue matches.
    void importTubeOfCircumference120()
    {
        // The row of diameter 40 becomes 38.197, the diameter that the stock below asks for.
        // 38.197 times pi is 119.999, so the rectangle's 120 mm close round the tube.
        const std::string database = installStarterDatabase(temp);
        ASSERT_EQ(
            runProgram("sqlite3", {database, "UPDATE properties SET diameter = 38.197 WHERE diameter = 40"})
                .exitCode,
            0);
        installStarterDatabase(temp);
        importAndAccept(dxfRectangle(0, 0, 80, 120), {"Round", 2, 38.197});
    }

    /// Whole millimetres in the part's frame, for a click is aimed at a pixel, and the flags.
    std::multiset<std::tuple<long, long, int>> tabPlaces() const
    {
        // A multiset, so two tabs on the same spot count twice and do not pass for one. An aiming
        // error of up to 0.3 mm stays below the half millimetre at which rounding would go to the
        // next number.
        std::multiset<std::tuple<long, long, int>> all;
        for (const ToolPathTab& tab : tabs())
            all.emplace(std::lround(tab.point.x), std::lround(tab.point.y), tab.flags);
        return all;
    }

    // Finds a part by the X length of its bounding box, within 0.001 mm, and returns the first
    // match. On the plate 100 is the outline, 20 the large hole and 10 the small one. A missing
    // part throws, which ends the test instead of letting it go on with a wrong object.
    Host::Object partOfWidth(double width) const
    {
        for (const Host::Object& part : getJobObjects(document))
            if (std::abs(part.boundBox().lengthX() - width) < 1e-3)
                return part;
        throw std::runtime_error("No such part");
    }
};

TEST_F(ProcessPanel, ATabIsInsertedMovedAndLeftUncut)
{
    importAndAccept();
    photograph("process-main");
    press("Tabs");
    // While tabs are being edited the user cannot leave for the Job or Model tab; Done or Cancel
    // has to end the edit first.
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job) || Host::isTabEnabled(ComboTab::Model));
    type("tabLength", "2");
    insertTab({50, 0});
    // Still inserting, 1 mm beside the first tab. With a length of 2 the two would overlap, so the
    // count must stay 1.
    clickInView(document, {51, 0});
    ASSERT_EQ(tabs().size(), 1U);
    photograph("process-tabs");
    press("Done");

    // Picks the tab up at (50, 0) and drops it on the opposite edge. The page stays open, so the
    // caller decides whether the move is undone or kept. It needs the tab at (50, 0), which is why
    // the first move must be undone before the second.
    const auto moveTab = [&] {
        press("Tabs");
        press("Move");
        clickInView(document, {50, 0});
        moveInView(document, {70, 50});
        clickInView(document, {70, 50});
        EXPECT_LT(Geometry::distanceXY(tabs().at(0).point, {70, 50}), kAim);
    };
    moveTab();
    // Going on leaves the page as it is, so Cancel can be pressed a second time and the move is
    // still there to undo.
    cancelAnd("Go On Editing");
    EXPECT_EQ(panel().currentPage(), ProcessPage::Tabs);
    cancelAnd("Undo Changes");
    EXPECT_LT(Geometry::distanceXY(tabs().at(0).point, {50, 0}), kAim);
    moveTab();
    press("Done");

    const Vector3d tab = tabs().at(0).point;
    const std::string text = makeAndSave();
    double cut = 0.0;
    std::vector<double> gapEnds;
    for (const Stroke& stroke : strokesOf(text)) {
        if (boxOf(stroke).maxY < 40 && boxOf(stroke).minY > 10)
            continue; // a hole
        for (std::size_t i = 1; i < stroke.size(); ++i)
            cut += Geometry::distanceXY(stroke[i - 1], stroke[i]);
        // The ends at the gap lie about 1.1 mm from the tab. The limit of 3 mm takes them in and
        // leaves out the point where the outline itself starts.
        for (const Vector3d& end : {stroke.front(), stroke.back()})
            if (Geometry::distanceXY(end, tab) < 3)
                gapEnds.push_back(end.x - tab.x);
    }
    // The beam takes half a kerf from each side of the gap.
    const double halfGap = 1 + kHalfKerf;
    EXPECT_THAT(gapEnds,
                testing::UnorderedElementsAre(DoubleNear(-halfGap, 0.01), DoubleNear(halfGap, 0.01)));
    // The beam's path runs half a kerf outside the 300 mm outline. Rounding the four corners adds
    // one full circle of that radius, 0.638, and the gap takes away 2.203, which leaves about
    // 298.44.
    EXPECT_NEAR(cut, 300 + 2 * M_PI * kHalfKerf - 2 * halfGap, 0.2);

    // Opens the file just saved. The later makeAndSave() writes to the next file name, so the
    // equal text also shows that nothing in the job depends on the file's name or on the reload.
    reopen();
    ASSERT_EQ(tabs().size(), 1U);
    EXPECT_LT(Geometry::distanceXY(tabs()[0].point, tab), 1e-3);
    EXPECT_EQ(makeAndSave(), text);
}

TEST_F(ProcessPanel, LeadInsByClickAndBySelectionStartInTheWaste)
{
    importAndAccept();
    press("Lead-ins");
    type("leadInLength", "2");
    clickInView(document, {50, 0});
    Host::runCommand("Std_BoxSelection");
    // The box encloses the large hole, which spans 20 to 40 by 15 to 35, but neither the small
    // hole nor the outline. Together with the click on the outline that makes two lead-ins.
    dragInView(document, {15, 10}, {45, 40});
    ASSERT_EQ(tabs().size(), 2U);
    photograph("process-lead-ins");
    press("Done");

    const std::vector<Stroke> strokes = strokesOf(makeAndSave());
    // One stroke for each contour, the holes before the outline; the indices below rely on that
    // order.
    ASSERT_EQ(strokes.size(), 3U);
    for (const Stroke& hole : {strokes[0], strokes[1]}) {
        const bool large = hole.front().x < 50;
        // A lead-in in a hole starts nearer the centre: 10 - 2 - 0.1016 = 7.8984 for the large
        // hole. The small one has none, so its stroke starts on the kerf path, at 5 - 0.1016 =
        // 4.8984.
        EXPECT_NEAR(Geometry::distanceXY(hole.front(), Vector3d(large ? 30 : 70, 25)),
                    (large ? 8 : 5) - kHalfKerf, 0.02);
    }
    EXPECT_NEAR(strokes[2].front().x, 50, kAim);
    // Outside the plate the waste is below y = 0, so the start is at -2.1016.
    EXPECT_NEAR(strokes[2].front().y, -2 - kHalfKerf, 0.02);
}

TEST_F(ProcessPanel, ValuesAreReadWithTheirUnitAndRefusedOutsideTheirLimits)
{
    importAndAccept();
    struct Case {
        const char* typed;
        double kerf;
        const char* shown;
        bool refused; ///< outside 0 to 0.254 mm: the kerf and the text before stay
    };
    // The order of the cases matters: a refused entry must leave the kerf and text of the case
    // before it. 0.005 in is 0.127 mm, with a point or a comma; 0.1 in is 2.54 mm and thus too
    // much, though a bare 0.1 is read as millimetres and accepted.
    for (const Case& c : {Case{"0.005IN", 0.127, "0.005IN", false}, Case{"1mm", 0.127, "0.005IN", true},
                          Case{"0.1", 0.1, "0.1", false}, Case{"-2", 0.1, "0.1", true},
                          Case{"0,005in", 0.127, "0,005in", false}, Case{"0.1\"", 0.127, "0,005in", true},
                          Case{"0.1", 0.1, "0.1", false}}) {
        // Cleared for each case, so that the check below shows what this entry alone did to the
        // flag.
        job().savedJobOutdated = false;
        if (c.refused)
            expectMessage(
                QString("Kerf: \"%1\" is out of range: it must be from 0 to 0.254 mm.").arg(c.typed));
        type("kerfOffset", c.typed, Qt::Key_Return);
        // Return has already made the field emit this signal once. A second reading of the same
        // text must change nothing, and after a refusal it must find the restored text, not the
        // refused one.
        Q_EMIT find<QLineEdit>("kerfOffset")->editingFinished(); // as when the focus leaves afterwards
        EXPECT_DOUBLE_EQ(job().kerfOffset, c.kerf) << c.typed;
        EXPECT_EQ(shown("kerfOffset"), c.shown);
        EXPECT_EQ(job().savedJobOutdated, !c.refused) << c.typed;
    }
    job().savedJobOutdated = false;
    expectMessage("Kerf: \"nan\" is not a number. The field keeps its value, 0.1.");
    type("kerfOffset", "nan");
    EXPECT_DOUBLE_EQ(job().kerfOffset, 0.1);
    EXPECT_EQ(shown("kerfOffset"), "0.1");
    EXPECT_FALSE(job().savedJobOutdated);
    // The outline is cut last. Half the kerf of 0.1 on either side widens it from 100 to 100.1.
    EXPECT_NEAR(boxOf(strokesOf(makeAndSave()).back()).lengthX(), 100.1, 1e-3);
    open(ComboTab::Process);
    // Compensation is on at this point, so the press turns it off: the outline falls back to its
    // drawn width of 100 and the saved job is out of date.
    press("Kerf Comp ON");
    EXPECT_TRUE(job().savedJobOutdated);
    EXPECT_NEAR(boxOf(strokesOf(makeAndSave()).back()).lengthX(), 100, 1e-3);

    open(ComboTab::Process);
    press("Tabs");
    insertTab({50, 0});
    expectMessage("Tab length: \"-1\" is out of range: it must be from 0 to 2.54 mm.");
    type("tabLength", "-1");
    type("tabLength", "0,5");
    EXPECT_DOUBLE_EQ(job().tabLength, 0.5);
    // The same entry is refused on a tube, where the shortest tab is 0.025 mm.
    type("tabLength", "0.01");
    EXPECT_DOUBLE_EQ(job().tabLength, 0.01) << "a sheet has no shortest tab";
    expectMessage("Tab length: \"3\" is out of range: it must be from 0 to 2.54 mm.");
    type("tabLength", "3", Qt::Key_Return);
    EXPECT_EQ(panel().currentPage(), ProcessPage::Tabs) << "a refused Return goes no further";
    EXPECT_EQ(shown("tabLength"), "0.01");
    EXPECT_DOUBLE_EQ(job().tabLength, 0.01);
    // The upper limit itself is allowed. An accepted Return also closes the page, as Done would,
    // while the refused one above left it open.
    type("tabLength", "2,54", Qt::Key_Return);
    EXPECT_EQ(panel().currentPage(), ProcessPage::Main);
    EXPECT_DOUBLE_EQ(tabs().at(0).tabLength, 2.54) << "Return must hand the new length to the tabs";

    // From here on the panel shows inches: the tab length of 2.54 mm appears as 0.1.
    kWorkbench.setInt("UserUnits", 1);
    Host::Events::raisePreferencesApplied();
    acceptStock();
    EXPECT_EQ(shown("tabLength"), "0.1");
    EXPECT_EQ(find<QLabel>("leadInCaption")->text(), "Length (in):");

    press("Tabs");
    type("tabLength", "0.05", Qt::Key_Return);
    // The default is stored in millimetres whatever unit is shown: 0.05 in is 1.27 mm.
    EXPECT_EQ(kWorkbench.getString("DefaultTabLength"), "1.27");

    // The range is said in the unit shown, though read in millimetres: 0.254 mm is 0.01 in.
    if (!find<QAbstractButton>("kerfcomp")->isChecked())
        press("Kerf Comp ON");
    expectMessage("Kerf: \"0.02\" is out of range: it must be from 0 to 0.01 in.");
    type("kerfOffset", "0.02");
    press("Lead-ins");
    // A unit typed with the number wins over the unit shown. 3 mm is more than 0.1 in, which is
    // 2.54 mm.
    expectMessage("Lead-in length: \"3mm\" is out of range: it must be from 0 to 0.1 in.");
    type("leadInLength", "3mm");
}

TEST_F(ProcessPanel, AFieldThatTheFocusOnlyPassesThroughLeavesTheProjectReadyToSend)
{
    importAndAccept();
    makeAndSave();
    open(ComboTab::Process);
    struct Case {
        const char* page; ///< The button that shows the field, if any.
        const char* field;
        const char* other;
    };
    for (const Case& c : {Case{nullptr, "kerfOffset", "0.2"}, Case{"Tabs", "tabLength", "0.5"},
                          Case{"Lead-ins", "leadInLength", "1"}}) {
        if (c.page != nullptr)
            press(c.page);
        job().savedJobOutdated = false;
        // The signal that a field sends when the focus leaves it, with nothing typed. Neither this
        // nor the same text typed again may mark the saved job as outdated; only a new value does.
        Q_EMIT find<QLineEdit>(c.field)->editingFinished();
        EXPECT_FALSE(job().savedJobOutdated) << c.field;
        type(c.field, shown(c.field).c_str());
        EXPECT_FALSE(job().savedJobOutdated) << c.field << " typed again as it stands";
        type(c.field, c.other);
        EXPECT_TRUE(job().savedJobOutdated) << c.field;
        if (c.page != nullptr)
            press("Done");
    }
}

TEST_F(ProcessPanel, ResetThenCancelWithNoBringsBackEveryTabOfASheet)
{
    importAndAccept();
    press("Tabs");
    insertTab({50, 0});
    insertTab({30, 15});
    press("Done");
    press("Lead-ins");
    type("leadInLength", "1");
    clickInView(document, {100, 25});
    press("Done");
    ASSERT_EQ(tabs().size(), 3U);
    const std::string text = makeAndSave();

    open(ComboTab::Process);
    press("Tabs");
    press("Reset tabs");
    // A sheet gets no automatic tabs, so Reset leaves nothing. The lead-in goes as well, since
    // tabs() counts it.
    EXPECT_THAT(tabs(), IsEmpty());
    cancelAnd("Undo Changes");
    ASSERT_EQ(tabs().size(), 3U);
    // Having the data back is not enough: each tab must also have its object in the 3D view, and
    // it must be visible.
    for (const ToolPathTab& tab : tabs())
        EXPECT_TRUE(tab.displayObject.exists() && tab.displayObject.view().isVisible());
    EXPECT_EQ(makeAndSave(), text);
}

TEST_F(ProcessPanel, AutomaticTabsAreSpreadRoundTheTube)
{
    importTubeOfCircumference120();
    const auto places = [&] {
        std::multiset<std::pair<long, long>> all;
        for (const ToolPathTab& tab : tabs())
            all.emplace(std::lround(tab.point.x * 10), std::lround(tab.point.y * 10));
        return all;
    };
    // In tenths of a millimetre. Three tabs at each end of the tube share the 120 mm round it: 40
    // apart, with the first 20 from the seam.
    const std::multiset<std::pair<long, long>> three{{0, 200},   {0, 600},   {0, 1000},
                                                     {800, 200}, {800, 600}, {800, 1000}};
    EXPECT_EQ(places(), three);

    press("Tabs");
    photograph("process-tabs-tube");
    expectMessage("Tab length: \"0.01\" is out of range: it must be from 0.025 to 2.54 mm.");
    type("tabLength", "0.01");
    const Question deletion{
        "Delete Automatic Tabs", "Delete these automatic tabs?", {"Delete Tabs", "Keep Tabs"}, "Keep Tabs"};
    // Not to be asked again holds only together with the deletion.
    const auto tickDoNotShow = [](QDialog& dialog) {
        QAbstractButton* box = findButton("Do not show this warning again.", &dialog);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    };
    // "Delete Tabs" has to come last: it removes the tabs that the other answers must leave, and
    // it stores the tick, after which the question no longer appears. Return and Escape must both
    // act as "Keep Tabs".
    for (const char* answer : {"Keep Tabs", "Return", "Escape", "Delete Tabs"}) {
        SCOPED_TRACE(answer);
        // Compared as a std::string, because two char pointers would be compared by address and
        // not by text.
        const bool deletes = answer == std::string("Delete Tabs");
        expectQuestion(deletion, answer, "process-delete", tickDoNotShow);
        press("Delete All Tabs");
        if (deletes)
            EXPECT_THAT(tabs(), IsEmpty());
        else
            EXPECT_EQ(places(), three);
        EXPECT_EQ(Cindral::Preferences::kDeleteDialog.getBool("DoNotShow"), deletes);
    }
    cancelAnd("Undo Changes");
    EXPECT_EQ(places(), three);

    press("Tabs");
    // No question is expected this time, as the loop above ended with the tick stored.
    press("Delete All Tabs");
    press("Reset tabs");
    EXPECT_EQ(places(), three);
    job().savedJobOutdated = false;
    // The number of tabs is a setting and not one of the edits that Cancel undoes: four at each of
    // the two ends stay, 8 in all, and the saved job is outdated.
    press("4 Tabs");
    cancelAnd("Undo Changes");
    EXPECT_EQ(tabs().size(), 8U);
    EXPECT_TRUE(job().savedJobOutdated);
}

TEST_F(ProcessPanel, AnAutomaticTabDeletedByAClickComesBackAsItsQuestionSays)
{
    importTubeOfCircumference120();
    ASSERT_EQ(tabs().size(), 6U);
    press("Tabs");
    press("Delete");
    const Question deletion{
        "Delete Automatic Tab", "Delete the selected automatic tab?", {"Delete Tab", "Keep Tab"}, "Keep Tab"};
    expectQuestion(deletion, "Keep Tab", "delete-automatic-tab");
    // Aimed at the automatic tab at x = 0, 20 mm round the tube. Deleting stays switched on after
    // "Keep Tab", so the second click needs no new press.
    clickInView(document, {0, 20});
    EXPECT_EQ(tabs().size(), 6U);
    expectQuestion(deletion, "Delete Tab", "delete-automatic-tab");
    clickInView(document, {0, 20});
    EXPECT_EQ(tabs().size(), 5U);
    cancelAnd("Undo Changes");
    EXPECT_EQ(tabs().size(), 6U);
}

TEST_F(ProcessPanel, ResetThenCancelOnATubeBringsBackTheManualTabsBesideThePlacedOnes)
{
    importTubeOfCircumference120();
    press("Tabs");
    expectDialog([](QDialog& dialog) { findButton("Delete Tabs", &dialog)->click(); });
    press("Delete All Tabs");
    // Done makes the emptied job the state that the next edit starts from. The same is done after
    // the two insertions, so the later undo goes back to the manual tabs and not to the automatic
    // ones.
    press("Done");
    press("Tabs");
    insertTab({40, 0});
    insertTab({0, 60});
    press("Done");
    ASSERT_EQ(tabs().size(), 2U);

    press("Tabs");
    press("Reset tabs");
    // The third number is the tab's flags: 1 for those placed at x = 0 and 2 for those at x = 80.
    // Tabs inserted by hand have 0, as the restored set below shows.
    const std::multiset<std::tuple<long, long, int>> placed{{0, 20, 1},  {0, 60, 1},  {0, 100, 1},
                                                            {80, 20, 2}, {80, 60, 2}, {80, 100, 2}};
    EXPECT_EQ(tabPlaces(), placed);
    // Named for what it does: it is about this page's edits, not about saving the file.
    expectQuestion({"Cancel Tab Editing",
                    "Undo brings back what Reset tabs",
                    {"Keep Changes", "Undo Changes", "Go On Editing"},
                    "Go On Editing"},
                   "Undo Changes", "process-cancel-question");
    press("Cancel");
    // The placement would not have put a tab beside the manual one at (0, 60).
    const std::multiset<std::tuple<long, long, int>> restored{
        {40, 0, 0}, {0, 60, 0}, {0, 20, 1}, {0, 100, 1}, {80, 20, 2}, {80, 60, 2}, {80, 100, 2}};
    EXPECT_EQ(tabPlaces(), restored);
    // Compares the raw items, removed ones included, with the live ones that tabs() lists. Two
    // manual and six placed tabs, less the one that gives way at (0, 60), make 7.
    EXPECT_EQ(job().toolPaths.begin()->second.items.size(), restored.size()) << "no hidden leftovers";
}

TEST_F(ProcessPanel, A2DCutMayBeAQuarterOfTheTubeHigh)
{
    // The limit is a quarter of the diameter: 50 / 4 = 12.5 mm, or 0.492 in. The first small
    // rectangle is exactly 12.5 high and just fits; the second, at 12.6, is refused.
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI) + dxfRectangle(20, 40, 35, 52.5) +
                        dxfRectangle(60, 40, 80, 52.6),
                    {"Round", 2, 50});
    photograph("process-main-tube");
    const std::string wrapped = makeAndSave();
    open(ComboTab::Process);
    press("2D Cuts");
    expectMessage(
        "Object too large for 2D Cut. Y dimension must be under 0.492in, 12.50mm for this diameter tube.");
    // The one that is too high is clicked first, to show that a refusal leaves the page ready for
    // the next click.
    clickInView(document, {70, 40});
    clickInView(document, {28, 40});
    EXPECT_TRUE(partOfWidth(15).is2DCut());
    EXPECT_FALSE(partOfWidth(20).is2DCut());
    photograph("process-2d-cuts");
    press("Done");
    EXPECT_TRUE(job().savedJobOutdated);
    EXPECT_NE(makeAndSave(), wrapped);

    open(ComboTab::Process);
    panel().buttonGrAddReleased(static_cast<int>(ProcessPage::Offsets));
    press("Outside");
    EXPECT_EQ(KestTabs::instance().getOffsetMode(), 2);
    photograph("process-offsets");
    press("Done");

    // A sheet job after a tube job: the tube's options must disappear, and the 2D cut mode must
    // not carry over.
    importAndAccept();
    EXPECT_FALSE(findWidget("roundTubeOptions")->isVisible());
    EXPECT_EQ(KestTabs::instance().getCut2DMode(), Cut2DMode::None);
}

TEST_F(ProcessPanel, AnEditLeavesTheOtherJobAlone)
{
    importAndAccept();
    press("Tabs");
    insertTab({50, 0});
    press("Done");
    press("Lead-ins");
    type("leadInLength", "1");
    clickInView(document, {50, 50});
    press("Done");
    const std::string text = makeAndSave();
    // Keeps a handle on the first job, because importAndAccept() points `document` at a new one.
    const Host::Document first = document;

    importAndAccept();
    press("Tabs");
    type("tabLength", "1.5");
    insertTab({20, 0});
    press("Delete All Tabs");
    press("Reset tabs");
    press("Done");
    press("Lead-ins");
    type("leadInLength", "2.5");
    press("Done");
    ASSERT_EQ(Host::Document::active(), document);

    (document = first).activate();
    settle();
    EXPECT_FALSE(job().savedJobOutdated);
    // The tab length belongs to the job, so the 1.5 typed in the second one must not show here.
    EXPECT_EQ(shown("tabLength"), "0.3");
    EXPECT_EQ(shown("leadInLength"), "2.50") << "this default is shared";
    // The shared default is now 2.5, but the lead-in already placed keeps its length of 1, so the
    // text comes out the same.
    EXPECT_EQ(makeAndSave(), text);
}

TEST_F(ProcessPanel, AnInterruptedEditIsKeptAndNeverLocksTheUserIn)
{
    importAndAccept();
    makeAndSave();
    const Host::Document first = document;
    importAndAccept();
    makeAndSave();
    // Each call uses another x, so the tabs do not collide and can be counted at the end: 20, 40,
    // 60 and 80 give 4, which shows that no interruption lost one.
    const auto beginEdit = [&](double x) {
        open(ComboTab::Process);
        press("Tabs");
        insertTab({x, 0});
    };
    // What must hold after each interruption: the panel is back on its main page, the other tabs
    // can be reached, and the 3D view no longer takes clicks as tab edits.
    const auto expectFree = [&] {
        settle();
        EXPECT_EQ(panel().currentPage(), ProcessPage::Main);
        EXPECT_TRUE(Host::isTabEnabled(ComboTab::Model) && Host::isTabEnabled(ComboTab::Properties));
        EXPECT_FALSE(editsTabs(ManagerToolPaths::instance().getToolPathMode()));
    };

    beginEdit(20);
    // The first interruption is a change of document. `document` still means the second job, so
    // the checks below look at the interrupted one while the first is active.
    first.activate();
    expectFree();
    EXPECT_EQ(tabs().size(), 1U);
    EXPECT_TRUE(job().savedJobOutdated);
    EXPECT_NE(first.fileName(), "");

    document.activate();
    ASSERT_TRUE(acceptStock());
    beginEdit(40);
    // Removes the small hole, the part 10 wide, in the middle of an edit. The job then has to be
    // accepted again, so the user is taken to Properties and Job stays disabled until that is
    // done.
    partOfWidth(10).remove();
    expectFree();
    EXPECT_TRUE(Host::isCurrentTab(ComboTab::Properties));
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job));

    ASSERT_TRUE(acceptStock());
    beginEdit(60);
    // This command opens a task panel, which needs the Tasks tab although tabs are being edited.
    // The edit must not come back when the panel closes.
    Host::runCommand("Cindral_TextTool");
    settle();
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Tasks));
    Host::TaskPanel::closeDialog();
    expectFree();

    ASSERT_TRUE(acceptStock());
    beginEdit(80);
    EXPECT_EQ(tabs().size(), 4U);
    press("Move");
    // Picks a tab up and closes the document before it is dropped, so the move is left with no job
    // to end in. The first job is still open, which is why the Job tab must be enabled afterwards.
    clickInView(document, {80, 0});
    document.close();
    expectFree();
    EXPECT_TRUE(Host::comboView()->isEnabled() && Host::isTabEnabled(ComboTab::Job));
}

} // namespace
} // namespace CindralGui
