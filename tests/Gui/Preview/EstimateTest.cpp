// The job time against hand calculations,
// and the parameter file that tunes it.
#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobReader.h"
#include "Gui/Preview/Estimate/JobTimeEstimator.h"
#include "Support/Files.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"
#include "tests/Harness/Files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace CindralGui {
namespace {

/// A move from rest to rest that reaches its feed.
double trapezoid(double length, double feed, double accel)
{
    return length / feed + feed / accel;
}

/// Runs end at the start-stop speed rather than at rest, which saves a few microseconds.
constexpr double kSlack = 0.002;

/// The seconds that `moves` take with the pen down, at the full acceleration of 20.
template <typename Moves>
double cuttingTime(double feed, Moves moves, const MotionParameters& parameters = {}, int accelLevel = 2)
{
    JobTimeEstimator estimator(parameters);
    estimator.setPenUpHeight(0.0);
    estimator.setMotionMode(1, feed, accelLevel, 0);
    estimator.addPierceTime();
    moves(estimator);
    return estimator.finish() - 10.1;
}

double secondsOf(std::string_view text, const Cindral::JobSettings& settings = {})
{
    JobTimeEstimator estimator;
    return parseJob(text, settings, 0.1, estimator).seconds;
}

TEST(JobTime, OfATextWithoutCommandsIsTheStartUp)
{
    EXPECT_EQ(secondsOf("` a comment\r\nstart_plot CYCLE_START\r\nend_plot\r\n"), 10.0);
}

TEST(JobTime, OfOneStraightMoveIsItsSpeedProfile)
{
    EXPECT_NEAR(secondsOf("12.0 0.0 AC\r\n"), 10.0 + trapezoid(12.0, 10.0, 50.0), kSlack);
    EXPECT_NEAR(secondsOf("0.0 0.5 AC\r\n"), 10.0 + 2.0 * std::sqrt(0.5 / 50.0), kSlack)
        << "too short to cruise";
    EXPECT_NEAR(secondsOf("9.0 12.0 AC\r\n"), 10.0 + trapezoid(15.0, 10.0, 50.0 / 0.8), kSlack) << "Y limits";
}

TEST(JobTime, OfACutHasThePierceTheHeadMovesAndADwellAtEachSquareCorner)
{
    Cindral::JobSettings settings;
    settings.cutFeedrate = 2.0;
    settings.cutAcceleration = 1;
    settings.cutPierceDuration = 300;
    const double headMove = 2.0 * std::sqrt(0.2 / 10.0);
    const double sides = 2.0 * trapezoid(4.0, 2.0, 10.0) + 2.0 * trapezoid(2.0, 2.0, 10.0);
    EXPECT_NEAR(secondsOf("1 tool_change\n1 PD\n4 0 AC\n4 2 AC\n0 2 AC\n0 0 AC\n1 PU\n", settings),
                10.0 + 0.3 + 0.1 + 3.0 * headMove + sides + 4.0 * 0.075, kSlack);
}

/// A job text as the writer lays it out: each contour pierced at its first point, the head lowered onto the
/// sheet and raised again, inches throughout.
struct JobText {
    std::string text = "start_plot CYCLE_START\n0.20000 SPU\n0 PU\n";

