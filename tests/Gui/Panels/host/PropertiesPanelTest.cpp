// The Properties panel in the real window: choosing a database and a stock, accepting it,
// the stock's drawing, and reading a project back.
#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/Panels/KestTabs.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Gui/Panels/Properties/ListItems.h"
#include "Host/View.h"
#include "Support/ScopeGuard.h"
#include "tests/Harness/Materials.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Wire.hxx>

#include <random>

namespace CindralGui {
namespace {

using namespace Testing;
using Cindral::Preferences::kMachine;
using Cindral::Preferences::kMaterialDatabase;
using Cindral::Preferences::kWorkbench;
using Host::ComboTab;

// The values are shape, thickness, width or diameter, height, metric flag and material, in that
// order. Sizes are in millimetres, unless the metric flag is false as in {"Sheet", 0.125, 0, 0,
// false}, where they are inches.
const Stock kSquare40{"Square", 2, 40};
const Stock kRound50{"Round", 2, 50};
const Stock kRectangle{"Rectangle", 2, 60, 30};
// The way once round the outside of kSquare40 with a corner radius of 2 mm: four flats of 40 - 2 *
// 2 = 36 mm make 144, and four quarter arcs make 2 * pi * 2 = 12.5664, together 156.5664 mm.
constexpr double kSquare40Round = 156.5664;

// Compares the width with the smaller of the size hint and the maximum width, so that a button
// held narrow by its own maximum is not reported. With a hint of 120 and a maximum of 80, a width
// of 80 passes and 79 counts as cut off. Hidden widgets are passed over, so a caption is judged
// only while the chosen stock shows it.
bool isCaptionCutOff(const QWidget& widget)
{
    return widget.isVisible() && (widget.inherits("QLabel") || widget.inherits("QAbstractButton")) &&
           widget.width() < std::min(widget.sizeHint().width(), widget.maximumWidth());
}

// Drives the one panel that KestTabs holds, together with a fresh document and a starter database
// for each test. The helpers work on whatever the document member refers to at the time, so a test
// that changes to another job assigns that member.
class PropertiesPanelTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        panel = KestTabs::instance().getPropertiesPanel();
        ASSERT_NE(panel, nullptr);
        // The path is kept because sql() and several tests go to the file directly with the
        // sqlite3 program, past the panel.
        database = installStarterDatabase(temp);
        // The panel belongs to a singleton and outlives the test, so these buttons are put into a
        // known state first. The automatic sheet size matters most: tests that type a size have to
        // switch it off by a click, which would switch it on if it started unchecked.
        for (const char* button : {"radioCornerRadius", "checkBoxSheetSizeAuto"})
            find<QAbstractButton>(button)->setChecked(true);
        find<QAbstractButton>("checkBoxRotateTube90")->setChecked(false);
        document = Host::Document::create();
    }

    // Adds a closed rectangle at z = 0 in a new group under "Part", which the first call creates.
    // The group name decides how the job treats the contour: "Cut" by default, while tests pass
    // "Engrave", "Raster", "Reference" or "Error". A name already taken in the document gets a
    // number, so a second "Raster" becomes "Raster001".
    Host::Object addRectangle(double minX, double minY, double maxX, double maxY,
                              const std::string& groupName = "Cut")
    {
        Host::Object part = findGroup(document, "Part");
        if (!part)
            part = document.addGroup("Part");
        const Host::Object group = document.addGroup(groupName);
        part.addMember(group);
        // The counter keeps the names apart within a test: Polyline1000, Polyline2000 and so on.
        Host::Object feature = document.addFeature("Polyline" + std::to_string(++parts * 1000));
        feature.setShape(BRepBuilderAPI_MakePolygon(gp_Pnt(minX, minY, 0), gp_Pnt(maxX, minY, 0),
                                                    gp_Pnt(maxX, maxY, 0), gp_Pnt(minX, maxY, 0), true)
                             .Wire());
        group.addMember(feature);
        return feature;
    }

    // Looks the settings up anew on each call, since the document member may refer to another job
    // by then. After reopen(), a reference taken earlier belongs to the closed document.
    DocData& settings() const { return ManagerToolPaths::instance().getDocData(document); }
    std::vector<Host::Object> drawn(const char* group) const { return findGroup(document, group).members(); }

    // A failed assertion here ends this helper alone; the test that called it runs on with the
    // failure recorded.
    void sql(const std::string& statements) const
    {
        ASSERT_EQ(runProgram("sqlite3", {database, statements}).exitCode, 0);
    }

    // Saves the job, closes it and reads it back after the panel has shown something quite
    // different. The stock chosen in between is a round tube in inches of stainless steel, so a
    // unit, shape or material that the test then finds must have come from the file.
    void reopen()
    {
        document.saveAs(temp.path("job.kest"));
        document.close();
        // So that nothing of the job is left on the panel or in the preferences.
        kWorkbench.clear();
        document = Host::Document::create();
        chooseStock({"Round", 0.065, 1, 0, false, "Stainless Steel"});
        document.close();
        document = Host::Document::open(temp.path("job.kest"));
    }

    static std::string shown(const char* list) { return find<QComboBox>(list)->currentText().toStdString(); }
    static std::string typed(const char* field) { return find<QLineEdit>(field)->text().toStdString(); }
    // QLineEdit::setText() does not emit editingFinished, which the panel takes as the end of an
    // entry, so the signal is emitted by hand. Tests that call setText() alone leave the value for
    // Accept to pick up.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        Q_EMIT field->editingFinished();
    }

    KestTabProp* panel = nullptr;
    std::string database;
    Host::Document document;
    int parts = 0;
};

