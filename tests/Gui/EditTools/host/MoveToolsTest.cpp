// The move, move-to-origin and rotate tools in the host's real task panel,
// down to the job that is saved afterwards.
#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Gui/EditTools/EditTools.h"
#include "Gui/EditTools/Move/MoveToolTaskBox.h"
#include "Gui/JobWriter/JobFromDocument.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "Gui/JobWriter/RasterRendering.h"
#include "Host/Commands.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "Support/ScopeGuard.h"
#include "tests/Gui/EditTools/host/SheetFixture.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;
using Host::ComboTab;

// White marks a part that the tool holds. Green is the usual colour of the cut contours here and
// red that of the engraved text, and both must return when the part is let go.
constexpr Host::Color kWhite{1.0F, 1.0F, 1.0F};
constexpr Host::Color kGreen{0.0F, 1.0F, 0.0F};
constexpr Host::Color kRed{1.0F, 0.0F, 0.0F};
constexpr const char* kUndoQuestion =
    "Undo the moves and turns of the parts since the last OK, or keep them?";
constexpr const char* kKeepQuestion = "Keep its changes or undo them, and take the part that you clicked";

Host::Color colorOf(const Host::Object& feature)
{
    // Works for features only; a text has a colour for each line, which the tests read from
    // text.read().colors.
    return feature.view().get<Host::Color>("LineColor");
}

/// The tool asks the X server which keys are down.
template <typename Action>
void holding(const std::string& keys, const Action& action)
{
    // Modifiers passed to QTest exist only in the Qt event, so a click that is to count as made
    // with Ctrl needs the key really pressed.
    ASSERT_EQ(runProgram("xdotool", {"keydown", keys}).exitCode, 0);
    // Releases the key even when the action throws; a Ctrl left down would change the steps of the
    // tests that follow.
    const Support::ScopeExit up([&] { runProgram("xdotool", {"keyup", keys}); });
    action();
}

class MoveToolsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        sheet.emplace();
        // The outline runs from (12, -5) to (112, 55), so its centre is (62, 25). The hole has
        // radius 10 about (42, 25). The expected numbers in the tests below start from these.
        plate = sheet->addPlate(1, 12, -5);
        text = sheet->addText(plate.engrave, 70, 20);
        sheet->addTab(plate.outline, {62, -5});
        sheet->addTab(plate.outline, {112, 25}, TabFlags::kLeadIn);
        sheet->addTab(plate.hole, {42, 35});
        sheet->data().kerfOffset = 0.5;
        // Has to follow the tabs and the kerf width, since it builds the displays that
        // kerfDisplay() and the tests look at.
        ManagerToolPaths::instance().rebuildOffsets(sheet->document);
        sheet->showAll();
    }

    static void open(const std::string& command)
    {
        Host::runCommand(command);
        settle(50);
        // A failed ASSERT leaves only this helper; the test itself runs on.
        ASSERT_TRUE(Host::TaskPanel::hasDialog());
    }

    static void close(const QString& button)
    {
        click(findButton(button));
        settle(50);
        // A widget given to deleteLater() may outlive settle(). Deleting it here keeps later
        // lookups by name from finding a field of the closed panel.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(Host::TaskPanel::hasDialog());
    }

    static void pick(const Host::Object& object)
    {
        // Selects through the host, as a click on the object would, and gives the tool time to
        // react to the change of selection.
        Host::Selection::add(object);
        settle(20);
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes straight to the task box, whatever has the focus. The move tool must be
        // open, or findChild returns null.
        QTest::keyClick(Host::mainWindow()->findChild<MoveToolTaskBox*>(), key, modifiers);
    }

    // Replaces the text key by key, so the field can react to each character, but does not end the
    // edit. Use enter() where the value is to take effect at once.
    static void type(const char* field, const QString& value)
    {
        auto* edit = find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, value);
    }

    static void enter(const char* field, const QString& value)
    {
        type(field, value);
        QTest::keyClick(findWidget(field), Qt::Key_Return);
    }

    static std::string shown(const char* field) { return find<QLineEdit>(field)->text().toStdString(); }

    /// The moves of the saved job, without the way to the origin at its end.
    std::vector<JobCommand> savedMoves() const
    {
        // Stands in for the user's Accept, so that saving writes a job.
        sheet->data().makeJob = true;
        sheet->document.saveAs(temp.path("job.kest"));
        MotionLog motion;
        std::vector<JobCommand> moves;
        // Only pen-up and pen-down moves without extra values count. Every move to exactly (0, 0)
        // is dropped, not just the last one, so a contour compared through this list must have no
        // point there.
        for (const auto& group :
             parseJob(archiveEntry(temp.path("job.kest"), sheet->document.name() + ".qvj"),
                      sheet->data().settings(), 0.1, motion)
                 .groups)
            for (const JobCommand& command : group)
                if ((command.kind == JobCommand::kPenUpMove || command.kind == JobCommand::kPenDownMove) &&
                    command.values.empty() && command.point != Vector3d())
                    moves.push_back(command);
        return moves;
    }

    Host::Object kerfDisplay() const
    {
        // Valid only once rebuildOffsets() has run for the outline; both pointers are followed
        // unchecked.
        return sheet->data().getToolPath(plate.outline)->offsetItem->displayObject;
    }

    // Optional so that it is made in SetUp(), after the base fixture's own, and not together with
    // the fixture object.
    std::optional<Sheet> sheet;
    Plate plate;
    Cindral::TextObject text;
};

