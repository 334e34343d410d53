// The DWG copy of a job, written by the real converter and read back.
// Its name, its version, and that a failure is only reported.
#include "Gui/Preview/Hmi/DwgCopy.h"

#include "Drawing/Reader.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "tests/Harness/Files.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

namespace CindralGui::Hmi {
namespace {

// Runs saveDwgCopy on four sample wires and inspects the DWG files it leaves on disk. The first
// test reads each copy back through Drawing::readFile, so units, layers and geometry are checked
// on the written file; the second looks at the returned notes and at which files exist. Both steer
// the call through the ORVANE_DWG environment variable, which has to be set before the call.
const std::vector<JobWire> kWires{{JobTool::None, {{0, 0}, {25.4, 0}}},
                                  {JobTool::Cut, {{0, 0}, {254, 127}, {254, 0, 25.4}}},
                                  {JobTool::Engrave, {{0, 0}, {0, 25.4}}},
                                  {JobTool::Raster, {{0, 0}, {0, 50.8}}}};

TEST(DwgCopy, ReadsBackWithItsPolylinesOnTheirLayers)
{
    const Testing::TempDir folder;
    // The match is case-sensitive: "R18" gives AC1018, while "r18" ends up as AC1024 without a
    // note. "R21" gives AC1024 too, but the note says so.
    const std::pair<const char*, const char*> versions[] = {{"2000", "AC1015"}, {"R18", "AC1018"},
                                                            {"r18", "AC1024"},  {"R21", "AC1024"},
                                                            {"2013", "AC1027"}, {"R32", "AC1032"}};
    for (const auto& [request, tag] : versions) {
        SCOPED_TRACE(request);
        const Testing::ScopedEnvironment variable("ORVANE_DWG", request);
        const std::string note = saveDwgCopy(kWires, folder.path("bracket.v2.kest"));
        EXPECT_EQ(Support::contains(note, "saved as R24"), std::string(request) == "R21") << note;

        // Only the last extension is replaced, so "bracket.v2.kest" keeps its ".v2".
        const std::string copy = folder.path("bracket.v2_inch_qvj.dwg");
        EXPECT_EQ(Support::readFile(copy).substr(0, 6), tag);
        const Drawing::Model model = Drawing::readFile(copy);
        EXPECT_EQ(model.units, Drawing::Units::Inches);
        std::string layers;
        for (const Drawing::Layer& layer : model.layers)
            layers += layer.name + "=" + std::to_string(layer.colourIndex) + " ";
        for (const Drawing::Entity& entity : model.entities)
            layers += entity.layer + " ";
        // Layers come first as name=colour, then one layer name per entity in the order of kWires,
        // which makes entity 1 the cut.
        EXPECT_EQ(layers, "0=7 CUT=3 ENGRAVE=1 RASTER=5 0 CUT ENGRAVE RASTER ");
        const auto& cut = std::get<Drawing::Polyline>(model.entities.at(1).shape);
        EXPECT_EQ(cut.kind, Drawing::Polyline::Kind::ThreeD);
        ASSERT_EQ(cut.vertices.size(), 3U);
        // Wires are in millimetres and the copy in inches: 254 / 25.4 = 10 and 127 / 25.4 = 5.
        EXPECT_LT(distance(cut.vertices[1].point, {10, 5}), 1e-12);
    }
}

TEST(DwgCopy, IsWrittenOnlyWhenAskedForAndNeverThrows)
{
    const Testing::TempDir folder;
    const QDir project(QString::fromStdString(folder.path("v1.0")));
    project.mkpath(".");
    {
        const Testing::ScopedEnvironment unset("ORVANE_DWG", nullptr);
        EXPECT_EQ(saveDwgCopy(kWires, folder.path("v1.0/unasked.kest")), "");
    }
    const Testing::ScopedEnvironment variable("ORVANE_DWG", "");
    EXPECT_EQ(saveDwgCopy(kWires, ""), "");
    EXPECT_FALSE(QDir().exists("_inch_qvj.dwg"));
    // The dot in the folder "v1.0" must not be taken for the start of an extension.
    EXPECT_EQ(saveDwgCopy(kWires, folder.path("v1.0/bracket")), "");
    EXPECT_PRED2(Support::startsWith, saveDwgCopy(kWires, folder.path("missing/a.kest")),
                 "Error saving DWG file: ");

    // Hides Node.js from the converter, so this must follow the call that has to succeed.
    const Testing::ScopedEnvironment noNode("PATH", "/nonexistent");
    EXPECT_PRED2(Support::contains, saveDwgCopy(kWires, folder.path("v1.0/b.kest")), "need Node.js");
    // A single file shows that neither the unasked call nor the failed one left anything behind.
    EXPECT_EQ(project.entryList(QDir::Files).join(" ").toStdString(), "bracket_inch_qvj.dwg");
}

} // namespace
} // namespace CindralGui::Hmi
