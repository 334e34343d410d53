// Saving a project by the host's own Save, as the operator starts it: shortcut, menu and tool bar.
// A project whose job is no longer accepted would be saved without it, so the operator is asked first.
// Python's zipfile reads the archives.
#include "Geometry/Shapes.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/Commands.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "tests/Harness/Materials.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Tool.hxx>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <array>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::Contains;
using testing::Each;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;

// Saves, closes and imports through the host's own actions, by key, click or trigger, and then
// reads the files on disk to see what became of the job. The fixture writes an accepted plate and
// opens it again, so a test begins with what a file restores. Answers to dialogs are registered
// before the action that raises them, in the order in which they appear, because a modal dialog
// holds up the caller until it is answered. Tests replace the shared document handle whenever they
// reopen a project.
QAction* saveAction()
{
    return Host::mainWindow()->findChild<QAction*>("Std_Save");
}

/// The host enables its Save again by itself; the operator can use it from then on.
void waitForSave()
{
    // A disabled action ignores its shortcut and its clicks, so acting too early would save
    // nothing.
    ASSERT_TRUE(waitUntil([] { return saveAction()->isEnabled(); }));
}

void pressCtrlS()
{
    waitForSave();
    // Without an active window Qt reports no focus widget.
    QApplication::setActiveWindow(Host::mainWindow());
    QWidget* focus = QApplication::focusWidget();
    // The key goes where the operator's typing would go, and to the main window when nothing has
    // the focus.
    QTest::keyClick(focus != nullptr ? focus : Host::mainWindow(), Qt::Key_S, Qt::ControlModifier);
    settle(100);
}

/// Opens the File menu and clicks its Save item.
void chooseFileSave()
{
    waitForSave();
    // The menu is found by the action it holds, so its title and place don't matter.
    for (QAction* entry : Host::mainWindow()->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        // Entries of the menu bar without a menu of their own give null.
        if (menu == nullptr || !menu->actions().contains(saveAction()))
            continue;
        // popup returns at once, where exec would wait for the menu to close and the click below
        // would never be sent.
        menu->popup(Host::mainWindow()->mapToGlobal(QPoint(10, 30)));
        settle(100);
        // actionGeometry is in the menu's own coordinates, as mouseClick expects.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(saveAction()).center());
        settle(100);
        return;
    }
    FAIL() << "No menu holds Save";
}

void clickSaveButton()
{
    waitForSave();
    for (QToolButton* button : Host::mainWindow()->findChildren<QToolButton*>()) {
        // A button is known by its default action. Hidden ones are passed over, since the operator
        // couldn't click them.
        if (button->defaultAction() == saveAction() && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle(100);
            return;
        }
    }
    FAIL() << "No tool bar shows Save";
}

void chooseSaveAll()
{
    QAction* saveAll = Host::mainWindow()->findChild<QAction*>("Std_SaveAll");
    ASSERT_NE(saveAll, nullptr);
    // Save All is an action of its own, so waiting for Save would not tell whether it is enabled.
    ASSERT_TRUE(waitUntil([saveAll] { return saveAll->isEnabled(); }));
    saveAll->trigger(); // as its menu item does
    settle(100);
}

/// The entries that hold the shapes of the project's features.
std::vector<std::string> shapeEntries(const std::string& project)
{
    std::vector<std::string> names;
    for (const std::string& name : archiveNames(project))
        if (Support::startsWith(name, "PartShape"))
            names.push_back(name);
    return names;
}

// Gives each vertex once, in the order in which the shape is explored. Tests compare the lists
// with ==, so both the order and the last bit of each number count.
std::vector<std::array<double, 3>> cornersOf(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape vertices;
    // Neighbouring edges share their vertex and the map keeps one of it: a closed outline of four
    // edges gives four corners, not eight.
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    std::vector<std::array<double, 3>> corners;
    // The indices of this map start at 1.
    for (int i = 1; i <= vertices.Extent(); ++i) {
        const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
        corners.push_back({point.X(), point.Y(), point.Z()});
    }
    return corners;
}

