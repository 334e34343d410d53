// Which side of a contour the kerf belongs on, by how the contours nest.
// The plate is an L, whose box also covers the notch at its upper right.
#include "Gui/DocData/KerfSides.h"
#include "Geometry/Shapes.h"
#include "tests/Gui/DocData/Outlines.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;

KerfedContour kerfed(const TopoDS_Shape& shape, KerfSide side)
{
    return {shape, Geometry::boundingBox(shape), side};
}

TEST(KerfSides, OnlyAContourWhoseSideIsTurnedIsFound)
{
    const std::vector<KerfedContour> sound{
        kerfed(polygon({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, true),
               KerfSide::Outside),
        kerfed(circle(25, 25, 20), KerfSide::Inside),
        kerfed(circle(25, 25, 20), KerfSide::Inside),  // Drawn twice.
        kerfed(circle(25, 25, 10), KerfSide::Outside), // A part in that hole,
        kerfed(circle(25, 25, 5), KerfSide::Inside),   // with a hole of its own.
        kerfed(circle(75, 75, 10), KerfSide::Outside), // A part in the notch.
    };
    EXPECT_THAT(findWrongKerfSides(sound), testing::IsEmpty());

    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::vector<KerfedContour> contours = sound;
        contours[i].side = sound[i].side == KerfSide::Inside ? KerfSide::Outside : KerfSide::Inside;
        EXPECT_THAT(findWrongKerfSides(contours), testing::ElementsAre(i));
    }
}

TEST(KerfSides, AnOpenOutlineDecidesNothing)
{
    for (const KerfSide side : {KerfSide::Inside, KerfSide::Outside})
        EXPECT_THAT(
            findWrongKerfSides({kerfed(polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, false), KerfSide::None),
                                kerfed(circle(25, 25, 5), side)}),
            testing::IsEmpty());
}

} // namespace
} // namespace CindralGui
