// Tool paths in a real document: kerf displays, automatic tabs, and parts that move, turn and go.
// Also the measuring and shifting of a whole job.
#include "App/Text/TextObject.h"
#include "Geometry/Units.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Host/Commands.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "tests/Gui/DocData/host/JobFixture.h"

namespace CindralGui {
namespace {

using namespace Testing;
using Mode = enToolPathEditMode;

// Drives the shared manager against real documents and compares what the host then shows: bounding
// boxes, visibility, groups and the number of displays. Cases about kerf displays mostly start
// from Plate, which has a kerf of 0.2 and its displays built, while a bare TestJob serves those
// that must see the creation itself. The plate spans 0 to 100 by 0 to 60 and the hole 20 to 40
// both ways, and the expected boxes follow from these numbers. A ShapeCounter made just before a
// step tells whether the step computed shapes or merely moved them.
struct Plate : TestJob {
    Host::Object plate = addPlate();
    Host::Object hole = addHole();

    Plate()
    {
        data().setKerfOffset(0.2);
        // Setting the kerf computes nothing by itself. This call makes the two displays, so it has
        // to follow both the kerf and the adding of the parts.
        data().rebuildOffsets();
    }
};

/// Counts the shapes that are set while it lives.
struct ShapeCounter {
    int count = 0;
    // The handler ignores which object is reported, so parts, kerf displays and tab markers of any
    // open document count alike. It captures this, so a counter has to stay where it was made.
    Host::Connection connection = Host::Events::onObjectChanged(
        [this](const Host::Object&, const std::string& property) { count += property == "Shape" ? 1 : 0; });
};

/// Whether the host has built the feature's points for the 3D view, which it does for a shown one only.
bool isMeshed(const Host::Object& feature)
{
    // The function is defined anew in the host's interpreter on each call, which is harmless. It
    // walks the scene below the feature's view object and adds up the points of the coordinate
    // nodes it finds, with ALL so that the search does not end at the first one.
    python("def pointsDrawn(document, name):\n"
           "    from pivy import coin\n"
           "    search = coin.SoSearchAction()\n"
           "    search.setType(coin.SoCoordinate3.getClassTypeId())\n"
           "    search.setInterest(coin.SoSearchAction.ALL)\n"
           "    search.apply(App.getDocument(document).getObject(name).ViewObject.RootNode)\n"
           "    return sum(path.getTail().point.getNum() for path in search.getPaths())\n");
    // The sum comes back as text. A feature without any coordinate node gives "0" as well, because
    // the sum over no paths is 0.
    return pythonValue("pointsDrawn('" + feature.document().name() + "', '" + feature.name() + "')") != "0";
}

using ToolPaths = JobTest;

TEST_F(ToolPaths, ANewKerfDisplayIsMeshedOnlyWhereThePanelShowsIt)
{
    for (const Mode mode : {Mode::None, Mode::Normal, Mode::Tabs, Mode::Offsets}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The mode is set before the job is made, since the case is about displays created under a
        // mode and not about ones that are switched later. The job lives inside the loop, so each
        // mode starts with new displays.
        manager.setToolPathMode(mode);
        const Plate job;
        const bool shown = showsOffsets(mode);
        for (const Host::Object& display : {job.kerfDisplay(job.plate), job.kerfDisplay(job.hole)}) {
            EXPECT_EQ(display.view().isVisible(), shown);
            EXPECT_EQ(isMeshed(display), shown);
            // Width and colour are expected in the modes that hide the display too, so that it
            // looks right once another mode shows it.
            EXPECT_EQ(display.view().get<double>("LineWidth"), 3.0);
            EXPECT_EQ(display.view().get<Host::Color>("LineColor"), (Host::Color{0.95F, 1.0F, 0.95F}));
        }
    }
}

TEST_F(ToolPaths, ClosedCutContoursGetHalfTheKerfOutsideAndHolesInside)
{
    const Plate job;
    // Half of the kerf of 0.2 goes on each side: the outline grows from 0 to -0.1 and from 100 to
    // 100.1, while the hole, 20 to 40, shrinks to 20.1 and 39.9.
    EXPECT_THAT(job.kerfDisplay(job.plate).boundBox(), Spans(-0.1, -0.1, 100.1, 60.1));
    EXPECT_THAT(job.kerfDisplay(job.hole).boundBox(), Spans(20.1, 20.1, 39.9, 39.9));
    EXPECT_EQ(job.kerfDisplay(job.hole).name(), "ToolPathOffset1001");

    // Three objects that must get no display: an open contour, a closed one in the engrave group
    // and one with an empty shape. Only the empty one is told to the user, and the count stays at
    // the two displays of the plate and the hole.
    job.add("Open1002", polygon({{60, 10}, {70, 10}, {70, 20}}, false));
    job.add("Mark1003", circle(80, 40, 5), job.engrave);
    job.add("Empty1004", {});
    // The number in the label decides on which side the kerf goes. With 2000 in place of 1001 the
    // circle counts as an outline of its own and grows to 19.9 and 40.1, although its shape is the
    // same.
    job.hole.setLabel("Circle2000");
    expectMessage("Empty1004 is not a valid shape. Empty1004 will be skipped.");
    manager.rebuildOffsets(job.document);
    EXPECT_EQ(job.displayCount(), 2U);
    EXPECT_THAT(job.kerfDisplay(job.hole).boundBox(), Spans(19.9, 19.9, 40.1, 40.1)) << "now an outline";
}

TEST_F(ToolPaths, ShapesAreComputedOnlyWhenTheyChange)
{
    const Plate job;
    const ShapeCounter shapes;
    // The kerf differs by 0.000005, too little for a rebuild to act on. Marking the offsets as
    // outdated lets the new value through, and both kerf displays are set once, which makes 2.
    job.data().setKerfOffset(0.200005);
    manager.rebuildOffsets(job.document);
    EXPECT_EQ(shapes.count, 0);
    job.data().setOffsetsOutdated(true);
    manager.rebuildOffsets(job.document);
    EXPECT_EQ(shapes.count, 2);
    job.addTab(job.plate, {50, 0});
    // The mark does not force shapes whose input is unchanged. The hole has nothing new, so the
    // count goes from 2 to 4 by one marker and one plate kerf.
    job.data().setOffsetsOutdated(true);
    manager.rebuildOffsets(job.document);
    EXPECT_EQ(shapes.count, 4) << "the tab's marker and the plate's kerf, but not the hole's";

    job.data().setKerfCompensation(false);
    job.data().clearCutOffsets();
    manager.rebuildOffsets(job.document);
    // Normal mode would show kerf displays, as EachModeShowsItsOwnDisplays checks, so the display
    // can be hidden here only because its offset has become 0.
    manager.setToolPathMode(Mode::Normal);
    EXPECT_EQ(job.data().getToolPath(job.plate)->offsetItem->offset, 0.0);
    EXPECT_FALSE(job.kerfDisplay(job.plate).view().isVisible());
}

TEST_F(ToolPaths, EachModeShowsItsOwnDisplays)
{
    const Plate job;
    job.addTab(job.plate, {50, 0});
    const std::tuple<Mode, bool, bool> cases[] = {{Mode::None, false, false},   {Mode::Normal, true, true},
                                                  {Mode::Offsets, true, false}, {Mode::Tabs, false, true},
                                                  {Mode::LeadIns, true, true},  {Mode::Cut2D, false, false}};
    for (const auto& [mode, offsets, tabs] : cases) {
        manager.setToolPathMode(mode);
        EXPECT_EQ(job.kerfDisplay(job.plate).view().isVisible(), offsets);
        EXPECT_EQ(job.tabs(job.plate).at(0).displayObject.view().isVisible(), tabs);
    }

    // The solid lies in a group of its own, StepModel, and must stay visible when the parts are
    // hidden.
    const Host::Object model = job.add("Solid", circle(0, 0, 1), job.addGroup("StepModel"));
    setPartObjectsVisible(job.document, false);
    EXPECT_TRUE(model.view().isVisible());
    EXPECT_FALSE(job.plate.view().isVisible());
    setPartObjectsVisible(job.document, true);
    EXPECT_TRUE(job.plate.view().isVisible());
    // The loop ended in Cut2D, which hides kerf displays. Showing the parts again must not bring
    // the displays back against the mode.
    EXPECT_FALSE(job.kerfDisplay(job.plate).view().isVisible());
}

TEST_F(ToolPaths, AMoveShiftsTheDisplaysWithoutComputingAlsoAfterReopening)
{
    Plate job;
    job.plate.setPlacement({{5, 0}, {}});
    job.addTab(job.plate, {50, 0});
    // The kerf display is brought up to date with the new tab before saving, so that after
    // reopening there is nothing left to compute and a shape that is set can only come from the
    // move.
    job.data().refreshOffsetShape(job.plate);
    job.document.saveAs(temp.path("a.kest"));
    job.document.close();
    job.document = Host::Document::open(temp.path("a.kest"));
    // The old handle belongs to the document that was closed, so the plate is looked up again by
    // name.
    const Host::Object plate = job.document.object("Wire1000");

    // Made after the reopening, so that shapes set while the file loads are not counted.
    const ShapeCounter shapes;
    plate.setPlacement({{15, 20}, {}});
    EXPECT_EQ(shapes.count, 0);
    // The plate now lies at 15, 20, so its kerf starts at 15 - 0.1 and 20 - 0.1. The tab keeps its
    // point 50, 0 in the part's own coordinates, and just its marker moves, to 50 + 15 and 0 + 20.
    EXPECT_THAT(job.kerfDisplay(plate).boundBox(), Spans(14.9, 19.9, 115.1, 80.1));
    EXPECT_THAT(job.tabs(plate).at(0).displayObject.boundBox(), Spans(65, 20, 65, 20));
    EXPECT_THAT(job.tabs(plate).at(0).point, IsAt(50, 0, 0));
}

TEST_F(ToolPaths, TheTabOfAPlacedPartTurnsWithIt)
{
    const Plate job;
    job.plate.setPlacement({{10, 0}, {}});
    job.addTab(job.plate, {50, 0});
    const std::vector<ToolPathTab> before = job.tabs(job.plate);

    // The turn is about the origin of the drawing, where the tab lies at 10 + 50 = 60, so it goes
    // from 60, 0 to 0, 60. The items are turned while the part still has its old placement,
    // because that is needed to find this place.
    manager.rotateToolPathItems(job.plate, {}, Geometry::kHalfPi);
    // The plate's outline after the same turn: 10 to 110 by 0 to 60 becomes -60 to 0 by 10 to 110.
    // The placement is now within the shape's coordinates, so the tab's own point and its marker
    // agree.
    job.plate.setShape(rectangle(-60, 10, 0, 110));
    EXPECT_THAT(job.tabs(job.plate).at(0).point, IsAt(0, 60, 1e-5));
    EXPECT_THAT(job.tabs(job.plate).at(0).displayObject.boundBox(), Spans(0, 60, 0, 60));
    EXPECT_THAT(job.kerfDisplay(job.plate).boundBox(), Spans(-60.1, 9.9, 0.1, 110.1));

    job.plate.setShape(rectangle(0, 0, 100, 60));
    // Puts back the tabs as an undone turn would. The part now lies at the origin, so the marker
    // is at 50 and not at 60, and the count of 3 shows that the turned tab left no marker behind.
    job.data().replaceTabs(job.plate, before);
    EXPECT_THAT(job.tabs(job.plate).at(0).displayObject.boundBox(), Spans(50, 0, 50, 0));
    EXPECT_EQ(job.displayCount(), 3U);
}

TEST_F(ToolPaths, APartThatLeavesTheCutGroupOrGoesTakesItsToolPathAlong)
{
    const Plate job;
    job.addTab(job.plate, {50, 0});
    // Joining the engrave group takes the hole out of the cut group, and its tool path goes with
    // it. Of three displays, the plate's kerf and its tab marker remain.
    job.engrave.addMember(job.hole);
    EXPECT_FALSE(job.data().hasToolPath(job.hole));
    EXPECT_EQ(job.displayCount(), 2U);

    // Enabled by hand first, so that the last check can pass only if removing the plate disabled
    // it.
    Host::setTabEnabled(Host::ComboTab::Job, true);
    job.plate.remove();
    EXPECT_TRUE(job.data().toolPaths.empty());
    EXPECT_EQ(job.displayCount(), 0U);
    EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Job));
}

