// Drawings imported into the real host, with and without the settings dialog.
// What counts is what ends up in the document: names, groups and places.
#include "App/PartNumber.h"
#include "App/Preferences.h"
#include "App/Text/TextObject.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/Workbench/FileCommands.h"
#include "Host/Application.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "tests/Drawing/DwgFixtures.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QRadioButton>

namespace CindralGui {
namespace {

using namespace Testing;
using Host::Document;
using std::to_string;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Values of the DXF header variable $INSUNITS, which write() puts into the drawing.
constexpr int kUnitless = 0;
constexpr int kMillimetres = 4;
constexpr int kCentimetres = 5;
constexpr int kMetres = 6;

// DXF text is pairs of lines, a group code and then its value. The text ends with a line break, so
// entities can be joined with a plain +. to_string writes six decimals, which bounds the precision
// of what the tests draw.
std::string line(double x0, double y0, double x1, double y1, const std::string& layer = "0")
{
    return "0\nLINE\n8\n" + layer + "\n10\n" + to_string(x0) + "\n20\n" + to_string(y0) + "\n11\n" +
           to_string(x1) + "\n21\n" + to_string(y1) + "\n";
}

std::string circle(double x, double y, double radius)
{
    return "0\nCIRCLE\n8\n0\n10\n" + to_string(x) + "\n20\n" + to_string(y) + "\n40\n" + to_string(radius) +
           "\n";
}

// Four separate lines, end to start, and no polyline: the outline comes in as one closed contour
// only if the importer joins them.
std::string rectangle(double x0, double y0, double x1, double y1)
{
    return line(x0, y0, x1, y0) + line(x1, y0, x1, y1) + line(x1, y1, x0, y1) + line(x0, y1, x0, y0);
}

// A plate of 100 by 50 whose lower left corner lies at (10, 20), so that a move to the origin can
// be told from none. The holes are drawn out of order, at x 90, 30 and 60, to show that the import
// sorts them.
std::string plate()
{
    return rectangle(10, 20, 110, 70) + circle(90, 45, 5) + circle(30, 45, 5) + circle(60, 45, 5);
}

// Rows of 50 holes, 10 mm apart both ways. Hole 123 is in column 23 and row 2, so it lies at x =
// 10 + 230 = 240 and y = 10 + 100 / 5 = 30. Up to 2500 holes fit inside the outline of 510 mm.
std::string perforatedPlate(int holes)
{
    std::string entities = rectangle(0, 0, 510, 510);
    for (int i = 0; i < holes; ++i)
        entities += circle(10 + i % 50 * 10, 10 + (i - i % 50) / 5.0, 2);
    return entities;
}

// Gives names and not labels, in the order the group holds them, which the tests compare as well.
// It looks in the active document, so the right one must be active before the call.
std::vector<std::string> namesIn(const char* group)
{
    std::vector<std::string> names;
    for (const Host::Object& member : Document::active().object(group).members())
        names.push_back(member.name());
    return names;
}

// Adds up how far the two corners are off, so that an error in one cannot make up for an error in
// the other.
void expectBox(const char* name, double minX, double minY, double maxX, double maxY)
{
    const Geometry::BoundBox3d box = Document::active().object(name).boundBox();
    EXPECT_LT(distance(box.minimum(), {minX, minY}) + distance(box.maximum(), {maxX, maxY}), 1e-5)
        << name << ": " << box.minX << ' ' << box.minY << ' ' << box.maxX << ' ' << box.maxY;
}

// Tests write a small DXF, import it with or without the settings dialog, and then look at the
// active document. Dialogs are announced before the call that opens them, because that call may
// not return until they are answered.
class DrawingImportTest : public HostTest {
protected:
    // The entities go in as raw text, so a test may close the section in the middle and open
    // another. A second call under the same name replaces the file, so drawings needed side by
    // side must have names of their own. The upper-case ending of the default name also has the
    // importer meet extensions in capitals.
    std::string write(const std::string& entities, int units = kMillimetres,
                      const std::string& name = "plate.DXF")
    {
        return temp.write(name, "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + to_string(units) +
                                    "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
                                    "0\nENDSEC\n0\nEOF\n");
    }

