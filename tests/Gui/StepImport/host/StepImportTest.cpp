// STEP files go through the real dialog into a document, and on into a saved job.
// The job's cutting moves are turned back into space and held against the edges that were modelled.
#include "Gui/StepImport/StepImport.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/Preview/ReadJob.h"
#include "Gui/StepImport/ImportStepAskDialog.h"
#include "Gui/Workbench/FileCommands.h"
#include "tests/Gui/StepImport/Solids.h"
#include "tests/Harness/Files.h"
#include "tests/Harness/Materials.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <TopExp_Explorer.hxx>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

// The line breaks belong to the button captions, by which the tests look the buttons up.
const QString kImport = "Import and\nCompensate";
const QString kCancel = "Cancel\nimport";

// The helpers look up the active document at each call, so they follow whichever document an
// import opens. Answers to dialogs are lined up before the import is started, in the order in
// which the dialogs will appear.
class StepImportTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        installStarterDatabase(temp);
        // Several tests measure the job or its model from the origin, so the setting is fixed here
        // for all of them.
        Cindral::Preferences::kWorkbench.setString("MoveToOrigin", "TRUE");
    }

    // Must be called before the import, because it only registers what to do when the dialog
    // opens. What is passed as `first` runs in the open dialog, before the button is pressed.
    void answer(const QString& button, const std::function<void(QDialog&)>& first = {})
    {
        // Captured by value, since this method has returned by the time the dialog opens and its
        // arguments are gone.
        expectDialog([=](QDialog& dialog) {
            if (first)
                first(dialog);
            click(findButton(button, &dialog));
        });
    }

    // The usual name has spaces and an apostrophe, which must survive as far as the document's
    // label. Writing twice under one name in a test replaces the file.
    std::string write(const std::vector<TopoDS_Shape>& shapes,
                      const std::string& name = "it's a part.step") const
    {
        std::string path = temp.path(name);
        writeStep(path, shapes);
        return path;
    }

    static Host::Document document() { return Host::Document::active(); }
    static DocData& data() { return ManagerToolPaths::instance().getDocData(document()); }
    static std::size_t count(const char* group) { return document().object(group).members().size(); }
    // With no model in the group, at() throws and the test fails here instead of reading past the
    // end.
    static Host::Object model() { return document().object("StepModel").members().at(0); }

    /// The pen-down moves of the job in the saved project, but for the head's descents to the surface.
    Curves savedCuts() const
    {
        const std::string path = temp.path("job.kest");
        const std::string entry = document().name() + ".qvj";
        document().saveAs(path);
        Curves cuts;
        // Kept across the groups, so a cut may go on from one group into the next until the pen is
        // lifted.
        std::optional<Vector3d> position;
        for (const auto& group : readJob(document(), archiveEntry(path, entry), 0.01)) {
            for (const JobCommand& command : group) {
                // After the pen has been up there is no start to draw from, so the next pen-down
                // move only sets the position.
                if (command.kind == JobCommand::kPenUpMove)
                    position.reset();
                // Pen-down moves that carry values are the descents. They are left out without
                // touching the position, so they neither add a cut nor break the one around them.
                if (command.kind != JobCommand::kPenDownMove || !command.values.empty())
                    continue;
                // The middle of each move is recorded too, because farthest() looks at the points
                // of its first curves. Where a straight move cuts across a bend, both ends may lie
                // on the edge while the middle strays from it.
                if (position)
                    cuts.push_back({*position, (*position + command.point) / 2.0, command.point});
                position = command.point;
            }
        }
        return cuts;
    }
};

// With no points at all this gives kLargest, not 0.
double leftOf(const Curves& curves)
{
    double left = Geometry::kLargest;
    for (const auto& curve : curves)
        for (const Vector3d& point : curve)
            left = std::min(left, point.x);
    return left;
}

