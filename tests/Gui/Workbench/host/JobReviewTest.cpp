// Parts that the user edits with the host's own tools after Accept, and the job that a plain Save then
// writes. In inches: the plate spans 1..5 x 1..3, its hole 2..3 x 1.5..2.5, and half the kerf is 0.004.
#include "Gui/DocData/JobObjects.h"
#include "Host/Commands.h"
#include "Host/Selection.h"
#include "tests/Gui/DocData/host/JobFixture.h"
#include "tests/Harness/Materials.h"

namespace CindralGui {
namespace {

using namespace Testing;
using Host::ComboTab;
using testing::HasSubstr;

// Corners are given in inches, as in the job, but shapes are in millimetres: 5 x 3 becomes 127 x
// 76.2.
TopoDS_Shape inchRectangle(double x0, double y0, double x1, double y1)
{
    return rectangle(x0 * 25.4, y0 * 25.4, x1 * 25.4, y1 * 25.4);
}

class JobReviewTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        installStarterDatabase(temp);
        // Built only here, since a plain member would be constructed before the base set-up and
        // the starter catalogue.
        job.emplace();
        plate = job->add("Wire1000", inchRectangle(1, 1, 5, 3));
        hole = job->add("Wire1001", inchRectangle(2, 1.5, 3, 2.5));
        // The first test deletes the hole and takes that back, which needs recorded undo steps.
        python("App.ActiveDocument.UndoMode = 1");
    }

    // A failed assertion in here ends only this helper; the test itself goes on.
    void accept(const Stock& stock = {})
    {
        ASSERT_TRUE(acceptStock(stock));
        Host::setCurrentTab(ComboTab::Model);
    }

    std::string path() const { return temp.path("job.kest"); }

    /// The plot; empty when the project holds no job.
    std::string save() const
    {
        // Each save replaces the last one at the same path, so a job found there afterwards
        // belongs to this save.
        job->document.saveAs(path());
        for (const std::string& name : archiveNames(path()))
            if (name == job->document.name() + ".qvj")
                return archiveEntry(path(), name);
        return {};
    }

    // Only the plate is looked up again. A test that needs the hole after this must fetch it from
    // the new document.
    void reopen()
    {
        job->document.close();
        job->document = Host::Document::open(path());
        plate = job->document.object("Wire1000");
    }

    std::optional<TestJob> job;
    Host::Object plate;
    Host::Object hole;
};

TEST_F(JobReviewTest, AContourThatJoinsCutOrComesBackGetsItsKerf)
{
    // Engraved lines get no kerf, so the corner stays at 4.5 x 2. Once in the Cut group the slot
    // lies inside the plate and is a hole: its kerf line moves inwards by 0.004, to 4.496 x 1.996.
    const Host::Object slot = job->add("Wire1002", inchRectangle(3.5, 1.5, 4.5, 2), job->engrave);
    accept();
    EXPECT_THAT(save(), HasSubstr("4.50000 2.00000"));
    job->cut.addMember(slot);
    EXPECT_THAT(save(), HasSubstr("4.49600 1.99600"));

    Host::Selection::add(hole);
    Host::runCommand("Std_Delete");
    python("App.ActiveDocument.undo()");
    settle();
    EXPECT_THAT(save(), HasSubstr("2.99600 2.49600"));

    // The host's own shapes have no closed flag.
    python("o = App.ActiveDocument.addObject('Part::Plane', 'Plane2000')\n"
           "o.Length = o.Width = 25.4\no.Placement.Base.x = 7 * 25.4\no.Placement.Base.y = 25.4\n"
           "App.ActiveDocument.Cut.addObject(o)\nApp.ActiveDocument.recompute()");
    // The plane is an inch wide and starts at 7, outside the plate, so its right edge is cut
    // outwards at 8 + 0.004.
    EXPECT_THAT(save(), HasSubstr("8.00400 "));
}

TEST_F(JobReviewTest, RenamingAGroupLosesNothingInSilence)
{
    job->cut.setLabel("Outer");
    accept();
    EXPECT_THAT(save(), HasSubstr("5.00400 "));

    job->part.setLabel("Bracket");
    // Messages are announced before the save that raises them. Renaming Cut did no harm, but with
    // Part renamed too the user must hear which group is dropped.
    expectMessage("The group Outer is left out of the job");
    save();
}

