// Drawings whose pieces meet in more than two ends, or whose contours are drawn twice, taken the whole road
// as nobody at the screen would: the Python methods Import and Make, with the Accept button between them. The
// saved job is read back by Python's zipfile and its cut runs held against coordinates worked out by hand.
#include "App/Entities/Segment.h"
#include "tests/Harness/Materials.h"

#include <QtWidgets/QMessageBox>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::Vector3d;

/// Mild Steel 3 mm of the starter catalogue has a kerf of 0.008 in.
constexpr double kHalfKerf = 0.1016;
/// The job has five decimals of an inch.
constexpr double kJobPrecision = 0.003;

/// Draws with ezdxf in millimetres: each argument after the file is one statement, and `space` the model
/// space.
const char* const kDraw = R"py(import sys
import ezdxf
drawing = ezdxf.new('R2010', units=4)
space = drawing.modelspace()
for statement in sys.argv[2:]:
    exec(statement)
drawing.saveas(sys.argv[1]))py";

/// Reads the job out of the project as a stranger would: one line for each run with the beam on, its tool
/// first, then each point that it goes to in mm, and "arc" with the centre, radius and the degrees that it
/// turns from its start angle to its end angle.
const char* const kReadRuns = R"py(import sys, zipfile
text = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode('latin-1')
tool, run, at = 0, None, (0.0, 0.0)
for line in text.split('\r\n'):
    words = line.split()
    if not words:
        continue
    command, numbers = words[-1], words[:-1]
    mm = lambda i: float(numbers[i]) * 25.4
    if command == 'tool_change':
        tool = int(numbers[0])
    elif command == 'PD':
        run = [str(tool), '%.4f,%.4f' % at]
    elif command == 'PU':
        if run:
            print(' '.join(run))
        run = None
    elif command in ('U', 'AC'):
        point = '%.4f,%.4f' % (mm(0), mm(1))
        if run and run[-1] != point:
            run.append(point)
        at = (mm(0), mm(1))
    elif command == 'R' and run:
        run.append('arc %.4f,%.4f,%.4f,%.3f' % (mm(0), mm(1), mm(2), float(numbers[4]) - float(numbers[3])))
)py";

struct BeamRun {
    int tool = 0;
    std::vector<Vector3d> points;
    /// Centre, radius and the turn in degrees.
    std::vector<std::array<double, 4>> arcs;

    bool passes(const Vector3d& point) const
    {
        return std::any_of(points.begin(), points.end(),
                           [&](const Vector3d& p) { return distance(p, point) < kJobPrecision; });
    }
};

std::vector<BeamRun> parseRuns(const std::string& text)
{
    std::vector<BeamRun> runs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        BeamRun& run = runs.emplace_back();
        words >> run.tool;
        for (std::string word; words >> word;) {
            if (word == "arc") {
                std::array<double, 4>& arc = run.arcs.emplace_back();
                char comma = 0;
                words >> arc[0] >> comma >> arc[1] >> comma >> arc[2] >> comma >> arc[3];
                continue;
            }
            double x = 0.0;
            double y = 0.0;
            char comma = 0;
            std::istringstream(word) >> x >> comma >> y;
            run.points.emplace_back(x, y);
        }
    }
    return runs;
}

std::vector<BeamRun> runsWith(const std::vector<BeamRun>& runs, int tool)
{
    std::vector<BeamRun> found;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(found),
                 [&](const BeamRun& r) { return r.tool == tool; });
    return found;
}

/// The cut round a rectangle, half the kerf outside it (or inside, for a hole), corner by corner.
void expectAround(const BeamRun& run, double x0, double y0, double x1, double y1, bool hole = false)
{
    const double d = hole ? -kHalfKerf : kHalfKerf;
    for (const auto& [x, y] :
         {std::pair(x0 - d, y0 - d), {x1 + d, y0 - d}, {x1 + d, y1 + d}, {x0 - d, y1 + d}})
        EXPECT_TRUE(run.passes({x, y})) << "no corner at " << x << ", " << y;
    EXPECT_TRUE(Cindral::isSamePoint(run.points.front(), run.points.back(), kJobPrecision)) << "not closed";
}