    void tool(int number) { text += std::to_string(number) + " tool_change\n0.20000 SPU\n"; }
    void contour(const std::vector<std::pair<double, double>>& corners)
    {
        travelTo(corners.front());
        for (std::size_t i = 1; i <= corners.size(); ++i)
            text += point(corners[i % corners.size()]) + " AC\n";
        liftAt(corners.front());
    }
    void circle(double x, double y, double radius)
    {
        travelTo({x + radius, y});
        text += number(x) + ' ' + number(y) + ' ' + number(radius) + " 0.00000 360.00000 R\n";
        liftAt({x + radius, y});
    }

private:
    static std::string number(double value) { return Support::formatFixed(value, 5); }
    static std::string point(std::pair<double, double> at)
    {
        return number(at.first) + ' ' + number(at.second);
    }
    void travelTo(std::pair<double, double> at)
    {
        text += point(at) + " AC\n1 PD\n" + point(at) + " 0.00000 U\n";
    }
    void liftAt(std::pair<double, double> at) { text += "1 PU\n" + point(at) + " 0.20000 U\n"; }
};

/// The time of a job worked out from its text alone, as a machine's operator would, from the controller's
/// figures: straight moves at most at the feed of the tool in force, the pen up or down, for the controller
/// has no other speed for a straight move; arcs while cutting at the feed; 10 s to start; each pierce its
/// dwell and 0.1 s more, with the head lowered and raised by 0.2 in at most 1.5 in/s, with 10 in/s2. At most,
/// every move starts and ends at rest, which costs F / a beyond L / F, and every junction waits the 75 ms of
/// a reversal.
struct HandBound {
    double least = 10.0;
    double most = 10.0;