TEST_F(MoveToolsTest, KeysMoveThePartAndNoPutsEverythingBack)
{
    // The plot before the first move is the measure for the undo at the end: the two must be equal
    // to the character.
    const std::string job = sheet->plot();
    const Geometry::BoundBox3d kerf = kerfDisplay().boundBox();
    const TopoDS_Shape kerfShape = kerfDisplay().shape();
    open("Cindral_MoveTool");
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Properties));
    // A point on the left edge of the outline. Taking one contour takes its whole part, so the
    // hole and the text turn white as well.
    clickInView(sheet->document, {12, 10});
    settle(50);
    EXPECT_EQ(colorOf(plate.hole), kWhite);
    EXPECT_EQ(text.read().colors, std::vector{kWhite});
    EXPECT_EQ(shown("lineEditPositionY"), "-5.00");
    // The box itself must have the focus, not one of its fields, or the arrow keys would move a
    // text cursor instead of the part.
    EXPECT_TRUE(qobject_cast<MoveToolTaskBox*>(Host::mainWindow()->focusWidget()));
    screenshot("move-tool");

    // An arrow moves by 1, with Ctrl by 0.1 and with Ctrl and Shift by 0.01, which adds up to 1.11
    // in x. The button clicked under Ctrl adds 0.1 in y.
    press(Qt::Key_Right);
    EXPECT_THAT(plate.outline.boundBox(), Spans(13, -5, 113, 55));
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_THAT(plate.outline.boundBox(), Spans(13.1, -5, 113.1, 55));
    press(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(plate.outline.boundBox(), Spans(13.11, -5, 113.11, 55));
    holding("ctrl", [] { click(find<QAbstractButton>("button_up")); });
    // Escape neither closes the tool nor takes back a move, as the checks after it show.
    press(Qt::Key_Escape);
    EXPECT_THAT(kerfDisplay().boundBox().minimum(), IsAt(kerf.minX + 1.11, kerf.minY + 0.1, 1e-3));
    // Partners share the same underlying geometry and may differ in location, so this holds only
    // if the display was moved and not built anew.
    EXPECT_TRUE(kerfDisplay().shape().IsPartner(kerfShape)) << "A move computes no kerf display again.";
    EXPECT_THAT(sheet->tabs(plate.outline)[0].displayObject.boundBox().center(), IsAt(63.11, -4.9, 1e-3));
    // With Ctrl the button turns by 15 degrees; without it, by 90. To the right is negative.
    holding("ctrl", [] { click(find<QAbstractButton>("button-rotate-right")); });
    EXPECT_EQ(shown("lineEditRotation"), "-15");
    screenshot("move-tool-turned");

    // Names the title, the text, the buttons and the default one, then the button to press.
    // Keeping is the default, so Return alone loses no work.
    expectQuestion({"Cancel Move Part", kUndoQuestion, {"Keep Changes", "Undo Changes"}, "Keep Changes"},
                   "Undo Changes", "move-tool-cancel");
    close("Cancel");
    EXPECT_EQ(sheet->plot(), job);
    EXPECT_THAT(kerfDisplay().boundBox(), Spans(kerf.minX, kerf.minY, kerf.maxX, kerf.maxY));
    EXPECT_THAT(sheet->tabs(plate.outline)[0].displayObject.boundBox().center(), IsAt(62, -5, 1e-3));
    EXPECT_EQ(colorOf(plate.outline), kGreen);
    EXPECT_EQ(text.read().colors, std::vector{kRed});
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Properties));
}

