// A document's job data in the real host: its defaults, and its way into a project and back.
// Archives are read and altered by Python's zipfile.
#include "App/Preferences.h"
#include "Host/MainWindow.h"
#include "Support/ScopeGuard.h"
#include "tests/Gui/DocData/host/JobFixture.h"

namespace CindralGui {
namespace {

using namespace Testing;
using namespace Cindral::Preferences;

// Drives job data through whole project archives: a job is set up, saved and closed, then opened
// again, and its settings and tool paths are compared. The data travels as the archive entry
// ToolPaths.txt, one value to a line. foreignProject rewrites a saved archive with tool path text
// of the test's choosing, which is how old and damaged projects are made.
class JobData : public JobTest {
protected:
    std::string saveAndClose(const Host::Document& document)
    {
        // The file's base name becomes the document's name on opening, which a later test uses to
        // look the document up as "a".
        std::string path = temp.path("a.kest");
        document.saveAs(path);
        document.close();
        return path;
    }

    /// A project as another program would write it: the host's own entries, and "ToolPaths.txt" with nothing
    /// that refers to it.
    std::string foreignProject(const Host::Document& document, const std::string& toolPaths)
    {
        const std::string source = saveAndClose(document);
        std::string path = temp.path("foreign.kest");
        // The archive paths go in as arguments and the text through standard input. The copy drops
        // the old ToolPaths.txt, so the entry is not written twice, and blanks each reference to
        // it.
        const ProgramResult result = runPython({"-c", R"(
import re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as target:
    for name in source.namelist():
        if name != 'ToolPaths.txt':
            target.writestr(name, source.read(name).replace(b'file="ToolPaths.txt"', b'file=""'))
    target.writestr('ToolPaths.txt', sys.stdin.read())
)",
                                                source, path},
                                               toolPaths);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        return path;
    }
};

// Lets a test write the file's lines in a row, parted by bars. Two bars together make an empty
// line, and the bar at the end closes the last line.
std::string lines(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

TEST_F(JobData, EmptyPreferencesGiveTheFiftyOneDefaultLines)
{
    const std::string path = temp.path("a.kest");
    Host::Document::create();
    python("import CindralGui\nCindralGui.Make('" + path + "')");
    // The first line is the format version. The twelfth counts the tool paths whose records follow
    // it, so with 0 there the settings go straight on.
    EXPECT_EQ(archiveEntry(path, "ToolPaths.txt"),
              lines("14|0||0|||0.000000|0.000000|0.200000|0|0.000000|0|0.000000|0||0.000000||||1|0.000000|0."
                    "000000|0.000000|0|1|"
                    "0.005000|0|1|1|10.000000|10.000000|3.175000|3.175000|0|0|3.175000|3.175000|0|0.000000|0."
                    "000000|0.000000|"
                    "2|2|2|0|200|625|0.300000|3|0.000000|0|"));
}

TEST_F(JobData, DefaultsComeFromThePreferencesOfTheirKindOfStock)
{
    kWorkbench.setString("StockType", "SHEET");
    kWorkbench.setString("Width", "40");
    kWorkbench.setString("Thickness", "1.5");
    kWorkbench.setString("SheetSizeY", "tall");
    kWorkbench.setString("StepRepeatAutoFill", "true");
    kWorkbench.setInt("UserUnits", 1);
    // 0.5 inch comes back as 12.7 mm in stepRepeatBorderY, whereas the Thickness text of 1.5 is
    // taken as it stands.
    kMachine.setFloat("MinBorderY", 0.5);
    const JobSettings sheet = defaultJobSettings();
    EXPECT_FALSE(sheet.tube);
    EXPECT_FALSE(sheet.stepRepeatAutoFill);
    EXPECT_EQ(sheet.units, "IN");
    // Width belongs to tubes, so a sheet leaves tubeWidth at 0. "tall" is not a number and gives 0
    // as well.
    EXPECT_EQ((std::vector{sheet.tubeWidth, sheet.thickness, sheet.sheetSizeX, sheet.sheetSizeY,
                           sheet.tabLength, sheet.minBorderX, sheet.stepRepeatBorderY}),
              (std::vector{0.0, 1.5, 1270.0, 0.0, 0.254, 3.175, 12.7}));

    // The preferences above remain set. Now Width counts and Thickness does not, so the same store
    // gives 40 and 0.
    kWorkbench.setString("StockType", "Tube");
    kWorkbench.setString("RotateTube", "false");
    kWorkbench.setString("DefaultTabLength", "0.5");
    kWorkbench.setString("NumAutoTabs", "4.5");
    const JobSettings tube = defaultJobSettings();
    EXPECT_TRUE(tube.tube && tube.rotateTube);
    EXPECT_EQ(tube.tubeShape, "Square");
    // "4.5" is not a whole number and is read as 0, not cut down to 4.
    EXPECT_EQ(tube.numAutoTabs, 0);
    EXPECT_EQ((std::vector{tube.tubeWidth, tube.tubeHeight, tube.thickness, tube.tabLength, tube.minBorderY}),
              (std::vector{40.0, 12.7, 0.0, 0.5, 0.0}));

    EXPECT_EQ(DocData::getTubeWrapTol(), 0.2);
    // Once JoinTol is written while TubeWrapTol is not, the tolerance reads 0 instead of 0.2.
    kDxfImport.setFloat("JoinTol", 0.1);
    EXPECT_EQ(DocData::getTubeWrapTol(), 0.0);
}

TEST_F(JobData, GuardedSettersWaitForReadyAndDataDiesWithItsDocument)
{
    const TestJob job;
    DocData& data = job.data();
    // Both counts are brought up to one, hence the sum of 2.
    data.setStepRepeatCount(0, -3);
    EXPECT_EQ(data.stepRepeatCountX + data.stepRepeatCountY, 2);
    data.setThickness(2.0);
    {
        // Only the thickness setter waits for ready; the lead-in length is taken even now. The
        // guard sets ready back at the end of the block, so a failed check cannot leave it off.
        const Support::ScopedValue notReady(data.ready, false);
        data.setThickness(3.0);
        data.setLeadInLength(1.0);
    }
    EXPECT_EQ(data.thickness, 2.0);
    EXPECT_EQ(data.leadInLength, 1.0);

    // The reference taken from this job must not be used after the close. The next document gets
    // the same name, so leftover data would show up as a thickness of 2.
    job.document.close();
    const TestJob next;
    ASSERT_EQ(next.document, job.document) << "the host uses the name again";
    EXPECT_EQ(next.data().thickness, 0.0);
}

TEST_F(JobData, SettingsAndToolPathsSurviveBothWaysOfOpening)
{
    const TestJob job;
    const Host::Object plate = job.addPlate();
    job.addHole();
    // A letter outside ASCII shows that text keeps its encoding through the archive.
    job.data().setMaterial("Stahl ø");
    job.data().setUnits("MM");
    job.data().setSheetSize(500, 250);
    job.data().setKerfOffset(0.2);
    job.addTab(plate, {50, 0});
    job.addTab(plate, {100, 20}, 0x700);
    manager.rebuildOffsets(job.document);
    // A display object in the job group that no tool path refers to. Opening must delete it.
    job.document.addFeature("ToolPathOffset9000").setShape(circle(0, 0, 1));
    job.data().getJobGroup().addMember(job.document.object("ToolPathOffset9000"));
    // Taken before the save, because saveAndClose also closes the document the data belongs to.
    const std::string before = job.data().writeToolPaths();
    const std::string path = saveAndClose(job.document);

    for (const char* open : {"import Kest\nKest.open", "App.openDocument"}) {
        SCOPED_TRACE(open);
        const TestJob other; // Has objects of the same names.
        other.addPlate();
        python(open + ("('" + path + "')"));
        settle();
        const Host::Document opened("a");
        DocData& data = manager.getDocData(opened);
        EXPECT_EQ(data.writeToolPaths(), before);
        EXPECT_TRUE(data.ready && manager.updatesEnabled);
        // Wire1000 exists in both open documents, so the display object has to be looked up in the
        // one just opened.
        EXPECT_EQ(data.toolPaths.at("Wire1000").items.at(1).displayObject.document(), opened);
        EXPECT_FALSE(opened.object("ToolPathOffset9000")) << "no tool path owns it";
        EXPECT_TRUE(other.data().toolPaths.empty());
        // Frees the name "a" for the second way of opening.
        opened.close();
    }
}

TEST_F(JobData, AnOldForeignProjectIsReadRepairedAndOfferedAnUpdate)
{
    const TestJob job;
    job.addPlate();
    job.addHole();
    python("import Part\nApp.ActiveDocument.addObject('Part::Feature', 'ToolPathTab').Shape = "
           "Part.makePlane(2, 2, App.Vector(48, -1, 0))");
    job.data().getJobGroup().addMember(job.document.object("ToolPathTab"));
    kDxfImport.setFloat("TubeWrapTol", 0.1);
    // Version 1 with two tool paths. Gone1000 names no object and is dropped. Wire1000 names the
    // contour Circle1001 as its offset's display object, which is refused, and has one tab at (50,
    // 0).
    const std::string path = foreignProject(
        job.document, lines("1|0|MM|0|Steel||0|2.5|0.35|0|0|2|"
                            "Gone1000|0|0|1|Gone1000||0.3|0|1|2|3|"
                            "Wire1000|0|1|Wire1000|Circle1001|0.1|0|1|Wire1000|ToolPathTab|0.4|0|50|0|0|"
                            "0|0|S235|0||||"));
    expectMessage("Do you want to update this .Kest file to current version?", "Update Project");
    const Host::Document opened = Host::Document::open(path);
    const DocData& data = manager.getDocData(opened);
    EXPECT_EQ(data.material, "S235");
    EXPECT_EQ(data.thickness, 2.5);
    EXPECT_EQ(data.sheetSizeX, 100.0) << "a sheet without a size takes the job's";
    // The project's ninth line, 0.35, replaces the 0.1 set in the preferences before.
    EXPECT_EQ(kDxfImport.getFloat("TubeWrapTol"), 0.35);
    ASSERT_EQ(data.toolPaths.size(), 1U);
    EXPECT_FALSE(data.toolPaths.at("Wire1000").offsetItem->displayObject)
        << "a contour cannot be a display object";
    // The stored 2 x 2 face around (49, 0) is replaced by what the tab's record says, at (50, 0).
    EXPECT_THAT(opened.object("ToolPathTab").boundBox(), Spans(50, 0, 50, 0));
    EXPECT_EQ(data.formatVersion, 14);
    EXPECT_EQ(opened.fileName(), path);
    EXPECT_TRUE(data.savedJobOutdated) << "the project must be made and saved again";
    // An outdated job must not be started, so its tab stays disabled.
    EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Job));
}

