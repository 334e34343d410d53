// A long run of imports, edits, undos, saves and closes over several documents, with checks at every step.
// CINDRAL_SOAK=<seed>,<steps> chooses another run.
#include "Gui/DocData/JobObjects.h"
#include "Gui/JobWriter/JobFromDocument.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Host/Error.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"
#include "tests/Gui/StepImport/Solids.h"
#include "tests/Gui/Workbench/host/RandomUser.h"

namespace CindralGui {
namespace {

using namespace Testing;
using Host::ComboTab;
using Host::Document;

// Runs a seeded random user over several open documents and, after each step, checks the console,
// the state of the window, the jobs of documents left in the background and the places of the
// tabs. Two event handlers feed the checks: one sets a copy of each finished save aside, the other
// notes which documents came to the front. The loop ends at the first failure. Afterwards the
// documents are closed, and the copies are reopened one by one, saved again and compared with the
// job they held.
constexpr Host::Color kHighlight{1.0F, 1.0F, 1.0F};
/// In inches. A project stores its settings with six digits, which shows in the last digits of a job.
constexpr double kRounding = 2e-4;

/// A plate with a hole, an open engraved line, a text and a rastered disc. Low enough to fit around a tube.
constexpr const char* kDrawingScript = R"(
import sys, ezdxf
drawing = ezdxf.new(units=4)
space = drawing.modelspace()
space.add_lwpolyline([(0, 0), (120, 0), (120, 70), (0, 70)], close=True, dxfattribs={"layer": "Cut"})
space.add_circle((30, 35), 10, dxfattribs={"layer": "Cut"})
space.add_line((60, 10), (110, 10), dxfattribs={"layer": "Engrave"})
space.add_circle((100, 50), 3, dxfattribs={"layer": "Raster"})
drawing.styles.add("Plain", font="DejaVuSans.ttf")
space.add_text("A7", dxfattribs={"layer": "Engrave", "insert": (55, 30), "height": 10, "style": "Plain"})
drawing.saveas(sys.argv[1])
)";

/// What the machine gets from a project, by the ending of each entry; empty when it holds no job.
std::map<std::string, std::string> jobIn(const std::string& project)
{
    // An entry is keyed by its ending, so jobs saved under different names can be compared.
    // process.qvj keeps its full name, or it would share a key with the other .qvj entry and one
    // would overwrite the other.
    std::map<std::string, std::string> job;
    for (const std::string& name : archiveNames(project))
        if (Support::endsWith(name, ".qvj") || Support::endsWith(name, ".raw"))
            job[name == "process.qvj" ? name : Support::fileExtension(name)] = archiveEntry(project, name);
    return job;
}

// An error becomes the text of the job. A document that can't give a job thus still has something
// to compare, and failing in the same way before and after counts as unchanged.
std::string presentJob(const Document& document)
{
    try {
        JobMessages messages;
        const JobTexts texts = writeSavedJob(jobOf(document), messages).machine;
        return texts.header + texts.plot;
    } catch (...) {
        return Host::currentErrorText();
    }
}

/// Empty when there is none.
std::string firstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    // Runs of blanks, commas, colons and closing braces part the tokens, so that numbers stand
    // alone and can be parsed.
    const QRegularExpression gap(R"([\s,:}]+)");
    const QStringList left = QString::fromLatin1(a.data(), static_cast<int>(a.size())).split(gap);
    const QStringList right = QString::fromLatin1(b.data(), static_cast<int>(b.size())).split(gap);
    // Runs to the end of the longer list: value(i) gives an empty string past the end, which
    // differs from a token that one side lacks.
    for (int i = 0; i < std::max(left.size(), right.size()); ++i) {
        const auto x = Support::parseDouble(left.value(i).toStdString());
        const auto y = Support::parseDouble(right.value(i).toStdString());
        // Two numbers may differ by kRounding, anything else must match as text: 1.0001 and 1.0002
        // pass, 1.0001 and 1.0004 are reported. The report shows up to eight tokens before the
        // difference and seven after it.
        if (x && y ? std::abs(*x - *y) > kRounding : left.value(i) != right.value(i))
            return (left.mid(i - 8, 16).join(' ') + " <> " + right.mid(i - 8, 16).join(' ')).toStdString();
    }
    // Also reached by texts that differ only in rounding or in their separators.
    return {};
}