TEST_F(PropertiesPanelTest, AcceptStoresTheSheetWithItsKerfAndFeeds)
{
    const Host::Object part = addRectangle(10, 10, 110, 60);
    // Gives the job a project name before it is accepted, so that the check of savedJobOutdated
    // below concerns a job that has a file.
    document.setFileName(temp.path("old.kest"));
    ASSERT_TRUE(acceptStock({"Sheet", 0.125, 0, 0, false, "Stainless Steel"}));

    EXPECT_TRUE(Host::isCurrentTab(ComboTab::Process));
    EXPECT_TRUE(settings().savedJobOutdated);
    EXPECT_TRUE(settings().makeJob);
    // The unit is what the panel shows; the stored sizes are millimetres all the same. The 0.125
    // in chosen here are stored as 0.125 * 25.4 = 3.175.
    EXPECT_EQ(settings().units, "IN");
    EXPECT_EQ(settings().material, "Stainless Steel");
    EXPECT_DOUBLE_EQ(settings().thickness, 3.175);
    // The automatic sheet reaches from the origin to the far edges of the part, not just round it.
    // A part from 10 to 110 and from 10 to 60 therefore gets a sheet of 110 x 60 mm, whose outline
    // starts at 0.
    EXPECT_NEAR(settings().sheetSizeX, 110, 1e-3);
    // The database gives the kerf in inches, 0.007, and the job holds it in millimetres, 0.1778.
    EXPECT_NEAR(settings().kerfOffset, 0.007 * 25.4, 1e-7);
    EXPECT_NEAR(settings().cutFeedrate, 0.7, 1e-6);
    EXPECT_EQ(settings().cutPierceDuration, 300);
    EXPECT_EQ(settings().rasterFeedrate, 20);
    EXPECT_TRUE(settings().hasOffset(part));
    EXPECT_EQ(kWorkbench.getString("Thickness"), "3.175");

    const Geometry::BoundBox3d outline = document.object("sheetlayout").boundBox();
    EXPECT_NEAR(outline.minX, 0, 1e-6);
    EXPECT_NEAR(outline.maxY, 60, 1e-6);
}

TEST_F(PropertiesPanelTest, AcceptWarnsWhenCutContoursWouldGetNoKerf)
{
    // A database of the oldest form, which knows no kerf: its upgrade gives every entry a kerf of 0.
    const std::string old = temp.path("old.db");
    // With -bail, sqlite3 stops at the first statement that fails and returns an error, so a
    // mistake in the schema shows up here rather than as an odd result in the panel.
    ASSERT_EQ(
        runProgram("sqlite3", {"-bail", old},
                   "CREATE TABLE units(unit_id INTEGER PRIMARY KEY, unit_name);"
                   "CREATE TABLE stock_types(stock_type_id INTEGER PRIMARY KEY, unit_id, stock_type, "
                   "tube_shape);"
                   "CREATE TABLE materials(material_id INTEGER PRIMARY KEY, stock_type_id, material_name, "
                   "material_type);"
                   "CREATE TABLE dimensions(dimension_id INTEGER PRIMARY KEY, user_id, thickness_value, "
                   "diameter, width, height, corner_radius, material_id);"
                   "CREATE TABLE processes(process_id INTEGER PRIMARY KEY, process_name, process_type, "
                   "dimension_id);"
                   "CREATE TABLE gases(gas_id INTEGER PRIMARY KEY, user_id, gas_name, process_id);"
                   "CREATE TABLE laser_parameters(laser_parameter_id INTEGER PRIMARY KEY, user_id, "
                   "acceleration, feedrate, power, min_power, frequency, pressure, gas_delay, nozzle_gap, "
                   "focus_offset, lift_height, laser_mode, pierce_power, pierce_frequency, pierce_pulses, "
                   "pierce_duration, pierce_nozzle_gap, pierce_pressure, pierce_gas_delay, gas_id, "
                   "is_default);"
                   "INSERT INTO units VALUES (1, 'IN');"
                   "INSERT INTO stock_types VALUES (1, 1, 'Sheet', NULL);"
                   "INSERT INTO materials VALUES (1, 1, 'Steel', 'A');"
                   "INSERT INTO dimensions(dimension_id, thickness_value, material_id) VALUES (1, 0.25, 1);"
                   "INSERT INTO processes VALUES (1, 'Cut', '', 1);"
                   "INSERT INTO gases VALUES (1, 1, 'Air', 1);"
                   "INSERT INTO laser_parameters(acceleration, feedrate, gas_id) VALUES (1, 0.5, 1);")
            .exitCode,
        0);
    // Puts the old file in place of the starter database for the model at index 1 of the list. The
    // file is read when that entry is chosen, hence the way over index 0 below.
    kMaterialDatabase.group("CR2200").setString("Filename", old);
    auto* models = find<QComboBox>("comboDatabase");
    // The first round opens the file in its old form and upgrades it; the second opens it as
    // already upgraded, which has to work as well and must leave the values as they are.
    for (int opening = 0; opening < 2; ++opening) {
        models->setCurrentIndex(0);
        models->setCurrentIndex(1);
    }
    const Stock steel{"Sheet", 0.25, 0, 0, false, "Steel"};
    addRectangle(0, 0, 100, 50, "Engrave");
    ASSERT_TRUE(acceptStock(steel)); // Nothing is cut, so the kerf does not matter.
    EXPECT_EQ(settings().kerfOffset, 0);
    EXPECT_DOUBLE_EQ(settings().cutFeedrate, 0.5);

    // The second rectangle goes into a "Cut" group, and from here on the missing kerf matters.
    addRectangle(0, 60, 100, 110);
    // The handler is registered before the press, because the dialog appears while pressAccept()
    // is still running and has to be answered from within it.
    expectDialog([](QDialog& box) {
        EXPECT_TRUE(static_cast<QMessageBox&>(box).text().startsWith("The kerf for this stock is 0"));
        screenshot("kerf-zero-warning", &box);
        findButton("OK", &box)->click();
    });
    // The message is a warning and no refusal: Accept still succeeds, with a kerf of 0 stored.
    ASSERT_TRUE(pressAccept());
    EXPECT_EQ(settings().kerfOffset, 0);

    settings().setKerfCompensation(false); // The operator has chosen to cut on the line.
    // No dialog is announced here, since without compensation a kerf of 0 changes nothing in the
    // cut.
    ASSERT_TRUE(pressAccept());
    settings().setKerfCompensation(true);
    ASSERT_EQ(runProgram("sqlite3", {old, "UPDATE laser_parameters SET feedrate = 0"}).exitCode, 0);
    // The panel works with what it read when the model was chosen. Going to index 0 and back makes
    // it read the changed feed rate from the file.
    models->setCurrentIndex(0);
    models->setCurrentIndex(1);
    // With both values missing there is one message that names both, not two in a row.
    expectMessage("no kerf and no cut feed rate");
    ASSERT_TRUE(acceptStock(steel));
}