    // Uses a parser of its own on whatever document is active now, so it neither reads nor changes
    // the document held by the importer member. With none open, the import makes one. The
    // coordinates stay as drawn.
    static void importHeadless(const std::string& path)
    {
        CCindralTeighaParser(Document::active()).StartHeadless(path, "plate");
    }

    /// Like the command: `choose` works the dialog, and must press one of its buttons.
    void importWithDialog(const std::string& path, bool add, std::function<void(QDialog&)> choose)
    {
        // Becomes true only after `choose` has returned. The dialog need not have been answered
        // when Start returns, so the wait below keeps the caller from looking at the document too
        // early.
        bool done = false;
        expectDialog([&](QDialog& dialog) {
            choose(dialog);
            done = true;
        });
        // The importer lives through the whole test and keeps its last document, so it is pointed
        // at the active one before each run with a dialog.
        importer.setActiveDocument(Document::active());
        importer.Start(path, add);
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    static void pressOk(QDialog& dialog) { click(findButton("Ok", &dialog)); }

    // Begins without a document; a test that calls Start directly has to see to it that the right
    // one is set.
    CCindralTeighaParser importer{{}, Host::mainWindow()};
};

TEST_F(DrawingImportTest, APlateComesInAsHolesAndThenItsOutline)
{
    // The first extra line is open and on layer 0, so it belongs to Engrave; the second counts as
    // a bend line because of its layer.
    importWithDialog(write(plate() + line(20, 25, 40, 25) + line(60, 20, 60, 30, "BEND_LINES")), false,
                     [](QDialog& dialog) {
                         EXPECT_EQ(dialog.windowTitle(), "plate.DXF");
                         EXPECT_TRUE(find<QRadioButton>("RadioUnitsSchemaMm", &dialog)->isChecked());
                         screenshot("import-settings", &dialog);
                         pressOk(dialog);
                     });
    const Document document = Document::active();
    EXPECT_EQ(document.label(), "plate");
    EXPECT_THAT(namesIn("Part_plate"), ElementsAre("Cut", "Engrave", "Raster", "Reference"));
    // The outline has the lowest number but stands last, after its holes.
    EXPECT_THAT(namesIn("Cut"), ElementsAre("Circle1001", "Circle1002", "Circle1003", "Polyline1000"));
    EXPECT_THAT(namesIn("Engrave"), ElementsAre("Line2000"));
    EXPECT_THAT(namesIn("Reference"), ElementsAre("BendLine3000"));
    // With the dialog, the drawing moves to the origin: the corner (10, 20) goes to (0, 0), and
    // (110, 70) to (100, 50).
    expectBox("Polyline1000", 0, 0, 100, 50);
    // The hole drawn second, at (30, 45), is now at (20, 25) and has the first number: numbers
    // follow the sorting and not the order of drawing.
    expectBox("Circle1001", 15, 20, 25, 30);
    EXPECT_EQ(pythonValue("App.ActiveDocument.Polyline1000.Shape.isClosed()"), "True");
    EXPECT_EQ(document.object("Circle1001").view().get<Host::Color>("LineColor"), (Host::Color{0, 1, 0}));
    EXPECT_EQ(document.object("BendLine3000").view().lineStyle(), Host::LineStyle::Dashed);
    // A wait cursor left behind would stay over the whole application after the import.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Cindral::Preferences::kDxfImport.isEmpty())
        << "any value there ends the conversion of splines";
    settle(600);
    screenshot("import-plate");
}

TEST_F(DrawingImportTest, ASecondDrawingInAReopenedProjectGetsNewNumbersAndItsOwnPlace)
{
    // Saving, closing and opening again means that the numbers already taken must be found in the
    // document itself; nothing remembered from the first run can help.
    importHeadless(write(plate()));
    Document::active().saveAs(temp.path("job.kest"));
    Document::active().close();
    Document::open(temp.path("job.kest"));

    importWithDialog(write(plate()), true, [](QDialog& dialog) {
        find<QCheckBox>("CheckBoxAutoPlace", &dialog)->setChecked(true);
        pressOk(dialog);
    });
    // The second part counts from 2000, and its group gets a suffix because the name Cut is taken.
    EXPECT_THAT(namesIn("Cut001"), ElementsAre("Circle2001", "Circle2002", "Circle2003", "Polyline2000"));
    expectBox("Polyline1000", 10, 20, 110, 70);
    // The left edge comes to 36 * 3.175 = 114.3, which is 4.3 mm beyond the first plate's right
    // edge at 110. The first plate has kept its drawn place.
    expectBox("Polyline2000", 36 * 3.175, 0, 100 + 36 * 3.175, 50);

    // Without the dialog, the contour goes into the existing group Cut instead of a new one, yet
    // still counts as a third part.
    importHeadless(write(circle(0, 0, 5)));
    EXPECT_EQ(namesIn("Cut").back(), "Circle3000");
}

TEST_F(DrawingImportTest, AnAddedDrawingIsPlacedBesideAPartOfTextAlone)
{
    importHeadless(write("0\nTEXT\n8\nEngrave\n10\n0\n20\n0\n40\n20\n1\nSIGN\n"));
    // Text alone is something to engrave, so the import must keep the document it made.
    ASSERT_TRUE(Document::active().exists());
    Geometry::BoundBox3d sign;
    for (const Cindral::TextObject& text : Cindral::TextObject::all(Document::active()))
        sign.add(text.outlineBox());
    // Makes sure that the sign is wide enough for a plate put at the origin to overlap it;
    // otherwise the check below would prove little.
    ASSERT_GT(sign.lengthX(), 40.0);

    importWithDialog(write(plate()), true, [](QDialog& dialog) {
        find<QCheckBox>("CheckBoxAutoPlace", &dialog)->setChecked(true);
        pressOk(dialog);
    });
    // A text has no part number, so the plate is the first part.
    ASSERT_THAT(namesIn("Cut001"), testing::Contains("Polyline1000"));
    const Geometry::BoundBox3d outline = Document::active().object("Polyline1000").boundBox();
    // Beside or above are both accepted, as long as the plate clears the whole box of the text.
    EXPECT_TRUE(outline.minX >= sign.maxX || outline.minY >= sign.maxY)
        << "the plate from " << outline.minX << ", " << outline.minY << " lies on the text up to "
        << sign.maxX << ", " << sign.maxY;
}

TEST_F(DrawingImportTest, LengthsArriveInMillimetresWhateverTheUnits)
{
    // The circle lies about the origin, so the largest x is its radius in millimetres. Closing the
    // document makes the next circle a first part again, named Circle1000.
    const auto radiusAfterImport = [&](int units) {
        importHeadless(write(circle(0, 0, 1), units));
        const double radius = Document::active().object("Circle1000").boundBox().maxX;
        Document::active().close();
        return radius;
    };
    EXPECT_NEAR(radiusAfterImport(kCentimetres), 10.0, 1e-6);
    // A drawing without units is read as inches here, until a choice in the dialog changes that
    // further down.
    EXPECT_NEAR(radiusAfterImport(kUnitless), 25.4, 1e-6);
    expectMessage(
        "The drawing is in metres, which cannot be imported as such.\nIts lengths are read as inches.");
    EXPECT_NEAR(radiusAfterImport(kMetres), 25.4, 1e-6);

    Cindral::Preferences::kDxfImport.setFloat("JoinTol", 0.1);
    // This schema makes the dialog start with inches; the test then picks centimetres, so the
    // result must come from the choice and not from the preset.
    Host::setUnitSchema(3);
    importWithDialog(write(circle(1, 1, 1), kUnitless), false, [](QDialog& dialog) {
        EXPECT_TRUE(find<QRadioButton>("RadioUnitsSchemaInch", &dialog)->isChecked());
        find<QRadioButton>("RadioUnitsSchemaCm", &dialog)->setChecked(true);
        pressOk(dialog);
    });
    // In centimetres the circle has its centre at (10, 10) and a radius of 10 mm, so its box runs
    // from 0 to 20.
    expectBox("Circle1000", 0, 0, 20, 20);
    Document::active().close();
    EXPECT_NEAR(radiusAfterImport(kUnitless), 10.0, 1e-6) << "the choice is remembered";
    // The schema belongs to the host and not to the document, so closing the document does not put
    // it back.
    Host::setUnitSchema(0);
}

TEST_F(DrawingImportTest, AHeaderEndedBeforeItsUnitStillGivesTheUnitAndIsToldAsDamaged)
{
    // One writer ends the header right after the handle seed, with the unit and more still to come.
    const std::string path =
        temp.write("seed.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n2F\n"
                               "0\nENDSEC\n9\n$INSUNITS\n70\n4\n9\n$MEASUREMENT\n70\n1\n0\nENDSEC\n"
                               "0\nSECTION\n2\nENTITIES\n" +
                                   circle(30, 20, 12.5) + "0\nENDSEC\n0\nEOF\n");
    // Announced before the import, because the message opens while importHeadless is still
    // running.
    expectDialog([](QDialog& dialog) {
        EXPECT_THAT(dynamic_cast<QMessageBox&>(dialog).text().toStdString(),
                    HasSubstr("The header of the file is damaged"));
        screenshot("import-damaged-header", &dialog);
        click(findButton("OK", &dialog));
    });
    importHeadless(path);
    // A circle of radius 12.5 about (30, 20), in millimetres; read as inches it would be 25.4 times larger.
    expectBox("Circle1000", 17.5, 7.5, 42.5, 32.5);
}

TEST_F(DrawingImportTest, WhatCannotBeImportedLeavesTheDocumentAsItWas)
{
    // The group is the one object in the document, so a count of 1 afterwards shows that nothing
    // was added; the label shows that the document was not renamed.
    const Document document = Document::create("mine");
    document.addGroup("Kept");
    const auto tryFile = [&](const std::string& path) {
        importHeadless(path);
        ASSERT_TRUE(document.exists());
        EXPECT_EQ(document.label(), "mine");
        EXPECT_EQ(document.objects().size(), 1U);
    };
    // A radius of 0.02 makes a drawing 0.04 mm across, below the join tolerance of 0.2 mm. The two
    // messages are expected one after the other.
    expectMessage("smaller than join tolerance of 0.2 mm");
    expectMessage("Model is too small to process.");
    tryFile(write(circle(0, 0, 0.02)));
    expectMessage("Images currently not supported.");
    tryFile(temp.write("logo.PNG", "x"));
    expectMessage("");
    // One coordinate is not a number and the section is never closed. The reason for the refusal
    // is looked up in the console.
    tryFile(temp.write("broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n"));
    EXPECT_THAT(consoleText(), HasSubstr("Can't read source DWG "));

    importWithDialog(write(plate()), true,
                     [](QDialog& dialog) { click(findButton("Cancel import", &dialog)); });
    // The last extension is .bak, so the run must end without a dialog, and none is announced.
    importer.Start(write(plate(), kMillimetres, "plate.dxf.bak"), true);
    // Lets pending events run first, so that a change arriving late would still be counted.
    settle(100);
    EXPECT_EQ(document.objects().size(), 1U);

    // A run that made its own document closes that one alone.
    expectDialog(pressOk);
    expectMessage("smaller than join tolerance of 0.2 mm");
    expectMessage("Model is too small to process.");
    importer.setActiveDocument(document);
    // Without `add`, the run makes a document of its own even though one is set. When the drawing
    // proves too small, that new document must go and the given one stay.
    importer.Start(write(circle(0, 0, 0.02)), false);
    settle(100);
    EXPECT_THAT(Document::all(), ElementsAre(document));
    EXPECT_EQ(document.objects().size(), 1U);
}

TEST_F(DrawingImportTest, ADrawingThatBringsNothingToCutSaysSoAndLeavesTheDocumentsAsTheyWere)
{
    const std::string nothingDrawn =
        "The drawing holds nothing to cut, engrave or raster, so nothing was "
        "imported.\nIt has no lines, arcs, circles, ellipses, polylines, splines, "
        "texts or pictures.";
    const std::string point = "0\nPOINT\n8\n0\n10\n5\n20\n5\n";
    // The number after 440 is 0x02000000; its low byte, the opacity, is 0.
    const std::string transparent = "0\nCIRCLE\n8\n0\n440\n33554432\n10\n0\n20\n0\n40\n5\n";
    struct Case {
        std::string path;
        // Whether the settings dialog comes before the refusal. It has to match what happens,
        // because the dialogs are announced in the order in which they open.
        bool asksForSettings;
        std::string told;
    };
    // The points are refused before any settings are asked for. The second file is DXF text under
    // a .dwg name, so the content must decide how it is read. The last drawing has two entities, a
    // line that ends where it starts and a transparent circle.
    const Case cases[] = {
        {write(point, kMillimetres, "point.dxf"), false, nothingDrawn},
        {write(point, kMillimetres, "point saved as.dwg"), false, nothingDrawn},
        {write(line(0, 0, 50, 0, "BEND_LINES") + line(0, 9, 50, 9, "Reference"), kMillimetres, "bent.dxf"),
         true, "It holds only bend lines and what lies on the Reference layer."},
        {write(line(5, 5, 5, 5) + transparent, kMillimetres, "empty.dxf"), true,
         "Its 2 entities are all of no length or fully transparent."}};
    const Document mine = Document::create("mine");
    mine.addGroup("Kept");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        // Makes sure that the import meets an open document, so that the question whether to add
        // to it comes up.
        mine.activate();
        expectMessage("add this file", "Add");
        expectFileDialog(test.path);
        if (test.asksForSettings)
            expectDialog(pressOk);
        bool told = false;
        expectDialog([&](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_THAT(box.text().toStdString(), HasSubstr(test.told));
            // `test` refers into the array, so the difference of the addresses is the index of the
            // case and gives each picture its own name.
            screenshot("import-nothing-" + std::to_string(&test - cases), &dialog);
            click(box.button(QMessageBox::Ok));
            told = true;
        });
        importFile();
        EXPECT_TRUE(waitUntil([&] { return told; }));
        EXPECT_THAT(Document::all(), ElementsAre(mine));
        // Groups made for the import must be gone too, even when they are empty.
        EXPECT_THAT(mine.objects(), ElementsAre(mine.object("Kept")));
        EXPECT_EQ(mine.label(), "mine");
    }
    // Without a document open, none is made.
    mine.close();
    // The same drawings again, now without the question about adding, since there is no document
    // to add to.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        expectFileDialog(test.path);
        if (test.asksForSettings)
            expectDialog(pressOk);
        expectMessage(QString::fromStdString(test.told));
        importFile();
        settle(100);
        EXPECT_THAT(Document::all(), IsEmpty());
    }
    EXPECT_THAT(consoleText(), HasSubstr("Nothing imported from "));
}

TEST_F(DrawingImportTest, ADamagedDwgIsRefusedInTheOperatorsWordsAndLeavesTheDocumentsAsTheyWere)
{
    if (samplesDir().empty())
        GTEST_SKIP();
    const std::string sound = Support::readFile(samplesDir() + "/dwg/example_r14.dwg");
    std::string flipped = sound;
    // Inverts ten bytes spread over the file: k = 0 hits 7919 and k = 1 hits 112648, taken modulo
    // the size. The places are the same on every run, and inverting a byte surely changes it,
    // whatever it was.
    for (std::size_t k = 0; k < 10; ++k) {
        char& byte = flipped[(7919 + k * 104729) % sound.size()];
        byte = static_cast<char>(~byte);
    }
    std::string wiped = sound;
    // Puts 1024 zero bytes in place of 1024 others, so the length stays the same and whatever
    // follows keeps its offset.
    wiped.replace(60000, 1024, 1024, '\0');
    // Stops just before the handle, which differs from case to case; that is why the text of the
    // box is compared by its start.
    const QString damaged =
        "The drawing cannot be read: its DWG file is damaged. Its own check sums show that it "
        "has changed since it was saved, so its parts would come in bent.\nPlease ask for a "
        "sound copy of the drawing.\n\nDetails: the object with the handle ";
    struct Case {
        std::string path;
        QString told;
    };
    const Case cases[] = {
        {temp.write("flipped.dwg", flipped), damaged},
        {temp.write("wiped.dwg", wiped), damaged},
        {temp.write("short.dwg", Drawing::brokenOffDwg(Drawing::Version::R32, 2000)),
         damaged.left(damaged.indexOf("Details: ")) +
             "Details: the file is cut short: it ends at byte 2000, before what it lists."},
        {temp.write("future.dwg", "AC1040" + std::string(200, '\0')),
         "Unsupported DWG version \"AC1040\" - Supported versions AutoCAD R14 (AC1014) through AutoCAD "
         "2018-2021 (AC1032)"},
        {temp.write("2007.dwg", "AC1021" + std::string(300, 'x')),
         "The drawing cannot be read: its DWG file is damaged, or holds what cannot be converted.\nPlease "
         "ask "
         "for a sound copy of the drawing, or for one saved as DXF.\n\nDetails: the converter stopped with "
         "\"Cannot read properties of undefined (reading 'seeker')\""},
        {temp.write("empty.dwg", ""), "The file is empty: it holds no drawing."},
        {temp.write("empty.dxf", ""), "The file is empty: it holds no drawing."}};
    const Document mine = Document::create("mine");
    mine.addGroup("Kept");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        mine.activate();
        expectMessage("add this file", "Add");
        expectFileDialog(test.path);
        // No settings dialog is announced for any of these files: the refusal has to come first.
        expectDialog([&](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_TRUE(box.text().startsWith(test.told)) << box.text().toStdString();
            screenshot("import-refused-" + Support::fileStem(test.path), &dialog);
            click(box.button(QMessageBox::Ok));
        });
        importFile();
        settle(100);
        EXPECT_THAT(Document::all(), ElementsAre(mine));
        EXPECT_THAT(mine.objects(), ElementsAre(mine.object("Kept")));
    }
    mine.close();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        expectFileDialog(test.path);
        expectMessage(test.told);
        importFile();
        settle(100);
        EXPECT_THAT(Document::all(), IsEmpty());
    }
    // Reading a damaged drawing must leave the user's file as it was, byte for byte.
    EXPECT_EQ(Support::readFile(cases[0].path), flipped);
}