TEST_F(ToolPaths, UndoingTheCreationOfAPartWithItsDisplaysIsSafe)
{
    const TestJob job;
    // The job group is made before the transaction opens, so that undoing takes back the part and
    // its display but not the group that holds them.
    job.data().getJobGroup();
    python("App.ActiveDocument.UndoMode = 1\nApp.ActiveDocument.openTransaction('add')");
    job.addPlate();
    manager.rebuildOffsets(job.document);
    python("App.ActiveDocument.commitTransaction()\nApp.ActiveDocument.undo()");
    EXPECT_TRUE(job.data().toolPaths.empty());
    EXPECT_THAT(job.document.objectsOfType(Host::Type::kFeature), testing::IsEmpty());
    python("App.ActiveDocument.redo()");
    settle();
    // The redo restores the display as a plain object that no item refers to. The rebuild has to
    // replace it, as keeping it beside the new one would give a count of 2.
    manager.rebuildOffsets(job.document);
    EXPECT_EQ(job.displayCount(), 1U) << "the display that the redo brought back shows no item";
    // No kerf was set here, so the outline grows by half of the default of 0.005.
    EXPECT_THAT(job.kerfDisplay(job.document.object("Wire1000")).boundBox(),
                Spans(-0.0025, -0.0025, 100.0025, 60.0025));
}

