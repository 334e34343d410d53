// Saving a project by the host's own Save, as the operator starts it: shortcut, menu and tool bar.
// A project whose job is no longer accepted would be saved without it, so the operator is asked first.
// Python's zipfile reads the archives.
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "tests/Harness/Materials.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>
#include <TopoDS_Wire.hxx>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::Contains;
using testing::Not;

QAction* saveAction()
{
    return Host::mainWindow()->findChild<QAction*>("Std_Save");
}

/// The host enables its Save again by itself; the operator can use it from then on.
void waitForSave()
{
    ASSERT_TRUE(waitUntil([] { return saveAction()->isEnabled(); }));
}

void pressCtrlS()
{
    waitForSave();
    QApplication::setActiveWindow(Host::mainWindow());
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : Host::mainWindow(), Qt::Key_S, Qt::ControlModifier);
    settle(100);
}

/// Opens the File menu and clicks its Save item.
void chooseFileSave()
{
    waitForSave();
    for (QAction* entry : Host::mainWindow()->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (menu == nullptr || !menu->actions().contains(saveAction()))
            continue;
        menu->popup(Host::mainWindow()->mapToGlobal(QPoint(10, 30)));
        settle(100);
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
    ASSERT_TRUE(waitUntil([saveAll] { return saveAll->isEnabled(); }));
    saveAll->trigger(); // as its menu item does
    settle(100);
}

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
        plate.setShape(
            BRepBuilderAPI_MakePolygon({0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, true).Wire());
        cut.addMember(plate);
        ASSERT_TRUE(acceptStock());
        document.saveAs(path());
        ASSERT_THAT(jobEntries(), Contains("process.qvj"));
        document.close();
        document = Host::Document::open(path());
        settle();
    }

    std::string path() const { return temp.path("plate.kest"); }
    DocData& job() const { return ManagerToolPaths::instance().getDocData(document); }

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
        chooseStock({"Sheet", 6});
        ASSERT_FALSE(job().makeJob);
    }

    Host::Document document;
};

TEST_F(ProjectSaveTest, AnAcceptedJobIsSavedAgainWithoutAQuestion)
{
    ASSERT_TRUE(job().makeJob);
    const std::string before = Support::readFile(path());
    pressCtrlS();
    EXPECT_NE(Support::readFile(path()), before); // written anew, with the time of this save
    EXPECT_THAT(jobEntries(), Contains("process.qvj"));
}

TEST_F(ProjectSaveTest, NoWayOfSavingDropsTheJobWithoutAskingFirst)
{
    withdrawAcceptance();
    const std::pair<const char*, void (*)()> ways[] = {{"Ctrl+S", pressCtrlS},
                                                       {"File > Save", chooseFileSave},
                                                       {"the tool bar", clickSaveButton},
                                                       {"File > Save All", chooseSaveAll}};
    for (const auto& [way, save] : ways) {
        const std::string before = Support::readFile(path());
        expectMessage("plate.kest holds a job for the machine, but the job is no longer accepted", "Cancel");
        save();
        EXPECT_TRUE(Support::readFile(path()) == before) << way;
    }

    expectDialog([](QDialog& dialog) {
        screenshot("save-without-job", &dialog);
        findButton("Save", &dialog)->click();
    });
    pressCtrlS();
    EXPECT_THAT(jobEntries(), Not(Contains("process.qvj")));
    EXPECT_TRUE(document.fileName() == path() && !document.isModified());

    // Nothing is left to lose.
    pressCtrlS();
    EXPECT_THAT(archiveNames(path()), Contains("ToolPaths.txt"));
}

} // namespace
} // namespace CindralGui
