// From a drawing through a real document and its job to a drawing again.
// What comes out must be what was drawn.
#include "Drawing/Reader.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "tests/Drawing/DxfText.h"
#include "tests/Gui/DrawingImport/ImportedContours.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QFileInfo>

namespace CindralGui {
namespace {

using namespace Testing;
using Drawing::Version;

/// A rounded plate with a hole and a slot, an engraved arc and line, and a triangle to be rastered.
const char* const kPlate =
    "0 LWPOLYLINE|8 Cut|70 1|10 5.3|20 3.1|10 90.7|20 3.1|42 0.41421356237|10 100.7|20 13.1|10 100.7|20 60|"
    "10 70|20 60|42 -1.5|10 50|20 60|10 5.3|20 45|"
    "0 LWPOLYLINE|8 Cut|70 1|10 20.1|20 10|10 40.9|20 10|42 1|10 40.9|20 16.3|10 20.1|20 16.3|42 1|"
    "0 CIRCLE|8 Cut|10 85|20 20|40 4|0 ARC|8 Engrave|10 20|20 32|40 6|50 300|51 100|"
    "0 LINE|8 Engrave|10 30|20 30|11 45|21 35|"
    "0 LWPOLYLINE|8 Raster|70 1|10 60|20 10|10 70|20 10|10 60|20 25";

// Both tests start from the same job: kPlate written as a DXF and imported into the host. The
// drawing on disk stays the yardstick, so whatever import and export lose between them shows up as
// a difference from it.
class DrawingExportTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        drawn = temp.write("drawn.dxf", dxfText({kPlate, "", "", "9 $INSUNITS|70 4"}));
        importer.StartHeadless(drawn, "plate");
        // The importer was made without a document, so the one the import has left active is
        // handed to it here; exportDWG would otherwise have nothing to write.
        importer.setActiveDocument(Host::Document::active());
    }

    std::string drawn;
    CCindralTeighaParser importer;
};

TEST_F(DrawingExportTest, GivesTheDrawnContoursWhateverTheStock)
{
    const ImportedContours expected = importContours(Drawing::readFile(drawn));
    // Plate, slot, hole, arc, line and triangle. Without this count, an empty reading on both
    // sides could pass as equal.
    ASSERT_EQ(expected.size(), 6U);
    const std::string path = temp.path("job.dxf");
    for (const Version version :
         {Version::R15, Version::R18, Version::R21, Version::R24, Version::R27, Version::R32}) {
        importer.exportDWG(path, version);
        EXPECT_TRUE(sameShapes(expected, importContours(Drawing::readFile(path)))) << versionTag(version);
    }

    // The settings are changed through a reference into the shared tool path data, so the export
    // meets a round tube and must still give the flat contours.
    DocData& data = ManagerToolPaths::instance().getDocData(Host::Document::active());
    data.tube = true;
    data.tubeShape = "Round";
    data.tubeWidth = 50.0;
    importer.exportDWG(path, Version::R24);
    EXPECT_TRUE(sameShapes(expected, importContours(Drawing::readFile(path))));

    // A second, independent reader judges the tube export. "0 1" means no audit errors and one
    // CIRCLE, so the hole is still a true circle. Adding stderr makes a Python failure show up in
    // the comparison.
    const ProgramResult read = runPython({"-c",
                                          "import ezdxf, sys; drawing = ezdxf.readfile(sys.argv[1]);"
                                          "print(len(drawing.audit().errors), len(drawing.query('CIRCLE')))",
                                          path});
    EXPECT_EQ(read.output + read.errors, "0 1\n");

    // Cleared so that the second import does not add to the first job; Cut then holds just
    // outline, slot and hole.
    importer.setActiveDocument({});
    importer.StartHeadless(path, "again");
    EXPECT_EQ(Host::Document::active().object("Cut").members().size(), 3U);
}

TEST_F(DrawingExportTest, UnwritablePathIsReported)
{
    // The folder "missing" is never made, so the file cannot be opened for writing.
    importer.exportDWG(temp.path("missing/job.dxf"), Version::R24);
    EXPECT_THAT(consoleText(), testing::HasSubstr("Error saving DXF file: "));

    // With no document to export, not even an empty file may appear.
    importer.setActiveDocument({});
    importer.exportDWG(temp.path("nothing.dxf"), Version::R24);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(temp.path("nothing.dxf"))));
}

} // namespace
} // namespace CindralGui