/// Five points along each edge, where the shape lies.
std::vector<gp_Pnt> pointsAlong(const TopoDS_Shape& shape)
{
    std::vector<gp_Pnt> points;
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
        // Four equal steps of the parameter give five points with both ends: a range from 0 to 8
        // is read at 0, 2, 4, 6 and 8. A corner shared by two edges appears twice.
        const double step = (curve.LastParameter() - curve.FirstParameter()) / 4;
        for (int i = 0; i <= 4; ++i)
            points.push_back(curve.Value(curve.FirstParameter() + i * step));
    }
    return points;
}

/// The names of the kerf displays whose shapes the project holds.
std::vector<std::string> savedDisplayShapes(const std::string& project)
{
    const std::string objects = archiveEntry(project, "Document.xml");
    std::vector<std::string> names;
    const std::string mark = "<Object name=\"ToolPathOffset";
    // The document names its objects before it gives their data, so the search starts at the data.
    // Without that section find starts at npos and the loop doesn't run.
    for (std::size_t at = objects.find(mark, objects.find("<ObjectData")); at != std::string::npos;
         at = objects.find(mark, at + 1)) {
        // Skips the 14 characters of <Object name=" to reach the name itself.
        const std::size_t name = at + 14;
        // Cut off at the end of this object, so that a shape of the next one isn't taken for its
        // own.
        const std::string data = objects.substr(at, objects.find("</Object>", at) - at);
        if (Support::contains(data, "<Part "))
            names.push_back(objects.substr(name, objects.find('"', name) - name));
    }
    return names;
}

// Each test starts with plate.kest on disk holding a job, and the same project open as document.
class ProjectSaveTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        installStarterDatabase(temp);
        document = Host::Document::create();
        const Host::Object cut = document.addGroup("Cut");
        document.addGroup("Part").addMember(cut);
        const Host::Object plate = document.addFeature("Polyline1000");
        // A closed rectangle, 100 by 50.
        plate.setShape(
            BRepBuilderAPI_MakePolygon({0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, true).Wire());
        cut.addMember(plate);
        ASSERT_TRUE(acceptStock());
        document.saveAs(path());
        // Tests of a lost job would prove nothing if the file had none to begin with.
        ASSERT_THAT(jobEntries(), Contains("process.qvj"));
        // Reopened so that the tests work with what the file restores, not with what was left in
        // memory from making it.
        document.close();
        document = Host::Document::open(path());
        settle();
    }

    std::string path() const { return temp.path("plate.kest"); }
    // Looked up at each call, because document stands for another one after a reopening.
    DocData& job() const { return ManagerToolPaths::instance().getDocData(document); }

    // Reads the file at path(), not the open document, so it shows the last save. Empty when the
    // project holds no job.
    std::vector<std::string> jobEntries() const
    {
        std::vector<std::string> names;
        for (const std::string& name : archiveNames(path()))
            if (name == "hmifile" || Support::endsWith(name, ".qvj") || Support::endsWith(name, ".raw"))
                names.push_back(name);
        return names;
    }

    /// The operator chooses another sheet on the Properties panel.
    void withdrawAcceptance() const
    {
        // The file keeps its job while the document no longer has an accepted one, which is the
        // state in which a save would drop it.
        chooseStock({"Sheet", 6});
        ASSERT_FALSE(job().makeJob);
    }

    // Closing leaves the handle in place, and exists() then tells that the document is gone.
    Host::Document document;
};

TEST_F(ProjectSaveTest, AnAcceptedJobIsSavedAgainWithoutAQuestion)
{
    // Acceptance has to survive the reopening in SetUp, or this save would raise the question.
    ASSERT_TRUE(job().makeJob);
    const std::string before = Support::readFile(path());
    pressCtrlS();
    EXPECT_NE(Support::readFile(path()), before); // written anew, with the time of this save
    EXPECT_THAT(jobEntries(), Contains("process.qvj"));
}