TEST_F(StepImportTest, TheImportCommandMakesASheetWithItsModelUnderItsContours)
{
    // The file dialog comes first and the import dialog second; both are prepared before
    // importFile() runs.
    expectFileDialog(write({placed(plate(true), quarterTurns().at(1))}));
    answer(kImport, [](QDialog& dialog) { screenshot("step-sheet", &dialog); });
    importFile();

    EXPECT_EQ(document().label(), "it's a part");
    // The outline and the hole of 20 are cut, and the pocket in the top, which does not go
    // through, is engraved.
    EXPECT_EQ(count("Cut"), 2U);
    EXPECT_EQ(count("Engrave"), 1U);
    EXPECT_FALSE(data().tube);
    EXPECT_NEAR(data().thickness, 3, 1e-6);
    EXPECT_EQ(data().sourceType, "STEP");
    EXPECT_FALSE(model().view().isVisible());
    const Geometry::BoundBox3d job = getJobBoundBox(document());
    EXPECT_LT(distanceXY(job.minimum(), {}), 1e-6);
    // The plate was written standing in another direction, so the model agrees with the job in X
    // and Y only if it was laid flat and moved along with its contours.
    EXPECT_LT(distanceXY(job.minimum(), model().boundBox().minimum()), 0.01);
    EXPECT_LT(distanceXY(job.maximum(), model().boundBox().maximum()), 0.01);
}

TEST_F(StepImportTest, TheImportCommandOffersAndTakesBothEndingsInAnyCase)
{
    for (const char* name : {"plate.stp", "plate.STP", "plate.Step"}) {
        SCOPED_TRACE(name);
        const std::string path = write({plate(false)}, name);
        // Capturing by reference will do here, since the dialog opens and closes inside
        // importFile(), while name and path still exist.
        expectDialog([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(
                files.nameFilters().join(";;").toStdString(),
                "All Formats (*.dxf *.dwg *.kest *.step *.stp);;Drawings (*.dxf *.dwg);;Cindral (*.kest);;"
                "CAD (*.step *.stp)");
            files.setDirectory(QString::fromStdString(temp.path()));
            auto* list = find<QListView>("listView", &dialog);
            // Reads the rows that the dialog really shows, so a file kept out by the name filter
            // is not among them.
            const auto listed = [&] {
                QStringList names;
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                    names << list->model()->index(row, 0, list->rootIndex()).data().toString();
                return names;
            };
            // The file dialog reads its directory in the background, so the name may turn up only
            // after a while.
            EXPECT_TRUE(waitUntil([&] { return listed().contains(name); }))
                << listed().join(' ').toStdString();
            list->clearSelection();
            // The full path is typed, so the file accepted does not depend on what the list has
            // selected.
            find<QLineEdit>("fileNameEdit", &dialog)->setText(QString::fromStdString(path));
            dialog.accept();
        });
        answer(kImport);
        importFile();
        ASSERT_TRUE(document());
        EXPECT_EQ(document().label(), "plate");
        EXPECT_EQ(count("Cut"), 2U);
        // With a document still open, the next round would first be asked whether to add the file
        // to it.
        document().close();
    }
}