TEST_F(ToolPaths, UndoingADeletionBringsBackNoMarkerWithoutItsTab)
{
    const Plate job;
    job.addTab(job.plate, {50, 0});
    // Undo is switched on after the plate and its tab were made, so the one step that can be
    // undone is the deletion.
    python("App.ActiveDocument.UndoMode = 1");
    Host::Selection::add(job.plate);
    Host::runCommand("Std_Delete");
    EXPECT_FALSE(job.plate.exists());
    python("App.ActiveDocument.undo()");
    settle();
    EXPECT_FALSE(job.data().hasToolPath(job.plate));
    // Of the three displays only the hole's kerf is left. The plate returns without a tool path,
    // so neither its kerf nor its marker may come back with it.
    EXPECT_EQ(job.displayCount(), 1U);
}

TEST_F(ToolPaths, DeletedDisplaysAreForgottenAndMadeAgainWhenWanted)
{
    const Plate job;
    job.addTab(job.plate, {50, 0});
    const Host::Object group = job.data().getJobGroup();
    // Deletes the displays behind the manager's back. The tab itself is kept in the job's data and
    // has to get a new marker later.
    job.document.removeObjects(group.members());
    group.remove();

    job.addTab(job.plate, {100, 30}); // Gets the name that the first tab's display had.
    manager.setToolPathMode(Mode::Normal);
    EXPECT_EQ(job.displayCount(), 4U);
    // The second tab's marker now has the name of the first one's. Were markers found by name
    // alone, the first tab would take over this one and both boxes would be at 100, 30.
    EXPECT_THAT(job.tabs(job.plate).at(0).displayObject.boundBox(), Spans(50, 0, 50, 0));
    EXPECT_THAT(job.tabs(job.plate).at(1).displayObject.boundBox(), Spans(100, 30, 100, 30));

    manager.clearToolPaths(job.document);
    EXPECT_EQ(job.displayCount(), 0U);
}