/// The host's Save As, from the File menu or by its shortcut.
void chooseSaveAs()
{
    QAction* saveAs = Host::mainWindow()->findChild<QAction*>("Std_SaveAs");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    settle(100);
}

/// Window > Close, as Ctrl+W and the cross of the document's window do.
void closeActiveWindow()
{
    Host::mainWindow()->findChild<QAction*>("Std_CloseActiveWindow")->trigger();
    settle(100);
}

/// The close button of the main window. A test may only let it be cancelled.
void quitHost()
{
    Host::mainWindow()->close();
    settle(100);
}

// Matched as a part of the message. It contains the name of the file, so it has to change along
// with path().
constexpr const char* kDropQuestion =
    "plate.kest holds a job for the machine, but the job is no longer accepted";

// One document takes every road in turn. Cancel must leave the file, the document and its unsaved
// change as they were, or the next road would have nothing to ask about. Only after the last one
// is the job given up.
TEST_F(ProjectSaveTest, NoWayOfSavingDropsTheJobWithoutAskingFirst)
{
    withdrawAcceptance();
    EXPECT_TRUE(document.isModified()) << "or closing would lose the new stock without a word";
    // Each takes the road, with the expectation of the question in its place.
    using Road = std::function<void(const std::function<void()>& expectQuestion)>;
    // Makes a road of a plain function, for the roads on which the question is the first dialog to
    // appear.
    const auto plainly = [](void (*take)()) {
        return [take](const std::function<void()>& expectQuestion) {
            expectQuestion();
            take();
        };
    };
    const std::pair<const char*, Road> roads[] = {
        {"Ctrl+S", plainly(pressCtrlS)},
        {"File > Save", plainly(chooseFileSave)},
        {"the tool bar", plainly(clickSaveButton)},
        {"File > Save All", plainly(chooseSaveAll)},
        {"File > Save As onto the same file",
         [this](const std::function<void()>& expectQuestion) {
             // Three dialogs in the order they appear: the choice of the file, the host's warning
             // that it exists, and then the question about the job. That is why a road places
             // expectQuestion itself.
             expectFileDialog(path());
             expectMessage("plate.kest already exists.", "Yes");
             expectQuestion();
             chooseSaveAs();
         }},
        {"closing the document", plainly(closeActiveWindow)},
        {"quitting the host", plainly(quitHost)},
    };
    for (const auto& [road, take] : roads) {
        SCOPED_TRACE(road);
        const std::string before = Support::readFile(path());
        // Filled while the dialog is open and checked afterwards. It stays empty if no question
        // came, and the last check of the round then fails.
        std::vector<QString> buttons;
        take([&] {
            expectDialog([&buttons](QDialog& dialog) {
                // Casting to a reference throws if another kind of dialog appears.
                auto& box = dynamic_cast<QMessageBox&>(dialog);
                EXPECT_THAT(box.text().toStdString(), testing::HasSubstr(kDropQuestion));
                for (const QAbstractButton* button : box.buttons())
                    buttons.push_back(button->text());
                findButton("Cancel", &dialog)->click();
            });
        });
        // Compared inside EXPECT_TRUE, so that a failure doesn't print two whole archives.
        EXPECT_TRUE(Support::readFile(path()) == before);
        // Existence matters on the roads that close: Cancel has to stop the closing as well as the
        // save.
        EXPECT_TRUE(document.exists() && document.isModified());
        EXPECT_THAT(buttons, Contains(QString("Save Without the Job")));
    }

    // The other answer: the save goes through, the job leaves the file and the document counts as
    // saved.
    expectDialog([](QDialog& dialog) {
        screenshot("save-without-job", &dialog);
        findButton("Save Without the Job", &dialog)->click();
    });
    pressCtrlS();
    EXPECT_THAT(jobEntries(), Not(Contains("process.qvj")));
    EXPECT_TRUE(document.fileName() == path() && !document.isModified());

    // Nothing is left to lose.
    pressCtrlS();
    // The project itself is still written; only the job has gone from it.
    EXPECT_THAT(archiveNames(path()), Contains("ToolPaths.txt"));
}