TEST_F(StepImportTest, TheSavedJobFollowsTheEdgesOfTheModel)
{
    struct Case {
        TubeModel tube;
        // An index into quarterTurns(), for the way the tube lies in the file. The seam turns are
        // made in the dialog instead, one click each.
        std::size_t pose;
        int seamTurns;
    };
    // The last two are the same tube in the same pose, once with a seam turn and once without, so
    // a difference between them comes from the seam alone.
    for (const Case& test :
         {Case{workedTube("round", 50, 50, 25, 2), 0, 0}, Case{workedTube("round", 50, 50, 25, 3), 9, 1},
          Case{workedTube("square", 40, 40, 4.5, 3), 6, 0}, Case{workedTube("flat", 60, 30, 3, 2), 0, 0},
          Case{workedTube("upright", 60, 40, 3.75, 2.5), 8, 1},
          Case{workedTube("other", 60, 40, 3.75, 2.5), 8, 0}}) {
        SCOPED_TRACE(test.tube.name);
        const Geometry::Placement pose = quarterTurns().at(test.pose);
        answer(kImport, [&](QDialog& dialog) {
            for (int turn = 0; turn < test.seamTurns; ++turn)
                click(findButton("Rotate to Seam Position", &dialog));
            screenshot("step-" + test.tube.name, &dialog);
        });
        importStep(write({placed(test.tube.solid(), pose)}), {}, false);
        // Each edge of these tubes goes right through the wall, so nothing may be left over as
        // engraving.
        EXPECT_EQ(count("Engrave"), 0U);
        // The job began as a sheet, with a sheet's border; a tube has none.
        EXPECT_EQ(data().minBorderX, 0);
        EXPECT_EQ(data().stepRepeatBorderX, 0);
        Host::setCurrentTab(Host::ComboTab::Properties);
        ASSERT_TRUE(pressAccept());
        EXPECT_NEAR(data().thickness, test.tube.wall, 1e-6);
        EXPECT_GT(data().kerfOffset, 0.1) << "Only the metric catalogue has these tubes.";
        // With compensation on, the path would run beside the edges by the kerf offset, which is
        // over 0.1, and could not keep within 0.02 of them.
        find<QAbstractButton>("kerfcomp")->setChecked(false);
        // Tabs would interrupt the cuts, and the edges would then have stretches with no cut near
        // them.
        data().removeTabs(TabKind::Automatic, Removal::AtOnce);

        // The job lies a border's width further along the tube.
        const Curves cuts = savedCuts();
        // The product applies the pose of the file first and the importer's placement second,
        // which takes the edges from the frame in which the tube was built to where the model now
        // lies.
        Curves edges = moved(test.tube.cuts(), model().placement() * pose);
        EXPECT_NEAR(leftOf(edges), 0, 0.02);
        // Only the offset along X is taken out. An error across the tube or in its turn stays in,
        // and shows in the two distances that follow.
        edges = moved(edges, {{leftOf(cuts) - leftOf(edges), 0, 0}, {}});
        // Both directions are needed: this one finds edges that were not cut, the next one cuts
        // that follow no edge.
        EXPECT_LT(farthest(edges, cuts), 0.02);
        EXPECT_LT(farthest(cuts, edges), 0.02);
        document().close();
    }
}

TEST_F(StepImportTest, OtherPeoplesSectionsComeInWithTheirSizes)
{
    // Without the folder of samples the test is reported as skipped, not as passed.
    if (samplesDir().empty())
        GTEST_SKIP();
    struct Sample {
        const char* file;
        double width, height, wall;
    };
    for (const Sample& sample : {Sample{"Square_hollow_section_40x40x3", 40, 40, 3},
                                 Sample{"Rectangular_hollow_section_60x40x2.5", 60, 40, 2.5}}) {
        SCOPED_TRACE(sample.file);
        answer(kImport, [&](QDialog& dialog) { screenshot(std::string("step-") + sample.file, &dialog); });
        importStep(samplesDir() + "/step/" + sample.file + "_EN10219_S235JRH.step", {}, false);
        EXPECT_TRUE(data().tube);
        // The sizes expected are those in the file's name, so they do not come from this program's
        // own modelling.
        EXPECT_NEAR(data().tubeWidth, sample.width, 1e-4);
        EXPECT_NEAR(data().tubeHeight, sample.height, 1e-4);
        EXPECT_NEAR(data().thickness, sample.wall, 1e-4);
        EXPECT_EQ(count("Engrave"), 0U);
        document().close();
    }
}

