// The workbench as a user and a script meet it:
// its menu, the Python methods, and the questions of the import and export commands.
#include "App/Preferences.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "tests/Harness/Materials.h"

#include <QtCore/QDir>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

using namespace Testing;
using Host::Document;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class Workbench : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        python("import CindralGui");
    }

    /// The type and text of what a Python statement raises; empty if nothing.
    static std::string raised(const std::string& statement)
    {
        try {
            python(statement);
        } catch (const Host::Error& error) {
            return error.what();
        }
        return {};
    }

    std::string circleDrawing(const std::string& name) const
    {
        return temp.write(
            name, "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\nCut\n10\n9\n20\n9\n40\n5\n0\nENDSEC\n0\nEOF\n");
    }

    /// The settings dialog outlives the command, so it needs the event loop.
    static void importWithSettings()
    {
        Host::runCommand("Cindral_ImportFile");
        settle(100);
    }

    void expectSettings()
    {
        expectDialog([](QDialog& dialog) { findButton("Ok", &dialog)->click(); });
    }
};

TEST_F(Workbench, TheToolBarAndTheMenuOfferTheSevenCommandsThatDoSomething)
{
    QStringList names;
    for (const QAction* action : find<QToolBar>("Cindral")->actions()) {
        names << action->objectName();
        EXPECT_FALSE(action->icon().isNull());
    }
    const std::string offered =
        "ImportFile ExportFile TextTool MoveTool MoveToOrigin RotateTool ManageKestServers";
    EXPECT_EQ(names.join(' ').remove("Cindral_").toStdString(), offered);

    QMenu* menu = nullptr;
    for (QAction* entry : Host::mainWindow()->menuBar()->actions())
        if (entry->text().remove('&') == "Cindral")
            menu = entry->menu();
    ASSERT_NE(menu, nullptr);
    names.clear();
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_EQ(names.join(' ').remove("Cindral_").toStdString(), offered);
    // "Add file" does nothing, so nothing offers it; a script that names it still finds it.
    EXPECT_EQ(pythonValue("'Cindral_AddFile' in FreeCADGui.listCommands()"), "True");
}

TEST_F(Workbench, ThePythonMethodsRaiseWhatScriptsExpect)
{
    EXPECT_THAT(raised("CindralGui.Make('a.kest')"), StartsWith("RuntimeError"));
    EXPECT_THAT(raised("CindralGui.Import('part')"), StartsWith("RuntimeError: No file extension"));
    EXPECT_THAT(raised("CindralGui.ImportUnits('mm')"), StartsWith("ValueError: Wrong unit"));
    EXPECT_EQ(
        raised("CindralGui.ImportUnits('MM'); CindralGui.ImportUnits(); CindralGui.Import('part.step')"), "");
    EXPECT_FALSE(Document::active());

    const std::string path = circleDrawing("part.v2.DXF");
    python("CindralGui.Import('" + path + "')");
    EXPECT_EQ(Document::active().label(), "part.v2");
    EXPECT_THAT(consoleText(), HasSubstr("Opening " + path + " Unit MM"));
    EXPECT_THAT(raised("CindralGui.Make('/proc/a.kest')"), StartsWith("OSError"));
    EXPECT_THAT(raised("CindralGui.Make('')"),
                StartsWith("ValueError: Object attribute 'FileName' is not set"));
}

TEST_F(Workbench, ImportingKeepsTheOpenDocumentUnlessItWasSavedOrDiscarded)
{
    const Document open = Document::create("Open");
    open.addGroup("Work"); // which the user has not saved
    for (const std::string& saveAs : {std::string(), std::string("/proc/open.kest")}) {
        expectMessage("add this file", "Close");
        expectMessage("Open has changes that are not saved", "Save");
        expectFileDialog(saveAs);
        if (!saveAs.empty())
            expectMessage("The project was not saved.");
        Host::runCommand("Cindral_ImportFile");
        EXPECT_TRUE(open.exists());
    }

    // The drawing must not land in the job that becomes active when this one closes.
    const Document other = Document::create("Other");
    open.activate();
    expectMessage("add this file", "Close");
    expectMessage("Open has changes that are not saved", "Save");
    expectFileDialog(temp.path("open.v2"));
    expectFileDialog(circleDrawing("x'); App.closeDocument('Other') #.dxf"));
    expectSettings();
    importWithSettings();
    EXPECT_FALSE(open.exists());
    EXPECT_THAT(archiveNames(temp.path("open.v2.kest")), testing::Contains("ToolPaths.txt"));
    EXPECT_EQ(QDir(temp.path().c_str()).entryList({"open*"}).size(), 1);
    EXPECT_TRUE(other.objects().empty());
    EXPECT_TRUE(Document::active().object("Circle1000"));

    expectMessage("add this file", "Add");
    expectFileDialog(circleDrawing("second.dxf"));
    expectSettings();
    importWithSettings();
    EXPECT_TRUE(Document::active().object("Circle2000"));
    EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Job));
}

TEST_F(Workbench, AProjectThatWasEditedAndClosedOpensAgain)
{
    const std::string path = temp.path("disc.kest");
    python("CindralGui.Import('" + circleDrawing("disc.dxf") + "'); CindralGui.Make('" + path + "')");
    for (int round = 0; round < 3; ++round) {
        Document::active().close();
        const Document project = Document::open(path);
        settle();
        ASSERT_EQ(project.fileName(), path);
        Document::open(path);
    }
}

TEST_F(Workbench, ChangingThePanelKeepsTheDocumentInFront)
{
    installStarterDatabase(temp);
    Document::create("Behind");
    const Document front = Document::create("Front");
    python("CindralGui.Import('" + circleDrawing("disc.dxf") + "')");
    ASSERT_TRUE(acceptStock());
    QApplication::setActiveWindow(Host::mainWindow());
    findWidget("kerfOffset")->setFocus();
    Host::setCurrentTab(Host::ComboTab::Job);
    EXPECT_EQ(Document::active(), front);
}

TEST_F(Workbench, ExportWritesTheChosenVersionAndRemembersIt)
{
    python("CindralGui.Import('" + circleDrawing("disc.dxf") + "')");
    const char* filter = "AutoCAD 2013/R27 Compatible (*.dxf)";
    expectDialog([&](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectNameFilter(filter);
        find<QLineEdit>("fileNameEdit", &dialog)->setText(temp.path("out").c_str());
        dialog.accept();
    });
    Host::runCommand("Cindral_ExportFile");
    EXPECT_THAT(Support::readFile(temp.path("out.dxf")), HasSubstr("AC1027"));
    EXPECT_EQ(Cindral::Preferences::kWorkbench.getString("LastExportDwgFilter"), filter);
}

} // namespace