TEST_F(MoveToolsTest, CancelWithNothingMovedAsksNothingAndLeavesTheJobAccepted)
{
    const std::string job = sheet->plot();
    sheet->data().makeJob = true;
    sheet->data().partsEdited = false;
    Host::setTabEnabled(ComboTab::Process, true);
    open("Cindral_MoveTool");
    pick(plate.outline);
    EXPECT_EQ(colorOf(plate.outline), kWhite);
    EXPECT_EQ(text.read().colors, std::vector{kWhite});
    enter("lineEditPositionX", shown("lineEditPositionX").c_str()); // typed as it stands: no move
    const std::string name = sheet->document.fileName();
    // No question is announced here, because nothing has moved.
    close("Cancel");
    settle(50);
    EXPECT_FALSE(sheet->data().partsEdited) << "a part only taken and let go is no edit of the job";
    EXPECT_EQ(text.read().colors, std::vector{kRed});
    // The job counts as accepted still, so Process stays open to the user.
    EXPECT_TRUE(sheet->data().makeJob);
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Process));
    EXPECT_EQ(sheet->document.fileName(), name);
    EXPECT_EQ(sheet->plot(), job);
}

TEST_F(MoveToolsTest, TheSavedJobIsTheOldOneMovedAndTurned)
{
    const std::vector<JobCommand> before = savedMoves();
    Host::setTabEnabled(ComboTab::Process, true);
    Host::setCurrentTab(ComboTab::Process);
    click(findButton("Tabs"));
    open("Cindral_MoveTool");
    // The hole is picked, but the position fields speak of the whole part: they set the lower left
    // corner of its box.
    pick(plate.hole);
    enter("lineEditPositionX", "200");
    enter("lineEditPositionY", "100");
    // With its corner at (200, 100) the plate has its centre at (250, 130). The turn goes about
    // that centre, so 100 by 60 becomes 60 by 100 and spans 220 to 280 and 80 to 180.
    click(find<QAbstractButton>("button-rotate-left"));
    EXPECT_THAT(plate.outline.boundBox(), Spans(220, 80, 280, 180));
    // The typed angle is the part's total turn and replaces the 90 degrees; it is not added to
    // them. The corner's x becomes 250 - (50 cos 30° + 30 sin 30°) = 191.69873.
    enter("lineEditRotation", "30");
    press(Qt::Key_Return);
    // The corner now lies at x = 191.69873, which the field shows as 191.70.
    const Vector3d corner = plate.outline.boundBox().minimum();
    // Taking the rounded 191.70 at its word would shift the part by 0.00127 each time the user
    // passes through the field.
    QTest::keyClick(findWidget("lineEditPositionX"), Qt::Key_Return);
    EXPECT_THAT(plate.outline.boundBox().minimum(), IsAt(corner.x, corner.y, 1e-9))
        << "A field left as it shows moves nothing.";
    expectMessage("X: \"1;5\" is not a number. The field keeps its value, 191.70.");
    enter("lineEditPositionX", "1;5");
    // The turn is in whole degrees: a fraction is refused by name, never cut off to a whole turn.
    for (const char* fraction : {"30.7", "12,5", "7.5", "-0,5"}) {
        expectMessage(QString("Rotation: \"%1\" is not a whole number of degrees. The field keeps its value, "
                              "30.")
                          .arg(fraction));
        enter("lineEditRotation", fraction);
        EXPECT_EQ(shown("lineEditRotation"), "30");
    }
    EXPECT_THAT(plate.outline.boundBox().minimum(), IsAt(corner.x, corner.y, 1e-9))
        << "What is no number, or no whole number of degrees, moves nothing.";
    EXPECT_EQ(shown("lineEditPositionX"), "191.70");
    EXPECT_EQ(shown("lineEditRotation"), "30");
    press(Qt::Key_Up); // from where the typed turn has left the corner
    // Read back from the part, since the comparison with the old job below sets out from this
    // point.
    const Vector3d centre = plate.outline.boundBox().center();
    EXPECT_NEAR(centre.x, 250, 1e-9) << "A step in y keeps x as it was.";
    EXPECT_THAT(centre, IsAt(250, 131, 0.008));
    close("OK");
    // A move that is kept makes the accepted job out of date, so Process closes and the user is
    // taken to Properties.
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process));
    EXPECT_TRUE(Host::isCurrentTab(ComboTab::Properties));

    const std::vector<JobCommand> after = savedMoves();
    const auto turn = Geometry::Rotation::aboutZ(Geometry::toRadians(30));
    // Makes sure that the loop has something to compare; the equal sizes checked next make
    // after[i] valid for every i.
    ASSERT_GT(before.size(), 60U);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Each point is taken relative to the old centre (62, 25), turned by 30 degrees and set
        // down about the new centre. The kinds must agree as well, so the order of cutting has not
        // changed.
        const Vector3d expected = turn.apply(before[i].point - Vector3d(62, 25)) + centre;
        EXPECT_EQ(after[i].kind, before[i].kind) << i;
        EXPECT_LT(distance(after[i].point, expected), 0.005) << i;
    }
}

