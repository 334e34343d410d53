// Adding a project that the host has saved to a job that has parts already,
// through the Python module and through the import command.
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Support/Files.h"
#include "tests/Gui/EditTools/host/SheetFixture.h"
#include "tests/Harness/Materials.h"

namespace CindralGui {
namespace {

using namespace Testing;
using testing::ThrowsMessage;

class AddProjectTest : public HostTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the module must be imported before import() can call
        // Cindral.Import.
        HostTest::SetUp();
        installStarterDatabase(temp);
        python("import Cindral");
    }

    /// Two plates with a tab each, the second of them moved, and a turned text.
    std::string saveProject()
    {
        const Sheet source;
        const Plate first = source.addPlate(1, 0, 0);
        // Both plates are drawn at the origin. The second gets its distance from a placement on
        // each contour, so the import has to respect placements and not only shapes.
        const Plate second = source.addPlate(2, 0, 0);
        for (const Host::Object& contour : second.cut.members())
            contour.setPlacement({{110, 0}, {}});
        const Cindral::TextObject text = source.addText(first.engrave, 60, 20);
        text.rotate({60, 20}, 0.5);
        // Kept in the project's own coordinates, before saving; a test adds the shift that the
        // import has chosen.
        textBox = text.outlineBox();
        EXPECT_TRUE(acceptStock());
        source.addTab(first.outline, {50, 0}, TabFlags::kAutoLeft);
        source.addTab(second.outline, {100, 15});
        // Tab points are given before the placement: (100, 45) lies on the right edge of the plate
        // as drawn and shows at x = 210.
        source.addTab(second.outline, {100, 45});
        source.document.saveAs(temp.path("frame.kest"));
        source.document.close();
        return temp.path("frame.kest");
    }

    // The path goes into a single-quoted Python string as it is, so it must hold no quote and no
    // backslash. A Python error comes back as a Host::Error.
    static void import(const std::string& path) { python("Cindral.Import('" + path + "')"); }

    // Filled by saveProject(); it means nothing before that call.
    Geometry::BoundBox3d textBox;
};

// The new numbers follow the highest one present, with one left out: beside parts 1 to 3 the
// project's 1 and 2 become 5 and 6, and a second import beside 6 makes them 8 and 9. Names, group
// labels, tabs and texts all have to follow.
TEST_F(AddProjectTest, PartsGetNewNumbersAFreePlaceAndTheirTabs)
{
    const std::string project = saveProject();
    const Sheet sheet;
    std::vector<Plate> present;
    for (int number = 1; number <= 3; ++number)
        present.push_back(sheet.addPlate(number, 0, 70.0 * (number - 1)));

    // Both answers must be in place before runCommand, which opens the dialogs that they answer.
    expectMessage("Do you want to add this file", "Add");
    expectFileDialog(project);
    Host::runCommand("Cindral_ImportFile");

    const Host::Object fifth = sheet.document.object("Wire5000");
    const Host::Object sixth = sheet.document.object("Wire6000");
    ASSERT_TRUE(fifth && sixth);
    // The vectors compare in order too: the hole has to stay ahead of its outline in the group.
    EXPECT_EQ(fifth.group().members(), (std::vector{sheet.document.object("Circle5001"), fifth}));
    EXPECT_EQ(sixth.group().group().label(), "Part2_frame");
    EXPECT_EQ(sixth.view().get<Host::Color>("LineColor"), getGroupColor("Cut"));
    for (const Plate& plate : present)
        for (const Host::Object& added : {fifth, sixth})
            EXPECT_FALSE(plate.outline.boundBox().enlarged(3).intersects(added.boundBox()));

    // 32 steps of 3.175 end at 101.6, only 1.6 from the plates that reach x = 100. Step 33 ends at
    // 104.775, which leaves more than the 3 checked above.
    const Geometry::Vector3d at = fifth.boundBox().minimum();
    EXPECT_THAT(at, IsAt(33 * 3.175, 0, 1e-6)) << "The first step that leaves a border after x = 100.";
    // The project moves as one: its second plate stays 110 to the right of the first.
    EXPECT_THAT(sixth.boundBox(), Spans(at.x + 110, at.y, at.x + 210, at.y + 60));
    ASSERT_EQ(sheet.tabs(fifth).size(), 1U);
    ASSERT_EQ(sheet.tabs(sixth).size(), 2U);
    // This tab was saved as kAutoLeft and arrives as a manual one.
    EXPECT_EQ(sheet.tabs(fifth)[0].flags, TabFlags::kManual);
    EXPECT_EQ(sheet.tabs(fifth)[0].tabLength, 2.0);
    EXPECT_THAT(sheet.tabs(sixth)[1].displayObject.boundBox().center(), IsAt(at.x + 210, at.y + 45, 1e-4));
    EXPECT_EQ(sheet.data().getJobGroup().members().size(), 3U);

    // The plates already present have no text, so the first one found is the imported one. The
    // project's first plate had its corner at (0, 0), which makes the corner's new place the shift
    // of the whole project.
    const Cindral::TextObject text = Cindral::TextObject::all(sheet.document).at(0);
    const Geometry::BoundBox3d expected = textBox.moved(at);
    EXPECT_THAT(text.outlineBox(), Spans(expected.minX, expected.minY, expected.maxX, expected.maxY));
    EXPECT_EQ(text.group().group(), fifth.group().group());

    ASSERT_TRUE(acceptStock());
    // The offsets exist only after this call; the kerf must then lie outside the outline and
    // inside the hole.
    ManagerToolPaths::instance().rebuildOffsets(sheet.document);
    EXPECT_FALSE(sheet.data().getToolPath(sixth)->offsetItem.value().inner);
    EXPECT_TRUE(sheet.data().toolPaths.at("Circle6001").offsetItem.value().inner);
    sheet.showAll();
    screenshot("added-project");

    import(project);
    EXPECT_TRUE(sheet.document.object("Wire9000"));
    EXPECT_FALSE(sheet.data().makeJob) << "Only Accept gives the new parts their kerf.";
}

