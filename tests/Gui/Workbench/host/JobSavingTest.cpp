// The job in a saved project: which entries, whose job, and what happens when it cannot be written.
// Python's zipfile reads the archives.
#include "App/Preferences.h"
#include "App/Project/ToolPathsFile.h"
#include "Geometry/Shapes.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Gui/Preview/Estimate/MotionParameters.h"
#include "Host/MainWindow.h"
#include "Support/Numbers.h"
#include "Support/ScopeGuard.h"
#include "Support/Strings.h"
#include "tests/Harness/HostTest.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtWidgets/QDialog>
#include <TopoDS_Wire.hxx>

#include <clocale>
#include <locale>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class JobSavingTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        document = Host::Document::create("Unnamed");
        const Host::Object cut = document.addGroup("Cut");
        document.addGroup("Part").addMember(cut);
        plate = document.addFeature("Polyline1000");
        plate.setShape(
            BRepBuilderAPI_MakePolygon({0, 0, 0}, {101.6, 0, 0}, {101.6, 50.8, 0}, {0, 50.8, 0}, true)
                .Wire());
        cut.addMember(plate);
        // Without makeJob a save writes none of the job's entries; without stepRepeat the plot
        // leaves out the border.
        data().makeJob = true;
        data().stepRepeat = false;
    }

    // Looked up on each call, so that it follows when a test puts a reopened document in place of
    // the first.
    DocData& data() const { return ManagerToolPaths::instance().getDocData(document); }
    std::string path() const { return temp.path("plate.kest"); }
    std::string entry(const std::string& name) const { return archiveEntry(path(), name); }

    /// Returns the names of the job's entries.
    std::vector<std::string> save() const
    {
        document.saveAs(path());
        std::vector<std::string> names;
        // The names keep the order of the archive, which the tests compare as well. Other entries,
        // such as ToolPaths.txt, are passed over.
        for (const std::string& name : archiveNames(path())) {
            if (name == "hmifile" || Support::endsWith(name, ".qvj") || Support::endsWith(name, ".raw"))
                names.push_back(name);
        }
        return names;
    }

    // In archive order; the locale test also uses the positions to pair each entry with its
    // earlier bytes.
    const std::vector<std::string> allEntries{"hmifile", "Unnamed.qvj", "process.qvj", "Unnamed.raw"};
    Host::Document document;
    Host::Object plate;
};

TEST_F(JobSavingTest, WritesTheSavedDocumentsOwnJobUnderItsInternalName)
{
    data().cutFeedrate = 1;
    // Made before the label changes and another document becomes active, as neither may alter the
    // saved job or its entry names.
    const JobTexts job = ManagerToolMakeQVJCommands::instance().makeJob(document);
    document.setLabel("Bracket");
    Host::Document::create("Other").activate();

    ASSERT_EQ(save(), allEntries);
    EXPECT_THAT(job.plot, HasSubstr("4.00000 2.00000 AC"));
    EXPECT_EQ(entry("Unnamed.qvj"), job.plot);
    EXPECT_EQ(entry("process.qvj"), job.header);
    EXPECT_THAT(entry("Unnamed.raw"), HasSubstr("SHAPESIZE"));
    EXPECT_THAT(entry("hmifile"), HasSubstr("THREE"));

    // The stored time is this job's: 10 s, and 12 inches at an inch a second.
    document.close();
    // Reopened so that the time is read from the project. The outline measures 2 x (4 + 2) = 12
    // inches, so 22 s is the least, with up to 2 s for the other motion.
    document = Host::Document::open(path());
    EXPECT_THAT(data().jobTime, testing::AllOf(testing::Ge(22), testing::Le(24)));
}

