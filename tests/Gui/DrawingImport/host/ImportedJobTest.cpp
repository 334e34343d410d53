// Small drawings imported into the real host and saved with their job:
// what is burnt is judged on the saved job, read here line by line, and against the font's own metrics.
#include "App/Text/KestFontHelper.h"
#include "Geometry/Units.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/JobWriter/Lzw.h"
#include "Host/View.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"
#include "tests/Harness/HostTest.h"

#include <QtGui/QImage>
#include <QtWidgets/QMessageBox>

#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::BoundBox3d;
using Geometry::kMmPerInch;
using Geometry::Vector3d;
using std::to_string;

std::string line(double x0, double y0, double x1, double y1)
{
    return "0\nLINE\n8\n0\n10\n" + to_string(x0) + "\n20\n" + to_string(y0) + "\n11\n" + to_string(x1) +
           "\n21\n" + to_string(y1) + "\n";
}

/// A raster block of the job, written with every row in one direction.
struct Picture {
    Vector3d start; ///< Millimetres: the centre of the patch.
    int columns = 0;
    int rows = 0;
    double dpiX = 0.0;
    double dpiY = 0.0;
    std::vector<std::string> pixels; ///< From the top row; the block's last row is written first.

    /// The block is the patch turned a quarter on: its columns run down the patch, and its rows from the
    /// patch's right side to its left.
    int burnAt(const Vector3d& point) const
    {
        const double left = start.x - rows / dpiX * kMmPerInch / 2.0;
        const double top = start.y + columns / dpiY * kMmPerInch / 2.0;
        const auto across = static_cast<int>((point.x - left) / kMmPerInch * dpiX);
        const auto down = static_cast<int>((top - point.y) / kMmPerInch * dpiY);
        return static_cast<unsigned char>(pixels.at(static_cast<std::size_t>(rows - 1 - across)).at(down));
    }
};

/// What a job burns: each stroke of the pen, as its box in millimetres, by tool; and its raster blocks.
struct Burns {
    std::map<int, std::vector<BoundBox3d>> strokes;
    std::vector<Picture> pictures;
};

/// Four bytes of seven bits each, the lowest first.
int sevenBitField(const std::string& bytes, std::size_t at)
{
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= (static_cast<unsigned char>(bytes.at(at + i)) & 0x7F) << (7 * i);
    return value;
}

Burns readBurns(const std::string& job)
{
    Burns burns;
    int tool = 0;
    bool down = false;
    Vector3d at;
    std::size_t position = 0;
    while (position < job.size()) {
        const std::size_t end = job.find('\r', position);
        if (end == std::string::npos)
            break;
        const std::string text = job.substr(position, end - position);
        const std::vector<std::string_view> words = Support::split(text, ' ');
        const std::string_view command = words.empty() ? std::string_view() : words.back();
        const auto number = [&](std::size_t i) {
            return Support::parseDouble(words.at(i)).value() * kMmPerInch;
        };
        if (command == "PICT2") {
            const std::size_t length = std::stoul(std::string(words.at(0)));
            const std::string block = job.substr(end + 1, length);
            Picture& picture = burns.pictures.emplace_back(
                Picture{at, sevenBitField(block, 2), sevenBitField(block, 6),
                        sevenBitField(block, 14) / 1000.0, sevenBitField(block, 10) / 1000.0});
            CLzwDecoder decoder;
            decoder.init(std::string_view(block).substr(20));
            picture.pixels.resize(static_cast<std::size_t>(picture.rows));
            for (auto row = picture.pixels.rbegin(); row != picture.pixels.rend(); ++row) {
                row->resize(static_cast<std::size_t>(picture.columns) + 2);
                EXPECT_TRUE(decoder.decode(reinterpret_cast<std::uint8_t*>(row->data()), row->size()));
                row->resize(static_cast<std::size_t>(picture.columns));
            }
            position = end + 1 + length + 2;
            continue;
        }
        position = end + 2;
        if (command == "tool_change") {
            tool = std::stoi(std::string(words.at(0)));
        } else if (command == "PD") {
            down = true;
            burns.strokes[tool].emplace_back().add(at);
        } else if (command == "PU") {
            down = false;
        } else if (command == "AC" || command == "U") {
            at = {number(0), number(1)};
            if (down && tool != 16)
                burns.strokes[tool].back().add(at);
        }
    }
    return burns;
}