TEST_F(MoveToolsTest, APictureIsBurntWhereItsPartHasGone)
{
    const Host::Object plane = sheet->addPicture(plate, {92, 35}, temp); // (30, 10) from the plate's centre
    open("Cindral_MoveTool");
    pick(plate.outline);
    click(find<QAbstractButton>("button-rotate-left"));
    close("OK");
    // The quarter turn takes the offset (30, 10) to (-10, 30), and (62, 25) plus that is (52, 55).
    EXPECT_THAT(plane.placement().position, IsAt(52, 55, 1e-6));
    open("Cindral_MoveToOrigin");
    click(findButton("  Move to Origin"));
    close("OK");
    // The turned plate has its lower left corner at (32, -25). Bringing that to the origin adds
    // (-32, 25), which puts the picture at (20, 80).
    EXPECT_THAT(plane.placement().position, IsAt(20, 80, 1e-6));

    const auto image = std::get<JobImage>(jobOf(sheet->document).groups.at(0).raster.at(0));
    RasterOptions options;
    options.dpiX = options.dpiY = 100;
    const QImage burnt = prepareImage(QImage(image.path.c_str()), image, options);
    // Turned, the picture is 10 mm wide and 20 mm high. At 100 dpi that is 39.37 by 78.74 dots, of
    // which the whole ones are kept.
    ASSERT_EQ(burnt.size(), QSize(39, 78));
    // One point inside each quarter. Image rows count downwards, so (10, 60) is lower left, and
    // 255 stands where the picture was black.
    for (const QPoint at : {QPoint(10, 20), QPoint(30, 20), QPoint(10, 60), QPoint(30, 60)})
        EXPECT_EQ(qGray(burnt.pixel(at)), at == QPoint(10, 60) ? 255 : 0)
            << "The black quarter is now lower left.";
}

TEST_F(MoveToolsTest, TheToolClosesWhenAnotherDocumentComesToTheFront)
{
    open("Cindral_MoveTool");
    pick(plate.outline);
    // Neither OK nor Cancel is pressed: the change of document alone must close the panel and give
    // the part its colours back.
    Host::Document::create();
    EXPECT_FALSE(Host::TaskPanel::hasDialog());
    EXPECT_EQ(colorOf(plate.outline), kGreen);
}

TEST_F(MoveToolsTest, TabsStayOnTheirContourThroughManyTurnsFarFromTheOrigin)
{
    // Each of the 200 turns starts from the result of the one before, so an error in placing the
    // tabs adds up, and large coordinates leave fewer digits to hide it.
    EditTools::translateShape({plate.outline}, {2900, 1400});
    for (int step = 0; step < 200; ++step)
        EditTools::rotateObjects({plate.outline}, {2950, 1430}, 1);
    for (const ToolPathTab& tab : sheet->tabs(plate.outline))
        EXPECT_LT(distance(nearestPointOn(plate.outline.shape(), tab.point).value(), tab.point), 2e-4);
}