TEST_F(StepImportTest, SizesStayAsMeasuredUnlessTypedOver)
{
    ImportStepAskDialog dialog(nullptr);
    // The part is handed over directly and the dialog is not run, so the fields can be read and
    // set without lining up answers.
    dialog.setPart(workedTube("flat", 40, 20, 2, 2).solid(), {});
    auto* width = find<QLineEdit>("editWidth", &dialog);
    // 40 mm are 1.5748 inches, shown as 1.575.
    EXPECT_EQ(width->text(), "1.575");
    findButton("mm", &dialog)->setChecked(true);
    // Reckoned back from the text shown, 1.575 inches would be 40.005. The field must therefore be
    // filled from the size held in the type, not from its own rounded text.
    EXPECT_EQ(width->text(), "40.000");
    findButton("Inch", &dialog)->setChecked(true);
    findButton("Rotate to Seam Position", &dialog)->click();
    // Turning by a quarter swaps the sides, so 40 x 20 becomes 20 x 40.
    EXPECT_NEAR(dialog.shapeType().width, 20, 1e-5);
    EXPECT_NEAR(dialog.shapeType().height, 40, 1e-5);
    width->setText("1");
    // An edit does count, and exactly: 1 inch is 25.4 to the last digit.
    EXPECT_EQ(dialog.shapeType().width, 25.4);

    for (const char* type : {"Sheet", "Tube"})
        find<QComboBox>("comboType", &dialog)->setCurrentText(type);
    // Going to a sheet and back must give the rectangular tube again, not just any tube.
    EXPECT_EQ(dialog.shapeType().shape, StockType::Rectangle);
}

TEST_F(StepImportTest, ASizeTypedWithADecimalCommaIsImportedAndOtherTextIsRefused)
{
    const std::string path = write({workedTube("square", 40, 40, 4, 3).solid()});
    answer(kImport, [this](QDialog& dialog) {
        click(findButton("mm", &dialog));
        auto* width = find<QLineEdit>("editWidth", &dialog);
        auto* radius = find<QLineEdit>("editCornerRadius", &dialog);
        // Real key presses are sent, because setting the text would skip what happens on leaving
        // the field or on Return. Focus needs an active window, so that comes first, and the
        // closing settle() lets the resulting events run before anything is checked.
        const auto typeInto = [&dialog](QLineEdit* field, const QString& text, Qt::Key end) {
            QApplication::setActiveWindow(&dialog);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, end);
            settle();
        };
        // The comma is taken as a decimal sign, and the text stays as it was typed.
        typeInto(width, "40,5", Qt::Key_Tab);
        EXPECT_EQ(width->text(), "40,5");
        const QString measured = radius->text();
        // Refused on leaving the field, and on Return, which would otherwise import at once.
        expectMessage("Corner Radius: \"4,0mm\" is not a number. The field keeps its value, " + measured +
                      ".");
        typeInto(radius, "4,0mm", Qt::Key_Tab);
        EXPECT_EQ(radius->text(), measured);
        // Nor is a size that no tube has: refused by name with its range, never read as it stands.
        for (const auto& [field, typed, range] :
             {std::tuple(width, "0", "above 0 mm"), std::tuple(width, "-40", "above 0 mm"),
              std::tuple(radius, "-0,5", "at least 0 mm")}) {
            // Read anew each round, since the fields hold different texts: the width has the 40,5
            // typed above, the radius its measured value.
            const QString before = field->text();
            // The ranges differ at zero: a width must be above it, while a radius of 0 is a sharp
            // corner and is allowed.
            expectMessage(QString("\"%1\" is out of range: it must be %2. The field keeps its value, %3.")
                              .arg(typed, range, before));
            typeInto(field, typed, Qt::Key_Tab);
            EXPECT_EQ(field->text(), before);
        }
        expectMessage("Width: \"40.5.1\" is not a number. The field keeps its value, 40,5.");
        typeInto(width, "40.5.1", Qt::Key_Return);
        // Return in the field must not have pressed the import button along with refusing the
        // text.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(width->text(), "40,5");
        screenshot("step-typed-width", &dialog);
        expectMessage("The model is not a tube of the chosen size."); // it is imported as typed
    });
    importStep(path, {}, false);
    ASSERT_TRUE(data().tube);
    EXPECT_DOUBLE_EQ(data().tubeWidth, 40.5);
    // Only the width was typed; on a square tube the height goes with it.
    EXPECT_DOUBLE_EQ(data().tubeHeight, 40.5);
    EXPECT_NEAR(data().cornerRadius, 4, 1e-6) << "as measured, though shown rounded";
}