TEST_F(PropertiesPanelTest, AMaterialNameOutsideLatin1ComesBackWhole)
{
    // The Cyrillic letters, the dash and the tick lie outside Latin-1, so a single conversion
    // through it on the way would lose them. The name is followed from the database through the
    // panel into the job, the preferences and getParameter().
    const QString name = QString::fromUtf8("Сталь 1.4301 – Ø ✓");
    sql("UPDATE materials SET material_name = '" + name.toStdString() + "' WHERE material_name = 'Aluminum'");
    addRectangle(0, 0, 100, 50);
    ASSERT_TRUE(acceptStock({"Sheet", 3, 0, 0, true, name}));
    EXPECT_EQ(settings().material, name.toStdString());
    EXPECT_EQ(kWorkbench.getString("Material"), name.toStdString());
    EXPECT_EQ(KestTabBase::getParameter("Material"), name);
}

TEST_F(PropertiesPanelTest, SquareTubeIsLaidOutOnceRoundAndGetsTabs)
{
    // The part is 156.5 mm high and the tube 156.5664 mm round, so the wrap counts as closed
    // although 0.0664 mm are left open.
    addRectangle(0, 0, 300, 156.5);
    chooseStock(kSquare40);
    ASSERT_EQ(drawn("CornerLines").size(), 5U);
    EXPECT_NEAR(drawn("CornerLines")[1].boundBox().maxY, kSquare40Round, 5e-5);
    EXPECT_NEAR(drawn("CornerLines")[1].boundBox().maxX, 300, 1e-6);
    // The positions are the middles of the corner arcs, counted from the middle of a flat. The
    // first is 18 + pi / 2 = 19.5708, and each next one lies a flat and an arc further, 36 + pi =
    // 39.1416. The fourth is 19.5708 + 3 * 39.1416 = 136.9956.
    EXPECT_NEAR(settings().cornerPositions.at(3), 136.9956, 5e-5);
    EXPECT_TRUE(settings().wrapClosed);
    ASSERT_EQ(drawn("SeamLines").size(), 1U);
    EXPECT_EQ(pythonValue("len(App.ActiveDocument.SeamLines.Group[0].Shape.Edges)"), "2");

    ASSERT_TRUE(pressAccept());
    EXPECT_TRUE(settings().hasAutomaticTabs());
    // Accept has changed to the Process tab. There the corner lines show and the seam does not; on
    // the Job tab the corner lines go too.
    EXPECT_TRUE(drawn("CornerLines")[0].view().isVisible());
    EXPECT_FALSE(drawn("SeamLines")[0].view().isVisible());
    Host::setCurrentTab(ComboTab::Job);
    EXPECT_FALSE(drawn("CornerLines")[0].view().isVisible());

    // Accepting a sheet elsewhere leaves this job's tabs alone.
    const Host::Document tube = std::exchange(document, Host::Document::create());
    addRectangle(0, 0, 50, 50);
    ASSERT_TRUE(acceptStock());
    EXPECT_TRUE(ManagerToolPaths::instance().hasAutomaticTabs(tube));
}

