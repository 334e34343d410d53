// The job of a real document: which objects count, and what is read of them.
// The lines themselves are tested without the host.
#include "App/Text/TextObject.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "tests/Gui/JobWriter/JobFixtures.h"
#include "tests/Harness/HostTest.h"

#include <QImage>

namespace CindralGui {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class JobFromDocumentTest : public HostTest {
protected:
    // The document must exist before data() is called, since the settings are looked up by it.
    // Step and repeat is switched off so that a plot holds one copy unless a test asks for more.
    void SetUp() override
    {
        HostTest::SetUp();
        document = Host::Document::create();
        data().stepRepeat = false;
    }

    // Hangs the new group under "Part", which is created on the first call and found again on
    // later ones.
    Host::Object addGroup(const std::string& name)
    {
        const Host::Object group = document.addGroup(name);
        (document.object("Part") ? document.object("Part") : document.addGroup("Part")).addMember(group);
        return group;
    }

    Host::Object add(const Host::Object& group, const JobPart& part)
    {
        const Host::Object feature = document.addFeature(part.name);
        feature.setShape(part.shape);
        group.addMember(feature);
        return feature;
    }

    // Returns a reference to the settings that the manager holds for the document, so what a test
    // assigns here is what the writer reads.
    DocData& data() const { return ManagerToolPaths::instance().getDocData(document); }

    ManagerToolMakeQVJCommands& writer = ManagerToolMakeQVJCommands::instance();
    Host::Document document;
};

TEST_F(JobFromDocumentTest, CutsWhatIsInCutAndMeasuresAllButTheStepModel)
{
    // Neither a document without objects nor a null document may yield any output; joining the two
    // texts checks both at once.
    EXPECT_EQ(writer.makeJob(document).plot + writer.makeRasterJob(Host::Document()), "");

    const JobPart plate = rectanglePart(0, 0, 100, 50);
    add(addGroup("Cut"), plate);
    add(addGroup("Reference"), rectanglePart(0, 0, 254, 1, "Polyline2000"));
    add(addGroup("StepModel"), rectanglePart(0, 0, 508, 1, "Solid"));
    const JobTexts job = writer.makeJob(document);
    // The plot must equal that of the plate alone, so the reference line is not cut. It is
    // measured, though: its 254 mm give the X max of 10 inches, while the 508 mm of the step model
    // would have given 20.
    EXPECT_EQ(job.plot, textsOf(sheetJob({plate})).plot);
    EXPECT_THAT(linesOf(job.header), Contains("0 10.00000 4011 set_port_ex ` X max"));
    EXPECT_THAT(job.header, HasSubstr("0.0 ~ " + pythonValue("'.'.join(App.Version()[:2])") + "."));
}

TEST_F(JobFromDocumentTest, KerfAndTabsFollowAMovedPart)
{
    const Host::Object plate = add(addGroup("Cut"), rectanglePart(0, 0, 101.6, 50.8));
    data().kerfCompensation = true;
    data().kerfOffset = 0.254;
    data().rebuildOffsets();
    ToolPathTab tab;
    tab.point = {50.8, 0};
    tab.tabLength = 2.286;
    ASSERT_TRUE(data().addToolPathItem(plate, tab));
    // The part moves only after the offsets were built and the tab was set, so both must be
    // carried along by one inch in x and y.
    plate.setPlacement({{25.4, 25.4}, {}});

    // In inches the far corner of the plate moves from (4, 2) to (5, 3), and half the kerf of 0.01
    // puts the cut 0.005 outside it. The tab's centre moves from x = 2 to 3. The gap is the tab
    // length plus the kerf, 2.286 + 0.254 = 2.54 mm or 0.1 inch, hence 2.95 to 3.05.
    EXPECT_THAT(
        linesOf(writer.makeJob(document).plot),
        testing::IsSupersetOf({"5.00500 3.00500 AC", "2.95000 0.99500 AC", "3.05000 0.99500 0.00000 U"}));
    EXPECT_THAT(writer.makeRasterJob(document), HasSubstr(R"({"TAB":1000,"x":76.20000,"y":25.40000,)"));
}

TEST_F(JobFromDocumentTest, ExportedCopiesKeepTheirGapWithOrWithoutTheBorderShift)
{
    add(addGroup("Cut"), rectanglePart(0, 0, 50.8, 25.4));
    data().stepRepeat = true;
    data().stepRepeatCountX = 2;
    data().stepRepeatGapX = data().minBorderX = data().minBorderY = 25.4;
    // The plate is 2 by 1 inches and the gap 1, so the second copy runs from x = 3 to 5. The
    // border shift adds 1 in both directions and must leave the gap alone, which gives 6 and 2.
    EXPECT_THAT(linesOf(writer.makeJob(document, JobForm::Outlines).plot), Contains("5.0 1.0 AC"));
    shiftByMinBorder(document, true);
    EXPECT_THAT(linesOf(writer.makeJob(document, JobForm::Outlines).plot), Contains("6.0 2.0 AC"));
}

TEST_F(JobFromDocumentTest, BurnsImagesAndEngravesTexts)
{
    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(QString::fromStdString(temp.path("black.png"))));
    const Host::Object plane = document.addObject(Host::Type::kImagePlane, "Image");
    plane.set("ImageFile", temp.path("black.png"));
    plane.set("XSize", 25.4);
    plane.set("YSize", 50.8);
    plane.setPlacement({{76.2, 101.6}, {}});
    addGroup("Raster").addMember(plane);