    HandBound(std::string_view text, const Cindral::JobSettings& settings)
    {
        constexpr double kAccelFactor[] = {0.2, 0.5, 1.0};
        double x = 0.0, y = 0.0, feed = 10.0, cuttingAccel = 20.0, pierce = 0.0;
        bool penDown = false;
        const auto add = [&](double length, double speed, double accel) {
            least += length / speed;
            most += length / speed + speed / accel + 0.075;
        };
        for (const std::string_view line : Support::split(text, '\n')) {
            const std::vector<std::string_view> words = Support::split(line, ' ');
            const auto value = [&](std::size_t i) { return *Support::parseDouble(words[i]); };
            const std::string_view command = words.back();
            if (command == "tool_change") {
                const bool cut = words[0] == "1";
                feed = cut ? settings.cutFeedrate : settings.engraveFeedrate;
                cuttingAccel =
                    20.0 * kAccelFactor[cut ? settings.cutAcceleration : settings.engraveAcceleration];
                pierce = cut ? settings.cutPierceDuration / 1000.0 : 0.0;
            } else if (command == "PD") {
                penDown = true;
                least += pierce + 0.1;
                most += pierce + 0.1;
                add(0.2, 1.5, 10.0);
            } else if (command == "PU") {
                penDown = false;
                add(0.2, 1.5, 10.0);
            } else if (command == "AC") {
                add(std::hypot(value(0) - x, value(1) - y), feed, penDown ? cuttingAccel : 50.0);
                x = value(0);
                y = value(1);
            } else if (command == "R") {
                // Chords a thousandth of an inch inside the arc are a little shorter than it.
                const double sweep = std::abs(value(4) - value(3)) * Geometry::kPi / 180.0;
                const double radius = value(2);
                least += 0.999 * radius * sweep / feed;
                most += radius * sweep / feed + feed / cuttingAccel + 0.075;
                x = value(0) + radius * std::cos(value(4) * Geometry::kPi / 180.0);
                y = value(1) + radius * std::sin(value(4) * Geometry::kPi / 180.0);
            }
        }
    }
};

TEST(JobTime, OfPlainJobsLiesWithinWhatIsWorkedOutByHand)
{
    Cindral::JobSettings strips;
    strips.cutFeedrate = 1.5;
    strips.cutPierceDuration = 250;
    Cindral::JobSettings slow = strips;
    slow.cutAcceleration = 0;
    Cindral::JobSettings plate;
    plate.cutFeedrate = 0.8;
    plate.cutAcceleration = 1;
    plate.cutPierceDuration = 300;
    plate.engraveFeedrate = 4.0;

    // Four strips of 1000 x 40 mm, each cut from its far end, 20 mm apart.
    JobText four;
    four.tool(1);
    const double length = 1000.0 / Geometry::kMmPerInch, width = 40.0 / Geometry::kMmPerInch;
    for (int strip = 0; strip < 4; ++strip) {
        const double low = strip * 60.0 / Geometry::kMmPerInch, high = low + width;
        four.contour({{length, high}, {0.0, high}, {0.0, low}, {length, low}});
    }
    // A plate of 4 x 3 in with two holes, and a line engraved across it.
    JobText holes;
    holes.tool(1);
    holes.circle(1.0, 1.5, 0.5);
    holes.circle(3.0, 1.5, 0.3);
    holes.contour({{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}});
    holes.tool(2);
    holes.contour({{0.5, 2.5}, {3.5, 2.5}});

    const struct {
        const char* job;
        std::string text;
        Cindral::JobSettings settings;
    } cases[] = {{"four strips", four.text, strips},
                 {"four strips at a fifth of the acceleration", four.text, slow},
                 {"a plate with holes and an engraved line", holes.text, plate}};
    for (const auto& [job, text, settings] : cases) {
        const HandBound bound(text, settings);
        const double seconds = secondsOf(text, settings);
        EXPECT_GE(seconds, bound.least) << job;
        EXPECT_LE(seconds, bound.most) << job;
    }
}

TEST(JobTime, AnUnknownAccelerationLevelKeepsTheOneInForce)
{
    const auto moves = [](JobTimeEstimator& estimator) {
        estimator.setMotionMode(2, 2.0, 3, 0);
        estimator.addPierceTime();
        estimator.moveXY(4.0, 0.0);
    };
    EXPECT_NEAR(cuttingTime(1.0, moves, {}, 0), 0.1 + trapezoid(4.0, 2.0, 4.0), kSlack);
}

TEST(JobTime, LooksAheadOverARunOfAnyLength)
{
    const auto moves = [](JobTimeEstimator& estimator) {
        for (int step = 1; step <= 100000; ++step)
            estimator.moveXY(step * 0.004, 0.0);
    };
    EXPECT_NEAR(cuttingTime(10.0, moves), trapezoid(400.0, 10.0, 20.0), kSlack);
}

TEST(JobTime, AGentleCornerIsTakenAtItsOwnLimit)
{
    // Into the direction (0.8, 0.6) both axes allow sqrt(0.36 / 0.36) = 1 inch a second, and X limits the
    // path's acceleration to 20 / 0.8. Each change of speed between v and the feed F costs (F - v)^2 / (2 a
    // F).
    MotionParameters parameters;
    parameters.axes[kAxisX].cornerFactor = parameters.axes[kAxisY].cornerFactor = 0.36;
    const auto moves = [](JobTimeEstimator& estimator) {
        estimator.moveXY(10.0, 0.0);
        estimator.moveXY(18.0, 6.0);
    };
    EXPECT_NEAR(cuttingTime(5.0, moves, parameters),
                20.0 / 5.0 + (25.0 + 16.0) / 200.0 + (16.0 + 25.0) / 250.0, kSlack);
}

TEST(JobTime, ArcsRunAtTheFeedUnlessTheyAreSmall)
{
    for (const double end : {450.0, -270.0}) {
        const auto circleOf = [end](double radius) {
            return [=](JobTimeEstimator& estimator) { estimator.moveArc(0.0, -radius, radius, 90.0, end); };
        };
        EXPECT_NEAR(cuttingTime(0.5, circleOf(2.0)), trapezoid(2.0 * Geometry::kTwoPi, 0.5, 20.0), 0.15);
        // The limit for this radius is sqrt(0.2 * 20 * 0.25) = 1.
        EXPECT_NEAR(cuttingTime(5.0, circleOf(0.2)), trapezoid(0.2 * Geometry::kTwoPi, 1.0, 20.0), 0.03);
    }
}

TEST(JobTime, TheTubeTurnsSlowlyWhileCuttingAndGentlyOverItsCorners)
{
    const auto turn = [](JobTimeEstimator& estimator) { estimator.moveXYZU(0.0, 0.0, 0.0, 0.25); };
    EXPECT_NEAR(cuttingTime(5.0, turn), trapezoid(0.25, 0.1, 5.0), kSlack);
    const auto corner = [&](JobTimeEstimator& estimator) {
        estimator.setTubeCorner(1, 0.1);
        turn(estimator);
    };
    EXPECT_NEAR(cuttingTime(5.0, corner), 2.0 * std::sqrt(0.25 / 0.5), 0.003);
}

TEST(JobTime, RasterLinesReverseWithoutADwell)
{
    // At 20 inches a second the run-in is half an inch: the head goes from 0 to 4.5, back to -0.5 and on
    // to 4.5.
    const auto moves = [](JobTimeEstimator& estimator) {
        estimator.beginRaster();
        estimator.addRasterLine(0.5, 4.0, 0.0, 0.0);
        estimator.addRasterLine(0.0, 5.0, 0.0, 1.0);
        estimator.endRaster();
    };
    EXPECT_NEAR(cuttingTime(20.0, moves), trapezoid(4.5, 20.0, 400.0) + 2.0 * trapezoid(5.0, 20.0, 400.0),
                kSlack);
}

TEST(JobTime, IsNoEstimateWithoutAFeed)
{
    EXPECT_EQ(secondsOf("1 tool_change\n1 PD\n4 0 AC\n1 PU\n"), 0.0);
    EXPECT_EQ(secondsOf("1 tool_change\n1 PD\n-1 0 1 0 90 R\n1 PU\n"), 0.0);
}

TEST(JobTime, OfAnArcEndsWhateverTheTolerance)
{
    const auto arc = [](JobTimeEstimator& estimator) { estimator.moveArc(0.0, -2.0, 2.0, 90.0, 0.0); };
    EXPECT_EQ(cuttingTime(0.5, arc, parseMotionParameters("0 22 set_float")), cuttingTime(0.5, arc));
    EXPECT_GT(cuttingTime(0.5, arc, parseMotionParameters("1e-300 22 set_float")), 6.0);
}

TEST(MotionPlanner, DropsMovesOfAFewSteps)
{
    MotionPlanner planner;
    EXPECT_FALSE(planner.queueSegment({0.0, 0.0015, 0.0, 0.0}, std::nullopt, 1.0));
    EXPECT_FALSE(planner.queueSegment({0.0, 0.003, 0.0, 0.0}, std::nullopt, 1.0));
    EXPECT_EQ(planner.position()[kAxisY], 0.003);
    EXPECT_TRUE(planner.queueSegment({0.0, 0.0045, 0.0, 0.0}, AxisValues{0.0, 1.0, 0.0, 0.0}, 1.0))
        << "but no chord";
}

TEST(MotionParameters, AMissingFileIsWrittenAndAnExistingOneRead)
{
    const Testing::TempDir temp;
    loadMotionParameterFile(temp.path("new.qv"));
    const std::string text = Support::readFile(temp.path("new.qv"));
    EXPECT_TRUE(Support::startsWith(
        text, "0.001000 22 set_float\r\n0.700000 25 set_float\r\n2.000000 39 set_float\r\n"
              "50.000000 58 set_float\r\n75 67 set_integer\r\n10.000000 100 set_float\r\n"));
    EXPECT_TRUE(Support::contains(
        text, "\n0.100000 523 set_float\r\n2.000000 529 set_float\r\n0.001000 580 set_float"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 33);

    EXPECT_EQ(loadMotionParameterFile(temp.write("tuned.qv", "0.5 100 set_float")).rapidFeed, 0.5);
    EXPECT_EQ(loadMotionParameterFile(temp.path("no/such/folder.qv")).rapidFeed, 10.0);
}

TEST(MotionParameters, LinesThatDoNotFitChangeNothing)
{
    const std::string unfit =
        "50.0 67 set_float\n3 100 set_integer\n1 23 set_float\n1 5000 set_float\n1 589 set_float\n"
        "x 100 set_float\nnan 100 set_float\n1 100\n1 100 set_float" +
        std::string(200, ' ') + '\n';
    EXPECT_EQ(formatMotionParameters(parseMotionParameters(unfit)), formatMotionParameters({}));

    const MotionParameters tuned =
        parseMotionParameters(unfit + "1 512 set_float\r\n7.5 512 set_float\r\n50 67 set_integer");
    EXPECT_EQ(tuned.axes[kAxisY].maxAccel, 7.5);
    EXPECT_EQ(tuned.reversalDwellMs, 50);
}

} // namespace
} // namespace CindralGui
