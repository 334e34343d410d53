// The group-sort signal in the real host.
// It answers with a new number for each contour of the Cut groups.
#include "Host/Events.h"
#include "tests/Harness/HostTest.h"

namespace {

using testing::ElementsAre;

// Raises the host's sort signal for the Cut groups of the active document and compares the names
// and numbers that come back. makeCutGroup builds a Part with a Cut group of circles through
// Python, and sorted listens, raises the signal and returns the answer. The answer has to arrive
// while the signal is being raised, since it is returned straight afterwards.
class GroupSortTest : public Testing::HostTest {
protected:
    static void makeCutGroup(const std::string& circles)
    {
        Testing::python("import Part\n"
                        "doc = App.ActiveDocument or App.newDocument()\n"
                        "cut = doc.addObject('App::DocumentObjectGroup', 'Part').newObject("
                        "'App::DocumentObjectGroup', 'Cut')\n"
                        "for name, x, radius in [" +
                        circles +
                        "]:\n"
                        "    cut.newObject('Part::Feature', name).Shape = "
                        "Part.Wire(Part.makeCircle(radius, App.Vector(x, 0, 0)))\n");
    }

    static Host::Events::Names sorted()
    {
        // The placeholder tells a missing answer from an empty one, which is a valid result.
        Host::Events::Names answer{"no answer"};
        // Listening ends with this local, so a later call does not write into a dead variable.
        const Host::Connection connection =
            Host::Events::onGroupSorted([&](const auto& tag, const auto& entries) {
                EXPECT_EQ(tag, "CUT");
                answer = entries;
            });
        Host::Events::raiseSortGroup(Host::Document::active(), "Cut", {});
        return answer;
    }
};

TEST_F(GroupSortTest, APartInAHoleComesFirstThenTheHolesThenTheOutline)
{
    EXPECT_THAT(sorted(), ElementsAre());
    // Small lies inside Right, so it is cut before that hole frees it. The plate takes 2000 and
    // its holes 2001 and 2002, but they come before it in the order.
    makeCutGroup("('Plate', 0, 50), ('Right', 20, 10), ('Left', -20, 10), ('Small', 20, 3)");
    EXPECT_THAT(sorted(), ElementsAre("Small::1000", "Left::2001", "Right::2002", "Plate::2000"));
}

TEST_F(GroupSortTest, NumbersStepAsideFromThoseInUse)
{
    // The label B20000 occupies 20000, so numbering goes on at 21000 instead of 1000.
    makeCutGroup("('B20000', 30, 5), ('A1000', 0, 5)");
    makeCutGroup("('Alone', 90, 5)");
    EXPECT_THAT(sorted(), ElementsAre("A1000::21000", "B20000::22000", "Alone::0000"));
}

TEST_F(GroupSortTest, ALabelWithMoreDigitsThanAnIntHoldsCountsByItsLastNine)
{
    // The last nine digits are 789012345, and the next full thousand is 789013000.
    makeCutGroup("('B123456789012345', 30, 5), ('A1000', 0, 5)");
    EXPECT_THAT(sorted(), ElementsAre("A1000::789013000", "B123456789012345::789014000"));
}

TEST_F(GroupSortTest, TheDeepestPartComesFirstEvenWhenItIsTheFirstMember)
{
    // Five circles share one centre, so nesting follows from the radii alone: Pin is a part in the
    // Bore of Washer, which lies in the Hole of Plate.
    makeCutGroup("('Pin', 0, 1), ('Bore', 0, 5), ('Washer', 0, 10), ('Hole', 0, 20), ('Plate', 0, 90)");
    EXPECT_THAT(sorted(),
                ElementsAre("Pin::1000", "Bore::2001", "Washer::2000", "Hole::3001", "Plate::3000"));
}

} // namespace
