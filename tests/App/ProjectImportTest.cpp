// Reading a saved project and laying it out, with no host.
// The project is written by hand, with its text in the form of an annotation list.
#include "App/Project/JobLayout.h"
#include "App/Project/ToolPathsFile.h"
#include "App/Text/TextOutlines.h"
#include "Host/Error.h"
#include "tests/Gui/DocData/Outlines.h"

#include <gmock/gmock.h>

namespace Cindral {
namespace {

using Entries = std::vector<Host::ArchiveEntry>;
using Geometry::Vector3d;
using testing::ElementsAre;

// The count goes in as four raw bytes in the machine's own byte order, then eight bytes per
// double, so packed(1, {8}) is 12 bytes long. The count is a separate argument, not values.size():
// for positions it counts vectors of three doubles, and with no values the result is just the
// header, which the damage test searches for.
std::string packed(std::uint32_t count, const std::vector<double>& values)
{
    // The explicit lengths matter: a count of 2 contains zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(&count), sizeof count) +
           std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
}

/// Part 1: a plate of 100 x 60 at (10, 0) with a tab, a hole that is cut first, and a text of two lines.
Entries sampleProject()
{
    ToolPathsFile toolPaths;
    toolPaths.settings.tubeShape = "Square";
    // The path has no offset and one tab. Its length is written as 2.500000, the very text that
    // the damage test replaces in the last entry.
    toolPaths.paths = {{"Wire1000", {}, {{"Wire1000", "", 2.5, 0.0, 1, {50.0F, 0.0F, 0.0F}}}}};
    // The order of the entries is part of the contract, since the tests below pick them by index:
    // 0 document, 1 and 2 shapes, 3 positions, 4 view data, 5 font sizes, 6 tool paths. The link
    // to "Gone" names an object that is not declared; it has to be skipped, as the layout test
    // then finds two objects in the cut group.
    return {{"Document.xml", R"(<?xml version='1.0' encoding='utf-8'?><Document><Objects Count="6">
<ObjectDeps Name="Part3" Count="0"/>
<Object type="App::DocumentObjectGroup" name="Part3"/><Object type="App::DocumentObjectGroup" name="Cut"/>
<Object type="App::DocumentObjectGroup" name="Engrave001"/><Object type="Part::Feature" name="Wire1000"/>
<Object type="Part::Feature" name="Circle1007"/><Object type="App::AnnotationList" name="Text"/></Objects>
<ObjectData Count="6">
<Object name="Part3"><Properties Count="1"><Property name="Group" type="App::PropertyLinkList">
 <LinkList count="2"><Link value="Cut"/><Link value="Engrave001"/></LinkList></Property></Properties></Object>
<Object name="Cut"><Properties Count="1"><Property name="Group" type="App::PropertyLinkList">
 <LinkList count="3"><Link value="Circle1007"/><Link value="Gone"/><Link value="Wire1000"/></LinkList>
 </Property></Properties></Object>
<Object name="Engrave001"><Properties Count="1"><Property name="Group" type="App::PropertyLinkList">
 <LinkList count="1"><Link value="Text"/></LinkList></Property></Properties></Object>
<Object name="Wire1000"><Properties Count="2">
 <Property name="Shape" type="Part::PropertyPartShape"><Part file="PartShape.brp"/></Property>
 <Property name="Placement" type="App::PropertyPlacement">
 <PropertyPlacement Px="10" Py="0" Pz="0" Q0="0" Q1="0" Q2="0" Q3="1"/></Property></Properties></Object>
<Object name="Circle1007"><Properties Count="1">
 <Property name="Shape" type="Part::PropertyPartShape"><Part file="PartShape1.brp"/></Property></Properties></Object>
<Object name="Text"><Properties Count="2"><Property name="LabelText" type="App::PropertyStringList">
 <StringList count="2"><String value="A &amp; B"/><String value="C"/></StringList></Property>
 <Property name="Positions" type="App::PropertyVectorList"><VectorList file="Positions"/></Property>
 </Properties></Object></ObjectData></Document>)"},
            {"PartShape.brp",
             Geometry::toBrep(Geometry::moved(Testing::rectangle(0, 0, 100, 60), {{10, 0}, {}}))},
            {"PartShape1.brp", Geometry::toBrep(Testing::circle(40, 30, 10))},
            {"Positions", packed(2, {60, 40, 0, 60, 20, 0})},
            {"GuiDocument.xml", R"(<Document SchemaVersion="1"><ViewProviderData Count="1">
<ViewProvider name="Text"><Properties Count="5">
 <Property name="FontName" type="App::PropertyStringList">
 <StringList count="1"><String value="arial.ttf"/></StringList></Property>
 <Property name="FontSizes" type="App::PropertyFloatList"><FloatList file="FontSizes"/></Property>
 <Property name="WidthScale" type="App::PropertyFloat"><Float value="0.5"/></Property>
 <Property name="Rotation" type="App::PropertyFloat"><Float value="0.25"/></Property>
 <Property name="HorizJustification" type="App::PropertyEnumeration"><Integer value="2"/></Property>
</Properties></ViewProvider></ViewProviderData></Document>)"},
            {"FontSizes", packed(1, {8})},
            {"ToolPaths.txt", formatToolPaths(toolPaths)}};
}

// Covers the way from the entries to placed parts: links become groups, objects get new names, and
// the part as a whole moves right until it is clear of the existing box.
TEST(ProjectImport, LaysAProjectOutBesideWhatIsThere)
{
    // The box covers x from 0 to 50, and the one name is chosen to collide with what Circle1007
    // would be called after renumbering.
    const ExistingJob existing{3, {Geometry::BoundBox3d::spanning({0, 0}, {50, 50})}, {"Circle5007"}};
    const auto parts = layoutJob(readProject(sampleProject()), "frame", existing, {});

    // The left edge, less a border, must pass x = 50: 6.825 + 14 steps of 3.175.
    const double shift = 14 * 3.175;
    // The default border of 3.175 turns the left edge of 10 into 6.825. Thirteen steps would end
    // at 48.1, still inside the box, and fourteen end at 51.275.
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].label, "Part3_frame");
    // There are four groups although the document fills two of them.
    EXPECT_EQ(parts[0].groups.size(), 4U);
    const auto& cut = parts[0].groups.at(enKestCAMGroups::Cut);
    ASSERT_EQ(cut.size(), 2U);
    // Part 1 becomes part 5, which would give Circle5007. That name is taken, so a version is put
    // into it, while Wire1000 can simply become Wire5000.
    EXPECT_EQ(cut[0].record.name, "Circle_v2_5007");
    EXPECT_EQ(cut[1].record.name, "Wire5000");
    // The stored shape already includes the offset of 10, and the Placement property states it
    // again. It must count once: the edge lies at 10 + 44.45 = 54.45, not at 64.45.
    EXPECT_NEAR(Geometry::boundingBox(Geometry::moved(cut[1].record.shape, cut[1].record.placement)).minX,
                10 + shift, 1e-6);
    ASSERT_EQ(cut[1].tabs.size(), 1U);
    // The tab keeps the position from the file even though the plate has moved, so it has to be
    // read relative to the shape before its placement.
    EXPECT_EQ(cut[1].tabs[0].position, Vector3d(50, 0));
    EXPECT_EQ(cut[1].tabs[0].tabLength, 2.5);