TEST_F(AddProjectTest, PicturesComeAlongAndLeadInsDoNotBecomeTabs)
{
    const Sheet source;
    const Plate plate = source.addPlate(1, 0, 0);
    source.addPicture(plate, {70, 30}, temp);
    source.addTab(plate.outline, {50, 0}, TabFlags::kLeadIn);
    source.document.saveAs(temp.path("logo.kest"));
    source.document.close();

    const Sheet sheet;
    // The present part has a picture of its own at the same place, so the added one has to be told
    // apart from it.
    sheet.addPicture(sheet.addPlate(1, 0, 0), {70, 30}, temp);
    import(temp.path("logo.kest"));
    const Host::Object outline = sheet.document.object("Wire3000");
    const Host::Object picture = sheet.document.objectsOfType(Host::Type::kImagePlane).at(1);
    EXPECT_EQ(picture.group().group(), outline.group().group());
    // The picture keeps its 70 from the plate's left edge; y is still 30 because the project was
    // shifted in x alone.
    EXPECT_THAT(picture.placement().position, IsAt(outline.boundBox().minX + 70, 30, 1e-6));
    EXPECT_EQ(picture.get<double>("XSize"), 20.0);
    // The contents are compared, not the paths, since the imported picture may refer to a file of
    // its own.
    EXPECT_EQ(Support::readFile(picture.get<std::string>("ImageFile")),
              Support::readFile(temp.path("logo.png")));
    // A lead-in keeps its kind, whereas an automatic tab turns into a manual one on import.
    EXPECT_EQ(sheet.tabs(outline).at(0).flags, TabFlags::kLeadIn);
    EXPECT_EQ(sheet.tabs(outline).at(0).leadInLength, 1.5);
}

// saveProject() has closed its document and no Sheet is made, so the import starts with nothing
// open. With no numbers to avoid, part 2 stays Wire2000 and keeps its place.
TEST_F(AddProjectTest, WithNoDocumentOneIsMadeAndTheNumbersStay)
{
    import(saveProject());
    EXPECT_THAT(Host::Document::active().object("Wire2000").boundBox(), Spans(110, 0, 210, 60));
}

TEST_F(AddProjectTest, APartOfTextAloneIsNoFreePlace)
{
    const std::string project = saveProject();
    const Sheet sheet;
    // Part7 has no contour at all. A search for free space that looked at contours only would put
    // the project on top of this text. The label's 7 does not count for the numbering either: the
    // first plate stays Wire1000.
    const Cindral::TextObject label =
        sheet.addText(sheet.addGroup("Engrave", sheet.document.addGroup("Part7")), 20, 20);
    import(project);
    const Host::Object first = sheet.document.object("Wire1000");
    ASSERT_TRUE(first);
    EXPECT_FALSE(label.outlineBox().intersects(first.boundBox()));
    EXPECT_GT(first.boundBox().minX, label.outlineBox().maxX) << "It is the first place to the right.";
}