TEST_F(DrawingImportTest, SolidsNamedLikeGroupsAreNotTakenForThemAndFaultsGoToError)
{
    // Two solids take the names a part and its group would have. The import must see that they are
    // no groups and make its own.
    const Document document = Document::create();
    document.addFeature("Part");
    document.addFeature("Cut");
    expectMessage("overlap on itself");
    // The polyline runs along y = 9 from x 0 to 10 and back to 5, so it covers itself between 5
    // and 10.
    importHeadless(
        write(circle(0, 0, 5) + "0\nLWPOLYLINE\n8\nCut\n90\n3\n10\n0\n20\n9\n10\n10\n20\n9\n10\n5\n20\n9\n"));
    // The Error group comes on top of the usual four and takes the faulty contour, so that Cut
    // holds the circle alone.
    EXPECT_THAT(namesIn("Part_plate"), ElementsAre("Cut001", "Engrave", "Raster", "Reference", "Error"));
    EXPECT_THAT(namesIn("Cut001"), ElementsAre("Circle1000"));
    EXPECT_THAT(namesIn("Error"), ElementsAre("Polyline0001_ERR_"));
}

TEST_F(DrawingImportTest, BeyondTheThousandthHoleStillOnlyTheOutlineReadsAsOutline)
{
    // The outline takes 1000 and the holes count from 1001, so the 999th hole, at index 998, gets
    // 1999. Three more follow, and a plain 2000 would read as the outline of a second part.
    importHeadless(write(perforatedPlate(1002)));
    const std::vector<Host::Object> contours = Document::active().object("Cut").members();
    ASSERT_EQ(contours.size(), 1003U);
    EXPECT_EQ(contours[998].name(), "Circle1999");
    for (const Host::Object& contour : contours) {
        const Cindral::PartNumber number = Cindral::partNumberOf(contour.label());
        ASSERT_EQ(number.part, 1) << contour.label();
        ASSERT_EQ(number.isOutline(), contour == contours.back()) << contour.label();
    }
}