// Both answers that let the document close are tried: one leaves the file with its job, the other
// writes the file without it.
TEST_F(ProjectSaveTest, ClosingAProjectWhoseJobWouldBeDroppedAsksWhatToDo)
{
    withdrawAcceptance();
    expectDialog([](QDialog& dialog) {
        screenshot("close-without-job", &dialog);
        findButton("Close Without Saving", &dialog)->click();
    });
    closeActiveWindow();
    ASSERT_FALSE(document.exists());
    EXPECT_THAT(jobEntries(), Contains("process.qvj")) << "the project is as it was";

    // The file still has its job, so the second half starts from the same state as the first.
    document = Host::Document::open(path());
    settle();
    withdrawAcceptance();
    expectMessage(kDropQuestion, "Save Without the Job");
    closeActiveWindow();
    ASSERT_FALSE(document.exists());
    EXPECT_THAT(jobEntries(), Not(Contains("process.qvj")));
    EXPECT_THAT(archiveNames(path()), Contains("ToolPaths.txt"));
}

// Looking at a project must not mark it as modified or its job as outdated, though changing tabs
// shows and hides the kerf offsets. Each case saves, closes, reopens and turns to a tab, and then
// closes without a question.
TEST_F(ProjectSaveTest, OpeningAProjectLeavesItUnchanged)
{
    // The tab that shows when the project is saved, the one that shows when it or its copy is opened, and
    // the one that the operator turns to after that. The Process tab shows the kerf offsets; the others hide
    // them.
    using Host::ComboTab;
    // The last two cases open the copy in place of the project. It was written on the Process tab
    // with the offsets shown, so opening it on the Job tab has to hide them without counting as an
    // edit.
    const struct {
        const char* road;
        ComboTab savedOn, openedOn, shownAfter;
        bool copy = false;
    } cases[] = {
        {"made and saved on the Job tab", ComboTab::Job, ComboTab::Job, ComboTab::Job},
        {"then the Properties tab shown", ComboTab::Job, ComboTab::Job, ComboTab::Properties},
        {"then the Process tab shown", ComboTab::Job, ComboTab::Job, ComboTab::Process},
        {"then the Model tab shown", ComboTab::Job, ComboTab::Job, ComboTab::Model},
        {"saved on the Properties tab, opened on the Process tab", ComboTab::Properties, ComboTab::Process,
         ComboTab::Process},
        {"saved on the Process tab, its kerf offsets shown", ComboTab::Process, ComboTab::Process,
         ComboTab::Process},
        {"saved on the Process tab, opened on the Job tab", ComboTab::Process, ComboTab::Job, ComboTab::Job},
        {"then the Process tab shown again", ComboTab::Process, ComboTab::Job, ComboTab::Process},
        {"its copy, which keeps them shown, opened on the Job tab", ComboTab::Process, ComboTab::Job,
         ComboTab::Job, true},
        {"then the Process tab shown", ComboTab::Process, ComboTab::Job, ComboTab::Process, true},
    };
    // One visible display is enough. Paths without an offset or without a display for it are
    // passed over.
    const auto offsetsShown = [this] {
        const auto& paths = job().toolPaths;
        return std::any_of(paths.begin(), paths.end(), [](const auto& entry) {
            const auto& offset = entry.second.offsetItem;
            return offset && offset->displayObject && offset->displayObject.view().isVisible();
        });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        // Made and saved by its button, as the operator does.
        Host::setCurrentTab(ComboTab::Job);
        settle();
        // Both answers must be waiting before the click, which raises the file dialog and then the
        // warning.
        expectFileDialog(path());
        expectMessage("plate.kest already exists.", "Yes");
        click(find<QAbstractButton>("makeButton"));
        Host::setCurrentTab(c.savedOn);
        settle();
        const bool shown = c.savedOn == ComboTab::Process;
        // Checked before the save, so that the same check after it tells what saving did.
        ASSERT_EQ(offsetsShown(), shown);
        pressCtrlS();
        ASSERT_FALSE(document.isModified());
        EXPECT_EQ(offsetsShown(), shown) << "saving leaves the view as it was";
        // Written in every round, even where the project itself is reopened, to show that a copy
        // leaves the document unmodified.
        const std::string copy = temp.path("copy.FCStd");
        python("App.getDocument('" + document.name() + "').saveCopy('" + copy + "')");
        EXPECT_FALSE(document.isModified()) << "a copy changes nothing of the project";
        document.close();
        // Chosen while the document is closed, so that the project opens with this tab already in
        // front.
        Host::setCurrentTab(c.openedOn);
        document = Host::Document::open(c.copy ? copy : path());
        settle();
        Host::setCurrentTab(c.shownAfter);
        settle();

        // The tab shown last decides, whatever tab the project was saved or opened on.
        EXPECT_EQ(offsetsShown(), c.shownAfter == ComboTab::Process);
        EXPECT_FALSE(document.isModified());
        EXPECT_FALSE(job().savedJobOutdated);
        closeActiveWindow(); // and asks nothing
        EXPECT_FALSE(document.exists());
        // The next round starts with the project open, also after a round that looked at the copy.
        document = Host::Document::open(path());
        settle();
    }
}