TEST_F(JobData, AnOldProjectIsUpdatedOnlyOnTheButtonThatSaysSo)
{
    const TestJob job;
    job.addPlate();
    const std::string path =
        foreignProject(job.document, lines("1|0|MM|0|Steel||0|2.5|0.35|0|0|0|0|0|S235|0||||"));
    // Keeping the project is the default, so neither Return nor Escape updates it.
    const Question update{"Update Older Project",
                          "Do you want to update this .Kest file to current version?",
                          {"Update Project", "Keep As Saved"},
                          "Keep As Saved"};
    for (const char* answer : {"Update Project", "Keep As Saved", "Return", "Escape"}) {
        SCOPED_TRACE(answer);
        const bool updates = answer == std::string("Update Project");
        expectQuestion(update, answer, "older-project-question");
        // Each round opens the same file. The question comes again after a round that updated, so
        // updating changes the open document and not the file, until it is saved.
        const Host::Document opened = Host::Document::open(path);
        const DocData& data = manager.getDocData(opened);
        EXPECT_EQ(data.formatVersion, updates ? 14 : 1);
        EXPECT_EQ(data.savedJobOutdated, updates);
        EXPECT_EQ(opened.fileName(), path);
        if (updates) {
            EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Process));
            EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Job));
        }
        opened.close();
    }
}