    Cindral::Text text;
    text.addFragment({"L o", "DejaVu Sans"});
    addGroup("Engrave").addMember(Cindral::TextObject::create(document, "Text", text));

    // Needs a name, because an unnamed object would be destroyed at the end of this line, before
    // makeJob runs.
    const ScopedEnvironment oneDirection("ORVANE_RASTER_ONEDIR", "1");
    const std::string plot = writer.makeJob(document).plot;
    // One outline for the L, none for the space, two for the o.
    EXPECT_THAT(linesWith(plot, " PD"), ElementsAre("16 PD", "2 PD", "2 PD", "2 PD"));
    // The 6 skips "PICT2\r" itself, so the byte looked at is number 18, counted from 0, of the
    // data that follow.
    EXPECT_EQ(plot.at(plot.find("PICT2\r") + 6 + 18), '\x40');

    MotionLog motion;
    const JobCommand picture = writer.parseJob(document, plot, 0.1, motion).at(0).at(2);
    EXPECT_THAT(picture.values,
                testing::Pointwise(testing::FloatNear(0.001F),
                                   {76.2F, 101.6F, 0.F, 0.F, 200.F, 1250.F, 200.F, 625.F, 3.F, 4.F, 0.F}));
    // Black reads back as 255, so a pixel holds how dark the image is and not how bright.
    EXPECT_EQ(picture.pixels.at(0), 255);
}

TEST_F(JobFromDocumentTest, WarningsReachTheUserAndAnEstimateTheSettings)
{
    add(addGroup("Cut"), rectanglePart(0, 0, 100, 50));
    data().tube = true;
    data().tubeWidth = 0;
    // A message has to be expected before the call that raises it.
    expectMessage("Invalid Diameter. Diameter too small.");
    writer.makeJob(document);

    MotionLog motion;
    expectMessage("Reading Raster failed.");
    // The picture command has no data behind it. The failed read is reported, but the estimate is
    // still stored: 12.5 in the writer and the whole number 12 in the settings.
    writer.parseJob(document, "99 PICT2\r", 0.1, motion);
    EXPECT_EQ(writer.timeEstimate(), 12.5);
    EXPECT_EQ(data().jobTime, 12);
    // A job without an estimate has no time, rather than the last job's.
    motion.seconds = std::nan("");
    writer.parseJob(document, "", 0.1, motion);
    EXPECT_EQ(data().jobTime, 0);
}

} // namespace
} // namespace CindralGui