// Follows the corners of the plate through a binary save and a text copy. Each project must give
// back exactly the numbers its own format keeps, and both must lead to the same job.
TEST_F(ProjectSaveTest, ShapesAreSavedInBinaryAndProjectsWithTextShapesOpenAsBefore)
{
    // Corners that need every digit of a double, one of them below the last decimal that the text keeps.
    Host::Object plate = document.object("Polyline1000");
    // 1.0 / 3e17 is about 3.3e-18, while the thirds and sevenths have no exact form and fill all
    // the digits of a double.
    plate.setShape(BRepBuilderAPI_MakePolygon({0.1, 1.0 / 3e17, 0}, {100.0 / 3, 0, 0},
                                              {100.0 / 3, 50.0 / 7, 0}, {0, 50.0 / 7, 0}, true)
                       .Wire());
    ASSERT_TRUE(pressAccept());
    document.saveAs(path());
    // Each holds for an empty list too, so the list must first be shown to have entries.
    ASSERT_THAT(shapeEntries(path()), Not(IsEmpty()));
    EXPECT_THAT(shapeEntries(path()), Each(EndsWith(".bin")));
    const auto corners = cornersOf(plate.shape());
    const std::string job = archiveEntry(path(), document.name() + ".qvj");
    ASSERT_FALSE(job.empty());

    // As every project was saved before: in the host's text, which has fewer decimals. A copy keeps the kerf
    // displays as they are shown, so the Job tab hides them first.
    Host::setCurrentTab(Host::ComboTab::Job);
    settle();
    const std::string textual = temp.path("text.kest");
    // The setting is taken out again after the copy, so that it doesn't reach later saves.
    python("settings = App.ParamGet('User parameter:BaseApp/Preferences/Document')\n"
           "settings.SetBool('CheckExtension', False)\n"
           "App.getDocument('" +
           document.name() + "').saveCopy('" + textual +
           "')\n"
           "settings.RemBool('CheckExtension')\n");
    EXPECT_THAT(shapeEntries(textual), Each(EndsWith(".brp")));
    const std::string objects = archiveEntry(textual, "Document.xml");
    // The name also stands in the list of objects ahead of the data, so the search starts at the
    // data section.
    const std::size_t plateData = objects.find("<Object name=\"Polyline1000\"", objects.find("<ObjectData"));
    // Six characters, file=", lie between the match and the name of the entry.
    const std::size_t fileName = objects.find("file=\"", plateData) + 6;
    const std::string plateEntry = objects.substr(fileName, objects.find('"', fileName) - fileName);
    // Also shows that the search above ended on the name of an entry.
    ASSERT_THAT(plateEntry, EndsWith(".brp"));
    // What the host reads from the entry, as its text then brings it to us.
    const auto textCorners = cornersOf(
        Geometry::fromBrep(Geometry::toBrep(Geometry::fromBrep(archiveEntry(textual, plateEntry)))));
    // If both formats gave equal corners, the loop below couldn't tell one from the other.
    EXPECT_NE(textCorners, corners) << "the text has lost the smallest number";

    // Each project comes with the corners that its own format can hold.
    for (const auto& [project, expected] : {std::pair(path(), corners), std::pair(textual, textCorners)}) {
        SCOPED_TRACE(project);
        document.close();
        document = Host::Document::open(project);
        settle();
        plate = document.object("Polyline1000");
        ASSERT_TRUE(plate);
        // Compared without a tolerance: opening and reading the shape must add no rounding of its
        // own.
        EXPECT_EQ(cornersOf(plate.shape()), expected) << "to the last bit";
        EXPECT_FALSE(document.isModified());
        const std::string again = temp.path("again.kest");
        document.saveAs(again);
        // What the text loses is too small to reach the job, so the copy gives the same one.
        EXPECT_EQ(archiveEntry(again, document.name() + ".qvj"), job);
    }
}