    const ImportedObject& record = parts[0].groups.at(enKestCAMGroups::Engrave).at(0).record;
    // The stored name "Text" has no number and therefore gets 0000, not the part's new number.
    EXPECT_EQ(record.name, "Text0000");
    EXPECT_THAT(record.text.labelText, ElementsAre("A & B", "C"));
    EXPECT_EQ(record.text.rotation, 0.25);
    EXPECT_EQ(record.text.horizJustification, HorizJustification::Right);
    const TextFragment second = record.text.getFragment(1); // from lists of one entry
    EXPECT_EQ(std::tie(second.fontName, second.size, second.widthScale),
              std::make_tuple("arial.ttf", 8.0, 0.5));
    // The text moves by the same shift as the plate; otherwise the engraving would leave the part
    // it belongs to.
    EXPECT_LT(distance(second.position, Vector3d(60 + shift, 20)), 1e-9);

    // With no border, 10 + 13 steps of the default.
    const auto tight = layoutJob(readProject(sampleProject()), "frame", existing, {1270, 0, 0});
    // The circle has no Placement property, so its position is the bare shift. Twelve steps would
    // put the plate's edge at 48.1, and thirteen put it at 51.275.
    EXPECT_NEAR(tight[0].groups.at(enKestCAMGroups::Cut)[0].record.placement.position.x, 13 * 3.175, 1e-9);
}

TEST(ProjectImport, ATextAloneFindsAFreePlaceToo)
{
    ImportedProject project = readProject(sampleProject());
    // Dropping the shapes leaves links in the cut group that lead nowhere. The text stays the last
    // object, which the call to back() below relies on.
    project.objects.erase(
        std::remove_if(project.objects.begin(), project.objects.end(),
                       [](const auto& record) { return record.kind == ImportedObject::Kind::Feature; }),
        project.objects.end());
    const Geometry::BoundBox3d text = textToContours(project.objects.back().text).box;
    ASSERT_TRUE(text.isValid());
    EXPECT_EQ(computeImportExtents(project).minimum(), text.minimum());

    // The occupied box is the text's own box grown by 1, so a text left where it was would
    // certainly overlap it.
    const Geometry::BoundBox3d taken = text.enlarged(1);
    const auto parts = layoutJob(project, "label", {0, {taken}, {}}, {});
    const Geometry::BoundBox3d placed =
        textToContours(parts.at(0).groups.at(enKestCAMGroups::Engrave).at(0).record.text).box;
    EXPECT_FALSE(placed.intersects(taken)) << "It is engraved where nothing else is.";
    // The free place is looked for sideways, so the height stays as it was.
    EXPECT_NEAR(placed.minY, text.minY, 1e-9);
}

