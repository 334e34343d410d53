// The screen script: its exact spelling,
// and the scene that three.js makes of it.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Hmi/JobScript.h"
#include "Gui/Preview/Hmi/ShapeScript.h"
#include "tests/Gui/Preview/Fixtures.h"

#include <QtCore/QJsonArray>
#include <QtGui/QImage>
#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::kPi;
using testing::EndsWith;

TEST(JobScript, SpellsMaterialsAndWires)
{
    // The second list has a single cut point and so makes no wire. In the third, the cut command
    // without a point adds no vertex.
    const Hmi::JobScript script = Hmi::makeJobScript({
        {cutTo(-0.0, 100.5), cutTo(7.004, -2.5, 0.0005)},
        {toolChange(2), slewTo(9, 9), cutTo(1, 1)},
        {toolChange(5), cutTo(10, 0.1, 0.002), {'U', {}, {16, 1032}}, cutTo(20, 0.125, -3)},
    });
    // Numbers have at most two decimals and no trailing zeros: 7.004 becomes 7., 0.125 becomes
    // 0.13, and -0.0 loses its sign. The first wire omits z, as its heights are 0 and 0.0005; the
    // second writes it, since one point lies at -3.
    EXPECT_EQ(script.text,
              "var wire = new THREE.Geometry();\nwire.vertices.push(\n"
              "new THREE.Vector3(0.,100.5),\nnew THREE.Vector3(7.,-2.5));\n"
              "var line = new THREE.Line(wire,);\ngroup.add(line);\n"
              "var linematerial2 = new THREE.LineBasicMaterial({ linewidth: 1, color : 0xff0000 }); \n"
              "var wire = new THREE.Geometry();\nwire.vertices.push(\n"
              "new THREE.Vector3(10.,0.1,0.),\nnew THREE.Vector3(20.,0.13,-3.));\n"
              "var line = new THREE.Line(wire,linematerial2);\ngroup.add(line);\n");
    ASSERT_EQ(script.wires.size(), 2U);
    // Tool 5 has no material of its own: its wire still names the one declared for tool 2, while
    // its tool reads None.
    EXPECT_EQ(script.wires[1].tool, JobTool::None);
}

TEST(JobScript, BoundsAreTheExtentsInInchesWidenedByLaterPoints)
{
    const Hmi::JobScript script =
        Hmi::makeJobScript({{cutTo(0, 0, 0), port(4010, 1, 2), port(4011, 1, 3), port(4010, 3, -9),
                             port(231, 0, -9), cutTo(5, 60, 1)}});
    // A port replaces the bound that the first cut had set: the lower y goes from 0 to 2 inches,
    // 50.8 mm. The last cut then widens x to 5 and z to 1, while its y of 60 already lies within.
    EXPECT_TRUE(isNear(script.bounds, {0, 50.8, 0, 5, 76.2, 1}));
}

TEST(JobScript, PadsAPictureToPowersOfTwoWithoutMovingIt)
{
    // 300 by 20 pixels grow to 512 by 32, at 0.127 mm each 65.024 by 4.064 mm. The padding is on
    // the right and below, so the centre moves by half of it: 106 pixels from 50.8 to 64.262 in x,
    // and 6 pixels from 76.2 down to 75.438 in y.
    const std::string text = Hmi::makeJobScript({{picture(300, 20, 200, {2, 3, 0})}}).text;
    EXPECT_THAT(
        text, EndsWith("';\nvar image = new THREE.TextureLoader();\nimage.load(pictData, function(texture) {"
                       "var pict = new THREE.PlaneGeometry(65.024,4.064);\nvar material = new THREE."
                       "MeshBasicMaterial({ map: texture, transparent:true, alphaTest: 0.5 });\n"
                       "var mesh = new THREE.Mesh(pict, material);\nmesh.position.x = 64.262;\n"
                       "mesh.position.y = 75.438;\nmesh.position.z = 0.000;\nmesh.rotateX(0.00);\n"
                       "group.add(mesh);\t});\n"));

    const QString png = viewScript(text).value("pictures")[0]["png"].toString();
    const QImage texture = QImage::fromData(QByteArray::fromBase64(png.toLatin1()));
    ASSERT_EQ(texture.size(), QSize(512, 32));
    // Column 2 of row 1 is pixel 302, whose value 46 ends up in the blue channel.
    EXPECT_EQ(texture.pixel(2, 1), qRgb(0, 0, 302 % 256));
    // An alpha is not negative, so a sum of 0 means that all three are transparent: the pixel of
    // value 0, one in the padding on the right and one in that below.
    EXPECT_EQ(qAlpha(texture.pixel(0, 0)) + qAlpha(texture.pixel(300, 1)) + qAlpha(texture.pixel(2, 20)), 0);
}