TEST_F(MoveToolsTest, ApplyKeepsTheMoveAndReleasesThePartWhileTheToolStaysOpen)
{
    Host::setTabEnabled(ComboTab::Process, true);
    open("Cindral_MoveTool");
    pick(plate.outline);
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process));
    close("OK");
    // Holding a part closes Process only for that time; OK without a move opens it again.
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Process)) << "Nothing has moved.";

    open("Cindral_MoveTool");
    pick(plate.outline);
    press(Qt::Key_Right);
    // Calls the slot directly. The part is let go and its colours return, but the panel stays.
    Host::mainWindow()->findChild<MoveToolTaskBox*>()->pushButtonApplyReleased();
    EXPECT_TRUE(Host::TaskPanel::hasDialog());
    EXPECT_EQ(colorOf(plate.outline), kGreen);
    EXPECT_EQ(text.read().colors, std::vector{kRed});
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Properties));
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process)) << "The job has changed.";
    // After Apply no part is held, so OK has nothing more to do and the step to x = 13 stays.
    close("OK");
    EXPECT_THAT(plate.outline.boundBox(), Spans(13, -5, 113, 55));
}

TEST_F(MoveToolsTest, ThePlacingOperationsChangeOnlyWhatTheyKnow)
{
    const Cindral::Text before = text.read();
    const Vector3d tab = sheet->tabs(plate.outline)[0].displayObject.boundBox().center();
    const Vector3d step(5, 7);
    // A feature goes to the position given; a text moves by the step, and a group has nothing to move.
    EditTools::moveObjects({plate.outline, Host::Object(), text, plate.cut}, {5, 7}, step);
    EXPECT_THAT(plate.outline.boundBox(), Spans(17, 2, 117, 62));
    // The group was in the list, but its members do not move along: the hole stays where it was.
    EXPECT_THAT(plate.hole.boundBox(), Spans(32, 15, 52, 35));
    EXPECT_THAT(sheet->tabs(plate.outline)[0].displayObject.boundBox().center(),
                IsAt(tab.x + 5, tab.y + 7, 1e-6));
    const Cindral::Text moved = text.read();
    ASSERT_EQ(moved.positions.size(), before.positions.size());
    for (std::size_t i = 0; i < before.positions.size(); ++i)
        EXPECT_LT(distance(moved.positions[i], before.positions[i] + step), 1e-9);
    // The alignment point has to move with the positions, or the two would no longer describe the
    // same place.
    EXPECT_LT(distance(moved.alignmentPoints.at(0), before.alignmentPoints.at(0) + step), 1e-9);

    // The box returned covers features only. With none in the list it stays in its empty state,
    // minimum at the largest double and maximum at the lowest, so a caller must not use it as a
    // place.
    for (const std::vector<Host::Object>& objects : {std::vector<Host::Object>{}, {text, Host::Object()}}) {
        const Geometry::BoundBox3d box = EditTools::rotateObjects(objects, {}, 90);
        EXPECT_EQ(box.minX, std::numeric_limits<double>::max());
        EXPECT_EQ(box.maxZ, -std::numeric_limits<double>::max());
    }
    // Only the second list holds the text, so it has turned once. The angle passed in is in
    // degrees, the stored one in radians.
    EXPECT_NEAR(text.read().rotation, moved.rotation + Geometry::kHalfPi, 1e-12);
}