// The displays are sampled after Accept and compared with those of two reopened projects: one
// saved without their shapes, which have to be made again, and one that holds them as older
// projects do.
TEST_F(ProjectSaveTest, KerfDisplaysAreLeftOutOfTheProjectAndMadeAgainWhenItOpens)
{
    // A round hole, whose kerf line is arcs, beside the straight outline.
    const Host::Object hole = document.addFeature("Circle1001");
    // A circle of radius 10 about (30, 25), well inside the 100 by 50 plate.
    hole.setShape(
        BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2({30, 25, 0}, gp::DZ()), 10)).Edge())
            .Wire());
    document.object("Cut").addMember(hole);
    ASSERT_TRUE(pressAccept());
    // Sample points of each kerf display by the name of its part. Parts without a display are left
    // out, so the size of the map counts the displays.
    const auto displays = [this] {
        std::map<std::string, std::vector<gp_Pnt>> shown;
        for (const auto& [part, path] : job().toolPaths)
            if (path.offsetItem && path.offsetItem->displayObject)
                shown[part] = pointsAlong(path.offsetItem->displayObject.shape());
        return shown;
    };
    const auto accepted = displays();
    // One for the outline and one for the hole.
    ASSERT_EQ(accepted.size(), 2U);
    // Without points the comparison further down would pass without comparing anything.
    for (const auto& [part, points] : accepted)
        ASSERT_THAT(points, Not(IsEmpty())) << part;
    document.saveAs(path());
    EXPECT_THAT(savedDisplayShapes(path()), IsEmpty()) << "the host's save is quadratic in its shapes";

    // Older projects saved them, and show them as saved. A copy keeps the displays as they are shown, so the
    // Job tab hides them first.
    Host::setCurrentTab(Host::ComboTab::Job);
    settle();
    const std::string older = temp.path("older.kest");
    // A transient property isn't written to the file. A leading minus clears a flag, so this copy
    // holds the shapes as older projects do.
    python("for display in App.getDocument('" + document.name() +
           "').Objects:\n"
           "    if display.Name.startswith('ToolPathOffset'):\n"
           "        display.setPropertyStatus('Shape', ('-Transient', '-NoModify'))\n");
    document.saveCopy(older);
    // Makes sure the copy really stands for an older project, or both rounds would test the same
    // thing.
    ASSERT_EQ(savedDisplayShapes(older).size(), 2U);

    for (const std::string& project : {path(), older}) {
        SCOPED_TRACE(project);
        document.close();
        document = Host::Document::open(project);
        settle();
        const auto opened = displays();
        ASSERT_EQ(opened.size(), accepted.size());
        for (const auto& [part, points] : accepted) {
            SCOPED_TRACE(part);
            // Points are compared by index, so the reopened display needs the same edges in the
            // same order; equal counts also keep the index in range.
            ASSERT_EQ(opened.at(part).size(), points.size());
            // The project keeps the kerf to six decimals, and the reopened job cuts that.
            for (std::size_t i = 0; i < points.size(); ++i)
                EXPECT_LT(opened.at(part)[i].Distance(points[i]), 1e-6) << "point " << i;
        }
        EXPECT_FALSE(document.isModified());
        const std::string again = temp.path("again.kest");
        document.saveAs(again);
        // Saving again keeps each project's way: the older one still holds its two shapes, the
        // other still has none.
        EXPECT_EQ(savedDisplayShapes(again).size(), project == older ? 2U : 0U);
    }
}

