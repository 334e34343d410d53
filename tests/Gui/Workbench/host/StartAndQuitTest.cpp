// The installed workbench in a user's own FreeCAD, from its start to an ordinary end.
// Each test starts further processes, since the one that runs the tests never quits in the ordinary way.
#include "Support/Files.h"
#include "tests/Harness/Materials.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

using namespace Testing;
using testing::HasSubstr;

// Installs the built workbench into a throwaway home and starts the host there as separate
// processes. SetUp prepares the home, and run launches a command with an emptied environment,
// checks that it ended well and returns its output. Scripts for the graphical program travel in
// CINDRAL_SESSION beside session.py, and the tests look for what they print, or at the project
// file left behind. The test that kills its process bypasses run, which insists on an exit code of
// zero.
class StartAndQuit : public HostTest {
protected:
    /// A home with nothing but the workbench, and without the Start page, whose browser refuses to run as
    /// root.
    void SetUp() override
    {
        HostTest::SetUp();
        const std::string root = temp.path("root");
        // DESTDIR puts the whole install tree below root, so nothing on the machine is touched.
        // The asserts are fatal, and a fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(
            runProgram("env", {"DESTDIR=" + root, CINDRAL_CMAKE, "--install", CINDRAL_BUILD_DIR}).exitCode,
            0);
        // The later rename does not create parent folders. Mod itself must not exist yet, as it is
        // the rename's target.
        ASSERT_TRUE(QDir().mkpath(temp.path(".local/share/FreeCAD").c_str()));
        ASSERT_TRUE(QDir().mkpath(temp.path(".config/FreeCAD").c_str()));
        ASSERT_TRUE(QDir().rename((root + CINDRAL_INSTALL_DIR).c_str(),
                                  temp.path(".local/share/FreeCAD/Mod").c_str()));
        temp.write(".config/FreeCAD/user.cfg",
                   R"(<FCParameters><FCParamGroup Name="Root"><FCParamGroup Name="BaseApp">
            <FCParamGroup Name="Preferences"><FCParamGroup Name="General">
            <FCText Name="AutoloadModule">PartWorkbench</FCText>
            </FCParamGroup></FCParamGroup></FCParamGroup></FCParamGroup></FCParameters>)");
    }

    /// Returns all that the program prints. The command may begin with settings of the environment.
    std::string run(const std::vector<std::string>& command) const
    {
        // With -i nothing of the caller's environment gets through, not even DISPLAY, so a test
        // that needs a window must pass it. The command can begin with further settings because
        // env takes arguments as NAME=value until the first one without an equals sign.
        std::vector<std::string> arguments{"-i", "PATH=/usr/bin", "LANG=C.UTF-8", "LP_NUM_THREADS=0",
                                           "HOME=" + temp.path()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const ProgramResult result = runProgram("env", arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output << result.errors;
        // Looked for separately, since the process may print this and still exit with zero.
        EXPECT_THAT(result.errors, testing::Not(HasSubstr("could not finish")));
        return result.output + result.errors;
    }

    // Set while the fixture is constructed, before SetUp, so DISPLAY has to be present for each of
    // these tests.
    const std::string display = "DISPLAY=" + Support::environment("DISPLAY").value();
    const std::string session = sourcePath("tests/Gui/Workbench/host/session.py");
    // Ends with a newline so that more script can follow directly. It does not import CindralGui,
    // which the script must do before it.
    const std::string import = "CindralGui.Import('" + sourcePath("examples/bracket.dxf") + "')\n";
};

TEST_F(StartAndQuit, AProjectOpensFromTheCommandLineInAnotherWorkbench)
{
    installStarterDatabase(temp);
    // The project is made in the test's own process, so that the new one meets it only as a file.
    python("import CindralGui\n" + import);
    ASSERT_TRUE(acceptStock());
    Host::Document::active().saveAs(temp.path("job.kest"));

    const std::string script = "Gui.activateWorkbench('CindralWorkbench')\n"
                               "widget('combiTab').setCurrentIndex(4)\n"
                               "widget('previewButton').click()\n"
                               "say(App.ActiveDocument.Name, widget('combiTab').isTabEnabled(4))\n"
                               "say(widget('previewJobInfo').toPlainText())";
    // The new process starts in the Part workbench, so "job True" shows that the document named
    // after job.kest was loaded and that its tab became usable after the switch.
    EXPECT_THAT(run({display, "CINDRAL_SESSION=" + script, "freecad", temp.path("job.kest"), session}),
                testing::AllOf(HasSubstr("job True"), HasSubstr("Mild Steel"), HasSubstr("Job Time")));
}

TEST_F(StartAndQuit, QuittingWithAToolOpenDoesNotCrash)
{
    // Once with a drawing imported and once without that step. The crash itself would show in the
    // exit code that run checks; the printed lines prove that the start was in Part and that the
    // tool was still open when the script ended.
    for (const std::string& documents : {import, std::string()}) {
        const std::string script = "say('from', Gui.activeWorkbench().name())\n"
                                   "Gui.activateWorkbench('CindralWorkbench'); import CindralGui\n" +
                                   documents + "Gui.runCommand('Cindral_TextTool')\n" +
                                   "say('open', Gui.Control.activeDialog())";
        EXPECT_THAT(run({display, "CINDRAL_SESSION=" + script, "freecad", session}),
                    testing::AllOf(HasSubstr("from PartWorkbench"), HasSubstr("open True")));
    }
}

TEST_F(StartAndQuit, TheConsoleProgramMakesAProjectOrSaysThatItCannot)
{
    const std::string script = temp.write("make.py", "import CindralGui\n" + import + "CindralGui.Make('" +
                                                         temp.path("a.kest") + "')\n");
    // The same script runs first without a display, where the message is expected and the exit
    // code must still be zero, and then with one, where the project has to be written.
    EXPECT_THAT(run({"freecadcmd", script}), HasSubstr("Cannot load Gui module in console application."));
    run({display, "freecadcmd", script});
    EXPECT_THAT(archiveEntry(temp.path("a.kest"), "Document.xml"), HasSubstr("Circle1001"));
}

TEST_F(StartAndQuit, AProjectOutlivesASaveThatIsKilledHalfWay)
{
    // The host writes the document's objects one by one; a process killed among them must leave the earlier
    // project whole, with our entries, and not a newer one without them.
    const std::string path = temp.path("a.kest");
    // The copy is taken before the Killer object is added, so it holds the project as first made.
    // Saving asks the object's proxy for its state, which sends the process signal 9 and leaves no
    // chance to clean up. Both method names lead to the same function, so it does not matter which
    // one the host calls.
    const std::string script =
        "import os, shutil\n"
        "import CindralGui\n"
        "App.newDocument()\n"
        "CindralGui.Make('" +
        path +
        "')\n"
        "shutil.copy('" +
        path + "', '" + path +
        ".before')\n"
        "class Killer:\n"
        "    def dumps(self):\n"
        "        os.kill(os.getpid(), 9)\n"
        "    __getstate__ = dumps\n"
        "    def loads(self, state): pass\n"
        "    __setstate__ = loads\n"
        "App.ActiveDocument.addObject('App::FeaturePython', 'Killer').Proxy = Killer()\n"
        "App.ActiveDocument.save()\n"
        "say('survived')";
    const ProgramResult result =
        runProgram("env", {"-i", "PATH=/usr/bin", "LANG=C.UTF-8", "HOME=" + temp.path(), display,
                           "CINDRAL_SESSION=" + script, "freecad", session});
    // Shows that the save really was cut short; otherwise the comparison below would prove
    // nothing.
    EXPECT_EQ(result.exitCode, -1) << "not killed: " << result.output;
    // Fatal, because without the copy there is nothing to compare with.
    ASSERT_TRUE(QFile::exists((path + ".before").c_str())) << "no project was made";
    EXPECT_EQ(Support::readFile(path), Support::readFile(path + ".before"));
    // Equal files could both lack our entry, so its presence is checked as well.
    EXPECT_THAT(archiveEntry(path, "ToolPaths.txt"), testing::StartsWith("14\n"));
}

} // namespace