TEST_F(PropertiesPanelTest, RefusalsLeaveTheJobPanelsClosed)
{
    // Turns the 1 in tube of the database into one of 0.49 in, just under the minimum of 0.5 in,
    // so that the refused diameter can be chosen from the list like any other.
    sql("UPDATE properties SET diameter = 0.49 WHERE diameter = 1");
    // At 200 mm the part is higher than kSquare40 is round, 156.5664 mm, which brings up the
    // question about overlapping further down. Its length of 100 mm is what the tube length of 99
    // is set against.
    addRectangle(0, 0, 100, 200);
    expectMessage("Diameter too small. Minimum diameter is 0.500\" (12.70mm)");
    EXPECT_FALSE(acceptStock({"Round", 0.065, 0.49, 0, false}));
    // A refused stock must not reach the preferences either.
    EXPECT_FALSE(kWorkbench.has("Material"));

    chooseStock(kSquare40);
    // One text is a number out of range and the other no number at all. Both are refused before
    // the question about overlapping, which is not announced here.
    for (const char* dpi : {"0", "fine"}) {
        find<QLineEdit>("lineEditDpiY")->setText(dpi);
        expectMessage("Dpi");
        EXPECT_FALSE(pressAccept());
    }
    find<QLineEdit>("lineEditDpiY")->setText("300");

    const Question overlap{
        "Accept Overlapped Geometry", "Wrapping Beyond 360", {"Accept", "Cancel"}, "Cancel"};
    // Cancel is the default, so Return and Escape have to refuse just as the button does.
    for (const char* answer : {"Cancel", "Return", "Escape"}) {
        SCOPED_TRACE(answer);
        expectQuestion(overlap, answer, "properties-wrap-beyond-360");
        EXPECT_FALSE(pressAccept());
    }
    // Accepting the overlap does not waive the later checks: a part of 100 mm does not fit on a
    // tube of 99 mm.
    find<QLineEdit>("m_lineEditTubeLength")->setText("99");
    expectQuestion(overlap, "Accept", "properties-wrap-beyond-360");
    expectMessage("too long for the tube");
    EXPECT_FALSE(pressAccept());
    find<QLineEdit>("m_lineEditTubeLength")->setText("2000");
    expectQuestion(overlap, "Accept", "properties-wrap-beyond-360");
    EXPECT_TRUE(pressAccept());
    // The 2000 mm typed are cut down to the greatest length, 1320.8 mm, and the job is accepted
    // with that.
    EXPECT_NEAR(settings().tubeLength, 1320.8, 1e-3);

    addRectangle(0, 0, 10, 10, "Raster");
    // The first raster lies between 0 and 10 mm, on the flat that ends at 18. This one runs from
    // 15 to 25 mm and so across the first corner arc, from 18 to 21.14, which is why it is the one
    // the message names.
    const Host::Object logo = addRectangle(0, 15, 10, 25, "Raster");
    ASSERT_EQ(logo.group().name(), "Raster001");
    expectMessage(QString::fromStdString(logo.name()) + " is not allowed to be wrapped");
    acceptStock(kSquare40);

    // Limits that are set in part count the rest as 0.
    kMachine.setFloat("BedSizeX", 40);
    expectMessage("Invalid Wall Thickness.");
    pressAccept();
}

TEST_F(PropertiesPanelTest, EveryChangeOfStockWithdrawsTheAcceptance)
{
    // Gives the changes below something to change to: a second type, "Other", for each material,
    // and a corner radius of 4 for the 60 x 30 tube. A size hangs on its gas and the gas on its
    // laser parameters by id, so the rows have to be added in this order; the kerf of 0.008 keeps
    // the zero-kerf warning away.
    sql("INSERT INTO materials SELECT material_id + 100, stock_type_id, material_name, 'Other' FROM "
        "materials;"
        "INSERT INTO properties(process_name, thickness_value, width, height, corner_radius, material_id) "
        "SELECT 'Cut', 2, 60, 30, 4, material_id FROM properties WHERE height = 30;"
        "INSERT INTO gases(property_id) SELECT property_id FROM properties WHERE corner_radius = 4;"
        "INSERT INTO laser_parameters(kerf, gas_id) SELECT 0.008, gas_id FROM gases "
        "JOIN properties USING(property_id) WHERE corner_radius = 4");
    installStarterDatabase(temp);
    addRectangle(0, 0, 100, 50);
    // Each pair is a stock to accept and one change to make after it. The stock has to show the
    // list that is changed: a tube for wall and width, a rectangular one for height, and a sheet,
    // the default, for the first three.
    const std::pair<Stock, std::function<void()>> changes[] = {
        {{}, [] { click(find<QAbstractButton>("m_radioInches")); }},
        {{}, [] { chooseText("m_comboMaterial", "Aluminum"); }},
        {{}, [] { chooseSize("comboSheetThickness", 6); }},
        {kRound50, [] { chooseSize("m_comboTubeThickness", 3); }},
        {kRound50, [] { chooseSize("m_comboTubeWidth", 40); }},
        {kRectangle, [] { chooseSize("m_comboTubeHeight", 40); }},
        {kRectangle, [] { chooseSize("comboCornerRadius", 4); }},
        {kRectangle, [] { chooseText("m_comboMaterialType", "Other"); }},
    };
    for (const auto& [stock, change] : changes) {
        ASSERT_TRUE(acceptStock(stock));
        // Accept leaves the Process tab in front, and the lists to be changed are on this one.
        Host::setCurrentTab(ComboTab::Properties);
        EXPECT_TRUE(Host::isTabEnabled(ComboTab::Job));
        change();
        // The expectation covers the three together: it fails if either tab is still enabled or if
        // makeJob is still set.
        EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process) || Host::isTabEnabled(ComboTab::Job) ||
                     settings().makeJob);
    }
}

TEST_F(PropertiesPanelTest, SwitchingDocumentsDoesNotRestoreAWithdrawnAcceptance)
{
    addRectangle(0, 0, 100, 50);
    ASSERT_TRUE(acceptStock());
    // The file is written while the job is accepted, so it records an acceptance that the next
    // line withdraws. Coming back to the document must follow the state in memory and not that
    // file.
    document.saveAs(temp.path("job.kest"));
    chooseStock({"Sheet", 6});
    // A new document becomes the active one, which makes the return to the first a real switch.
    Host::Document::create();
    document.activate();
    settle();
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Job));
}