TEST_F(DrawingImportTest, ACancelledImportLeavesTheDocumentsAsTheyWere)
{
    const Document mine = Document::create("mine");
    importHeadless(write(plate()));
    // Set again after the import, so that the label compared after each cancelled run is a known
    // one.
    mine.setLabel("mine");
    std::vector<std::string> before;
    for (const Host::Object& object : mine.objects())
        before.push_back(object.name());
    // Many holes give the steps enough work to be caught in progress, and the two open lines give
    // the Engrave step something to do.
    const std::string drawing = write(perforatedPlate(500) + line(1, 1, 5, 1) + line(600, 0, 620, 0));

    // `step` is the start of the progress label at which Cancel is pressed. `intoNewDocument`
    // gives the importer an empty document, so the run has to make one and must close it again.
    struct Case {
        const char* step;
        bool add;
        bool intoNewDocument;
    };
    for (const Case& c :
         {Case{"Joining polylines", true, false}, Case{"Joining polylines", false, true},
          Case{"Sorting", false, false}, Case{"Calculating shapes for Engrave", true, false},
          Case{"Calculating shapes for Cut", true, false}, Case{"Calculating shapes for Cut", false, true}}) {
        SCOPED_TRACE(std::string(c.step) + (c.add ? ", adding" : "") + (c.intoNewDocument ? ", new" : ""));
        QString seen;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // Passes over other dialogs and other steps, and acts once per run.
            if (!progress || !progress->labelText().startsWith(c.step) || !seen.isEmpty())
                return;
            // Stored before the screenshot and the click, so that a further tick during either
            // finds it set and does not press again.
            seen = progress->labelText();
            screenshot("import-progress", progress);
            click(findButton("Cancel", progress));
        });
        // An interval of 0 fires whenever the event loop has nothing else to do, so even a short
        // step is noticed.
        watcher.start(0);
        mine.activate();
        bool done = false;
        expectDialog([&](QDialog& dialog) {
            pressOk(dialog);
            done = true;
        });
        importer.setActiveDocument(c.intoNewDocument ? Document() : mine);
        importer.Start(drawing, c.add);
        ASSERT_TRUE(waitUntil([&] { return done; }));
        watcher.stop();

        EXPECT_FALSE(seen.isEmpty()) << "the step was never shown";
        EXPECT_THAT(Document::all(), ElementsAre(mine));
        std::vector<std::string> after;
        for (const Host::Object& object : mine.objects())
            after.push_back(object.name());
        // Names and order must both match, so an object removed and made again under another name
        // would show.
        EXPECT_EQ(after, before);
        EXPECT_EQ(mine.label(), "mine");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // A view left with its updates off would no longer repaint, although the import is over.
        EXPECT_TRUE(Host::comboView()->updatesEnabled());
    }
    EXPECT_THAT(consoleText(), HasSubstr("Import canceled.\n"));

    mine.activate();
    importWithDialog(write(plate()), true, pressOk);
    EXPECT_THAT(namesIn("Cut001"), ElementsAre("Circle2001", "Circle2002", "Circle2003", "Polyline2000"))
        << "the next part is numbered as if the cancelled runs had not been";
}