TEST_F(AddProjectTest, APartOfAPictureAloneIsNoFreePlace)
{
    const auto pictureAlone = [](const Sheet& sheet, const TempDir& folder) {
        // Only the part is set; cut, engrave and outline stay null, which leaves the picture as
        // the part's sole content.
        Plate plate;
        plate.part = sheet.document.addGroup("Part1");
        return sheet.addPicture(plate, {70, 30}, folder);
    };
    const Sheet source;
    pictureAlone(source, temp);
    source.document.saveAs(temp.path("logo.kest"));
    source.document.close();

    const Sheet sheet;
    const Host::Object present = pictureAlone(sheet, temp);
    import(temp.path("logo.kest"));
    const Host::Object added = sheet.document.objectsOfType(Host::Type::kImagePlane).at(1);
    EXPECT_EQ(present.placement().position, Geometry::Vector3d(70, 30));
    // Both pictures are 20 wide and at the same height, so they are apart once their positions
    // differ by more than 20: 70 + 20 = 90.
    EXPECT_GT(added.placement().position.x, 90) << "The two 20 mm wide pictures do not touch.";
    EXPECT_EQ(added.placement().position.y, 30);
}

TEST_F(AddProjectTest, NotAddedAProjectIsOpenedAsItWasSaved)
{
    const std::string project = saveProject();
    const Sheet sheet;
    sheet.addPlate(1, 0, 0);
    // "Close" declines the adding. The project then opens as a document, which first raises the
    // question about the unsaved sheet.
    expectMessage("add this file", "Close");
    expectMessage("has changes that are not saved", "Close Without Saving");
    expectFileDialog(project);
    Host::runCommand("Cindral_ImportFile");

    EXPECT_FALSE(sheet.document.exists());
    const Host::Document opened = Host::Document::active();
    EXPECT_EQ(opened.fileName(), project);
    const Host::Object second = opened.object("Wire2000");
    ASSERT_TRUE(second);
    // The label has no "_frame" behind it: that suffix belongs to added parts only.
    EXPECT_EQ(second.group().group().label(), "Part2");
    EXPECT_THAT(second.boundBox(), Spans(110, 0, 210, 60));
    // The two tabs of the second plate must be back as live items, not just as saved objects.
    EXPECT_EQ(ManagerToolPaths::instance().getDocData(opened).toolPaths.at("Wire2000").liveItems().size(),
              2U);
}

TEST_F(AddProjectTest, AProjectThatHoldsNothingSaysSoAndLeavesTheDocumentAlone)
{
    const Host::Document empty = Host::Document::create("nothing");
    empty.saveAs(temp.path("nothing.kest"));
    empty.close();
    const Sheet sheet;
    sheet.addPlate(1, 0, 0);
    // Taken after the plate is added, so that the comparison at the end catches an empty group or
    // any other leftover of the import.
    const std::vector<Host::Object> before = sheet.document.objects();
    expectMessage("add this file", "Add");
    expectFileDialog(temp.path("nothing.kest"));
    expectMessage("The project holds nothing to cut, engrave or raster, so nothing was added.");
    Host::runCommand("Cindral_ImportFile");
    EXPECT_EQ(sheet.document.objects(), before);
}

TEST_F(AddProjectTest, WhatIsNoSoundProjectLeavesTheDocumentAlone)
{
    const std::string whole = Support::readFile(saveProject());
    const Sheet sheet;
    // The pattern is tied to the start of the message and must end at a line end, so an error that
    // merely contains the expected words does not pass.
    const auto raises = [](const std::string& path, const std::string& error) {
        EXPECT_THAT([&] { import(path); },
                    ThrowsMessage<Host::Error>(testing::ContainsRegex("^" + error + "(\n|$)")))
            << path;
    };
    raises(temp.path("frame"), "RuntimeError: No file extension");
    // 21 bytes are one fewer than the 22 that the smallest ZIP archive needs.
    raises(temp.write("short.kest", std::string(21, 'x')), "OSError: Invalid project file");
    raises(temp.path("missing.kest"), "OSError: Invalid project file");
    // Four bytes of signature and 18 zeros make a complete ZIP archive without entries. It can be
    // read, so the complaint is about the missing document and not about the file.
    raises(temp.write("empty.kest", "PK\5\6" + std::string(18, '\0')), ".*: it holds no document");
    // Upper case counts as the same extension. A ZIP archive has its directory at the end, which
    // half of the file no longer contains.
    raises(temp.write("half.KEST", whole.substr(0, whole.size() / 2)), "OSError: Invalid project file: .*");
    import(temp.write("frame.dxf", whole));
    // The extension decides how a file is read, not its content: the project's bytes under a .dxf
    // name raise nothing and add nothing. The failed imports before it must have left no object
    // either.
    EXPECT_TRUE(sheet.document.objects().empty());
}

} // namespace
} // namespace CindralGui