TEST_F(StepImportTest, AnUnknownTubeCannotBeImportedNotEvenByEscape)
{
    const std::string path = write({TubeModel{"odd", 50.06, 50.06, 25.03, 2}.solid()});
    const Host::Document open = Host::Document::create("Open");
    // A value that an import would have no reason to keep, so finding it unchanged at the end
    // shows that the open document's settings were left alone.
    data().units = "MM";
    // The objects are noted first, so that the comparison at the end covers the document's whole
    // content.
    const std::vector<Host::Object> before = open.objects();
    expectDialog([](QDialog& dialog) {
        EXPECT_EQ(find<QLabel>("labelMessage", &dialog)->text(), "Shape not found in material database");
        EXPECT_FALSE(findButton(kImport, &dialog)->isEnabled());
        screenshot("step-unknown", &dialog);
        // Escape goes round the disabled button, so it has to count as cancelling and must not
        // accept the part.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    importStep(path, open, true);
    // The second way out is closing the window, this time for an import that is given no document.
    expectDialog([](QDialog& dialog) { dialog.close(); });
    importStep(path, {}, false);

    EXPECT_THAT(Host::Document::all(), ElementsAre(open));
    EXPECT_EQ(open.objects(), before);
    EXPECT_EQ(data().units, "MM");
    // A finished import writes STEP here, as the sheet test shows, so an empty text means that
    // nothing was taken over.
    EXPECT_EQ(data().sourceType, "");
}

TEST_F(StepImportTest, SolidsThatAreNeitherSheetNorTubeAreToldSoInWordsThatFitThemAndLeaveNoTrace)
{
    // The first place takes the part's height when laid flat, its smallest extent, and the second
    // the thickest sheet allowed, 6.350 mm or 0.250 in.
    const QString neither =
        "This solid is neither a sheet nor a tube, so it cannot be imported. Laid flat it is "
        "still %1 high, where a sheet is at most %2 thick; and ";
    const QString solid = "it is solid, with no hollow along it as a tube has.";
    const QString open = "its wall does not go all round it as a tube's does.";
    struct Case {
        const char* name;
        TopoDS_Shape shape;
        QString inches;
        QString millimetres;
    };
    // The heights follow from the shapes: the block is 10 high, or 0.394 in; bar, channel and
    // bracket are 50, or 1.969 in; the reducer is 60 at its wide end, or 2.362 in. Only the ending
    // tells whether the part is solid, open or changing in section.
    const Case cases[] = {{"block", block({}, {100, 50, 10}), neither.arg("0.394 in", "0.250 in") + solid,
                           neither.arg("10.000 mm", "6.350 mm") + solid},
                          {"bar", block({}, {50, 50, 200}), neither.arg("1.969 in", "0.250 in") + solid,
                           neither.arg("50.000 mm", "6.350 mm") + solid},
                          {"channel", uChannel(), neither.arg("1.969 in", "0.250 in") + open,
                           neither.arg("50.000 mm", "6.350 mm") + open},
                          {"bracket", bentBracket(), neither.arg("1.969 in", "0.250 in") + open,
                           neither.arg("50.000 mm", "6.350 mm") + open},
                          {"reducer", reducer(),
                           neither.arg("2.362 in", "0.250 in") + "its section changes along its length, as "
                                                                 "a tube's does not.",
                           neither.arg("60.000 mm", "6.350 mm") +
                               "its section changes along its length, as a tube's does not."}};
    const Host::Document mine = Host::Document::create("mine");
    // Gives the open document something to hold, so that a group left behind by a cancelled import
    // would show up beside it.
    mine.addGroup("Kept");
    // Adding goes first because it needs the open document. That is closed after the first pass,
    // and the second then expects no document at all once an import is cancelled.
    for (const bool adding : {true, false}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (adding ? ", adding" : ""));
            if (adding) {
                mine.activate();
                // The question whether to add the file comes before the file dialog, and only
                // while a document is open.
                expectMessage("add this file", "Add");
            }
            expectFileDialog(
                write({placed(test.shape, quarterTurns().at(3))}, std::string(test.name) + ".step"));
            expectDialog([&](QDialog& dialog) {
                auto* message = find<QLabel>("labelMessage", &dialog);
                EXPECT_EQ(message->text(), test.inches);
                click(findButton("mm", &dialog));
                // The message must be written again in the new unit, not only when the dialog
                // opens.
                EXPECT_EQ(message->text(), test.millimetres);
                EXPECT_FALSE(find<QWidget>("groupProperties", &dialog)->isVisible()) << "nothing to choose";
                EXPECT_FALSE(findButton("Rotate to Seam Position", &dialog)->isVisible());
                EXPECT_FALSE(findButton(kImport, &dialog)->isEnabled());
                if (adding)
                    screenshot(std::string("step-neither-") + test.name, &dialog);
                click(findButton(kCancel, &dialog));
            });
            importFile();
            if (adding) {
                EXPECT_THAT(Host::Document::all(), ElementsAre(mine));
                EXPECT_THAT(mine.objects(), ElementsAre(mine.object("Kept")));
            } else {
                EXPECT_THAT(Host::Document::all(), IsEmpty());
            }
        }
        if (adding)
            mine.close();
    }
}