TEST_F(PropertiesPanelTest, AProjectWhoseNameAnEditClearedKeepsItsMaterialAcrossSwitches)
{
    addRectangle(0, 0, 100, 50);
    find<QAbstractButton>("checkBoxEngraveSettingDefault")->setChecked(true);
    ASSERT_TRUE(acceptStock({"Sheet", 3, 0, 0, true, "Stainless Steel"}));
    document.saveAs(temp.path("job.kest"));
    // Choosing another engrave process after the save makes the saved job outdated, as checked
    // below. The default has to be off for the choice to count.
    find<QAbstractButton>("checkBoxEngraveSettingDefault")->setChecked(false);
    chooseText("comboEngraveProcess", "Light");
    ASSERT_TRUE(settings().savedJobOutdated);

    const Host::Document other = Host::Document::create();
    settle();
    document.activate();
    settle();
    EXPECT_EQ(settings().units, "MM");
    EXPECT_EQ(settings().material, "Stainless Steel");
    // The settings are kept for each document, and the one opened in between must not inherit the
    // material of the accepted job.
    EXPECT_EQ(ManagerToolPaths::instance().getDocData(other).material, "");
}

TEST_F(PropertiesPanelTest, TypedSheetSizeIsClampedAndConvertedOnlyWithTheUnit)
{
    addRectangle(0, 0, 100, 50);
    chooseStock({"Sheet", 0.125, 0, 0, false});
    click(find<QAbstractButton>("checkBoxSheetSizeAuto"));
    type(find<QLineEdit>("lineEditSheetSizeX"), "10");
    type(find<QLineEdit>("lineEditSheetSizeY"), "30");
    // The bed is 25 in deep, so the 30 typed become 25.
    EXPECT_EQ(typed("lineEditSheetSizeY"), "25");

    // Applying the preferences refreshes the panel without a change of unit. The typed 10 has to
    // stay 10; converting on each refresh would turn it into 254.
    Host::Events::raisePreferencesApplied();
    EXPECT_EQ(typed("lineEditSheetSizeX"), "10");
    EXPECT_EQ(shown("comboSheetThickness"), "0.1250 in (3.1750 mm)");
    click(find<QAbstractButton>("m_radioMm"));
    EXPECT_EQ(typed("lineEditSheetSizeX"), "254");
    // The change of unit converts once: 10 in become 254 mm, and the depth cut down to 25 in
    // becomes 635 mm.
    EXPECT_NEAR(document.object("sheetlayout").boundBox().maxY, 635, 1e-6);
}

TEST_F(PropertiesPanelTest, TypedCornerRadiusJoinsTheDatabaseOnlyOnTheButtonThatSaysSo)
{
    addRectangle(0, 0, 100, 50);
    chooseStock(kSquare40);
    click(find<QAbstractButton>("radioTubeCustom"));
    type(find<QComboBox>("comboCornerRadius")->lineEdit(), "25");
    // The radius can be no more than half the width, so 25 becomes 20. Four arcs of 20 mm then
    // make up a circle of 40 mm, and the diagonal equals the width.
    EXPECT_EQ(shown("comboCornerRadius"), "20");
    EXPECT_EQ(shown("comboTubeDiagonal"), "40"); // The tube is round by then.

    click(find<QAbstractButton>("radioTubeDiagonal"));
    // The diagonal of a 40 mm square with corner radius r is 40 * sqrt(2) - 2 * r * (sqrt(2) - 1).
    // For r = 5 that is 56.5685 - 4.1421 = 52.4264, so the panel has to work back to 5.
    type(find<QComboBox>("comboTubeDiagonal")->lineEdit(), "52.4264");
    EXPECT_EQ(shown("comboCornerRadius"), "5");

    const Question addition{
        "Add Tube to Material Database",
        "New value for Corner Radius.\nAdd new tube with specified corner radius to Material Database?",
        {"Add to Database", "Use Without Adding"},
        "Use Without Adding"};
    // Asks the database file itself. An empty result means that no tube with a radius of 5 has
    // been added.
    const auto added = [&] {
        return runProgram("sqlite3",
                          {database, "SELECT width, thickness_value FROM properties WHERE corner_radius = 5"})
            .output;
    };
    // The job takes the typed radius on either answer; only the database differs.
    for (const char* answer : {"Use Without Adding", "Return", "Escape", "Add to Database"}) {
        SCOPED_TRACE(answer);
        expectQuestion(addition, answer, "properties-new-corner-radius");
        expectMessage("no kerf");
        ASSERT_TRUE(pressAccept());
        EXPECT_EQ(settings().cornerRadius, 5);
        EXPECT_EQ(added(), answer == std::string("Add to Database") ? "40.0|2.0\n" : "");
    }
    // The question is no longer expected, but the warning is: adding the tube has given it no
    // kerf.
    expectMessage("no kerf");
    EXPECT_TRUE(acceptStock(kSquare40));
}

