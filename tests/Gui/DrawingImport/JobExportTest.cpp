// A job text saved as DXF, read by ezdxf.
// The way from a document to the file and back is in host/DrawingExportTest.cpp.
#include "Gui/DrawingImport/JobExport.h"

#include "Drawing/Reader.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "Support/Files.h"
#include "tests/Harness/Files.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace CindralGui {
namespace {

using Drawing::Version;

// Prints version, units, audit findings, layers and then one line for each entity, so that a
// drawing can be compared as one text. Adding 0 after rounding turns a negative zero into a plain
// one, which would otherwise print as -0.
const char* const kDescribe = R"(
import ezdxf, os, sys
drawing = ezdxf.readfile(sys.argv[1])
audit = drawing.audit()
print(drawing.dxfversion, "units", drawing.units, [problem.message for problem in audit.errors + audit.fixes])
print(*(f"{layer.dxf.name}={layer.color}" for layer in drawing.layers if layer.dxf.name != "Defpoints"))
def numbers(values): return ",".join(f"{round(value, 5) + 0:g}" for value in values)
for entity in drawing.modelspace():
    print(entity.dxf.layer, entity.dxftype(), end=" ")
    if entity.dxftype() == "LWPOLYLINE":
        print(*(numbers(point) for point in entity.get_points("xyb")))
    elif entity.dxftype() == "CIRCLE":
        print(numbers([*entity.dxf.center.vec2, entity.dxf.radius]))
    else:
        print(numbers([*entity.dxf.insert.vec2, entity.dxf.u_pixel.x, entity.dxf.v_pixel.y, *entity.dxf.image_size.vec2]),
              os.path.basename(entity.image_def.dxf.filename), *drawing.rootdict["ACAD_IMAGE_DICT"].keys())
)";

/// Three columns and five rows at 10 by 20 dots per inch, with one blank pixel at the top left.
std::string rasterJob()
{
    // One byte for each pixel, row by row: 3 * 5 = 15, where 255 is burnt and the 0 is the blank
    // one.
    std::vector<std::uint8_t> pixels(15, 255);
    pixels[0] = 0;
    return "16 PU\r\n16 tool_change\r\n7 8 AC\r\n" +
           encodeRasterBlock({pixels.data(), 3, 5, 3}, {10, 20, false});
}

class JobExport : public testing::Test {
protected:
    // Exports with the warnings gathered in the fixture, where they add up over several saves in
    // one test.
    void save(const std::string& job, const std::string& path, Version version = Version::R24)
    {
        exportJobDrawing(job, path, version, [this](const std::string& text) { warnings.push_back(text); });
    }

    Testing::TempDir folder;
    std::vector<std::string> warnings;
};

