// Entities and their objects in the real host: who owns what, and copying.
// An imported contour must outlive its entity.
#include "App/Entities/Circle.h"
#include "App/Entities/Line.h"
#include "App/Text/TextObject.h"
#include "Gui/DrawingImport/ImportHelpers.h"
#include "Gui/DrawingImport/ImportRun.h"
#include "tests/Harness/HostTest.h"

#include <sstream>

namespace CindralGui {
namespace {

using namespace Cindral;
using Host::Document;
using testing::HasSubstr;

// The host documents outlive the entities here, so a test can drop or change an entity and then
// ask the document what is left.
class EntityObjectsTest : public Testing::HostTest {
protected:
    // Sets number, group and box before the entity is drawn, then hands back its host object,
    // which tests false when none could be made. With part number 3 the tests look for 3000 in
    // names and labels.
    static Host::Object add(KestCAMGeomEntity& entity, const Document& document)
    {
        entity.setPartNum(3);
        entity.setGroupId(enKestCAMGroups::Engrave);
        entity.setBoundingBox(entity.calculateBoundingBox());
        entity.addToDocument(document);
        return entity.getFreeCADObject();
    }
};

TEST_F(EntityObjectsTest, AnEntityRemovesOnlyItsOwnObjectAndNoneWhenReleased)
{
    // Two documents, so that both circles can bear the name Circle3000 without a clash.
    const Document first = Document::create();
    const Document second = Document::create();
    {
        const Owned<KestCAMCircle> released = std::make_unique<KestCAMCircle>(Geometry::Vector3d(), 1.0);
        KestCAMCircle local({}, 2.0);
        add(*released, second);
        EXPECT_EQ(add(local, first).name(), "Circle3000");
    }
    // Checked after the brace, since it is the end of the local circle's life that takes its
    // object away. The circle held by Owned ends there too, yet its object stays.
    EXPECT_FALSE(first.object("Circle3000"));
    EXPECT_TRUE(second.object("Circle3000"));
}

TEST_F(EntityObjectsTest, ATakenNameStillEndsAsAnOutlineAndAFailureIsReported)
{
    const Document document = Document::create();
    // Takes the name first, which is why the label is checked below and not the name.
    document.addFeature("Line3000");
    KestCAMLine line({0, 0}, {5, 0});
    const Host::Object object = add(line, document);
    EXPECT_THAT(object.label(), testing::EndsWith("_3000"));
    // Moved twice, so the object must follow each move: 5 + 1 + 1 = 7.
    line.moveBy({1, 0});
    line.moveBy({1, 0});
    EXPECT_NEAR(object.boundBox().maxX, 7.0, 1e-6);

    KestCAMLine point;
    EXPECT_FALSE(add(point, document));
    EXPECT_THAT(Testing::consoleText(), HasSubstr("entity to the document. Error: "));
}

TEST_F(EntityObjectsTest, CopiesKeepContentAndLook)
{
    const Document document = Document::create();
    KestCAMLine line({0, 0}, {5, 0});
    const Host::Object source = add(line, document);
    source.setPlacement({{0, 7}, {}});
    // A dash of length zero and then a gap, which makes a dot.
    const Drawing::LineType dots{{0.0, -1.0}};
    setLineStyle(source.view(), &dots);
    const Host::Object copy = document.addFeature("Copy");
    copyPartFeatureFrom(source, copy);
    // The line lies at y = 0, so 7 can only come from the source's placement.
    EXPECT_NEAR(copy.boundBox().maxY, 7.0, 1e-6);
    EXPECT_EQ(copy.view().lineStyle(), Host::LineStyle::Dotted);
    EXPECT_EQ(copy.view().get<Host::Color>("LineColor"), getColorByGroup(document.addGroup("Engrave")));

    const Host::Object note = document.addObject(Host::Type::kAnnotation, "Note");
    const Host::Object twin = document.addObject(Host::Type::kAnnotation, "Twin");
    note.set("LabelText", std::vector<std::string>{"a", "b"});
    note.view().set("FontSize", 31.0);
    copyAnnotationFrom(note, twin);
    EXPECT_THAT(twin.get<std::vector<std::string>>("LabelText"), testing::ElementsAre("a", "b"));
    EXPECT_EQ(twin.view().get<double>("FontSize"), 31.0);

    Text text;
    text.addFragment({"A-7", "arial.ttf", 14.0, 1.0, 1.0, {3.0, 30.0}, {}});
    const TextObject label = TextObject::create(document, "Label", text);
    const TextObject blank = TextObject::create(document, "Blank", {});
    // Hidden before copying, so that the last check shows visibility being carried over.
    label.view().setVisible(false);
    copyAnnotationListFrom(label, blank);
    // Without this, two empty boxes could compare equal and prove nothing.
    ASSERT_TRUE(blank.outlineBox().isValid());
    EXPECT_EQ(blank.outlineBox().maximum(), label.outlineBox().maximum());
    EXPECT_FALSE(blank.view().isVisible());
}

TEST_F(EntityObjectsTest, ADrawingsMaterialBecomesThatOfTheFaces)
{
    const Host::Object plate = Document::create().addFeature("Plate");
    // Each colour has a different channel lit, so swapped colours would show. The last number is
    // opacity: 0.25 becomes a transparency of 1 - 0.25 = 0.75.
    const DrawingMaterial glass{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, 0.5, 0.25};
    setupMaterial(plate.view(), &glass);
    // No material leaves the earlier one in place.
    setupMaterial(plate.view(), nullptr);
    Testing::python("m = App.ActiveDocument.Plate.ViewObject.ShapeMaterial");
    EXPECT_EQ(Testing::pythonValue("(m.AmbientColor[2], m.DiffuseColor[1], m.SpecularColor[0], m.Shininess, "
                                   "m.Transparency)"),
              "(1.0, 1.0, 1.0, 0.5, 0.75)");
}

TEST(ImportHelpers, ABlockInCentimetresCountsInTheDrawingsUnit)
{
    EXPECT_EQ(getBlockQuantity(Drawing::Units::Centimetres, DrawingUnit::Inch), DrawingUnit::Inch);
    EXPECT_EQ(getBlockQuantity(Drawing::Units::Millimetres, DrawingUnit::Inch), DrawingUnit::Millimetre);
}

TEST(ImportHelpers, PasswordsAreNineCapitalsAndAnglesGoAllTheWayRound)
{
    std::istringstream typed("open sesame!\n");
    std::ostringstream prompt;
    EXPECT_EQ(requestPassword("a.dwg", typed, prompt), "OPEN SESA");
    // The first call used up the whole line, including what lay beyond nine characters.
    EXPECT_EQ(requestPassword("a.dwg", typed, prompt), "");
    // Straight down is 3π/2, not -π/2; three units that way from (1, 2) is (1, -1).
    EXPECT_TRUE(isSamePoint(Polar({1, 2, 5}, a_ang({}, {0, -1}), 3), {1, -1, 0}));
    // 7π/4 is about 5.5, where a signed angle would give -0.79.
    EXPECT_GT(a_ang({}, {1, -1}), 5.0);
}

} // namespace
} // namespace CindralGui