/// Half the kerf from the nearest of the drawn lines at every point of the run, or up to as far as the mitre
/// of the sharpest corner reaches.
void expectBeside(const BeamRun& run, const std::vector<std::pair<Vector3d, Vector3d>>& sides,
                  double sharpest)
{
    for (const Vector3d& point : run.points) {
        double nearest = HUGE_VAL;
        for (const auto& [a, b] : sides) {
            const Vector3d along = b - a;
            const double share = std::clamp((point - a).dot(along) / along.dot(along), 0.0, 1.0);
            nearest = std::min(nearest, distance(point, a + along * share));
        }
        EXPECT_GT(nearest, kHalfKerf - kJobPrecision) << point.x << ", " << point.y;
        EXPECT_LT(nearest, kHalfKerf / std::sin(sharpest / 2) + kJobPrecision) << point.x << ", " << point.y;
    }
}

class JoinedJobTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        installStarterDatabase(temp);
        answerOtherDialogs([this](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr) << dialog.windowTitle().toStdString();
            told.push_back((box->windowTitle() + ": " + box->text()).toStdString());
            for (const auto& [title, name] : {std::pair("Lines meet at a branch", "import-branch-points"),
                                              {"Contours drawn twice", "import-contours-drawn-twice"}})
                if (box->windowTitle() == title && photographed.insert(title).second)
                    screenshot(name, box);
            click(box->buttons().back());
        });
    }

    std::string draw(const std::vector<std::string>& statements)
    {
        const std::string path = temp.path("drawn" + std::to_string(++m_drawings) + ".dxf");
        std::vector<std::string> arguments{"-c", kDraw, path};
        arguments.insert(arguments.end(), statements.begin(), statements.end());
        const ProgramResult drawn = runPython(arguments);
        EXPECT_EQ(drawn.exitCode, 0) << drawn.errors;
        return path;
    }

    /// Import, Accept, Make. The runs of the saved job, or none when Accept refused it.
    std::vector<BeamRun> makeJob(const std::string& drawing)
    {
        for (const Host::Document& document : Host::Document::all())
            document.close();
        settle();
        told.clear();
        python("import CindralGui; CindralGui.Import('" + drawing + "')");
        const Host::Document document = Host::Document::active();
        if (!document.exists() || !acceptStock())
            return {};
        const std::string project = temp.path("job" + std::to_string(m_drawings) + ".kest");
        python("CindralGui.Make('" + project + "')");
        const ProgramResult read = runPython({"-c", kReadRuns, project, document.name() + ".qvj"});
        EXPECT_EQ(read.exitCode, 0) << read.errors;
        return parseRuns(read.output);
    }

    std::size_t toldCount(const std::string& start) const
    {
        return static_cast<std::size_t>(std::count_if(
            told.begin(), told.end(), [&](const std::string& text) { return text.rfind(start, 0) == 0; }));
    }

    std::vector<std::string> told;
    std::set<std::string> photographed;
    int m_drawings = 0;
};

/// Every rotation of the order, forwards and backwards.
std::vector<std::vector<std::string>> everyOrder(const std::vector<std::string>& pieces)
{
    std::vector<std::vector<std::string>> orders;
    for (const bool backwards : {false, true})
        for (std::size_t first = 0; first < pieces.size(); ++first) {
            std::vector<std::string> order = pieces;
            std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
            if (backwards)
                std::reverse(order.begin(), order.end());
            orders.push_back(order);
        }
    return orders;
}

std::string line(double x0, double y0, double x1, double y1)
{
    std::ostringstream text;
    text << "space.add_line((" << x0 << ", " << y0 << "), (" << x1 << ", " << y1 << "))";
    return text.str();
}