TEST_F(StepImportTest, AThinPartTooSmallForASheetOfItsOwnSizeComesInAsOne)
{
    const TopoDS_Shape tab = without(block({}, {20, 20, 3}), {drill({10, 10, 0}, {0, 0, 1}, 6)});
    expectFileDialog(write({placed(tab, quarterTurns().at(2))}, "tab.step"));
    answer(kImport, [](QDialog& dialog) {
        EXPECT_EQ(find<QComboBox>("comboType", &dialog)->currentText(), "Sheet");
        EXPECT_EQ(find<QLabel>("labelMessage", &dialog)->text(), "");
        screenshot("step-tab", &dialog);
    });
    importFile();
    ASSERT_TRUE(document());
    EXPECT_FALSE(data().tube);
    EXPECT_NEAR(data().thickness, 3, 1e-6);
    const std::vector<Host::Object> cuts = document().object("Cut").members();
    // Stops here on another count, since the lines below index both entries.
    ASSERT_EQ(cuts.size(), 2U);
    // The hole comes before the outline in the group. It is round and drawn in small steps, so its
    // size gets more leeway than the straight sides do.
    EXPECT_NEAR(cuts[0].boundBox().lengthX(), 6, 0.02);
    EXPECT_NEAR(cuts[1].boundBox().lengthX(), 20, 1e-3);
    EXPECT_NEAR(cuts[1].boundBox().lengthY(), 20, 1e-3);
}

TEST_F(StepImportTest, LaterShapesThatGiveNothingLeaveTheAcceptedPartsAlone)
{
    // A single face taken off a block has no volume, so it stands for geometry that holds no
    // solid.
    const TopoDS_Shape face = TopExp_Explorer(block({}, {9, 9, 9}), TopAbs_FACE).Current();
    const std::string path = write({plate(false), face, plate(true), plate(false)});
    // Three answers serve four shapes: the loose face asks nothing, and the plate with the pocket
    // is the one skipped.
    answer(kImport);
    answer("Skip");
    answer(kImport);
    importStep(path, {}, false);
    EXPECT_EQ(count("Cut"), 2U);
    EXPECT_EQ(count("Cut001"), 2U);
    // The numbering follows the accepted parts, so the skipped one leaves no gap between Cut and
    // Cut001.
    EXPECT_FALSE(document().object("Cut002"));
    // Takes the last member, which is the outline, as holes are filed before it.
    const auto outline = [](const char* group) {
        return document().object(group).members().back().boundBox();
    };
    // The second part has to be laid beside the first, not on top of it.
    EXPECT_FALSE(outline("Cut").intersects(outline("Cut001")));
    settle();
    document().close();

    answer(kImport);
    // Cancelling at a later solid gives up the whole import, along with the plate accepted just
    // before, whereas skipping drops only the one.
    answer(kCancel);
    importStep(path, {}, false);
    EXPECT_THAT(Host::Document::all(), IsEmpty());

    expectMessage("No solids found");
    importStep(write({face}), {}, false);
    EXPECT_THAT(Host::Document::all(), IsEmpty());
}