TEST_F(PropertiesPanelTest, ReopenedTubeShowsAndKeepsItsStock)
{
    // The 60 x 30 tube has a corner radius of 3, so it is 2 * 54 + 2 * 24 + 6 * pi = 174.85 mm
    // round, and the part closes the wrap.
    addRectangle(0, 0, 300, 174.85);
    chooseStock(kRectangle);
    click(find<QAbstractButton>("checkBoxRotateTube90"));
    find<QAbstractButton>("checkBoxEngraveSettingDefault")->setChecked(false);
    chooseText("comboEngraveProcess", "Light");
    find<QLineEdit>("m_lineEditTubeLength")->setText("1000");
    ASSERT_TRUE(pressAccept());
    reopen();

    // Before any panel is looked at, as for a plain Save.
    EXPECT_TRUE(settings().wrapClosed);
    // Turned by 90 degrees, the tube is unrolled from the middle of its 30 mm side. Half of that
    // flat is (30 - 6) / 2 = 12 and half the corner arc is 3 * pi / 4. Unturned, the first term
    // would be 27, so this also shows that the turn was read back.
    EXPECT_NEAR(settings().cornerPositions.at(0), 12 + 3 * 3.14159265 / 4, 1e-6);

    Host::setCurrentTab(ComboTab::Properties);
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Job));
    EXPECT_TRUE(find<QAbstractButton>("m_radioMm")->isChecked());
    EXPECT_TRUE(find<QAbstractButton>("checkBoxRotateTube90")->isChecked());
    EXPECT_EQ(shown("m_comboTubeWidth") + ' ' + shown("m_comboTubeHeight") + ' ' +
                  shown("m_comboTubeThickness"),
              "60 30 2.0000");
    EXPECT_EQ(shown("comboEngraveProcess"), "Light");
    EXPECT_EQ(typed("m_lineEditTubeLength"), "1000.000");
    EXPECT_EQ(settings().tubeLength, 1000);
    EXPECT_EQ(settings().tubeWidth, 60);
    EXPECT_EQ(drawn("CornerLines").size(), 5U);
}

TEST_F(PropertiesPanelTest, AnAcceptedTubeIsAcceptedAgainAfterReopeningInEitherUnit)
{
    // The field shows a stored length to three decimals of an inch: 160 mm is shown as 6.299 in, which is
    // 159.99 mm. Lengths on both sides of a shown rounding, and random ones.
    std::vector<double> lengths{160.0, 160.004, 159.996, 100.0, 25.4 * 6.2995, 1000.0};
    // The fixed seed gives the same lengths on each run, so that a failure can be repeated.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> anyLength(20.0, 1300.0);
    for (int i = 0; i < 12; ++i)
        lengths.push_back(anyLength(random));
    for (const Stock& stock : {kSquare40, Stock{"Square", 0.065, 1.0, 0, false}}) {
        for (const double length : lengths) {
            const std::string unit = stock.metric ? "mm" : "in";
            const std::string name = std::to_string(length) + ' ' + unit;
            document = Host::Document::create();
            // The part is exactly as long as the tube needs to be. If the rounded text of the
            // field were read back as the length, a tube of 160 mm would come out about 0.005 mm
            // shorter than its part and be refused.
            addRectangle(0, 0, length, 50);
            ASSERT_TRUE(acceptStock(stock)) << name;
            // Copied as a number, because the document it comes from is closed before the
            // comparison.
            const double stored = settings().tubeLength;
            document.saveAs(temp.path("tube.kest"));
            document.close();
            document = Host::Document::open(temp.path("tube.kest"));
            settle();
            Host::setCurrentTab(ComboTab::Properties);
            EXPECT_TRUE(pressAccept()) << name << ", shown as " << typed("m_lineEditTubeLength");
            // Compared exactly on purpose: accepting without typing has to leave the stored length
            // alone, not replace it by what the field shows.
            EXPECT_EQ(settings().tubeLength, stored) << name;
            document.close();
        }
    }
}

TEST_F(PropertiesPanelTest, UncataloguedStockSurvivesAnotherAccept)
{
    addRectangle(0, 0, 100, 50);
    ASSERT_TRUE(acceptStock({"Sheet", 0.125, 0, 0, false}));
    // Written past the panel, as a thickness that the database does not have: 3.1849 mm beside the
    // listed 3.175. The tolerance of 1e-4 below would catch a jump to the listed value, which is
    // 0.0099 mm away.
    settings().thickness = 0.12539 * 25.4;
    reopen();
    Host::setCurrentTab(ComboTab::Properties);
    ASSERT_TRUE(pressAccept());
    EXPECT_NEAR(settings().thickness, 0.12539 * 25.4, 1e-4);

    // A material that the database lacks must not borrow another's kerf.
    settings().material = "Titanium";
    reopen();
    Host::setCurrentTab(ComboTab::Properties);
    expectMessage("no kerf");
    ASSERT_TRUE(pressAccept());
    EXPECT_EQ(settings().material, "Titanium");
    EXPECT_EQ(settings().kerfOffset, 0);
}

TEST_F(PropertiesPanelTest, TubeFromAModelFindsItsMaterial)
{
    // Sets the job up as one whose tube is known from the model, but whose material is not. The
    // document stays open throughout, so the reference can be kept.
    DocData& job = settings();
    job.sourceType = "STEP";
    job.units = "MM";
    job.material.clear();
    job.tube = true;
    job.tubeShape = "Square";
    job.tubeWidth = job.tubeHeight = 40;
    job.thickness = 3;
    job.cornerRadius = 4.5;
    job.ready = false;
    panel->updateFromDocument(document);

    EXPECT_EQ(job.material, "Mild Steel");
    // The wall and the radius are those of the model, and the panel has to keep them while it
    // looks for a material.
    EXPECT_EQ(shown("m_comboTubeThickness") + ' ' + shown("comboCornerRadius"), "3.0000 4.5");
    EXPECT_DOUBLE_EQ(getTubeCatalog().at(0).diameter, 25.4);
}