TEST(JobScript, TurnsAPictureWithItsTube)
{
    // A quarter turn takes the top of the tube to +Y. Without a resolution, 16 pixels are 1.6 inches.
    const QJsonObject scene = viewScript(Hmi::makeJobScript({{picture(16, 8, 0, {1, 0, 1}, 0.25F)}}).text);
    // 1.6 inches about x = 25.4 reach from 5.08 to 45.72, and the 8 rows of 0.8 inches now stand
    // along z. Both pixel counts are powers of two already, so no padding shifts the centre.
    EXPECT_TRUE(isNear(boxOf(scene["pictures"][0]["box"]), {5.08, 25.4, -10.16, 45.72, 25.4, 10.16}, 0.02));
}

TEST(StockScript, IsTheTubeWithItsOutlines)
{
    const Geometry::BoundBox3d bounds{0, -20, -20, 500, 20, 20};
    const QJsonObject round = viewScript(Hmi::exportStock(tube("Round", 40, 0, 2), bounds, 38.1));
    EXPECT_TRUE(isNear(boxOf(round["bodies"][0]["box"]), {-38.1, -20, -20, 538.1, 20, 20}, 0.06));
    // The outer and inner circumferences are 40 pi and 36 pi, together 76 pi, over a length of 500
    // + 2 x 38.1. Each end ring has pi (400 - 324), again 76 pi. The ratio leaves room for the
    // flat facets.
    EXPECT_NEAR(round["bodies"][0]["area"].toDouble() / (76 * kPi * 576.2 + 2 * 76 * kPi), 1.0, 0.002);
    EXPECT_EQ(round["lines"].toArray().size(), 4) << "the end circles, and no seam";

    const QJsonObject square = viewScript(Hmi::exportStock(tube("Square", 40, 3, 2), bounds, 38.1));
    int longEdges = 0;
    for (const QJsonValue line : square["lines"].toArray()) {
        EXPECT_EQ(line["colour"], "58595e");
        // Only edges along the full length of 576.2 pass this limit. A rounded corner is bounded
        // by two of them, so four corners, inside and out, give 16.
        longEdges += line["length"].toDouble() > 576 ? 1 : 0;
    }
    EXPECT_EQ(longEdges, 16) << "both sides of each corner, inside and out";

    // A box without height yields no script, and neither does a stock that is not a tube.
    EXPECT_EQ(Hmi::exportStock(tube("Round", 40, 0, 2), {0, -20, 0, 500, 20, 0}, 38.1), "");
    EXPECT_EQ(Hmi::exportStock({}, bounds, 38.1), "");
    // Without a wall nothing is left of the bar, not even an edge; the outlines' material is still declared.
    EXPECT_EQ(Hmi::exportStock(tube("Rectangle", 40, 3, 0), bounds, 38.1),
              "var facelinematerial = new THREE.LineBasicMaterial({linewidth: 1, color: 0x58595E});\n");
}

TEST(ShapeScript, HasAWireForEachStraightPiece)
{
    Geometry::BoundBox3d bounds;
    EXPECT_EQ(
        Hmi::exportShape(polygon({{0, 0}, {3, 4.5}}, false), bounds),
        "var wire = new THREE.Geometry();\nwire.vertices.push(\nnew THREE.Vector3(0.,0.,0.),\n"
        "new THREE.Vector3(3.,4.5,0.));\nvar line = new THREE.Line(wire,linematerial);\ngroup.add(line);\n");
    Hmi::exportShape(Geometry::moved(meshedCopy(circle({0, 0}, 10)), {{50, 0, 0}, {}}), bounds);
    // The bounds still hold the line exported first, whose start gives the 0 in x; the circle,
    // moved by 50, adds 40 to 60. An export widens the bounds and does not reset them.
    EXPECT_TRUE(isNear(bounds, {0, -10, 0, 60, 10, 0}, 0.1));
}

} // namespace
} // namespace CindralGui