TEST_F(JobSavingTest, AJobWhoseTimeCannotBeEstimatedShowsNoneRatherThanAnEarlierOne)
{
    const std::string motion = temp.path("MotionParameters.qv");
    // The motion parameters come from a file of the test's own, which each round removes and
    // writes anew.
    Cindral::Preferences::kMotion.setString("Filename", motion);
    const std::pair<const char*, std::function<void(MotionParameters&)>> limits[] = {
        {"a cut feed of 0", [this](MotionParameters&) { data().cutFeedrate = 0; }},
        {"a speed limit of 0", [](MotionParameters& p) { p.axes[kAxisX].maxSpeed = 0; }},
        {"an acceleration of 0", [](MotionParameters& p) { p.axes[kAxisY].maxAccel = p.rapidAccelXY = 0; }},
    };
    for (const auto& [limit, apply] : limits) {
        // Each round first saves with a valid feed and no parameter file. That gives a time above
        // 0, without which a stale time could not be told from a missing one.
        data().cutFeedrate = 1;
        QFile::remove(QString::fromStdString(motion));
        save();
        ASSERT_GT(data().jobTime, 0) << limit;

        MotionParameters parameters;
        apply(parameters);
        temp.write("MotionParameters.qv", formatMotionParameters(parameters));
        save();
        EXPECT_EQ(data().jobTime, 0) << limit;
        // The project must hold 0 as well, or reopening it would bring the earlier time back.
        const Cindral::ToolPathsReading stored = Cindral::parseToolPaths(entry("ToolPaths.txt"));
        EXPECT_EQ(stored.file.settings.jobTime, 0) << limit;
    }
}

TEST_F(JobSavingTest, TheEnvironmentCanJoinHeaderAndPlot)
{
    // Still true at the end: neither save with ORVANE_PROCESS set uses up the service job, so the
    // test expects no file dialog.
    data().serviceJob = true;
    {
        // The value counts only in its exact spelling; in small letters the header and the plot
        // stay apart.
        const ScopedEnvironment other("ORVANE_PROCESS", "one_file");
        ASSERT_EQ(save(), allEntries);
    }
    // Read now, because the next save replaces the archive. The header comes first in the joined
    // file.
    const std::string combined = entry("process.qvj") + entry("Unnamed.qvj");
    const ScopedEnvironment oneFile("ORVANE_PROCESS", "ONE_FILE");
    ASSERT_THAT(save(), ElementsAre("hmifile", "Unnamed.qvj", "Unnamed.raw"));
    EXPECT_EQ(entry("Unnamed.qvj"), combined);
    EXPECT_TRUE(data().serviceJob);
}

TEST_F(JobSavingTest, SavesTheSameBytesAgainAndUnderADecimalComma)
{
    data().tube = true;
    data().tubeShape = "Square";
    data().tubeWidth = data().tubeHeight = 40;
    // Fractions, so that a decimal comma would show in the output.
    data().cornerRadius = data().thickness = 2.5;
    std::vector<std::string> first;
    for (const std::string& name : save())
        first.push_back(entry(name));
    ASSERT_EQ(first.size(), 4U);
    EXPECT_THAT(first[1], HasSubstr(" 169 set_port_ex"));

    // Built into the temporary folder, as the machine may not have a German locale installed;
    // LOCPATH then lets the C library find it.
    const ProgramResult built =
        runProgram("localedef", {"-i", "de_DE", "-f", "UTF-8", temp.path("de_DE.UTF-8")});
    ASSERT_EQ(built.exitCode, 0) << built.errors;
    const ScopedEnvironment locales("LOCPATH", temp.path().c_str());
    // Copied to a string, since later calls of setlocale may overwrite the text that the pointer
    // refers to.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    const std::locale cppLocale = std::locale::global(std::locale("de_DE.UTF-8"));
    const QLocale qtLocale;
    QLocale::setDefault(QLocale::German);
    // Setting the global C++ locale can change the C locale too, so the C locale is restored last.
    // Declared after LOCPATH is set, this guard runs before that is undone.
    const Support::ScopeExit restore([&] {
        QLocale::setDefault(qtLocale);
        std::locale::global(cppLocale);
        std::setlocale(LC_ALL, cLocale.c_str());
    });
    // If the comma were not in force, equal bytes would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    ASSERT_EQ(save(), allEntries);
    // Compared as a bool, so that a difference reports the entry's name instead of printing two
    // whole files.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(entry(allEntries[i]) == first[i]) << allEntries[i];
}