TEST_F(DrawingImportTest, WhileADwgConvertsTheWindowShowsItsProgressAndCancelStopsTheConverter)
{
    // A converter that never answers, as one that a damaged drawing sends round in circles: the sums of a
    // file cannot tell all damage.
    const std::string plate = temp.write("plate.dwg", Drawing::plateDwg(Drawing::Version::R15));
    // Looked up before PATH changes; afterwards the search would find the stalling script, which
    // would then start itself.
    const QString node = QStandardPaths::findExecutable("node");
    ASSERT_FALSE(node.isEmpty());
    QDir().mkpath(QString::fromStdString(temp.path("bin")));
    // exec puts node in the place of the shell, so stopping the process stops node itself and
    // leaves no child behind. The timer keeps it running without ever giving an answer.
    const std::string stalling = temp.write("bin/node", "#!/bin/sh\nexec '" + node.toStdString() +
                                                            "' -e 'setInterval(() => {}, 1000)'\n");
    // Without the right to execute, the search along PATH would pass over the script and find the
    // real converter.
    QFile::setPermissions(QString::fromStdString(stalling), QFile::ReadOwner | QFile::ExeOwner);
    const ScopedEnvironment path("PATH", (temp.path("bin") + ":" + qgetenv("PATH").toStdString()).c_str());

    const Document mine = Document::create("mine");
    QString shown;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr || !shown.isEmpty())
            return;
        shown = progress->labelText();
        screenshot("import-dwg-conversion", progress);
        click(findButton("Cancel import", progress));
    });
    watcher.start(300);
    importer.setActiveDocument(mine);
    // Start waits for the converter itself while events go on being handled, so the watcher can
    // press the button during this call and is no longer needed after it.
    importer.Start(plate, false);
    watcher.stop();
    EXPECT_EQ(shown, "Converting the DWG drawing...");
    // The process must really have ended; a converter merely left to itself would go on running
    // after the cancel.
    EXPECT_EQ(Drawing::runningConverters(), 0);
    EXPECT_THAT(consoleText(), HasSubstr("Import canceled.\n"));
    EXPECT_THAT(Document::all(), ElementsAre(mine));
    EXPECT_TRUE(mine.objects().empty());

    // Left alone, the same drawing is stopped at the limit for its size, and no settings are asked for.
    expectMessage("its DWG file was still being converted after 10 seconds, which a sound file of its size "
                  "never needs, so the conversion was stopped. The file is probably damaged.");
    // The watcher has stopped, so nobody cancels this time, and the call takes the full ten
    // seconds.
    importer.Start(plate, false);
    EXPECT_EQ(Drawing::runningConverters(), 0);
    EXPECT_TRUE(mine.objects().empty());
}

