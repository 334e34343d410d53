// The moves round and between contours: tabs, arcs, end cuts, and the lifts before a tube turns.
// The expected lines are traced by hand.
#include "Gui/JobWriter/ContourWriter.h"

#include "Geometry/Units.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "tests/Gui/JobWriter/JobFixtures.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// A point given in inches.
U5_Pnt at(double x, double y, double z = 0, double u = 0)
{
    // The three lengths become millimetres. u is a rotation in turns and passes unchanged, so 0.25
    // is a quarter turn.
    return {x * 25.4, y * 25.4, z * 25.4, u};
}

U5_Pnt travelTo(U5_Pnt point, int marker = 0)
{
    point.penUp = true;
    point.marker = marker;
    return point;
}

// The value comes out as the first number of the marker's line: endCut(2) gives "2 0.0 168
// set_port_ex".
U5_Pnt endCut(int value)
{
    U5_Pnt marker = at(0, 0, 1);
    marker.kind = VertexKind::EndCut;
    marker.endCut = value;
    return marker;
}

/// The lines after the five of the first tool change.
Lines written(const WrapQVJ& wrap, const ContourList& contours)
{
    // One emitter serves all contours, so the pen state and position at the end of one decide the
    // lift before the next.
    JobEmitter out(wrap, {});
    for (const Contour& contour : contours)
        writeContour(out, contour, JobTool::Cut);
    const Lines lines = linesOf(out.text());
    return {lines.begin() + 5, lines.end()};
}

// A lift is written as pen up, then the rise on the spot, then the travel. On arrival the pen goes
// down before the head is lowered to 0.
TEST(ContourWriter, HopsLowOverATabAndHighBetweenContours)
{
    EXPECT_THAT(
        written({}, {{travelTo(at(0, 0)), at(1, 0), travelTo(at(2, 0), Marker::kGap), at(3, 0)},
                     {travelTo(at(5, 5)), at(6, 5), at(6.0005, 5), at(6.0006, 5)}}),
        ElementsAreArray({"0.00000 0.00000 AC", "1 PD", "0.00000 0.00000 0.00000 U", "1.00000 0.00000 AC",
                          // over the tab
                          "0.10000 SPU", "1 PU", "1.00000 0.00000 0.10000 U", "2.00000 0.00000 AC", "1 PD",
                          "2.00000 0.00000 0.00000 U", "3.00000 0.00000 AC",
                          // to the next contour, of whose two tiny moves only the closing one is written
                          "0.20000 SPU", "1 PU", "3.00000 0.00000 0.20000 U", "5.00000 5.00000 AC", "1 PD",
                          "5.00000 5.00000 0.00000 U", "6.00000 5.00000 AC", "6.00060 5.00000 AC"}));
}

TEST(ContourWriter, AContourThatOpensWithAnArcIsPiercedOnItAndNotAtItsCentre)
{
    // With centre (2, 2), a radius of 1 inch and a start angle of 0, the arc begins at (3, 2),
    // where the pen goes down. The angles 0 and pi are written as 0 and 180 degrees.
    EXPECT_THAT(written({}, {{U5_Pnt(at(2, 2), 25.4, 0, Geometry::kPi), at(3, 2)}}),
                ElementsAre("3.00000 2.00000 AC", "1 PD", "3.00000 2.00000 0.00000 U",
                            "2.00000 2.00000 1.00000 0.00000 180.00000 R", "3.00000 2.00000 AC"));
}