TEST_F(JobData, DamageIsReportedAndLeavesWorkingSettings)
{
    const std::string path =
        foreignProject(Host::Document::create(), lines("14|0|MM|0|Steel||0|2.5|0.2|0|0|0|0|0|S235|tall|"));
    expectMessage("ToolPaths.txt: line 16 should hold a number");
    python("import Kest\nKest.open('" + path + "')");
    DocData& data = manager.getDocData(Host::Document::active());
    // What was read before the damaged line is kept; the settings from there on stay at their
    // defaults.
    EXPECT_EQ(data.material, "S235");
    EXPECT_FALSE(data.stepRepeat);
    // Reading switches these off, so a failure must switch them on again. Otherwise the guarded
    // setter below would do nothing.
    EXPECT_TRUE(data.ready && manager.updatesEnabled);
    data.setThickness(4.0);
    EXPECT_EQ(data.thickness, 4.0);
}

TEST_F(JobData, ANumberThatNoJobCanHoldIsDamageToo)
{
    // The kerf is not a number, and everything after it is lost with it.
    const std::string path = foreignProject(
        Host::Document::create(),
        lines("14|0|MM|0|Steel||0|2.5|0.2|0|0|0|0|0|S235|0|Light|DEFAULT||0|0|500|400|0|1|nan|0|3|3|"));
    expectMessage("ToolPaths.txt: line 26 holds a number out of range");
    python("import Kest\nKest.open('" + path + "')");
    const DocData& data = manager.getDocData(Host::Document::active());
    EXPECT_EQ(data.sheetSizeX, 500.0);
    EXPECT_EQ(data.kerfOffset, Cindral::JobSettings().kerfOffset);
    EXPECT_EQ(data.stepRepeatCountX, 1);
}