TEST_F(DrawingImportTest, AMissingBlockOrPictureIsShownToTheUser)
{
    expectMessage("Block \"HOLE\" is used but not defined.");
    expectMessage("Error loading image from ");
    // The raw text closes the entities and opens an OBJECTS section, which the end added by
    // write() then closes. The picture points by its handle A to plate.DXF, the drawing itself: a
    // file that exists but is no picture.
    importHeadless(write(plate() + "0\nINSERT\n2\nHOLE\n0\nIMAGE\n11\n1\n22\n1\n13\n9\n23\n9\n340\nA\n"
                                   "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nIMAGEDEF\n5\nA\n1\nplate.DXF\n"));
    // Outline and three holes: what is missing does not keep the rest from coming in.
    EXPECT_EQ(namesIn("Cut").size(), 4U);
    EXPECT_THAT(namesIn("Raster"), IsEmpty());
}

TEST_F(DrawingImportTest, APictureBecomesAPlaneInRasterButOtherFilesAreNotEmbedded)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    picture.save(QString::fromStdString(temp.path("logo.png")));
    // No document is open or set, so the import has to make the one that is looked at next.
    importer.importImage(temp.path("logo.png"), false);
    const Host::Object plane = Document::active().object("Raster").members().at(0);
    EXPECT_EQ(plane.label(), "logo.png");
    EXPECT_EQ(plane.get<double>("XSize"), 101.6);

    // The name says picture but the content does not. The new group stays empty, so no foreign
    // file ends up inside the document.
    importer.importImage(temp.write("secret.png", "no picture"), true);
    EXPECT_THAT(namesIn("Raster001"), IsEmpty());
    EXPECT_THAT(consoleText(), HasSubstr("Can't read source Image "));
}

} // namespace
} // namespace CindralGui