TEST_F(ToolPaths, AutomaticTabsGoOnBothEndsOfOutlinesAndSurviveCancel)
{
    const TestJob job;
    const Host::Object part = job.add("Wire1000", rectangle(0, 0, 200, 120));
    const Host::Object slot = job.add("Wire1001", rectangle(50, 10, 60, 110));
    part.setPlacement({{7, 0}, {}});
    job.addTab(part, {0, 61});
    manager.createAutomaticTabs(job.document);
    EXPECT_FALSE(manager.hasAutomaticTabs(job.document)) << "no tube has been laid out";

    // With 120 around the tube, three tabs go on each end at a sixth, a half and five sixths: 20,
    // 60 and 100. The one at 0, 60 is missing below because the manual tab at 0, 61 is too close.
    panels.tube = UnwrappedTube{true, 120.0};
    manager.setToolPathMode(Mode::Tabs);
    manager.createAutomaticTabs(job.document);
    // The second call replaces the automatic tabs of the first instead of adding to them, and
    // discarding the edit keeps them.
    manager.createAutomaticTabs(job.document);
    manager.endEdit(EditResult::Discard);

    std::vector<std::tuple<double, double, int>> found;
    // Only x is rounded, as taking the placement of 7 back out can leave a tiny remainder that
    // would spoil the exact comparison.
    for (const ToolPathTab& tab : job.tabs(part))
        found.emplace_back(std::round(tab.point.x * 1e4) / 1e4, tab.point.y, tab.flags);
    EXPECT_EQ(found, (decltype(found){
                         {0, 61, 0}, {200, 20, 2}, {0, 20, 1}, {200, 60, 2}, {200, 100, 2}, {0, 100, 1}}));
    // The slot is a hole in the part and gets no tabs. The 6 displays are thus the markers of the
    // six tabs listed above.
    EXPECT_FALSE(job.data().hasToolPath(slot));
    EXPECT_EQ(job.displayCount(), 6U);
}