TEST_F(JoinedJobTest, ALineThatMeetsAnOutlineLeavesItCutInAnyOrderOfTheFile)
{
    // Placed at the origin, by the lower left corner of all that is drawn.
    struct Drawing {
        const char* name;
        std::vector<std::string> pieces;
        std::function<void(const BeamRun&)> expectCut;
        Vector3d from, to; ///< The line that goes on, engraved as drawn.
        const char* where;
    };
    const std::vector<Drawing> drawings{
        {"square",
         {line(10, 10, 60, 10), line(60, 10, 60, 60), line(60, 60, 10, 60), line(10, 60, 10, 10),
          line(60, 60, 90, 80)},
         [](const BeamRun& cut) { expectAround(cut, 0, 0, 50, 50); },
         {50, 50},
         {80, 70},
         "(50.00, 50.00)"},
        {"triangle",
         {line(10, 10, 70, 10), line(70, 10, 40, 60), line(40, 60, 10, 10), line(40, 60, 40, 90)},
         [](const BeamRun& cut) {
             EXPECT_EQ(cut.points.size(), 4U);
             expectBeside(cut, {{{0, 0}, {60, 0}}, {{60, 0}, {30, 50}}, {{30, 50}, {0, 0}}},
                          std::atan2(50, 30));
         },
         {30, 50},
         {30, 80},
         "(30.00, 50.00)"},
        // An arch of a spline on a line, with a line going on from where they meet.
        {"spline",
         {line(0, 0, 40, 0), "space.add_spline(fit_points=[(40, 0), (35, 15), (20, 20), (5, 15), (0, 0)])",
          line(40, 0, 60, -20)},
         [](const BeamRun& cut) {
             EXPECT_TRUE(Cindral::isSamePoint(cut.points.front(), cut.points.back(), kJobPrecision))
                 << "not closed";
             // Along the line, and round the ends of the line, where the spline meets it at a slant.
             Geometry::BoundBox3d box;
             for (const Vector3d& point : cut.points)
                 box.add(point);
             EXPECT_NEAR(box.minY, 20 - kHalfKerf, kJobPrecision);
             EXPECT_LT(box.minX, -kHalfKerf + kJobPrecision);
             EXPECT_GT(box.maxX, 40 + kHalfKerf - kJobPrecision);
         },
         {40, 20},
         {60, 0},
         "(40.00, 20.00)"},
    };
    for (const Drawing& drawing : drawings) {
        std::vector<std::vector<BeamRun>> jobs;
        for (const std::vector<std::string>& order : everyOrder(drawing.pieces)) {
            SCOPED_TRACE(std::string(drawing.name) + " drawn as " + order.front() + " ...");
            const std::vector<BeamRun> runs = makeJob(draw(order));
            const std::vector<BeamRun> cut = runsWith(runs, 1);
            const std::vector<BeamRun> engraved = runsWith(runs, 2);
            ASSERT_EQ(cut.size(), 1U);
            drawing.expectCut(cut[0]);
            ASSERT_EQ(engraved.size(), 1U);
            ASSERT_EQ(engraved[0].points.size(), 2U);
            EXPECT_LT(distance(engraved[0].points[0], drawing.from) +
                          distance(engraved[0].points[1], drawing.to),
                      kJobPrecision);
            EXPECT_EQ(
                toldCount(
                    "Lines meet at a branch: More than two ends of lines meet at 1 point(s), in mm:\n  " +
                    std::string(drawing.where) + "\n"),
                1U)
                << testing::PrintToString(told);
            jobs.push_back(runs);
        }
        for (const std::vector<BeamRun>& job : jobs) {
            ASSERT_EQ(job.size(), jobs[0].size()) << drawing.name;
            for (std::size_t i = 0; i < job.size(); ++i) {
                EXPECT_EQ(job[i].tool, jobs[0][i].tool) << drawing.name;
                ASSERT_EQ(job[i].points.size(), jobs[0][i].points.size()) << drawing.name;
                for (std::size_t k = 0; k < job[i].points.size(); ++k)
                    EXPECT_TRUE(Cindral::isSamePoint(job[i].points[k], jobs[0][i].points[k], kJobPrecision))
                        << drawing.name << ": not the same job in every order";
            }
        }
    }
    EXPECT_EQ(photographed.count("Lines meet at a branch"), 1U);
}

