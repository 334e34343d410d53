// Tabs, lead-ins and 2D cuts edited with real mouse events in the host's 3D view.
// A pixel is some 0.2 mm of the plate, which is why clicked places are checked loosely along the contour.
#include "Host/Commands.h"
#include "Host/Selection.h"
#include "Host/View.h"
#include "tests/Gui/DocData/host/JobFixture.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

namespace CindralGui {
namespace {

using namespace Testing;
using Mode = enToolPathEditMode;
using Flags = std::vector<int>;

// Sends clicks, movements and selections to a job shown from above and checks the tabs, flags and
// lengths that come out of them. Each case sets the manager's mode and the panel's choice first,
// as these decide what a click does, and endEdit then keeps or discards the whole edit. Points are
// given in the plate's millimetres and lie on a contour, such as 83, 30 on the engraved circle.
// The tolerance for clicked places is kept below 1, so that clicks 1 mm apart can still be told
// from each other.
constexpr double kAim = 0.6;

struct ShownPlate : TestJob {
    Host::Object plate = addPlate();
    Host::Object hole = addHole();
    Host::Object mark = add("Circle1002", circle(75, 30, 8), engrave);

    ShownPlate()
    {
        data().setKerfOffset(0.2);
        data().setTabLength(2.0);
        data().rebuildOffsets();
        // Clicks are given in drawing coordinates, so the view has to look straight down and show
        // the whole plate before any are sent. It is fitted after the kerf displays are built, and
        // settled last.
        Host::View(document).viewTop();
        Host::View(document).fitAll();
        settle();
    }

    void click(double x, double y) const { clickInView(document, {x, y}); }
    void hover(double x, double y) const { moveInView(document, {x, y}); }

    Flags flags(const Host::Object& owner) const
    {
        // Keeps the order of the tabs in the list, so a comparison also tells which tab was added
        // or replaced last.
        Flags words;
        for (const ToolPathTab& tab : tabs(owner))
            words.push_back(tab.flags);
        return words;
    }