TEST_F(MoveToolsTest, ChoosingAnotherPartAsksAndNeverTakesOneTwice)
{
    // The fields now work in inches: 254 mm show as 10.000, and an arrow key moves by 0.1 inch,
    // which is 2.54 mm.
    Cindral::Preferences::kWorkbench.setInt("UserUnits", 1);
    const Plate second = sheet->addPlate(2, 254, 0);
    sheet->document.addFeature("Partition");
    open("Cindral_MoveTool");
    pick(plate.outline);
    // Nothing has moved yet, so the tool changes parts without a question.
    pick(second.outline);
    EXPECT_EQ(colorOf(plate.outline), kGreen);
    EXPECT_EQ(shown("lineEditPositionX"), "10.000");
    press(Qt::Key_Right);

    // Return stays with the moved part, as Escape does.
    expectQuestion({"Take Another Part",
                    kKeepQuestion,
                    {"Keep and Take", "Undo and Take", "Stay with the Moved Part"},
                    "Stay with the Moved Part"},
                   "Return", "move-tool-take-another");
    pick(plate.outline);
    settle(50);
    screenshot("move-tool-stayed");
    EXPECT_EQ(colorOf(plate.outline), kGreen);
    EXPECT_EQ(colorOf(second.outline), kWhite) << "the part still held is the one shown taken";
    EXPECT_TRUE(Host::Selection::objects(sheet->document).empty())
        << "and the one clicked is not shown chosen";
    expectMessage(kKeepQuestion, "Keep and Take");
    pick(plate.outline);
    // With Ctrl a click adds a part to those held. The second and third picks belong to parts
    // already held; counting them again would move a part by more than 2.54 at the next step.
    holding("ctrl", [&] {
        for (const Host::Object& object : {second.outline, second.hole, plate.hole})
            pick(object);
    });
    press(Qt::Key_Up);
    EXPECT_THAT(second.outline.boundBox(), Spans(256.54, 2.54, 356.54, 62.54));
    EXPECT_THAT(plate.outline.boundBox(), Spans(12, -2.46, 112, 57.54));

    // A new object under a deleted one's name is neither moved nor put back.
    plate.hole.remove();
    // Takes the removed hole's name and group. A tool that remembered its objects by name alone
    // would move this one.
    const Host::Object heir = sheet->add(plate.hole.name(), circle(0, 0, 1), plate.cut);
    press(Qt::Key_Up);
    expectMessage(kKeepQuestion, "Undo and Take");
    pick(second.outline);
    // x stays at 256.54 because that step was kept earlier; the undo takes back only the two steps
    // up since then.
    EXPECT_THAT(second.outline.boundBox(), Spans(256.54, 0, 356.54, 60));
    EXPECT_THAT(plate.outline.boundBox(), Spans(12, -5, 112, 55));
    EXPECT_THAT(heir.boundBox(), Spans(-1, -1, 1, 1));
    close("OK");
}

TEST_F(MoveToolsTest, APartOfTextAloneTurnsAndIsNeverLeftWhite)
{
    const Host::Object group = sheet->addGroup("Engrave", sheet->document.addGroup("Part2"));
    const Cindral::TextObject label = sheet->addText(group, 200, 100);
    open("Cindral_MoveTool");
    pick(label);
    click(find<QAbstractButton>("button-rotate-left"));
    // The part has no contour, so both the turn and the way to the origin must go by the text's
    // outline.
    click(findButton("  Move part to Origin"));
    EXPECT_THAT(label.outlineBox().minimum(), IsAt(0, 0, 1e-3));

    Host::setTabEnabled(ComboTab::Model, true);
    Host::setCurrentTab(ComboTab::Model);
    // Leaving the tab closes the tool only once events are handled, hence the wait.
    ASSERT_TRUE(waitUntil([] { return !Host::TaskPanel::hasDialog(); }));
    EXPECT_EQ(label.read().colors, std::vector{kRed});

    open("Cindral_MoveTool");
    pick(plate.outline);
    sheet->document.saveAs(temp.path("held.kest"));
    // Saving while a part is held leaves it white on the screen, but the file must get the real
    // colour, as the reopened document shows.
    EXPECT_EQ(colorOf(plate.outline), kWhite);
    sheet->document.close();
    settle(50);
    EXPECT_EQ(colorOf(Host::Document::open(temp.path("held.kest")).object("Wire1000")), kGreen);
}