TEST_F(JobSavingTest, NeverKeepsTheJobOfAnEarlierSave)
{
    ASSERT_EQ(save(), allEntries);
    data().makeJob = false;
    EXPECT_THAT(save(), IsEmpty());

    data().makeJob = true;
    ASSERT_EQ(save(), allEntries);
    // An infinite thickness makes the writing fail. The entries of the good save just before, at
    // the same path, must not survive it.
    data().thickness = HUGE_VAL;
    expectMessage("The job could not be written");
    EXPECT_THAT(save(), IsEmpty());
}

TEST_F(JobSavingTest, AServiceJobReplacesThePlotOfOneSave)
{
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end: 7 + 1 + 3 + 2 = 13.
    const std::string service("service\0job\r\n", 13);
    data().serviceJob = true;
    expectFileDialog(temp.write("service.qvj", service));
    ASSERT_EQ(save(), allEntries);
    EXPECT_EQ(entry("Unnamed.qvj"), service);
    // No flag and no dialog this time: the service job was good for one save, and the document's
    // own plot returns.
    save();
    EXPECT_THAT(entry("Unnamed.qvj"), StartsWith("start_plot"));

    data().serviceJob = true;
    // An empty name stands for a cancelled dialog, which must clear the flag too, or the next save
    // would ask again.
    expectFileDialog("");
    save();
    EXPECT_FALSE(data().serviceJob);

    // It exists, so the dialog takes it, but it is no regular file.
    ASSERT_TRUE(QFile::link("/dev/null", QString::fromStdString(temp.path("device.qvj"))));
    data().serviceJob = true;
    expectFileDialog(temp.path("device.qvj"));
    // After the message the save still goes through, with the document's own plot in place of the
    // unread file.
    expectMessage("The service job could not be read");
    save();
    EXPECT_THAT(entry("Unnamed.qvj"), StartsWith("start_plot"));
}

TEST_F(JobSavingTest, TheJobHasTheBorderWithStepAndRepeatButTheStoredPartsNeverDo)
{
    // The border is 1 x 0.5 inch, so with step and repeat the far corner moves from 4 x 2 to 5 x
    // 2.5.
    data().minBorderX = 25.4;
    data().minBorderY = 12.7;
    for (const bool stepRepeat : {false, true}) {
        for (const bool shifted : {false, true}) {
            data().stepRepeat = stepRepeat;
            // Whether the parts are shown shifted must not matter to the job: a border added to
            // parts already shifted would give 6 x 3.
            shiftByMinBorder(document, shifted);
            save();
            EXPECT_THAT(entry("Unnamed.qvj"),
                        HasSubstr(stepRepeat ? "5.00000 2.50000 AC" : "4.00000 2.00000 AC"));
            EXPECT_THAT(entry("Unnamed.raw"), HasSubstr("4.00000 2.00000 AC"));
            // The save must also leave the parts on screen where they were.
            EXPECT_NEAR(plate.boundBox().minX, shifted ? 25.4 : 0, 1e-9);

            // A copy is opened because the document saved at the first path is still open. It is
            // removed beforehand, as QFile::copy does not overwrite.
            const QString copy = QString::fromStdString(temp.path("copy.kest"));
            QFile::remove(copy);
            QFile::copy(QString::fromStdString(path()), copy);
            const Host::Document reopened = Host::Document::open(copy.toStdString());
            // A project with copies opens on the Job panel, which shows the job shifted; elsewhere it is not.
            Host::setCurrentTab(Host::ComboTab::Model);
            EXPECT_NEAR(reopened.object("Polyline1000").boundBox().minX, 0, 1e-9);
            reopened.close();
        }
    }
}

} // namespace
} // namespace CindralGui