TEST_F(JobReviewTest, AKerfOnTheWrongSideIsReported)
{
    accept();
    // The label steers the side of the kerf: here a hole named with the ending 001 is cut inside
    // its line, while one without a number is treated as an outline.
    hole.setLabel("Window");
    expectMessage("Window is a hole, but has the kerf of an outline");
    save();
    hole.setLabel("Window 001");
    EXPECT_THAT(save(), HasSubstr("2.99600 2.49600"));

    // The host numbers a copy, and puts it in no group.
    const Host::Object copy(job->document,
                            pythonValue("App.ActiveDocument.copyObject(App.ActiveDocument.Wire1000).Name"));
    // Moved five inches, the copy spans 6..10 and is clear of the plate, so it counts as an
    // outline and not as a contour nested in another.
    copy.setPlacement({{5 * 25.4, 0}, {}});
    expectMessage("is left out of the job");
    save();
    job->cut.addMember(copy);
    expectMessage("is an outline, but has the kerf of a hole");
    save();
    copy.setLabel("Wire2000");
    EXPECT_THAT(save(), HasSubstr("10.00400 "));
}

TEST_F(JobReviewTest, APartMovedByHandOutdatesTheProjectAndMustStillFit)
{
    accept();
    job->addTab(plate, {100, 25.4});
    save();
    // Shifting for the border also moves the parts, and so does shifting back; a recompute and two
    // tab changes in between must not make that look like an edit.
    shiftByMinBorder(job->document, true);
    job->document.recompute();
    Host::setCurrentTab(ComboTab::Job);
    Host::setCurrentTab(ComboTab::Model);
    shiftByMinBorder(job->document, false);
    EXPECT_FALSE(job->data().savedJobOutdated) << "the border shift is no edit";

    // Half an inch to the right: the tab must follow from x = 100 to 112.7, and the right edge is
    // cut at 5 + 0.5 + 0.004.
    plate.setPlacement({{12.7, 0}, {}});
    EXPECT_THAT(job->tabs(plate).at(0).displayObject.boundBox(), Spans(112.7, 25.4, 112.7, 25.4));
    Host::setCurrentTab(ComboTab::Job);
    EXPECT_TRUE(job->data().savedJobOutdated) << "Send would upload the old job";
    EXPECT_THAT(save(), HasSubstr("5.50400 "));

    // The left edge goes from 25.4 to -24.6 mm, off the bed, so the save must leave no job, not
    // even the one of the save before.
    plate.setPlacement({{-50, 0}, {}});
    expectMessage("Out of bounds.");
    EXPECT_EQ(save(), "");
    reopen();
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job));
}

TEST_F(JobReviewTest, ANewStockThatWasSavedWithoutAcceptStillNeedsIt)
{
    accept();
    // Choosing without Accept leaves the contours prepared for the old stock, so neither this save
    // nor the reopened project may offer a job.
    chooseStock({"Sheet", 6});
    EXPECT_EQ(save(), "");
    EXPECT_THAT(consoleText(), HasSubstr("holds no job"));
    reopen();
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job)) << "the kerf and feeds are those of 3 mm";
    accept({"Sheet", 6});
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Job));
}

TEST_F(JobReviewTest, ATabRemovedInARunningEditIsNotInTheProject)
{
    accept();
    job->addTab(plate, {100, 25.4});
    job->data().takeSnapshots();
    // The removal is only deferred, with snapshots taken to go back to, yet the save must already
    // treat the tab as gone.
    job->data().removeTabs(TabKind::Manual, Removal::Deferred);
    const std::string plot = save();
    reopen();
    EXPECT_THAT(job->tabs(plate), testing::IsEmpty());
    EXPECT_EQ(job->displayCount(), 2U);
    EXPECT_EQ(save(), plot);
}

TEST_F(JobReviewTest, ATubeProjectThatWasNeverActiveSavesTheSameJob)
{
    // The height is the girth of a 40 mm square tube with corner radius 2: four flats of 36 and a
    // full circle of 12.5664 make 156.5664.
    plate.setShape(rectangle(0, 0, 200, 156.5664));
    accept({"Square", 2, 40});
    const std::string plot = save();
    const std::size_t tabs = job->tabs(plate).size();
    ASSERT_GT(tabs, 0U);
    job->document.close();

    const TestJob other;
    const Host::Object namesake = other.addPlate();
    job->document = Host::Document(pythonValue("App.openDocument('" + path() + "', True).Name"));
    // With another document active, anything that asks for the active one instead of the opened
    // one would restore the tabs or tool paths in the wrong place.
    other.document.activate();
    settle(100);
    EXPECT_EQ(job->tabs(job->document.object("Wire1000")).size(), tabs);
    EXPECT_FALSE(other.data().hasToolPath(namesake));
    EXPECT_EQ(save(), plot);
}

} // namespace
} // namespace CindralGui