class LongSession : public HostTest {
protected:
    void prepareFiles(RandomUser& user)
    {
        installStarterDatabase(temp);
        // A failed assertion leaves only this method, but the session then makes no step, because
        // its loop tests HasFailure first.
        ASSERT_EQ(runPython({"-c", kDrawingScript, temp.path("plate.dxf")}).errors, "");
        writeStep(temp.path("plate.step"), {plate(false)});
        writeStep(temp.path("tube.step"),
                  {TubeModel{"Round", 40, 40, 20, 2, {drill({100, 0, 0}, {0, 0, 1}, 10)}}.solid()});
        // plate.dxf fills three of the six places, so an even pick would take it half the time.
        user.sources = {temp.path("plate.dxf"),  temp.path("plate.dxf"),
                        temp.path("plate.dxf"),  sourcePath("examples/bracket.dxf"),
                        temp.path("plate.step"), temp.path("tube.step")};
    }

    /// Projects are written over, so each save is set aside.
    void keepSaved(const Document& document, RandomUser& user)
    {
        // The count grows with each copy kept, so no two copies share a name.
        const std::string copy = temp.path("saved" + std::to_string(saved.size()) + ".kest");
        if (!QFile::copy(document.fileName().c_str(), copy.c_str()))
            return;
        std::printf("  kept as %s\n", Support::fileName(copy).c_str());
        saved.push_back(copy);
        if (Support::endsWith(document.fileName(), ".kest"))
            user.projects.push_back(document.fileName());
    }

    static void expectNoErrorOnTheConsole()
    {
        const std::string console = takeConsoleText();
        for (const char* sign : {"could not finish", "Unhandled", "Traceback", "Illegal storage"})
            EXPECT_THAT(console, testing::Not(testing::HasSubstr(sign)));
    }

    static void expectTheUserCanGoOn()
    {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(ManagerToolPaths::instance().updatesEnabled);
        // What follows asks about the active document; the two checks above must hold without one
        // too.
        if (!Document::active())
            return;
        EXPECT_TRUE(ManagerToolPaths::instance().getDocData(Document::active()).ready);
        EXPECT_TRUE(Host::comboTabs()->currentWidget()->isEnabled())
            << "tab " << Host::comboTabs()->currentIndex();
        // The Properties tab may be disabled in two cases: the Process tab is current with
        // pageEditTools hidden, or a task dialog is open and its Tasks tab can be reached.
        const bool editing =
            Host::isCurrentTab(ComboTab::Process) && !findWidget("pageEditTools")->isVisible();
        EXPECT_TRUE(Host::isTabEnabled(ComboTab::Properties) || editing ||
                    (Host::TaskPanel::hasDialog() && Host::isTabEnabled(ComboTab::Tasks)));
    }

    /// A tab off its contour would be left out of the job.
    static void expectTabsOnTheirContours(const Document& document)
    {
        for (const auto& [name, path] : ManagerToolPaths::instance().getDocData(document).toolPaths) {
            const Host::Object owner = document.object(name);
            ASSERT_TRUE(owner) << name;
            for (const ToolPathTab& tab : path.liveItems()) {
                // The tab's point is relative to the owner's placement and has to be moved by it
                // before it is measured against the shape.
                const Geometry::Vector3d at = owner.placement().apply(tab.point);
                EXPECT_LT(distance(nearestPointOn(owner.shape(), at).value(), at), 0.02) << name;
            }
        }
    }