TEST_F(JobData, TheDraftGridCoversTheMachine)
{
    ManagerToolPaths::updateDraftGrid(true);
    EXPECT_EQ(kDraft.getInt("gridSize"), 52);
    kMachine.setFloat("BedSizeX", 48.9);
    ManagerToolPaths::updateDraftGrid(false);
    // The fraction of 48.9 is dropped, giving 48; with true the grid is two larger, 50.
    EXPECT_EQ(kDraft.getInt("gridSize"), 48);
    EXPECT_EQ(kDraft.getInt("ygridSize"), 25);
    ManagerToolPaths::updateDraftGrid(true);
    EXPECT_EQ(kDraft.getInt("gridSize"), 50);
}

TEST_F(JobData, TheMarkerSizeIsAFiveHundredthOfTheLargestPartFromTheFirstTabOn)
{
    const TestJob job;
    EXPECT_EQ(job.data().getMarkerSize(), 0.0) << "no part yet";
    const Host::Object plate = job.addPlate();
    // Both lines are longer than the plate, 900 and 800 against 100, so counting either would show
    // in the size.
    job.add("Corner", line({0, 0}, {0, 900}), job.addGroup("CornerLines"));
    job.document.addFeature("Loose").setShape(line({0, 0}, {800, 0}));
    EXPECT_EQ(job.data().markerSize, 0.0) << "only a request computes it";
    job.addTab(plate, {50, 0, 0});
    EXPECT_NEAR(job.data().markerSize, 0.002 * 100, 1e-9) << "the stock lines and loose objects do not count";
    // At 300 wide this part would give 0.6 if the size were computed again.
    job.add("Wire2000", rectangle(0, 100, 300, 120));
    EXPECT_NEAR(job.data().getMarkerSize(), 0.2, 1e-9) << "kept once known";
}

TEST_F(JobData, AForeignProjectKeepsItsSettingsThroughSaveAndOpen)
{
    const TestJob job;
    job.addPlate();
    job.data().setMaterial("S235");
    job.data().setThickness(2.5);
    // The text is made before foreignProject closes the document that holds the data.
    const std::string path = foreignProject(job.document, job.data().writeToolPaths());
    const Host::Document opened = Host::Document::open(path);
    // Only the sheet size changes, so the material and thickness found at the end must have come
    // from the foreign entry.
    manager.getDocData(opened).setSheetSize(500, 250);
    python("App.ActiveDocument.save()");
    opened.close();

    const auto names = archiveNames(path);
    // Saving has to replace the foreign entry, not add a second of the same name.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ToolPaths.txt"), 1);
    python("App.openDocument('" + path + "')");
    const DocData& data = manager.getDocData(Host::Document::active());
    EXPECT_EQ(data.material, "S235");
    EXPECT_EQ(data.thickness, 2.5);
    EXPECT_EQ(data.sheetSizeX, 500.0);
    EXPECT_EQ(data.sheetSizeY, 250.0);
}

} // namespace
} // namespace CindralGui