TEST_F(JobExport, EveryVersionPassesTheAudit)
{
    // The commented 1 PU must not end the contour, and the repeated 0.1 0 AC must not add a
    // vertex. The arc from -90 to 0 degrees has the bulge tan(90 / 4) = 0.41421; the one from 180
    // to -90 runs clockwise over 270 degrees, tan(-270 / 4) = -2.41421. The circle at (1, 1) is
    // shifted by (10, 20) to (11, 21).
    const std::string job =
        "start_plot CYCLE_START\r\n0 PU\r\n1 tool_change\r\n0.1 0 AC\r\n1 PD\r\n0.1 0 AC\r\n"
        "` no 1 PU here\r\n2 0 0 U\r\n2 1 1 -90 0 R\r\n4 1 1 180 -90 R\r\n"
        "1 PU\r\n10 20 1 cr_srt\r\n2 tool_change\r\n2 PD\r\n1.5 1 AC\r\n1 1 0.5 0 360 R\r\n"
        "0 0 2 cr_srt\r\n" +
        rasterJob() + "16 PU\r\nend_plot\r\n";
    // The folder itself is named like a drawing, so the picture's name must come from the last
    // part of the path alone.
    QDir().mkpath(QString::fromStdString(folder.path("old.dxf")));
    const std::string path = folder.path("old.dxf/Größe.DXF");
    for (const Version version :
         {Version::R15, Version::R18, Version::R21, Version::R24, Version::R27, Version::R32}) {
        save(job, path, version);
        const Testing::ProgramResult read = Testing::runPython({"-X", "utf8", "-c", kDescribe, path});
        // Versions before R21 hold text that is not ASCII as \U+ escapes inside the drawing; the
        // picture's name on disk stays plain, as the check after the loop shows.
        const std::string picture =
            version < Version::R21 ? "Gr\\U+00F6\\U+00DFe_raster1.png" : "Größe_raster1.png";
        // The image of 4 by 5 pixels at 0.1 by 0.05 inch measures 0.4 by 0.25, so from (6.8,
        // 7.875) its middle is (7, 8), where the job moved before the raster.
        EXPECT_EQ(read.output + read.errors,
                  std::string(versionTag(version)) +
                      " units 1 []\n"
                      "0=7 CUT=3 ENGRAVE=1 RASTER=5\n"
                      "CUT LWPOLYLINE 0.1,0,0 2,0,0 2,0,0.41421 3,1,0 3,1,-2.41421 4,0,0\n"
                      "ENGRAVE CIRCLE 11,21,0.5\n"
                      "RASTER IMAGE 6.8,7.875,0.1,0.05,4,5 " +
                      picture + " OdRasterImage1\n");
    }
    const QImage picture(QString::fromStdString(folder.path("old.dxf/Größe_raster1.png")));
    // Reading pixels outside a picture that is missing or too small would prove nothing, so the
    // size ends the test if it is wrong.
    ASSERT_EQ(picture.size(), QSize(4, 5));
    EXPECT_EQ(picture.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(picture.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(0, 4)), 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JobExport, RoundingLeavesNoStepBetweenALineAndItsArc)
{
    // The line ends at x = 1.00001 while the arc starts at (1, 0). Both vertices are written, and
    // they must come out as the same point.
    save("1 PU\r\n1 PD\r\n0 0 AC\r\n1.00001 0 AC\r\n1 1 1 -90 90 R\r\n1 PU\r\n", folder.path("a.dxf"));
    const auto polyline =
        std::get<Drawing::Polyline>(Drawing::readFile(folder.path("a.dxf")).entities.at(0).shape);
    EXPECT_EQ(polyline.vertices.at(2).point, polyline.vertices.at(1).point);
}

TEST_F(JobExport, ATubeMoveIsInInchesLikeTheRest)
{
    // The two tube moves differ only in their fourth number; 0 leads to (2, 3) and 0.25 to (2,
    // 0.5).
    save("1 PU\r\n1 PD\r\n1 1 AC\r\n2 3 0.5 0 0 U5\r\n2 3 0.5 0.25 0 U5\r\n1 PU\r\n", folder.path("a.dxf"));
    const auto polyline =
        std::get<Drawing::Polyline>(Drawing::readFile(folder.path("a.dxf")).entities.at(0).shape);
    ASSERT_EQ(polyline.vertices.size(), 3U);
    for (const auto& [index, x, y] : {std::tuple{0, 1.0, 1.0}, {1, 2.0, 3.0}, {2, 2.0, 0.5}}) {
        EXPECT_NEAR(polyline.vertices[index].point.x, x, 1e-6) << index;
        EXPECT_NEAR(polyline.vertices[index].point.y, y, 1e-6) << index;
    }
}

TEST_F(JobExport, DamagedPictureIsReportedAndLeftOut)
{
    const std::string job = rasterJob();
    // Cutting off the last 8 characters leaves the raster block incomplete. The export warns
    // instead of throwing, and the drawing is still written and readable.
    save(job.substr(0, job.size() - 8), folder.path("a.dxf"));
    EXPECT_EQ(warnings, std::vector<std::string>{"Reading Raster failed."});
    EXPECT_TRUE(Drawing::readFile(folder.path("a.dxf")).entities.empty());
}

TEST_F(JobExport, FailureLeavesTheEarlierDrawing)
{
    const std::string path = folder.write("a.dxf", "earlier");
    // A folder that already has the picture's name keeps the picture from being written. Neither
    // this failure nor the bad tool number may touch the drawing that is already there.
    QDir().mkpath(QString::fromStdString(folder.path("a_raster1.png")));
    EXPECT_THROW(save(rasterJob(), path), Drawing::Error);
    EXPECT_THROW(save("1 PU\r\nx tool_change\r\n", path), JobError);
    EXPECT_EQ(Support::readFile(path), "earlier");
}

} // namespace
} // namespace CindralGui
