// Texts of other people's drawings, imported into the real host:
// they must stand where ezdxf puts them beside the drawing's lines.
#include "App/Text/TextObject.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Host/Document.h"
#include "Host/View.h"
#include "tests/Harness/Files.h"
#include "tests/Harness/HostTest.h"

#include <QtWidgets/QDialog>

#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::BoundBox3d;

/// ezdxf's boxes of the texts and of the lines in model space, drawing units: "minX minY maxX maxY" twice.
const char* const kBoxes = R"(
import ezdxf, sys
from ezdxf import bbox
space = ezdxf.readfile(sys.argv[1]).modelspace()
for query in ("TEXT MTEXT", "LINE LWPOLYLINE POLYLINE CIRCLE ARC"):
    box = bbox.extents(space.query(query), fast=False)
    print(box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y)
)";

BoundBox3d readBox(std::istream& in)
{
    double values[4] = {};
    for (double& value : values)
        in >> value;
    return {values[0], values[1], 0.0, values[2], values[3], 0.0};
}

class SampleTextsTest : public HostTest {
protected:
    static void look(const Host::Document& document, const std::string& name)
    {
        Host::View(document).viewTop();
        Host::View(document).fitAll();
        settle(500);
        screenshot(name);
        document.close();
    }
};

TEST_F(SampleTextsTest, StandWhereEzdxfPutsThemBesideTheLines)
{
    if (samplesDir().empty())
        GTEST_SKIP() << "no sample drawings";
    // The drawing's font is a stroke font, which the stand-in is not: its widths differ, its capitals do not.
    // The alignments store no start point for their justified texts, only the point that each is justified
    // on.
    for (const auto& [sample, name] : {std::pair{"ezdxf/text_oblique_rotate.dxf", "oblique-rotate"},
                                       {"ezdxf/text_alignments.dxf", "alignments"}}) {
        SCOPED_TRACE(sample);
        const std::string file = samplesDir() + "/dxf/" + sample;
        const ProgramResult judged = runPython({"-c", kBoxes, file});
        ASSERT_EQ(judged.exitCode, 0) << judged.errors;
        std::istringstream lines(judged.output);
        const BoundBox3d theirTexts = readBox(lines);
        const BoundBox3d theirLines = readBox(lines);
        answerOtherDialogs([](QDialog& dialog) { dialog.accept(); }); // Of duplicate circles, and the like.

        CCindralTeighaParser(Host::Document::active()).StartHeadless(file, "sample");
        const Host::Document document = Host::Document::active();
        BoundBox3d ourTexts;
        for (const Cindral::TextObject& text : Cindral::TextObject::all(document))
            ourTexts.add(text.outlineBox());
        BoundBox3d ourLines;
        for (const Host::Object& object : document.objectsOfType(Host::Type::kFeature))
            ourLines.add(object.boundBox());
        ASSERT_TRUE(ourTexts.isValid() && ourLines.isValid());

        // The import may move the part and change its unit; the lines tell by how much.
        const double scale = ourLines.lengthY() / theirLines.lengthY();
        const auto ours = [&](double value, double lineStart) { return (value - lineStart) / scale; };
        const double slack = 0.3; // Drawing units: about one capital height of the small texts.
        EXPECT_NEAR(ours(ourTexts.minX, ourLines.minX), theirTexts.minX - theirLines.minX, slack);
        EXPECT_NEAR(ours(ourTexts.minY, ourLines.minY), theirTexts.minY - theirLines.minY, slack);
        EXPECT_NEAR(ours(ourTexts.maxY, ourLines.minY), theirTexts.maxY - theirLines.minY, slack);

        look(document, std::string("sample-texts-") + name);
    }
}

TEST_F(SampleTextsTest, MTextsOfBlocksAndColumnsAreShown)
{
    if (samplesDir().empty())
        GTEST_SKIP() << "no sample drawings";
    for (const auto& [sample, name] : {std::pair{"gdal/text-block-transform.dxf", "block-transform"},
                                       {"dxf-parser/mtext-test.dxf", "mtext"}}) {
        SCOPED_TRACE(sample);
        answerOtherDialogs([](QDialog& dialog) { dialog.accept(); });
        CCindralTeighaParser(Host::Document::active())
            .StartHeadless(samplesDir() + "/dxf/" + sample, "sample");
        const Host::Document document = Host::Document::active();
        EXPECT_FALSE(Cindral::TextObject::all(document).empty());
        look(document, std::string("sample-texts-") + name);
    }
}

} // namespace
} // namespace CindralGui