TEST_F(ToolPaths, PlaceholdersOfAnAddedProjectBecomeManualTabs)
{
    const Plate job;
    job.plate.setPlacement({{200, 10}, {}});
    // A placeholder names its part before the "_tab" endings and has its data in the placement:
    // 250, 10 less the part's 200, 10 gives the point 50, 0, and z is the tab's length. The one
    // for Gone1000 finds no part and makes no tab.
    for (const char* name : {"Wire1000_tab_tab", "Gone1000_tab"})
        job.add(name, {}, job.data().getJobGroup()).setPlacement({{250, 10, 0.4}, {}});
    Host::Events::raiseProjectAdded(job.document);
    ASSERT_EQ(job.tabs(job.plate).size(), 1U);
    EXPECT_THAT(job.tabs(job.plate)[0].point, IsAt(50, 0, 0));
    EXPECT_EQ(job.tabs(job.plate)[0].tabLength, 0.4);
    EXPECT_EQ(job.displayCount(), 3U);
}

TEST_F(ToolPaths, NewImagesAndAnnotationsJoinTheirGroups)
{
    const Plate job;
    // There is no Raster group yet, so the image stays outside any group.
    EXPECT_FALSE(job.document.addObject(Host::Type::kImagePlane, "Early").group());
    const Host::Object raster = job.addGroup("Raster");
    EXPECT_EQ(job.document.addObject(Host::Type::kImagePlane, "Image").group(), raster);
    EXPECT_EQ(job.document.addObject(Host::Type::kAnnotation, "Note").group(), job.engrave);
}

using JobObjects = JobTest;

TEST_F(JobObjects, OnlyTheFourJobGroupsAreMeasured)
{
    const TestJob job;
    // A document without job objects gives a valid box of size zero, whereas one whose objects
    // have no extent gives an invalid box. Callers have to tell the two apart.
    EXPECT_THAT(getJobBoundBox(job.document), Spans(0, 0, 0, 0));
    const Host::Object empty = job.add("Empty", {});
    EXPECT_FALSE(getJobBoundBox(job.document).isValid());

    const Host::Object high = job.add("Wire1000", rectangle(0.004, 10, 10.006, 20));
    const Host::Object faulty = job.add("Faulty", circle(500, 500, 1), job.addGroup("Error"));
    const Host::Object low = job.add("Wire2000", rectangle(5, 0, 8, 5), job.engrave);
    job.add("Corner", line({0, 900}, {9, 900}), job.addGroup("CornerLines"));
    EXPECT_EQ(getJobObjects(job.document), (std::vector{empty, high, faulty, low}));
    // The limits are rounded to hundredths, 0.004 to 0 and 10.006 to 10.01, and the odd digits are
    // 10.01 in single precision. The faulty circle at 500 is listed among the objects but does not
    // widen the box.
    EXPECT_EQ(getJobBoundBox(job.document).lengthX(), 10.010000228881836);
    EXPECT_EQ(getPartBoundBoxes(job.document).size(), 3U);

    manager.updateJobExtents(job.document);
    EXPECT_EQ(manager.jobExtentY, 20.0);
}

TEST_F(JobObjects, TheBorderShiftBelongsToItsDocumentAndIsTakenBackExactly)
{
    const Plate job;
    job.plate.setPlacement({{0.1, 0.7}, {}});
    const Plate other;
    const ShapeCounter shapes;
    shiftByMinBorder(job.document, true);
    // The second call must not shift again: the hole's kerf goes from 20.1 to 20.1 + 3.175 =
    // 23.275 once. Taking back a shift that the other document never had must leave it in place.
    shiftByMinBorder(job.document, true);
    shiftByMinBorder(other.document, false);
    EXPECT_THAT(job.kerfDisplay(job.hole).boundBox(), Spans(23.275, 23.275, 43.075, 43.075));
    EXPECT_THAT(other.plate.boundBox(), Spans(0, 0, 100, 60));

    // The border changes while the shift is on. Taking it back has to undo what was applied,
    // 3.175, and not the new 50, and exactly so, though adding and subtracting in floating point
    // need not return to 0.1.
    job.data().setMinBorder(50, 50);
    shiftByMinBorder(job.document, false);
    EXPECT_THAT(job.plate.placement().position, IsAt(0.1, 0.7, 0));
    EXPECT_EQ(shapes.count, 0);

    shiftByMinBorder(job.document, true);
    // An object that was shifted is removed before the shifts are taken back, which must still
    // work for the rest.
    job.hole.remove();
    manager.removeBorderShifts();
    EXPECT_THAT(job.plate.placement().position, IsAt(0.1, 0.7, 0));
}