TEST_F(PropertiesPanelTest, ChoosingAModelAsksForItsFile)
{
    auto* models = find<QComboBox>("comboDatabase");
    // An empty answer stands for a file dialog that is cancelled.
    expectFileDialog("");
    models->setCurrentIndex(2);
    EXPECT_EQ(models->currentIndex(), 0);
    EXPECT_FALSE(findWidget("acceptButton")->isEnabled());
    // The preference names the model although the list has gone back to index 0 and Accept is
    // disabled.
    EXPECT_EQ(kMaterialDatabase.getString("Database"), "CR4400");

    expectFileDialog(temp.path("none.db"));
    expectMessage("The database file chosen doesn't exist.");
    models->setCurrentIndex(2);
    EXPECT_EQ(models->currentIndex(), 0);

    const std::string junk = temp.write("junk.db", "This is not a database, whatever its name says.");
    expectFileDialog(junk);
    expectMessage("Error loading material database.");
    models->setCurrentIndex(2);
    // An existing file is remembered even if it cannot be read, but it leaves the list of
    // materials empty. A file that does not exist is turned down before that.
    EXPECT_EQ(kMaterialDatabase.group("CR4400").getString("Filename"), junk);
    EXPECT_EQ(shown("m_comboMaterial"), "");

    // Opening the database again has to restore the missing column and fill it with the unit IN
    // for the rows already there.
    sql("ALTER TABLE laser_parameters DROP COLUMN unit");
    models->setCurrentIndex(1);
    EXPECT_EQ(shown("m_comboMaterial"), "Mild Steel");
    EXPECT_EQ(runProgram("sqlite3", {database, "SELECT DISTINCT unit FROM laser_parameters"}).output, "IN\n");
}

TEST_F(PropertiesPanelTest, MoveToOriginIsTakenBackOnce)
{
    const Host::Object part = addRectangle(12.003, -3, 50, 40);
    const Host::Object reference = addRectangle(60, 0, 70, 10, "Reference");
    const Host::Object other = addRectangle(-50, -50, 0, 0, "Error");
    Cindral::Text text;
    Cindral::TextFragment line;
    line.text = "A7";
    line.position = {20, 10, 0};
    text.addFragment(line);
    const auto label = Cindral::TextObject::create(document, "Text", text);
    part.group().addMember(label);

    // The first argument tells whether to take the move back; the others choose the axes. The part
    // starts at (12.003, -3), so the job moves by -12.003 and +3: the text goes from y = 10 to 13
    // and the reference from 0 to 3. The "Error" group neither moves nor counts, or its corner at
    // -50 would have set the distance.
    panel->moveToOrigin(false, true, true);
    EXPECT_NEAR(label.read().positions.at(0).y, 13, 1e-9);
    EXPECT_NEAR(part.boundBox().minX, 0, 1e-9);
    EXPECT_NEAR(reference.boundBox().minY, 3, 1e-9);
    EXPECT_NEAR(other.boundBox().minX, -50, 1e-9);

    // The second call finds nothing left to take back and must not move the part again. The move
    // in x that follows is a new one, and the last call takes back just that, so the part ends
    // exactly where it began.
    panel->moveToOrigin(true);
    panel->moveToOrigin(true);
    panel->moveToXOriginReleased();
    panel->moveToOrigin(true);
    EXPECT_NEAR(part.boundBox().minX, 12.003, 1e-9);
    EXPECT_NEAR(part.boundBox().minY, -3, 1e-9);
}

TEST_F(PropertiesPanelTest, ClosingTheWrapStretchesTheJobAndDropsItsToolPaths)
{
    const Host::Object part = addRectangle(0, 0, 200, 100);
    ManagerToolPaths::instance().updateJobExtents(document);
    ASSERT_TRUE(acceptStock(kRound50));
    // There is nothing to take back yet, and the stretch in x leaves the job as it is. Neither may
    // drop the tool paths.
    panel->scaleToFit(true);
    panel->buttonXScaleToFitReleased();
    EXPECT_TRUE(settings().hasToolPath(part)) << "nothing was scaled";

    Host::setCurrentTab(ComboTab::Properties);
    panel->buttonCloseWrapReleased();
    // The part is stretched to the way round the tube, 50 * pi = 157.0796 mm. The tool paths were
    // made for the old outline, so they have to go.
    EXPECT_NEAR(part.boundBox().maxY, 157.0796, 1e-4);
    EXPECT_TRUE(settings().wrapClosed);
    EXPECT_FALSE(settings().hasToolPath(part));
    // Taking back twice has to stop at the original 100 mm and not shrink the part further.
    panel->scaleToFit(true);
    panel->scaleToFit(true);
    EXPECT_NEAR(part.boundBox().maxY, 100, 1e-4);

    find<QLineEdit>("m_lineEditTubeLength")->setText("400");
    panel->buttonXScaleToFitReleased();
    EXPECT_NEAR(part.boundBox().maxX, 400, 1e-4);
    ASSERT_TRUE(pressAccept());
    EXPECT_TRUE(settings().hasOffset(part)) << "a stretched contour is still closed";
}

TEST_F(PropertiesPanelTest, ClosingTheWrapStretchesATextWithItsPart)
{
    // Half the way round the tube, so closing the wrap stretches in y by exactly 2. The scaling
    // starts from y = 0, which is why both edges of the text have to double.
    const Host::Object part = addRectangle(0, 0, 200, 157.0796 / 2);
    Cindral::Text text;
    Cindral::TextFragment line;
    line.text = "HE";
    line.position = {20, 10, 0};
    text.addFragment(line);
    const auto label = Cindral::TextObject::create(document, "Text", text);
    part.group().addMember(label);
    const Geometry::BoundBox3d before = label.outlineBox();

    chooseStock(kRound50);
    panel->buttonCloseWrapReleased();
    EXPECT_NEAR(label.outlineBox().minY, 2 * before.minY, 0.01);
    EXPECT_NEAR(label.outlineBox().maxY, 2 * before.maxY, 0.01);
}