/// Of the strokes that lie wholly on one side of the height.
BoundBox3d unionOf(const std::vector<BoundBox3d>& strokes, double height, bool above)
{
    BoundBox3d all;
    for (const BoundBox3d& box : strokes)
        if (above ? box.minY > height : box.maxY < height)
            all.add(box);
    return all;
}

class ImportedJobTest : public HostTest {
protected:
    std::string write(const std::string& entities, const std::string& objects = {})
    {
        return temp.write("part.dxf",
                          "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                          "0\nSECTION\n2\nENTITIES\n" +
                              entities + "0\nENDSEC\n" +
                              (objects.empty() ? "" : "0\nSECTION\n2\nOBJECTS\n" + objects + "0\nENDSEC\n") +
                              "0\nEOF\n");
    }

    /// Imports the drawing without a dialog, saves the project with its job, and reads the job back.
    Burns importAndSave(const std::string& path)
    {
        CCindralTeighaParser(Host::Document::active()).StartHeadless(path, "part");
        const Host::Document document = Host::Document::active();
        DocData& data = ManagerToolPaths::instance().getDocData(document);
        data.makeJob = true;
        data.stepRepeat = false;
        data.kerfCompensation = false;
        document.saveAs(temp.path("part.kest"));
        plot = archiveEntry(temp.path("part.kest"), document.name() + ".qvj");
        return readBurns(plot);
    }

    std::string plot;
};

TEST_F(ImportedJobTest, APieceDrawnTwiceOnTheOutlineIsNotEngravedAlongTheCut)
{
    // The right side and the top are drawn twice.
    const std::string path = write(line(10, 10, 110, 10) + line(110, 10, 110, 60) + line(110, 60, 10, 60) +
                                   line(10, 60, 10, 10) + line(110, 10, 110, 60) + line(110, 60, 10, 60));
    expectDialog([](QDialog& dialog) {
        EXPECT_THAT(
            dynamic_cast<QMessageBox&>(dialog).text().toStdString(),
            testing::HasSubstr("\n2 piece(s) lying on the edge of a part to be cut were left out of the "
                               "job."));
        screenshot("import-pieces-on-cut-edges", &dialog);
        click(findButton("OK", &dialog));
    });
    const Burns burns = importAndSave(path);
    EXPECT_EQ(burns.strokes.count(2), 0U) << "engraved along the part's own edge";
    ASSERT_EQ(burns.strokes.count(1), 1U);
    ASSERT_EQ(burns.strokes.at(1).size(), 1U);
    const BoundBox3d cut = burns.strokes.at(1)[0];
    EXPECT_LT(distance(cut.minimum(), {10, 10}) + distance(cut.maximum(), {110, 60}), 1e-3);
}

