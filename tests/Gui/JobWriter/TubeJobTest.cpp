// Jobs on round, square and rectangular tubes.
// What the job cuts is read back and unrolled by plain geometry, which must give the drawing again.
#include "Geometry/Units.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::kPi;
using Geometry::Vector3d;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

/// A rounded rectangle about the X axis; a circle when the radius is half of both sizes.
struct Section {
    double width;
    double height;
    // Must be above zero, because pointAt divides by it, and at most half of the shorter side, or
    // the flats there turn negative.
    double radius;

    // Each corner takes 2 * radius of straight outline away and puts a quarter circle of pi / 2 *
    // radius in its place, four times over. A 40 by 40 section of radius 2 gives 160 - 16 + 12.57
    // = 156.57, and one of radius 20 gives 40 pi, the circle.
    double perimeter() const { return 2 * (width + height) - (8 - 2 * kPi) * radius; }

    /// The point (y, z) that lies `s` along the outline, from the middle of the top towards +y.
    Vector3d pointAt(double s) const
    {
        Vector3d point(0, 0, height / 2);
        double heading = 0;
        // The walk begins and ends in the middle of the top, so the top comes as two halves and
        // five flats enclose four corners. For a circle all flats are 0 and the turns alone make
        // the outline. On a 60 by 30 section of radius 2, s = 30 uses up the first flat of 28 and
        // then turns 2 / 2 = 1 radian, which gives y = 29.68 and z = 14.08.
        for (const double flat : {width / 2 - radius, height - 2 * radius, width - 2 * radius,
                                  height - 2 * radius, width / 2 - radius}) {
            point += Vector3d(0, std::cos(heading), -std::sin(heading)) * std::min(s, flat);
            s -= std::min(s, flat);
            // A turn is capped at a quarter circle. Once s is used up, both the flat and the turn
            // come out as 0, so the remaining rounds leave the point where it is.
            const double turn = std::min(s / radius, kPi / 2);
            point += Vector3d(0, std::sin(heading + turn) - std::sin(heading),
                              std::cos(heading + turn) - std::cos(heading)) *
                     radius;
            s -= turn * radius;
            heading += turn;
        }
        return point;
    }
};

double distanceToSegment(const Vector3d& p, const Vector3d& a, const Vector3d& b)
{
    // The foot of the perpendicular is held between a and b, so a point beyond an end is measured
    // to that end. Two equal points would divide 0 by 0, hence the 0 for them.
    const double t = a == b ? 0 : std::clamp((p - a).dot(b - a) / (b - a).squaredLength(), 0.0, 1.0);
    return distance(p, a + (b - a) * t);
}