TEST_F(StepImportTest, EachSolidOfAnAssemblyBecomesAPartAndLooseGeometryIsKept)
{
    // The face is put into the same compound as three plates, so one root of the file holds both
    // solids and loose geometry.
    const TopoDS_Shape face = TopExp_Explorer(block({}, {9, 9, 9}), TopAbs_FACE).Current();
    const std::string path = write({Geometry::makeCompound(
        {Geometry::moved(plate(false), quarterTurns().at(5)), plate(true), plate(false), face})});
    answer(kImport);
    answer(kImport);
    answer("Skip");
    importStep(path, {}, false);
    // The first plate has no pocket and the second has one, so the engravings tell which part went
    // into which group.
    EXPECT_EQ(count("Engrave"), 0U);
    EXPECT_EQ(count("Engrave001"), 1U);
    // This plate was turned within the assembly, and a height of 3 shows that it was laid flat all
    // the same.
    EXPECT_NEAR(model().boundBox().lengthZ(), 3, 1e-5);
    // The last object is the loose face of 9 x 9, known by its diagonal of 12.73. It stays outside
    // the groups of the parts.
    EXPECT_NEAR(document().objects().back().boundBox().diagonalLength(), std::hypot(9, 9), 1e-5);
    EXPECT_FALSE(document().objects().back().group());
}

TEST_F(StepImportTest, AFailureIsToldAndLeavesTheDocumentAsItWas)
{
    const std::string path = write({TubeModel{"flat", 40, 20, 2, 2}.solid()});
    answer(kImport);
    importStep(path, {}, false);
    EXPECT_TRUE(data().rotateTube);
    const std::vector<Host::Object> before = document().objects();

    // The zero is put in as text and not typed, and the import is pressed at once, so the failure
    // comes while the part is being brought in and must be undone there.
    answer(kImport, [](QDialog& dialog) { find<QLineEdit>("editWidth", &dialog)->setText("0"); });
    expectMessage("could not be imported");
    importStep(path, document(), true);
    expectMessage("add this file", "Add");
    // The file has the right opening but breaks off in its header, so it passes the file dialog
    // and fails only on reading.
    expectFileDialog(temp.write("broken.STEP", "ISO-10303-21;\nHEADER;"));
    expectMessage("Cannot open STEP file");
    importFile();
    // Checked after both failures, so neither may have left an object or taken one away.
    EXPECT_EQ(document().objects(), before);
    EXPECT_NEAR(data().tubeWidth, 40, 1e-6);

    // Same tube, but with its seam a quarter further on than the part already in the document,
    // which calls up the message and, once it is answered, changes the document's rotateTube.
    answer(kImport, [](QDialog& dialog) { click(findButton("Rotate to Seam Position", &dialog)); });
    expectMessage("another stock or seam position");
    importStep(path, document(), true);
    EXPECT_FALSE(data().rotateTube);
    // The strip is as high as the tube's perimeter, 104 + 12.57, and the turn does not alter that.
    EXPECT_NEAR(getJobBoundBox(document()).lengthY(), 116.57, 0.01);
}

} // namespace
} // namespace CindralGui