TEST_F(JobObjects, ATextIsMeasuredAndShiftedButIsNoPart)
{
    const TestJob job;
    Cindral::Text content;
    content.addFragment({"Cindral"});
    const auto text = Cindral::TextObject::create(job.document, "Text", content);
    EXPECT_TRUE(getJobObjects(job.document).empty()) << "it lies in no group";
    job.engrave.addMember(text);
    // Taken before the shift as the measure for both later checks. The first allows 0.01, since
    // the job's box is rounded to hundredths.
    const Geometry::BoundBox3d box = text.outlineBox();
    EXPECT_TRUE(getPartBoundBoxes(job.document).empty());
    shiftByMinBorder(job.document, true);
    EXPECT_THAT(getJobBoundBox(job.document).maximum(), IsAt(box.maxX + 3.175, box.maxY + 3.175, 0.01));
    shiftByMinBorder(job.document, false);
    EXPECT_THAT(text.outlineBox(), Spans(box.minX, box.minY, box.maxX, box.maxY));
}

TEST_F(JobObjects, APictureIsShiftedWithItsPart)
{
    const Plate job;
    // The group has to exist before the picture is added, as otherwise the picture joins no group
    // and would not be shifted.
    job.addGroup("Raster");
    const Host::Object picture = job.document.addObject(Host::Type::kImagePlane, "Image");
    shiftByMinBorder(job.document, true);
    EXPECT_THAT(picture.placement().position, IsAt(3.175, 3.175, 0));
    shiftByMinBorder(job.document, false);
    EXPECT_THAT(picture.placement().position, IsAt(0, 0, 0));
}

TEST_F(JobObjects, GroupsAndBendLinesAreFound)
{
    const Plate job;
    job.engrave.setLabel("Wire1000 marks");
    EXPECT_EQ(findGroup(job.document, "Wire1000 marks"), job.engrave);
    // A whole label is needed here, so the start of the group's label does not do, nor does the
    // plate, which has this name but is no group.
    EXPECT_FALSE(findGroup(job.document, "Wire1000"));
    EXPECT_EQ(findGroupsByLabelPrefix(job.document, "Wire"), std::vector{job.engrave});
    EXPECT_TRUE(isPartGroupMember(job.plate));
    EXPECT_FALSE(isPartGroupMember(job.kerfDisplay(job.plate)));
    EXPECT_EQ(getCutGroupEdges(job.document).part, job.plate);

    // Starts as true, so that the check below proves that the call sets it to false.
    bool ok = true;
    expectMessage("Document doesn't contain bend lines.");
    EXPECT_TRUE(getBendZones(job.document, 2.0, ok).empty());
    EXPECT_FALSE(ok);

    const Host::Object bend = job.add("Line1002", line({100, 50}, {0, 50}), job.engrave);
    setObjectLineStyle(bend, 1);
    setObjectLineStyle(bend, 4);
    // The zone is as wide as a quarter circle of the given radius: 4 / pi times pi / 2 is 2, so it
    // reaches from 49 to 51 around the line at 50. The line is drawn from right to left, yet the
    // lower right corner is still at x = 100.
    const std::vector<TopoDS_Shape> zones = getBendZones(job.document, 4.0 / Geometry::kPi, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(zones.size(), 2U);
    EXPECT_THAT(Geometry::boundingBox(zones[0]), Spans(0, 51, 100, 51));
    EXPECT_THAT(Geometry::toVector(getBendLines(job.document, 4.0 / Geometry::kPi).at(0).lowerRight),
                IsAt(100, 49, 1e-6));
    EXPECT_EQ(getStepRepeatEdges(job.document).boundaryEdges.size(), 3U);
}

} // namespace
} // namespace CindralGui