// After an edit the document must keep its file and know that the job in it is out of date. The
// next plain save has to write the new job there and clear that mark.
TEST_F(ProjectSaveTest, AcceptKeepsTheProjectsNameAndItsNextSaveHoldsTheNewJob)
{
    // Every edit that once cleared the name of the project.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"Accept", [] { ASSERT_TRUE(pressAccept()); }},
        {"Auto Sheet Size off",
         [] {
             Host::setCurrentTab(Host::ComboTab::Properties);
             find<QAbstractButton>("checkBoxSheetSizeAuto")->click();
             settle();
             ASSERT_TRUE(pressAccept());
         }},
    };
    // Makes the job in the file outdated, so that the copy has a mark it could wrongly clear.
    ASSERT_TRUE(pressAccept());
    python("App.getDocument('" + document.name() + "').saveCopy('" + temp.path("copy.FCStd") + "')");
    EXPECT_TRUE(job().savedJobOutdated) << "a copy elsewhere leaves the project as it was";

    // Each round ends with a save that clears savedJobOutdated, so the next edit has to set it
    // again by itself.
    for (const auto& [edit, make] : edits) {
        SCOPED_TRACE(edit);
        make();
        EXPECT_EQ(document.fileName(), path());
        EXPECT_TRUE(job().savedJobOutdated) << "Send would upload the job as it was";
        const std::string before = Support::readFile(path());
        pressCtrlS(); // asks for no name
        EXPECT_NE(Support::readFile(path()), before);
        EXPECT_THAT(jobEntries(), Contains("process.qvj"));
        EXPECT_FALSE(job().savedJobOutdated);
        // The host's own ending added to the name would give plate.kest.FCStd beside the project.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path() + ".FCStd")));
    }
}