TEST_F(PropertiesPanelTest, TypedSizesReachTheJobWithinTheirLimits)
{
    addRectangle(0, 0, 100, 50);
    // Makes the list editable for one entry and calls the slot that ends the entry directly. The
    // text is read before the list is made plain again, because from then on currentText() gives
    // the selected item rather than what the edit line holds.
    const auto typeInto = [&](const char* name, const QString& text, void (KestTabProp::*slot)()) {
        auto* list = find<QComboBox>(name);
        list->setEditable(true);
        list->setEditText(text);
        (panel->*slot)();
        std::string result = shown(name);
        list->setEditable(false);
        return result;
    };
    chooseStock();
    EXPECT_EQ(typeInto("comboSheetThickness", "20", &KestTabProp::comboSheetThicknessEditingFinished),
              "12.7 mm (0.5 in)");
    EXPECT_EQ(settings().thickness, 12.7);

    chooseStock(kRectangle);
    typeInto("m_comboTubeWidth", "55", &KestTabProp::comboTubeWidthEditingFinished);
    EXPECT_EQ(settings().tubeWidth, 55);
    typeInto("m_comboTubeHeight", "35", &KestTabProp::comboTubeHeightEditingFinished);
    EXPECT_EQ(settings().tubeHeight, 35);
    find<QLineEdit>("m_lineEditTubeLength")->setText("2000");
    panel->comboTubeLengthEditingFinished();
    // The lines that show the corners run along the whole tube, so they reveal the length in use:
    // 1320.8 mm, not the 2000 typed.
    EXPECT_NEAR(drawn("CornerLines")[1].boundBox().maxX, 1320.8, 1e-3);
}

TEST_F(PropertiesPanelTest, AnotherProcessOutdatesTheSavedJob)
{
    addRectangle(0, 0, 100, 50);
    // The job is accepted and saved with the default engrave setting, so that choosing "Light"
    // afterwards really is another process.
    find<QAbstractButton>("checkBoxEngraveSettingDefault")->setChecked(true);
    ASSERT_TRUE(acceptStock());
    document.saveAs(temp.path("job.kest"));
    find<QAbstractButton>("checkBoxEngraveSettingDefault")->setChecked(false);
    chooseText("comboEngraveProcess", "Light");
    EXPECT_TRUE(settings().savedJobOutdated);
}

TEST_F(PropertiesPanelTest, WrapPreviewStaysInItsOwnDocument)
{
    const Host::Object part = addRectangle(0, 0, 200, 157.08);
    chooseStock(kRound50);
    panel->buttonPreviewReleased();
    // The part is as high as the tube is round, 157.08 mm, so rolled up it has to be as tall as
    // the diameter, 50 mm.
    EXPECT_NEAR(document.object("Preview").boundBox().lengthZ(), 50, 0.2);
    EXPECT_FALSE(part.view().isVisible());

    // An object of the same name in another document, which is also the active one by now. Hiding
    // the preview has to go by its own document, not by the active one.
    const Host::Object namesake = Host::Document::create().addFeature("Preview");
    panel->hideWrapPreview();
    EXPECT_TRUE(namesake.exists());
    EXPECT_FALSE(document.object("Preview"));
    EXPECT_TRUE(part.view().isVisible());

    chooseStock(kSquare40);
    // A square tube is bent along its corner lines, so the preview is refused while the panel says
    // there are none.
    const Support::ScopedValue noBendLines(panel->bendLinesPresent, false);
    expectMessage("Document doesn't contain bend lines.");
    panel->buttonPreviewReleased();
}

TEST_F(PropertiesPanelTest, FindsTheNearestNumberInAList)
{
    QComboBox list;
    EXPECT_EQ(ListItems::findNearestItem(&list, 2), -1);
    // The item that is no number is skipped: read as 0, it would be the nearest to 0 in the last
    // check. The search for 2 is a tie between 1 and 3, and the first one wins. An empty list
    // gives -1.
    list.addItems({"x", "1", "3"});
    EXPECT_EQ(ListItems::findNearestItem(&list, 2), 1);
    EXPECT_EQ(ListItems::findNearestItem(&list, 0), 1);
}

TEST_F(PropertiesPanelTest, NothingIsCutOffInASmallWindow)
{
    addRectangle(0, 0, 300, 156.57);
    addRectangle(100, 25, 160, 50);
    // Each stock shows other fields, so each is laid out in both window sizes.
    for (const QSize size : {QSize(1366, 768), QSize(1600, 1000)}) {
        Host::mainWindow()->showNormal();
        Host::mainWindow()->setGeometry(QRect({}, size));
        for (const Stock& stock : {Stock(), kRound50, kSquare40, kRectangle}) {
            chooseStock(stock);
            Host::View(document).viewTop();
            Host::View(document).fitAll();
            settle(600);
            screenshot("properties-" + stock.shape.toStdString() + '-' + std::to_string(size.height()));
            // A maximum of 0 means that the content is no wider than the scroll area, so nothing
            // lies beyond its right edge.
            EXPECT_EQ(panel->findChild<QScrollArea*>()->horizontalScrollBar()->maximum(), 0)
                << stock.shape.toStdString();
            for (const QWidget* widget : panel->findChildren<QWidget*>())
                EXPECT_FALSE(isCaptionCutOff(*widget)) << widget->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace CindralGui