TEST(ProjectImport, EveryPartGetsOneNumberOfItsOwn)
{
    using Numbers = std::map<int, int>;
    EXPECT_EQ(renumberParts({1, 2}, 0), (Numbers{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(renumberParts({1, 1, 2}, 3), (Numbers{{0, 0}, {1, 5}, {2, 6}}));
    // Parts are numbered in order of appearance. Here 1 comes first and takes 5, which pushes the
    // original 5 on to 6; in the next case 5 comes first and keeps its number. Repeated numbers
    // share one entry, 0 maps to itself even when it is not listed, and in the last case 9 stays
    // because it is above the 6 given out before it.
    EXPECT_EQ(renumberParts({1, 5}, 3), (Numbers{{0, 0}, {1, 5}, {5, 6}}));
    EXPECT_EQ(renumberParts({5, 1}, 3), (Numbers{{0, 0}, {1, 6}, {5, 5}}));
    EXPECT_EQ(renumberParts({1, 2, 0, 1, 9}, 3), (Numbers{{0, 0}, {1, 5}, {2, 6}, {9, 9}}));
}

TEST(ProjectImport, RefusesADamagedProject)
{
    // `entry` is an index into sampleProject(), and `sound` has to occur in that entry, because
    // its first occurrence is what gets replaced.
    struct Damage {
        std::size_t entry;
        std::string sound, damaged;
    };
    // The cases cover counts larger than the data, a negative count, a name declared twice, data
    // for an undeclared object, a number beyond the usable range, a missing entry, a document type
    // declaration and a cut-off document. For the positions the four header bytes are swapped, so
    // the entry claims 4294967295 vectors and holds two.
    const std::vector<Damage> cases{
        {0, R"(<Objects Count="6")", R"(<Objects Count="2000000000")"},
        {0, R"(count="3")", R"(count="-1")"},
        {0, R"(name="Circle1007"/>)", R"(name="Wire1000"/>)"},
        {0, R"(<Object name="Circle1007">)", R"(<Object name="Other">)"},
        {0, R"(Px="10")", R"(Px="1e300")"},
        {0, "PartShape1.brp", "Missing.brp"},
        {0, "<Document>", R"(<!DOCTYPE d [<!ENTITY a "b">]><Document>)"},
        {0, "</Document>", ""},
        {1, "TShapes", "Shapes"},
        {3, packed(2, {}), packed(0xFFFFFFFF, {})},
        {4, R"(value="0.25")", R"(value="nan")"},
        {6, "2.500000", "long"},
    };
    for (const Damage& damage : cases) {
        Entries entries = sampleProject();
        std::string& bytes = entries[damage.entry].bytes;
        // If `sound` is not found, replace() throws std::out_of_range, so a case that no longer
        // matches the sample cannot pass unnoticed.
        bytes.replace(bytes.find(damage.sound), damage.sound.size(), damage.damaged);
        EXPECT_THAT([&] { readProject(entries); },
                    testing::ThrowsMessage<Host::Error>(testing::StartsWith("Invalid project file: ")))
            << damage.damaged;
    }
}

TEST(ProjectImport, SurvivesAnyChangedCharacterOutsideTheShapes)
{
    const Entries sound = sampleProject();
    // Entries 1 and 2 are the shapes and are left out.
    for (const std::size_t entry : {0, 3, 4, 5, 6}) {
        for (std::size_t at = 0; at < sound[entry].bytes.size(); ++at) {
            // The empty string deletes a byte and shifts the rest. The digits make a number that
            // does not fit in 32 bits, or garble a name or tag.
            for (const char* replacement : {"", "99999999999"}) {
                Entries entries = sound;
                entries[entry].bytes.replace(at, 1, replacement);
                try {
                    // Many changes still give a readable project, so the layout runs as well: a
                    // strange value that passes the reader must not upset it. Success and a
                    // Host::Error of kind File are both accepted; another type of exception
                    // escapes and fails the test.
                    layoutJob(readProject(entries), "frame", {}, {});
                } catch (const Host::Error& error) {
                    ASSERT_EQ(error.kind(), Host::Error::Kind::File);
                }
            }
        }
    }
}

} // namespace
} // namespace Cindral
