// Text objects in the real host:
// stored whole, drawn from their outlines, picked with the mouse, and the same after saving and opening.
#include "App/Text/TextObject.h"

#include "Host/Selection.h"
#include "tests/Harness/HostTest.h"

namespace Cindral {
namespace {

using Geometry::Vector3d;
using Testing::python;
using Testing::pythonValue;

Text sample()
{
    Text text;
    text.addFragment({"Größe 10 µm", "arial.ttf", 14.0, 0.8, 1.0, {10.0 / 3.0, 30.0}, {1.0F, 0.0F, 0.0F}});
    text.addFragment({" <H> & \"x\"", "timesbd.ttf", 9.0, 1.0, 1.5, {10.0, 10.0}, {0.0F, 0.0F, 1.0F}});
    text.alignmentPoints = {{3.0, 40.0}, {3.0, 40.0}};
    text.refExtents = {{60.0, 30.0}, {60.0, 30.0}};
    text.rotation = 0.3;
    text.horizJustification = HorizJustification::Right;
    text.vertJustification = VertJustification::Middle;
    return text;
}

/// The host's own measure of the scene graph must be the box of the outlines.
void expectDrawn(const TextObject& object)
{
    // The box stays in the Python variable drawn, which the pythonValue calls below read one side
    // at a time.
    python("drawn = App.ActiveDocument.getObject('" + object.name() + "').ViewObject.getBoundingBox()");
    Geometry::BoundBox3d box;
    for (const TextContour& contour : object.outlines().contours())
        for (const Vector3d& point : contour)
            box.add(point);
    // Only X and Y are compared; the depth at which the host draws the text is left open.
    for (const auto& [side, expected] : {std::pair("XMin", box.minX), std::pair("XMax", box.maxX),
                                         std::pair("YMin", box.minY), std::pair("YMax", box.maxY)})
        EXPECT_NEAR(std::stod(pythonValue(std::string("drawn.") + side)), expected, 1e-4) << side;
}

using TextObjectTest = Testing::HostTest;

TEST_F(TextObjectTest, IsDrawnAfterEveryChangeAndUndo)
{
    const auto document = Host::Document::create();
    const TextObject object = TextObject::create(document, "Text", sample());
    EXPECT_TRUE(isText(object));
    // An annotation that was not created as a text must not be taken for one.
    EXPECT_FALSE(isText(document.addObject(Host::Type::kAnnotation, "Note")));
    expectDrawn(object);

    // Read before the move, since both the move and its undo are measured against it.
    const double left = object.outlineBox().minX;
    // The transaction makes the move one step that undo() can take back on its own.
    python("App.ActiveDocument.openTransaction('move')");
    object.move({100.0, 0.0});
    python("App.ActiveDocument.commitTransaction()");
    EXPECT_NEAR(object.outlineBox().minX, left + 100.0, 1e-9);
    expectDrawn(object);

    python("App.ActiveDocument.undo()");
    // The same handle is asked again, so its outlines must follow the undone data and not keep
    // those of the move.
    EXPECT_NEAR(object.outlineBox().minX, left, 1e-9);
    expectDrawn(object);

    object.remove();
    EXPECT_FALSE(isText(object));
}

TEST_F(TextObjectTest, ReopensTheSameAndCanBeClicked)
{
    auto document = Host::Document::create();
    TextObject::create(document, "Text", sample());
    document.saveAs(temp.path("text.kest"));
    // Closed first, so that what is read below comes from the saved file and not from the open
    // document.
    document.close();

    document = Host::Document::open(temp.path("text.kest"));
    const auto texts = TextObject::all(document);
    ASSERT_EQ(texts.size(), 1U);
    const Text text = texts[0].read();
    EXPECT_EQ(text.labelText, sample().labelText);
    EXPECT_EQ(text.colors, sample().colors);
    EXPECT_EQ(text.lineSpacings, sample().lineSpacings);
    // Right and Middle place the corner at the point plus the full width and minus half the
    // height: 3 + 60 = 63 and 40 - 30 / 2 = 25.
    EXPECT_EQ(alignmentCorner(text), Vector3d(63.0, 25.0));
    // Compared without a tolerance, so the saved numbers must come back bit for bit.
    EXPECT_EQ(texts[0].outlines().contours(), textToContours(sample()).contours());
    expectDrawn(texts[0]);

    // Without animation the camera is at its final place at once; a click during a turn of the
    // view would miss.
    python("view = Gui.ActiveDocument.ActiveView; view.setAnimationEnabled(False); view.viewTop(); "
           "view.fitAll()");
    Testing::settle(100);
    Testing::screenshot("text-reopened");
    // The first point of the first contour lies on the drawn outline, whereas the middle of the
    // text's box could fall between letters.
    Testing::clickInView(document, texts[0].outlines().contours().front().front());
    EXPECT_THAT(Host::Selection::objects(document), testing::ElementsAre(texts[0]));
    Testing::screenshot("text-selected");
}

TEST_F(TextObjectTest, ControlCharactersDoNotSpoilTheProject)
{
    auto document = Host::Document::create();
    Text text;
    // The string holds U+0001, a tab and U+FFFF, the last as three bytes. The tab is kept, and
    // each of the other two becomes one blank.
    text.addFragment({"a\x01z\t\xEF\xBF\xBF."});
    TextObject::create(document, "Text", text);
    document.saveAs(temp.path("text.kest"));
    document.close();
    document = Host::Document::open(temp.path("text.kest"));
    EXPECT_THAT(TextObject::all(document).at(0).read().labelText, testing::ElementsAre("a z\t ."));
}

} // namespace
} // namespace Cindral