TEST_F(MoveToolsTest, TheRotateToolTurnsTheSelectionAboutTheTypedCentre)
{
    const Host::Object square = sheet->add("Wire1002", rectangle(10, 0, 20, 10), plate.cut);
    // With nothing selected the command opens no panel.
    Host::runCommand("Cindral_RotateTool");
    EXPECT_FALSE(Host::TaskPanel::hasDialog());

    pick(square);
    open("Cindral_RotateTool");
    // Neither cut off to the limit nor stripped of its sign, key by key: refused by name when the edit ends.
    for (const char* typed : {"360.5", "-359.999999"}) {
        expectMessage(
            QString("Angle: \"%1\" is out of range: it must be from 0 to 360 degrees. The field keeps "
                    "its value, 0.")
                .arg(typed));
        enter("lineEditAngle", typed);
        EXPECT_EQ(shown("lineEditAngle"), "0");
    }
    expectMessage("Center X: \"-5\" is out of range: it must be from 0 to 1000 mm.");
    enter("lineEditCenterX", "-5");
    // Typed without Return: OK must take up the value of a field still being edited.
    type("lineEditAngle", "90");
    screenshot("rotate-tool");
    close("OK");
    // The refused -5 has left the centre at 0, so the quarter turn about the origin takes (x, y)
    // to (-y, x).
    EXPECT_THAT(square.boundBox(), Spans(-10, 10, 0, 20));
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process));

    // The centre is now read in inches: 1 is 25.4 mm. The half turn takes x to 50.8 - x and y to
    // -y, so -10 to 0 becomes 50.8 to 60.8.
    sheet->data().units = "IN";
    pick(square);
    open("Cindral_RotateTool");
    type("lineEditCenterX", "1");
    type("lineEditAngle", "180");
    close("OK");
    EXPECT_THAT(square.boundBox(), Spans(50.8, -20, 60.8, -10));
}

TEST_F(MoveToolsTest, ADecimalCommaMovesAndTurnsAsAPointDoes)
{
    open("Cindral_MoveTool");
    pick(plate.hole);
    enter("lineEditPositionX", "1,5");
    enter("lineEditPositionY", "-2,25");
    EXPECT_THAT(plate.outline.boundBox().minimum(), IsAt(1.5, -2.25, 1e-9));
    close("OK");

    const Host::Object square = sheet->add("Wire1002", rectangle(10, 0, 20, 10), plate.cut);
    pick(square);
    open("Cindral_RotateTool");
    type("lineEditCenterX", "10,5");
    type("lineEditAngle", "90,0");
    EXPECT_EQ(shown("lineEditAngle"), "90,0") << "the comma is no longer refused as it is typed";
    type("lineEditCenterY", "1e");
    expectMessage("Center Y: \"1e\" is not a number. The field keeps its value, 0.");
    // A plain click and not close(), which would fail because the panel is meant to stay open.
    click(findButton("OK"));
    settle(50);
    ASSERT_TRUE(Host::TaskPanel::hasDialog()) << "OK waits until the user has seen the field again";
    EXPECT_EQ(shown("lineEditCenterY"), "0");
    // The second OK finds only valid fields, with the centre's y back at 0, and carries out the
    // turn.
    close("OK");
    // A quarter turn about (10.5, 0): (x, y) goes to (10.5 - y, x - 10.5).
    EXPECT_THAT(square.boundBox(), Spans(0.5, -0.5, 10.5, 9.5));
}

TEST_F(MoveToolsTest, TheWholeJobMovesToTheOriginAndBack)
{
    // Without the text the job's box is that of the contours alone, which gives round numbers to
    // compare with.
    text.remove();
    plate.outline.setShape(rectangle(12, -5, 80, 40));
    Host::setTabEnabled(ComboTab::Process, true);
    open("Cindral_MoveToOrigin");
    click(findButton("  Move to X Origin"));
    // The second click must change nothing: the step is worked out from where the job is now, not
    // from where it was at the start.
    click(findButton("  Move to X Origin"));
    EXPECT_THAT(getJobBoundBox(sheet->document), Spans(0, -5, 68, 40));
    click(findButton(" Reset Position"));
    EXPECT_THAT(getJobBoundBox(sheet->document), Spans(12, -5, 80, 40));
    click(findButton("  Move to Origin"));
    screenshot("move-to-origin");
    // Cancel only closes this tool. The job stays at the origin, and Process stays enabled.
    close("Cancel");
    // The move is held in the placement, which is the whole way from the corner (12, -5) to the
    // origin.
    EXPECT_THAT(plate.hole.placement().position, IsAt(-12, 5, 1e-6));
    EXPECT_THAT(getJobBoundBox(sheet->document), Spans(0, 0, 68, 45));
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Process));
}

} // namespace
} // namespace CindralGui
