// The saved job of a drawing with sharp corners, judged point by point against the drawing by shapely.
// However an outline is drawn, where it starts and whichever way it runs, every corner of its cut keeps
// half the kerf from the part, and strays no farther than a mitre or, beyond the mitre limit, a square.
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <cmath>
#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;

constexpr double kHalf = 0.127;
constexpr double kTip = 4 * M_PI / 180;

/// Draws with ezdxf: `poly` takes (x, y, bulge) points and whether the flag closes them, `line` two points,
/// and `wedge` gives the corners of a wedge 30 long with a tip of 4 degrees at (x, y), pointing left.
const char* const kDraw = R"py(import sys
from math import cos, sin, pi, tan, radians
import ezdxf
drawing = ezdxf.new('R2010', units=4)
space = drawing.modelspace()
def poly(points, closed):
    space.add_lwpolyline(points, format='xyb', close=closed, dxfattribs={'layer': 'Cut'})
def line(a, b):
    space.add_line(a, b, dxfattribs={'layer': 'Cut'})
def wedge(x, y):
    half = radians(2)
    return (x, y), (x + 30 * cos(half), y - 30 * sin(half)), (x + 30 * cos(half), y + 30 * sin(half))
for statement in sys.argv[2:]:
    exec(statement)
drawing.saveas(sys.argv[1]))py";

class KerfCornersTest : public PanelsTest {};

TEST_F(KerfCornersTest, EveryCornerOfTheSavedJobKeepsItsDistance)
{
    struct Case {
        const char* name;
        const char* drawn; ///< Python, with the helpers of kDraw.
        double x;          ///< A point inside the outline.
        double y;
        double farthest; ///< Of the cut from the outline, worked out by hand.
    };
    // The mitre of a corner whose inner angle is a, and the square of a tip too sharp for one.
    const auto mitre = [](double a) { return kHalf / std::sin(a / 2); };
    const double square = kHalf / std::cos((M_PI - kTip) / 4);
    const double triangleCorner = std::atan2(30, 20);
    const std::vector<Case> cases = {
        // With its corner at the origin, the import leaves the drawing where it is, and the judge reads the
        // job in the drawing's coordinates.
        {"square", "poly([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)], True)", 5, 5, mitre(M_PI / 2)},
        {"triangle closed by its flag", "poly([(80, 20, 0), (120, 20, 0), (100, 50, 0)], True)", 100, 30,
         mitre(triangleCorner)},
        {"triangle drawn clockwise and closed by its first point",
         "poly([(130, 20, 0), (150, 50, 0), (170, 20, 0), (130, 20, 0)], False)", 150, 30,
         mitre(triangleCorner)},
        {"pentagon drawn clockwise",
         "poly([(50 + 20 * cos(pi / 2 - i * 2 * pi / 5), 80 + 20 * sin(pi / 2 - i * 2 * pi / 5), 0) "
         "for i in range(5)], True)",
         50, 80, mitre(0.6 * M_PI)},
        {"wedge of three lines",
         "tip, low, high = wedge(20, 130)\nline(tip, low)\nline(low, high)\nline(high, tip)", 40, 130,
         std::max(mitre((M_PI - kTip) / 2), square)},
        // The arc about the tip meets the sides square; its mitres are a trifle shorter than the diagonal.
        {"wedge with an arc for its base",
         "tip, low, high = wedge(70, 130)\npoly([tip + (0,), low + (tan(radians(1)),), high + (0,)], True)",
         90, 130, std::max(kHalf * std::sqrt(2.0), square)},
        // Inside a hole the cut keeps half the kerf from every edge, and has the hole's corners.
        {"plate", "poly([(120, 70, 0), (180, 70, 0), (180, 130, 0), (120, 130, 0)], True)", 125, 125,
         mitre(M_PI / 2)},
        {"triangular hole", "poly([(130, 80, 0), (170, 80, 0), (150, 110, 0)], True)", 150, 90, kHalf},
    };
    const std::string drawing = temp.path("parts.dxf");
    std::vector<std::string> arguments = {"-c", kDraw, drawing};
    for (const Case& known : cases)
        arguments.emplace_back(known.drawn);
    const ProgramResult drawn = runPython(arguments);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;

    document = Host::Document::create();
    python("import CindralGui; CindralGui.Import('" + drawing + "')");
    ASSERT_TRUE(acceptStock());
    lookAtJob();
    open(ComboTab::Process);
    type("kerfOffset", "0.254", Qt::Key_Return);
    makeAndSave();
    screenshot("kerf-corners");

    arguments = {sourcePath("tests/Gui/Workbench/host/cut_standoff.py"), drawing, project(),
                 document.name() + ".qvj"};
    for (const Case& known : cases)
        arguments.push_back(std::to_string(known.x) + "," + std::to_string(known.y));
    const ProgramResult judged = runPython(arguments);
    ASSERT_EQ(judged.exitCode, 0) << judged.errors;
    std::istringstream lines(judged.output);
    for (const Case& known : cases) {
        SCOPED_TRACE(known.name);
        double nearest = 0;
        double farthest = 0;
        int strokes = 0;
        ASSERT_TRUE(lines >> nearest >> farthest >> strokes) << judged.output;
        EXPECT_EQ(strokes, 1);
        // The job has five decimals of an inch.
        EXPECT_GT(nearest, kHalf - 5e-4);
        EXPECT_NEAR(farthest, known.farthest, 1e-3);
    }
}

} // namespace
} // namespace CindralGui