// Goes through Save a Copy, Save As and the first save of a new document. A name typed without an
// ending must come out as a .kest file, without a second file under the host's ending.
TEST_F(ProjectSaveTest, EverySaveDialogOfAProjectOffersItsEnding)
{
    const auto expectProjectDialog = [this](const std::string& chosen) {
        // The name is captured by value, because the handler runs after this function has
        // returned.
        expectDialog([chosen](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_THAT(files.nameFilters().join(";").toStdString(), testing::HasSubstr("*.kest"));
            EXPECT_THAT(files.nameFilters().join(";").toStdString(), Not(testing::HasSubstr("FCStd")));
            screenshot("save-project-as", &dialog);
            // Cleared before the name is set, so that no selected row decides what is saved.
            find<QListView>("listView", &dialog)->clearSelection();
            find<QLineEdit>("fileNameEdit", &dialog)->setText(QString::fromStdString(chosen));
            dialog.accept();
        });
    };
    // Save a Copy: the copy holds what a save of the document writes, and the document stays with its file.
    pressCtrlS();
    ASSERT_FALSE(document.isModified());
    // The whole file is kept, to show at the end that Save a Copy didn't write to the project.
    const std::string saved = Support::readFile(path());
    expectProjectDialog(temp.path("elsewhere"));
    Host::mainWindow()->findChild<QAction*>("Std_SaveCopy")->trigger();
    settle(100);
    const std::string copy = temp.path("elsewhere.kest");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(copy)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy + ".FCStd")));
    EXPECT_THAT(archiveNames(copy), testing::IsSupersetOf({"Document.xml", "ToolPaths.txt"}));
    // Each job entry of the project must stand in the copy, byte for byte.
    for (const std::string& entry : jobEntries()) {
        SCOPED_TRACE(entry);
        EXPECT_THAT(archiveNames(copy), Contains(entry));
        EXPECT_TRUE(archiveEntry(copy, entry) == archiveEntry(path(), entry));
    }
    // Names the entries that the loop above must have seen; with an empty list it would have
    // checked nothing.
    EXPECT_THAT(jobEntries(), testing::IsSupersetOf({"hmifile", "process.qvj", "plate.qvj", "plate.raw"}));
    EXPECT_EQ(document.fileName(), path());
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(job().savedJobOutdated);
    EXPECT_TRUE(Support::readFile(path()) == saved);

    // Save As.
    expectProjectDialog(temp.path("copy"));
    chooseSaveAs();
    // Unlike Save a Copy, Save As moves the document to the new file.
    EXPECT_EQ(document.fileName(), temp.path("copy.kest"));
    EXPECT_THAT(archiveNames(temp.path("copy.kest")), Contains("process.qvj"));

    // A job that has never been saved.
    const Host::Document fresh = Host::Document::create("fresh");
    const Host::Object cut = fresh.addGroup("Cut");
    fresh.addGroup("Part").addMember(cut);
    const Host::Object disc = fresh.addFeature("Polyline1000");
    disc.setShape(BRepBuilderAPI_MakePolygon({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, true).Wire());
    cut.addMember(disc);
    ASSERT_TRUE(acceptStock());
    expectProjectDialog(temp.path("fresh"));
    // The document has no file yet, so Ctrl+S raises the dialog that the line above waits for.
    pressCtrlS();
    EXPECT_EQ(fresh.fileName(), temp.path("fresh.kest"));
    EXPECT_THAT(archiveNames(temp.path("fresh.kest")), Contains("fresh.qvj"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(temp.path("fresh.FCStd"))));
}

// Two questions come in turn: where the import goes, and what becomes of unsaved changes. The
// import is cancelled at the second, then run again on a saved project, where the second question
// stays away.
TEST_F(ProjectSaveTest, ImportIntoAnOpenJobSaysWhatEachAnswerDoes)
{
    // Leaves a change that isn't saved, without which the second question would not come.
    withdrawAcceptance();
    std::vector<std::string> captions;
    expectDialog([&captions](QDialog& dialog) {
        // The & that marks a button's shortcut letter is removed, so that the captions compare as
        // the operator reads them.
        for (const QAbstractButton* button : dynamic_cast<QMessageBox&>(dialog).buttons())
            captions.push_back(button->text().remove('&').toStdString());
        screenshot("import-where", &dialog);
        findButton("Close plate.kest and Import Alone", &dialog)->click();
    });
    // Cancel here must also undo the choice made in the first dialog: the document it would have
    // closed stays open.
    expectDialog([](QDialog& dialog) {
        const auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_THAT(box.text().toStdString(),
                    testing::HasSubstr("plate.kest has changes that are not saved"));
        screenshot("import-unsaved", &dialog);
        findButton("Cancel", &dialog)->click();
    });
    Host::runCommand("Cindral_ImportFile");
    settle();
    // Compared in any order, since a message box arranges its buttons by the platform's rules.
    EXPECT_THAT(captions, testing::UnorderedElementsAre("Add to plate.kest",
                                                        "Close plate.kest and Import Alone", "Cancel"));
    EXPECT_TRUE(document.exists() && document.isModified()) << "nothing is lost";

    // With nothing unsaved, nothing needs asking.
    ASSERT_TRUE(pressAccept());
    pressCtrlS();
    ASSERT_FALSE(document.isModified());
    expectMessage("Do you want to add this file", "Close plate.kest and Import Alone");
    expectFileDialog("");
    Host::runCommand("Cindral_ImportFile");
    settle();
    // This time the answer to the first question alone closes the project.
    EXPECT_FALSE(document.exists());
}

} // namespace
} // namespace CindralGui