TEST_F(JoinedJobTest, AHoleDrawnTwiceIsToldAndCutOnceWhateverDrawsIt)
{
    const std::string plate = "space.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True)";
    const std::string circle = "space.add_circle((50, 50), 10)";
    // As some programs write a circle.
    const std::string fullArc = "space.add_arc((50, 50), 10, 270, 269.99999)";
    const std::string bulges = "space.add_lwpolyline([(60, 50, 1), (40, 50, 1)], format='xyb', close=True)";
    const std::string squareLines = line(40, 40, 60, 40) + "\n" + line(60, 40, 60, 60) + "\n" +
                                    line(60, 60, 40, 60) + "\n" + line(40, 60, 40, 40);
    const std::string squareChain =
        "space.add_lwpolyline([(60, 60), (40, 60), (40, 40), (60, 40)], close=True)";
    for (const auto& [first, second] : {std::pair(circle, circle),
                                        {circle, fullArc},
                                        {fullArc, fullArc},
                                        {circle, bulges},
                                        {squareLines, squareChain}}) {
        SCOPED_TRACE(first + " and " + second);
        const std::vector<BeamRun> cut = runsWith(makeJob(draw({plate, first, second})), 1);
        ASSERT_EQ(cut.size(), 2U) << "the hole is cut twice";
        // The hole comes first.
        if (first == squareLines) {
            expectAround(cut[0], 40, 40, 60, 60, true);
        } else {
            double turned = 0.0;
            for (const auto& [x, y, radius, degrees] : cut[0].arcs) {
                EXPECT_NEAR(x, 50, kJobPrecision);
                EXPECT_NEAR(y, 50, kJobPrecision);
                EXPECT_NEAR(radius, 10 - kHalfKerf, kJobPrecision);
                turned += std::abs(degrees);
            }
            EXPECT_NEAR(turned, 360, 0.01);
        }
        expectAround(cut[1], 0, 0, 100, 100);
        EXPECT_EQ(
            toldCount("Contours drawn twice: 1 closed contour(s) are drawn twice, one on top of the other, "
                      "here around their middles in mm:\n  (50.00, 50.00)\n"),
            1U)
            << testing::PrintToString(told);
    }
}

TEST_F(JoinedJobTest, TheUnattendedImportPlacesTheDrawingAsTheDialogWould)
{
    const std::string drawing =
        draw({"space.add_lwpolyline([(-200, -100), (-100, -100), (-100, -40), (-200, -40)], close=True)",
              "space.add_circle((-150, -70), 5)"});
    // The dialog's own default moves the drawing to the origin.
    const std::vector<BeamRun> cut = runsWith(makeJob(drawing), 1);
    ASSERT_EQ(cut.size(), 2U) << testing::PrintToString(told);
    ASSERT_EQ(cut[0].arcs.size(), 1U);
    EXPECT_NEAR(cut[0].arcs[0][0], 50, kJobPrecision);
    EXPECT_NEAR(cut[0].arcs[0][1], 30, kJobPrecision);
    EXPECT_NEAR(cut[0].arcs[0][2], 5 - kHalfKerf, kJobPrecision);
    expectAround(cut[1], 0, 0, 100, 60);

    // Unchecked the last time, the dialog would leave it where it is drawn, off the bed.
    Cindral::Preferences::kWorkbench.setString("MoveToOrigin", "FALSE");
    EXPECT_TRUE(makeJob(drawing).empty());
    EXPECT_EQ(toldCount("Warning: Out of bounds."), 1U) << testing::PrintToString(told);
}

} // namespace
} // namespace CindralGui