    double shownLength(const Host::Object& owner) const
    {
        GProp_GProps properties;
        // The linear mass of a shape is the total length of its edges. A tab's gap makes the kerf
        // display shorter and a lead-in makes it longer.
        BRepGProp::LinearProperties(kerfDisplay(owner).shape(), properties);
        return properties.Mass();
    }
};

void selectObject(const Host::Object& object)
{
    Host::Selection::add(object);
    settle();
}

using ViewEditing = JobTest;

TEST_F(ViewEditing, InsertPutsOneTabExactlyOnACutContour)
{
    const ShownPlate job;
    job.click(50, 0);
    EXPECT_TRUE(job.tabs(job.plate).empty()) << "not while no editing mode is on";

    const double uncut = job.shownLength(job.plate);
    const ScopedEnvironment trace("ORVANE_DEBUG", "2");
    manager.setToolPathMode(Mode::Tabs);
    job.click(50, 0);
    panels.tabLength = 2.5;
    // A click this close to a tab adds no second one but gives the first the panel's new length.
    // The tab stays at 50, since 51 would miss the tolerance of 0.6.
    job.click(51, 0);
    // On the hole at 45 degrees: 30 + 10 / sqrt(2) is 37.07. The next click is on the engraved
    // circle, which takes no tab.
    job.click(37.07, 37.07);
    job.click(83, 30);
    screenshot("tab-editing");

    ASSERT_EQ(job.flags(job.plate), Flags{0});
    EXPECT_THAT(job.tabs(job.plate)[0].point, IsAt(50, 0, kAim));
    EXPECT_EQ(job.tabs(job.plate)[0].tabLength, 2.5);
    // Along the contour the place depends on the pixel that was hit, but its distance from the
    // centre must be the radius, as the tab is put on the contour and not where the mouse was.
    EXPECT_NEAR(Geometry::distance(job.tabs(job.hole).at(0).point, {30, 30}), 10.0, 1e-5);
    EXPECT_FALSE(job.data().hasToolPath(job.mark));
    EXPECT_TRUE(panels.modified);
    EXPECT_TRUE(Host::Selection::objectsOfAllDocuments().empty());
    EXPECT_THAT(consoleText(), testing::HasSubstr("ObjName=Wire1000, SubObjName=Edge1, Click x="));

    manager.endEdit(EditResult::Keep);
    // Marked as outdated so that the rebuild takes the new tab into account. The gap is the tab's
    // 2.5 plus the kerf of 0.2, 2.7 in all.
    job.data().setOffsetsOutdated(true);
    manager.rebuildOffsets(job.document);
    EXPECT_NEAR(uncut - job.shownLength(job.plate), 2.5 + 0.2, 1e-3) << "the gap is widened by the kerf";
}

TEST_F(ViewEditing, MoveDragsAlongTheContourAndCancelRestoresEverything)
{
    const ShownPlate job;
    job.addTab(job.plate, {50, 0});
    job.addTab(job.plate, {50, 60});
    manager.setToolPathMode(Mode::Tabs);
    panels.tabMode = TabMode::Move;

    job.click(50, 0);
    ASSERT_NE(job.data().draggedTab(), nullptr);
    EXPECT_EQ(job.tabs(job.plate)[0].displayObject.view().get<Host::Color>("PointColor"),
              (Host::Color{1, 1, 0}));
    job.hover(51, 58);
    // The nearest place on the contour is 51, 60, just 1 mm from the second tab, so the click is
    // refused and the drag goes on.
    job.click(51, 58);
    EXPECT_NE(job.data().draggedTab(), nullptr) << "too close to the other tab to be dropped";
    job.hover(95, 20);
    job.click(95, 20);
    EXPECT_EQ(job.data().draggedTab(), nullptr);
    // The drag has ended, so this movement must leave the tab at 100, 20, where the mouse at 95,
    // 20 had put it.
    job.hover(10, 10);
    EXPECT_THAT(job.tabs(job.plate)[0].point, IsAt(100, 20, kAim));
    EXPECT_THAT(job.tabs(job.plate)[0].displayObject.boundBox().center(), IsAt(100, 20, kAim));

    panels.tabMode = TabMode::Delete;
    job.click(50, 60);
    panels.tabMode = TabMode::Insert;
    job.click(20, 30);
    EXPECT_EQ(job.tabs(job.plate).size(), 1U);
    // Choosing the same mode again must not begin a new edit. Otherwise the discard would go back
    // to this moment and not to the two tabs of the start.
    manager.setToolPathMode(Mode::Tabs);
    manager.endEdit(EditResult::Discard);

    ASSERT_EQ(job.tabs(job.plate).size(), 2U);
    EXPECT_THAT(job.tabs(job.plate)[0].displayObject.boundBox(), Spans(50, 0, 50, 0));
    EXPECT_TRUE(job.tabs(job.hole).empty());
    // The kerfs of the plate and the hole and the two restored markers. The tab inserted on the
    // hole has left none.
    EXPECT_EQ(job.displayCount(), 4U);
}

TEST_F(ViewEditing, DragResetCancelBringsBackTheTabsOfTheStart)
{
    const ShownPlate job;
    job.addTab(job.plate, {50, 0});
    job.addTab(job.plate, {0, 30}, TabFlags::kAutoLeft);
    manager.setToolPathMode(Mode::Tabs);
    panels.tabMode = TabMode::Move;
    job.click(50, 0);
    job.hover(70, 0);
    // Removes the very tab that is being dragged. The next movement then has nothing to move and
    // must cope with that.
    manager.removeTabs(job.document, TabKind::Manual, Removal::AtOnce);
    job.hover(80, 0);

    panels.tabMode = TabMode::Delete;
    const Question deletion{
        "Delete Automatic Tab", "Delete the selected automatic tab?", {"Delete Tab", "Keep Tab"}, "Keep Tab"};
    // Return and Escape count as keeping, so a hasty key press loses no automatic tab. The
    // question is announced before the click, because it is asked while the click is handled.
    for (const char* answer : {"Keep Tab", "Return", "Escape"}) {
        SCOPED_TRACE(answer);
        expectQuestion(deletion, answer, "delete-automatic-tab");
        job.click(0, 30);
        EXPECT_TRUE(manager.hasAutomaticTabs(job.document));
    }
    expectQuestion(deletion, "Delete Tab", "delete-automatic-tab");
    job.click(0, 30);
    EXPECT_FALSE(manager.hasAutomaticTabs(job.document));

    manager.endEdit(EditResult::Discard);
    // Both tabs are back in their old order, and the manual one is at 50, where it was before the
    // drag to 70.
    EXPECT_EQ(job.flags(job.plate), (Flags{0, 1}));
    EXPECT_THAT(job.tabs(job.plate).at(0).displayObject.boundBox(), Spans(50, 0, 50, 0));
}

TEST_F(ViewEditing, ALeadInReplacesTheLastOneOrJoinsATab)
{
    const ShownPlate job;
    job.addTab(job.plate, {50, 0});
    const double before = job.shownLength(job.hole);
    manager.setToolPathMode(Mode::LeadIns);
    job.click(20, 60);
    // A contour that is no tube outline has one lead-in of its own, so this click replaces the one
    // at 20, 60. The tab at 50, 0 is left alone.
    job.click(70, 60);
    EXPECT_EQ(job.flags(job.plate), (Flags{0, 0x300}));
    EXPECT_THAT(job.tabs(job.plate).at(1).point, IsAt(70, 60, kAim));
    // On a tab the lead-in joins it instead of getting an entry of its own. The separate one at
    // 70, 60 goes, which leaves a single entry.
    job.click(50, 0);
    EXPECT_EQ(job.flags(job.plate), Flags{0x700});
    EXPECT_EQ(job.tabs(job.plate).at(0).leadInLength, 1.5);

    job.click(30, 40);
    EXPECT_GT(job.shownLength(job.hole), before + 1.0);
    expectMessage("Lead-Ins can only be added to closed entities in the Cut group!");
    job.click(83, 30);
    screenshot("lead-in-editing");

    panels.leadInMode = LeadInMode::Remove;
    // Takes the lead-in off the tab but keeps the tab. The discard afterwards also has to shorten
    // the hole's kerf display again.
    job.click(50, 0);
    EXPECT_EQ(job.flags(job.plate), Flags{0});
    manager.endEdit(EditResult::Discard);
    EXPECT_NEAR(job.shownLength(job.hole), before, 1e-6);
}

TEST_F(ViewEditing, ATubeOutlineHasALeadInAtEachEndAndAClickRemovesOne)
{
    const ShownPlate job;
    job.data().setTube(true);
    manager.setToolPathMode(Mode::LeadIns);
    job.click(0, 20);
    job.click(100, 20);
    // Replaces the left end's lead-in alone. The new one is added behind the right end's, which is
    // why the list has 0x200 first. Removing the one at x = 100 below leaves 0x100, the left
    // end's.
    job.click(0, 40);
    job.click(20, 30);
    EXPECT_EQ(job.flags(job.plate), (Flags{0x200, 0x100}));
    EXPECT_EQ(job.flags(job.hole), Flags{0x300});

    panels.leadInMode = LeadInMode::Remove;
    job.click(100, 20);
    EXPECT_EQ(job.flags(job.plate), Flags{0x100});
}

TEST_F(ViewEditing, SelectionAddsAndRemovesLeadIns)
{
    const ShownPlate job;
    job.addTab(job.plate, {50, 0});
    job.addTab(job.plate, {0, 30}, TabFlags::kAutoLeft);
    job.hole.setPlacement({{5, 0}, {}});
    // Selected before the mode is on, and the plate still gets its lead-in. It joins the automatic
    // tab at 0, 30 and not the manual one.
    selectObject(job.plate);
    manager.setToolPathMode(Mode::LeadIns);
    selectObject(job.mark);
    selectObject(job.hole);
    EXPECT_EQ(job.flags(job.plate), (Flags{0, 0x701}));
    ASSERT_EQ(job.flags(job.hole), Flags{0x300});
    // The rightmost point of the circle, 30 + 10, in the hole's own coordinates: the placement of
    // 5 does not enter.
    EXPECT_THAT(job.tabs(job.hole)[0].point, IsAt(40, 30, 1e-5));

    // Cleared before the mode changes to Remove, as a plate that was still selected could lose its
    // lead-in too. The last check sees that it did not.
    Host::Selection::clearAll();
    panels.leadInMode = LeadInMode::Remove;
    selectObject(job.hole);
    EXPECT_TRUE(job.tabs(job.hole).empty());
    EXPECT_EQ(job.flags(job.plate), (Flags{0, 0x701}));
}

TEST_F(ViewEditing, ABoxDrawnWithTheMouseGivesEachClosedCutContourInItALeadIn)
{
    const ShownPlate job;
    manager.setToolPathMode(Mode::LeadIns);
    Host::runCommand("Std_BoxSelection");
    // The box encloses the engraved circle as well, which must come out without a lead-in.
    dragInView(job.document, {-5, -5}, {105, 65});
    EXPECT_EQ(job.flags(job.plate), Flags{0x300});
    EXPECT_EQ(job.flags(job.hole), Flags{0x300});
    EXPECT_TRUE(job.tabs(job.mark).empty());
}

TEST_F(ViewEditing, A2DCutMayBeAQuarterOfTheTubeHigh)
{
    const ShownPlate job;
    // Its height is 15.6 - 3.1 = 12.5, just a quarter of the tube's 50 and still accepted. The
    // other one has 52.6 - 40 = 12.6 and is refused, by a click as well as by a selection.
    const Host::Object fits = job.add("Wire1003", rectangle(45, 3.1, 60, 15.6));
    const Host::Object tooHigh = job.add("Wire1004", rectangle(45, 40, 60, 52.6));
    job.data().setTubeHeight(50.0);
    manager.setToolPathMode(Mode::Cut2D);

    job.click(45, 10);
    expectMessage(
        "Object too large for 2D Cut. Y dimension must be under 0.492in, 12.50mm for this diameter tube.");
    job.click(45, 45);
    expectMessage("2D Cuts can only be added to the Cut group!");
    job.click(83, 30);
    selectObject(tooHigh);
    EXPECT_TRUE(fits.is2DCut());
    EXPECT_FALSE(tooHigh.is2DCut() || job.mark.is2DCut());
    EXPECT_NEAR(fits.view().get<Host::Color>("LineColor").green, 0.3, 0.01);

    panels.cut2DMode = Cut2DMode::UnSelect;
    selectObject(fits);
    EXPECT_FALSE(fits.is2DCut());
    EXPECT_EQ(fits.view().get<Host::Color>("LineColor"), getGroupColor("Cut"));
    EXPECT_TRUE(Host::Selection::objectsOfAllDocuments().empty());
}

TEST_F(ViewEditing, AnEditLeavesOtherDocumentsAlone)
{
    const ShownPlate other;
    other.addTab(other.plate, {50, 0});
    other.addTab(other.plate, {0, 30}, TabFlags::kAutoLeft);
    const std::string before = other.data().writeToolPaths();
    const TabId id = other.tabs(other.plate).at(0).id;

    const ShownPlate job;
    for (const EditResult result : {EditResult::Keep, EditResult::Discard}) {
        manager.setToolPathMode(Mode::LeadIns);
        // An object of the other document is selected while lead-ins are being added. It must get
        // none, as the edit belongs to the document of the job.
        selectObject(other.hole);
        manager.setToolPathMode(Mode::Tabs);
        job.click(50, 0);
        // One tab in both rounds: the first round keeps its edit, but by then the manual tab has
        // been removed, so the second starts empty again.
        EXPECT_EQ(job.tabs(job.plate).size(), 1U);
        manager.setItemTabLength(job.document, 1.0);
        manager.removeTabs(job.document, TabKind::Automatic, Removal::Deferred);
        manager.removeTabs(job.document, TabKind::Manual, Removal::AtOnce);
        manager.endEdit(result);
        Host::Selection::clearAll();
    }
    // No edit is open any more, so this discard must change nothing.
    manager.endEdit(EditResult::Discard);
    EXPECT_EQ(other.data().writeToolPaths(), before);
    // The same tab must still be there, not merely one with equal values, so its id is compared
    // besides the written text.
    EXPECT_EQ(other.tabs(other.plate).at(0).id, id);

    manager.setLeadInLength(0.8);
    EXPECT_EQ(other.data().leadInLength, 0.8) << "but this default is shared";
}

} // namespace
} // namespace CindralGui