TEST_F(ImportedJobTest, ATextWithoutItsStartIsEngravedJustifiedOnItsPoint)
{
    // As ezdxf and other libraries write them: the point that the text is justified on, in both places.
    const auto text = [](const std::string& words, double x, double y, int justification) {
        return "0\nTEXT\n8\nEngrave\n10\n" + to_string(x) + "\n20\n" + to_string(y) + "\n11\n" +
               to_string(x) + "\n21\n" + to_string(y) + "\n40\n10\n1\n" + words + "\n72\n" +
               to_string(justification) + "\n";
    };
    const Burns burns = importAndSave(write(text("CENTER", 100, 0, 1) + text("RIGHT", 200, 50, 2)));
    ASSERT_EQ(burns.strokes.count(2), 1U);

    // From the font's own tables, in capital heights: the advance of the text, and where its ink begins and
    // ends along it.
    const std::string font = Cindral::KestFontHelper::instance().validateFontFileName("Arial");
    const ProgramResult metrics = runPython({"-c", R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
cmap, advances, glyphs, capitals = f.getBestCmap(), f['hmtx'], f['glyf'], f['OS/2'].sCapHeight
for text in sys.argv[2:]:
    names = [cmap[ord(c)] for c in text]
    advance = sum(advances[name][0] for name in names)
    last = advance - advances[names[-1]][0] + glyphs[names[-1]].xMax
    print(advance / capitals, glyphs[names[0]].xMin / capitals, last / capitals)
)",
                                             font, "CENTER", "RIGHT"});
    ASSERT_EQ(metrics.exitCode, 0) << metrics.errors;
    std::istringstream measured(metrics.output);

    // Capitals of 10. Hinted, the glyphs' advances are narrower by up to a hundredth.
    constexpr double kHinted = 0.01;
    for (const auto& [point, leftShare, above] : {std::tuple{100.0, 0.5, false}, {200.0, 1.0, true}}) {
        double advance = 0.0;
        double inkStart = 0.0;
        double inkEnd = 0.0;
        measured >> advance >> inkStart >> inkEnd;
        const double start = point - 10.0 * advance * leftShare;
        const BoundBox3d ink = unionOf(burns.strokes.at(2), 25.0, above);
        EXPECT_NEAR(ink.minX, start + 10.0 * inkStart, kHinted * 10.0 * advance) << point;
        EXPECT_NEAR(ink.maxX, start + 10.0 * inkEnd, kHinted * 10.0 * advance) << point;
    }
    EXPECT_THAT(consoleText(), testing::Not(testing::HasSubstr("Text position")));
}

TEST_F(ImportedJobTest, APictureTurnedInTheDrawingIsBurntTurned)
{
    // 40 by 20 pixels of 1 mm, turned by 90 degrees about its lower left corner at the origin. Its top left
    // quarter is black.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(temp.path("logo.png"))));
    const std::string path =
        write("0\nIMAGE\n8\nRaster\n10\n0\n20\n0\n11\n0\n21\n1\n12\n-1\n22\n0\n13\n40\n23\n"
              "20\n340\n2F\n",
              "0\nIMAGEDEF\n5\n2F\n1\nlogo.png\n");
    const ScopedEnvironment oneDirection("ORVANE_RASTER_ONEDIR", "1");
    const Burns burns = importAndSave(path);
    Host::View(Host::Document::active()).viewTop();
    Host::View(Host::Document::active()).fitAll();
    settle(500);
    screenshot("import-turned-picture");
    ASSERT_EQ(burns.pictures.size(), 1U);
    const Picture& block = burns.pictures[0];

    // The block is written a quarter turn on: its columns run along y, its rows along x.
    const double width = block.rows / block.dpiX * kMmPerInch;
    const double height = block.columns / block.dpiY * kMmPerInch;
    EXPECT_NEAR(block.start.x, -10.0, 1e-3);
    EXPECT_NEAR(block.start.y, 20.0, 1e-3);
    EXPECT_NEAR(width, 20.0, 0.2) << "covers x " << block.start.x - width / 2 << ".."
                                  << block.start.x + width / 2;
    EXPECT_NEAR(height, 40.0, 0.2) << "covers y " << block.start.y - height / 2 << ".."
                                   << block.start.y + height / 2;

    // Its top left quarter lies at the left of the patch, in its lower half.
    for (const auto& [x, y, black] :
         {std::tuple{-15.0, 10.0, true}, {-5.0, 10.0, false}, {-15.0, 30.0, false}})
        EXPECT_EQ(block.burnAt({x, y}) > 128, black) << x << ", " << y;
}

} // namespace
} // namespace CindralGui