    void expectJobsInTheBackgroundUnchanged()
    {
        // The map is built anew at each step, so closed documents drop out and a touched one loses
        // its old text. A document in front at step 5 and left during step 6 is recorded at step 7
        // and first compared at step 8.
        std::map<Document, std::string> jobs;
        for (const Document& document : Document::all()) {
            if (document == Document::active() || touched.count(document) != 0)
                continue;
            jobs[document] = presentJob(document);
            if (const auto before = backgroundJobs.find(document); before != backgroundJobs.end()) {
                EXPECT_EQ(firstDifference(before->second, jobs[document]), "") << document.name();
            }
        }
        backgroundJobs = std::move(jobs);
        // The document in front now may be edited in the next step without being activated again,
        // so it counts as touched from the start.
        touched = {Document::active()};
    }

    void expectReopeningGivesTheSavedJob(const std::string& project)
    {
        std::printf("reopen %s\n", Support::fileName(project).c_str());
        const Document document = Document::open(project);
        settle();
        expectTabsOnTheirContours(document);
        for (const Host::Object& part : getPlacedJobObjects(document))
            EXPECT_NE(part.view().get<Host::Color>("LineColor"), kHighlight) << part.name();
        for (const Host::Object& object : document.objects())
            EXPECT_FALSE(Support::contains(Support::toLower(object.name()), "preview")) << object.name();

        document.saveAs(temp.path("again.kest"));
        auto again = jobIn(temp.path("again.kest"));
        const auto job = jobIn(project);
        // Compared before the loop, whose again[kind] adds an empty text for an entry that is
        // missing; that then shows as a difference.
        EXPECT_EQ(again.size(), job.size());
        for (const auto& [kind, text] : job)
            EXPECT_EQ(firstDifference(text, again[kind]), "") << kind;
        jobCount += job.empty() ? 0 : 1;
        document.close();
        expectNoErrorOnTheConsole();
    }

    // Paths of the copies, in the order of the saves.
    std::vector<std::string> saved;
    // Reopened projects that held a job. At least one is required, or the comparisons would have
    // proved nothing.
    int jobCount = 0;
    std::map<Document, std::string> backgroundJobs;
    /// Those that were in front at some moment of this step.
    std::set<Document> touched;
};

TEST_F(LongSession, NothingBreaksAndEverySavedProjectReopens)
{
    // A value without a comma, such as 7, gives zero steps, since toInt reads an empty section as
    // 0.
    const QString choice = qEnvironmentVariable("CINDRAL_SOAK", "1,200");
    // Shared with the dialog handler, which keeps the user alive for as long as it is installed.
    const auto user = std::make_shared<RandomUser>(choice.section(',', 0, 0).toUInt(), temp);
    prepareFiles(*user);
    answerOtherDialogs([user](QDialog& dialog) { user->answer(dialog); });
    {
        // Both connections end with this block. The reopening below saves again, and a call of
        // keepSaved there would add to the list being looped over.
        const Host::Connection saves =
            Host::Events::onSaveFinished([&](const Document& each) { keepSaved(each, *user); });
        const Host::Connection activations =
            Host::Events::onDocumentActivated([this](const Document& each) { touched.insert(each); });
        for (int step = 0; step < choice.section(',', 1, 1).toInt() && !HasFailure(); ++step) {
            std::printf("%d [%s] ", step, Document::active().name().c_str());
            user->act();
            expectNoErrorOnTheConsole();
            expectTheUserCanGoOn();
            expectJobsInTheBackgroundUnchanged();
            if (Document::active())
                expectTabsOnTheirContours(Document::active());
        }
    }

    Host::TaskPanel::closeDialog();
    for (const Document& document : Document::all())
        document.close();
    for (const std::string& project : saved)
        expectReopeningGivesTheSavedJob(project);
    std::printf("%zu projects, %d of them with a job\n", saved.size(), jobCount);
    EXPECT_GT(jobCount, 0);
}

} // namespace
} // namespace CindralGui