TEST(ContourWriter, ASquareTubeTurnsOnlyAboveItsCornersAndReportsThem)
{
    // The corner radius of 3 mm is reported as 3 / 25.4 = 0.11811 before the move onto the corner,
    // and set back to 0 once the tube has turned away from it.
    U5_Pnt onCorner = at(1, 0.9, 1.1, 0.01);
    onCorner.cornerRadius = 3;
    // The tube is 2 inches square, so its corners reach at most 1.41 from the axis. The head rises
    // to 1.65 with u still at 0.01, the tube turns to 0.25 there, and the head comes down to 1.2
    // before it travels on.
    EXPECT_THAT(
        written({StockType::Square, 0, 50.8, 50.8, 3},
                {{at(1, 0, 1), onCorner}, {at(2, 0.5, 1, 0.25), at(3, 0.5, 1, 0.25)}}),
        ElementsAreArray({"1.00000 0.00000 1.65000 0.0 0.0 U5", "1.0 0.0 1.2 0.0 0.0 U5", "1 PD",
                          "1.0 0.0 1.0 0.0 0.0 U5", "1 0.11811 169 set_port_ex", "1.0 0.9 1.1 0.01 0.0 U5",
                          "1 PU", "1.0 0.9 1.65 0.01 0.0 U5", "1.0 0.9 1.65 0.25 0.0 U5",
                          "1.0 0.9 1.2 0.25 0.0 U5", "0 0.00000 169 set_port_ex", "2.0 0.5 1.2 0.25 0.0 U5",
                          "1 PD", "2.0 0.5 1.0 0.25 0.0 U5", "3.0 0.5 1.0 0.25 0.0 U5"}));
}

TEST(ContourWriter, ASquareTubeDoesNotSwingUnderAHeadThatHasOnlyHoppedOverATab)
{
    // The hop over the tab leaves the head at 1.1, too low for the corners. With the pen already
    // up, a second lift to 1.65 must still come before u goes from 0 to 0.25. The last five lines
    // show that lift.
    const Lines lines = written(
        {StockType::Square, 0, 50.8, 50.8, 3},
        {{at(1, 0, 1), at(1, 0.2, 1), travelTo(at(1, 0.3, 1), Marker::kGap), travelTo(at(4, 0, 1, 0.25))}});
    EXPECT_THAT(Lines(lines.end() - 5, lines.end()),
                ElementsAre("1.0 0.3 1.1 0.0 0.0 U5", "1.65000 SPU", "1.0 0.3 1.65 0.0 0.0 U5",
                            "1.0 0.3 1.65 0.25 0.0 U5", "4.0 0.0 1.2 0.25 0.0 U5"));
}

TEST(ContourWriter, AnEndCutOpensWithThePenUpAndClosesWithItDown)
{
    // Values 1 and 3 open a cut and come before the pen goes down; 2 and 4 close one and come
    // before it is lifted.
    Lines lines = written({StockType::Round, 0, 50.8, 0, 0},
                          {{endCut(1), at(0, 0, 1), at(0, 0, 1, 0.5), endCut(2), endCut(3),
                            travelTo(at(4, 0, 1, 0.5)), at(4, 0, 1, 1), endCut(4)}});
    // The marker is the job's start position, and as it equals no point, the move to it may come twice.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    EXPECT_THAT(lines, ElementsAreArray({"1 0.0 168 set_port_ex ` Tube End Cut",
                                         "0.00000 0.00000 1.20000 0.0 0.0 U5", "0.0 0.0 1.2 0.0 0.0 U5",
                                         "1 PD", "0.0 0.0 1.0 0.0 0.0 U5", "0.0 0.0 1.0 0.5 0.0 U5",
                                         "2 0.0 168 set_port_ex ` Tube End Cut", "0.20000 SPU", "1 PU",
                                         "0.0 0.0 1.2 0.5 0.0 U5", "3 0.0 168 set_port_ex ` Tube End Cut",
                                         "4.0 0.0 1.2 0.5 0.0 U5", "1 PD", "4.0 0.0 1.0 0.5 0.0 U5",
                                         "4.0 0.0 1.0 1.0 0.0 U5", "4 0.0 168 set_port_ex ` Tube End Cut"}));
    // A contour with nothing but a marker writes the marker's line and no move.
    EXPECT_THAT(written({}, {{endCut(1)}}), ElementsAre("1 0.0 168 set_port_ex ` Tube End Cut"));
}

} // namespace
} // namespace CindralGui