/// How far the farthest point of `path` lies from the polyline `other`.
double strayOf(const std::vector<Vector3d>& path, const std::vector<Vector3d>& other)
{
    // Looks one way only: stretches of `other` that `path` never visits go unnoticed, and an empty
    // `path` gives 0. If `other` has fewer than two points there is no segment, and any point
    // yields HUGE_VAL.
    double farthest = 0;
    for (const Vector3d& point : path) {
        double nearest = HUGE_VAL;
        for (std::size_t i = 1; i < other.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(point, other[i - 1], other[i]));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

TEST(TubeJob, AWindowRoundMostOfTheTubeReadsBackWrappedOnIt)
{
    struct Case {
        const char* shape;
        double width;
        double height;
        bool rotated;
        Section section;
    };
    // The last section has width and height swapped, because a rotated 60 by 30 tube stands 60
    // high. The shape names differ in upper and lower case, which must not matter.
    for (const Case& c :
         {Case{"Round", 40, 0, false, {40, 40, 20}}, Case{"ROUND", 40, 0, true, {40, 40, 20}},
          Case{"SQUARE", 40, 40, false, {40, 40, 2}}, Case{"Rectangle", 60, 30, false, {60, 30, 2}},
          Case{"Rectangle", 60, 30, true, {30, 60, 2}}}) {
        SCOPED_TRACE(std::string(c.shape) + (c.rotated ? " rotated" : ""));
        // The window runs from 5 to `top` along the outline, so 8 + 5 = 13 mm stay uncut. On the
        // round tube that is from 5 to 117.66 of 125.66.
        const double top = c.section.perimeter() - 8;
        Job job = tubeJob(c.shape, c.width, c.height, {rectanglePart(10, 5, 30, top - 5)});
        job.settings.rotateTube = c.rotated;

        // A tube with corners starts half a turn round, so its seam lies underneath.
        const double flip = c.section.radius == 2 ? -1 : 1;
        // pointAt leaves x at 0, so the flip negates y and z alone, which is half a turn about the
        // X axis.
        const auto onTube = [&](double x, double s) {
            return c.section.pointAt(s) * flip + Vector3d(x, 0, 0);
        };
        std::vector<Vector3d> drawn{onTube(10, 5)};
        // The edges round the tube are sampled in steps of at most 0.17 mm, whose chords stay
        // within 0.002 mm of an arc of radius 2. The edges along X are straight and need just
        // their ends.
        for (int i = 0; i <= 1000; ++i)
            drawn.push_back(onTube(40, 5 + (top - 5) * i / 1000));
        for (int i = 1000; i >= 0; --i)
            drawn.push_back(onTube(10, 5 + (top - 5) * i / 1000));

        std::vector<Vector3d> cut;
        for (const JobCommand& command : readBack(job, JobCommand::kPenDownMove))
            cut.push_back(command.point);
        // Both directions are needed. The first finds cuts that leave the drawing; the second
        // finds stretches of the drawing that were left out, and fails if nothing was cut.
        EXPECT_LT(strayOf(cut, drawn), 0.01);
        EXPECT_LT(strayOf(drawn, cut), 0.01);
    }
}

TEST(TubeJob, TheHeaderDescribesTheSectionAlsoInTheFlatRawJob)
{
    // Sizes go in as millimetres and come out as inches: the window begins at y = 5.08, written as
    // 0.2, and ends at 12.7, written as 0.5.
    const JobPart window = rectanglePart(25.4, 5.08, 25.4, 7.62);
    EXPECT_THAT(linesOf(textsOf(tubeJob("Round", 50.8, 0, {window})).header),
                IsSupersetOf({"33554432 0.0 4001 set_port_ex", "1 0.0 4070 set_port_ex ` Round Tube",
                              "0 2.0 4071 set_port_ex ` Diameter", "3 0.05906 4071 set_port_ex ` Thickness",
                              "1 0.20000 4010 set_port_ex ` Y min", "2 1.00000 4010 set_port_ex ` Z min",
                              "2 1.20000 4011 set_port_ex ` Z max"}));
    EXPECT_THAT(linesOf(textsOf(tubeJob("Square", 50.8, 50.8, {window})).header),
                IsSupersetOf({"2 0.0 4070 set_port_ex ` Square Tube", "1 -1.00000 4010 set_port_ex ` Y min",
                              "2 1.00000 4010 set_port_ex ` Z min", "2 1.65000 4011 set_port_ex ` Z max",
                              "3 -0.50000 4021 set_port_ex ` R Start Position"}));

    Job rotated = tubeJob("Rectangle", 50.8, 25.4, {window});
    rotated.settings.rotateTube = true;
    const std::string raw = rawTextOf(rotated);
    // ElementsAre admits no further line with 407 and fixes their order, whereas IsSupersetOf lets
    // other lines be. The corner radius of 0.07874 is 2 mm, the same as in the cornered sections
    // above.
    EXPECT_THAT(linesWith(raw, " 407"),
                ElementsAre("3 90.0 4070 set_port_ex ` Rectangle Tube Rotated",
                            "1 1.0 4071 set_port_ex ` Height", "2 2.0 4071 set_port_ex ` Width",
                            "3 0.05906 4071 set_port_ex ` Thickness",
                            "4 0.07874 4071 set_port_ex ` CornerRadius", "1 0.0002 4072 set_port_ex ` Kerf"));
    EXPECT_THAT(linesOf(raw), IsSupersetOf({"16 1032 set_port ` Show in orthogonal view",
                                            "1 0.50000 4011 set_port_ex ` Y max",
                                            "2 -1.00000 4010 set_port_ex ` Z min", "2.00000 0.50000 AC"}));
}

TEST(TubeJob, WithoutAWidthItWarnsAndIsWrittenForASheet)
{
    JobMessages messages;
    const JobTexts texts =
        writeJob(tubeJob("Round", 0, 0, {rectanglePart(0, 0, 9, 9)}), JobForm::Machine, messages);
    // The whole list is compared, so a second warning would fail the test too.
    EXPECT_THAT(messages.warnings, ElementsAre("Invalid Diameter. Diameter too small."));
    EXPECT_THAT(linesOf(texts.header), Contains("0 0.0 4070 set_port_ex ` Sheet"));
}

TEST(TubeJob, AShapeOfUnknownNameWarns)
{
    JobMessages messages;
    writeJob(tubeJob("Oval", 40, 20, {rectanglePart(0, 0, 9, 9)}), JobForm::Machine, messages);
    EXPECT_THAT(messages.warnings, ElementsAre(testing::StartsWith("The tube shape \"Oval\" is not known")));
}

/// A whole length of square tube with a window, which is cut first.
Job tubeWithWindow(double windowY)
{
    // The end cut spans the full perimeter of 316.57, so that a window of 9 mm still fits at 300.
    return tubeJob("Square", 80, 80,
                   {rectanglePart(40, windowY, 9, 9, "Polyline1001"),
                    rectanglePart(0, 0, 100, Section{80, 80, 2}.perimeter())});
}

TEST(TubeJob, WhereACommonLineIsLeftOutTheHeadStillClearsTheCorners)
{
    Job job = tubeWithWindow(150);
    job.settings.stepRepeat = job.settings.tubeCommonLine = true;
    job.settings.stepRepeatCountX = 2;
    for (const JobCommand& travel : readBack(job, JobCommand::kPenUpMove)) {
        const bool isSecondCopy = travel.point.x > 100;
        // The sides lie 40 from the axis, but the middle of a corner arc reaches only 38 + 1.41 =
        // 39.41 in the larger of y and z. A travel point below 39.4 would thus lie inside the
        // outline. The first copy ends at x = 100.
        ASSERT_TRUE(!isSecondCopy || std::max(std::abs(travel.point.y), std::abs(travel.point.z)) > 39.4);
    }
}

TEST(TubeJob, AnEndCutIsAnnouncedAlsoWhenTheTubeNeedNotTurnForIt)
{
    for (const double windowY : {10.0, 70.0, 300.0}) {
        std::string values;
        // Takes the first character of each matching line, so "1234" stands for four lines in this
        // order, none missing and none repeated.
        for (const std::string& line : linesWith(textsOf(tubeWithWindow(windowY)).plot, " 168 "))
            values += line.front();
        EXPECT_EQ(values, "1234") << windowY;
    }
}

TEST(TubeJob, AStartInACornerIsMovedAndSaysSo)
{
    JobMessages messages;
    // From the middle of a side the flat is 40 / 2 - 2 = 18 long and the arc ends at 21.14, so a
    // start at 19 lies in the corner.
    writeJob(tubeJob("Square", 40, 40, {rectanglePart(0, 19, 9, 9)}), JobForm::Machine, messages);
    EXPECT_THAT(messages.notes, ElementsAre("Moving start point of Polyline1000\n"));
}

TEST(TubeJob, APartMarkedFor2DCutIsCutWithoutTurning)
{
    JobPart hole = circlePart(20, 30, 5);
    hole.is2DCut = true;
    MotionLog motion;
    const Job job = tubeJob("Round", 40, 0, {hole});
    parseJob(textsOf(job).plot, job.settings, 0.1, motion);
    int moves = 0;
    // The hole spans 25 to 35 round the tube, yet each move must end in the one angle of its
    // centre, given in turns.
    for (const std::string& call : motion.calls) {
        if (call.rfind("xyzu", 0) == 0) {
            EXPECT_THAT(call, testing::EndsWith(" 0.23873")); // 30 mm of 40 pi
            ++moves;
        }
    }
    // Without the count, a log that holds no moves at all would pass.
    EXPECT_GT(moves, 2);
}

} // namespace
} // namespace CindralGui
