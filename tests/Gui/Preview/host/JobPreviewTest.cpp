// The preview and the screen script of real documents:
// both must show the job that the project holds.
#include "Gui/Preview/JobPreview.h"

#include "App/Preferences.h"
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Preview/HMIExporter.h"
#include "Gui/Preview/PreviewRenderer.h"
#include "Gui/Preview/ReadJob.h"
#include "Host/MainWindow.h"
#include "Host/View.h"
#include "Support/Files.h"
#include "tests/Gui/Preview/Fixtures.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

#include <sys/resource.h>

#include <new>

namespace CindralGui {
namespace {

using namespace Testing;
using Geometry::kPi;
using testing::HasSubstr;

// Holds one document with a job in millimetres. The helpers add parts to its groups; a test then
// compares what the preview puts into the document with savedScene(), the scene of the script in
// the saved project.
class JobPreviewTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        document = Host::Document::create();
        document.addGroup("Part");
        DocData& job = settings();
        job.units = "MM";
        job.cutFeedrate = job.engraveFeedrate = job.rasterFeedrate = 2.0;
        job.thickness = 2.0;
        // Sheets and tubes share the length of 120, so the expected stock reaches to 120 for a
        // sheet and to 158.1 for a tube with its extra 38.1.
        job.sheetSizeX = job.tubeLength = 120.0;
        job.sheetSizeY = 70.0;
    }

    // Returns a reference to the record kept for the document, so a change made through it reaches
    // the next saving or preview.
    DocData& settings() const { return ManagerToolPaths::instance().getDocData(document); }

    Host::Object add(const std::string& groupName, const std::string& name, const TopoDS_Shape& shape) const
    {
        // The group is made below Part on first use, so Part must exist. The group decides the
        // treatment: Cut and Engrave give lines of different colours, Raster a picture.
        if (!document.object(groupName))
            document.object("Part").addMember(document.addGroup(groupName));
        Host::Object object = document.addFeature(name);
        object.setShape(shape);
        document.object(groupName).addMember(object);
        return object;
    }

    /// A plate with a hole, an engraved zigzag, and a raster in the shape of an L.
    void addSheetParts() const
    {
        add("Cut", "Circle1001", circle({30, 35}, 10));
        add("Cut", "Polyline1000", polygon({{10, 10}, {110, 10}, {110, 60}, {10, 60}}));
        add("Engrave", "Polyline1002", polygon({{45, 20}, {48, 24}, {51, 20}}, false));
        add("Raster", "Polyline1003",
            polygon({{70, 20}, {100, 20}, {100, 28}, {78, 28}, {78, 50}, {70, 50}}));
    }

    /// A window that runs round three sides of the tube, and a hole and a small raster on its front.
    void addTubeParts(const std::string& shape, double height, double cornerRadius) const
    {
        DocData& job = settings();
        job.tube = true;
        job.tubeShape = shape;
        job.tubeWidth = 40.0;
        job.tubeHeight = height;
        job.cornerRadius = cornerRadius;
        add("Cut", "Polyline1000", polygon({{10, 2}, {50, 2}, {50, 100}, {10, 100}}));
        // The seam of a round tube is at its top, that of the others at their bottom.
        const double front = cornerRadius == 0.0 ? 105.0 : 18.0 + height / 2;
        // With a width of 40 and corners of 4, the middle of the front lies half the bottom, one
        // arc and half the side from the seam: 16 + 6.28 + 16 = 38.28 at a height of 40, for which
        // the formula gives 38.
        add("Cut", "Circle2000", circle({70, front}, 6));
        add("Raster", "Polyline2001", polygon({{90, front - 4}, {110, front - 4}, {90, front + 4}}));
    }

    /// What the machine's screen shows of the saved project.
    QJsonObject savedScene() const
    {
        // The switch must be set before saving, because the script is then read back out of the
        // saved archive.
        settings().makeJob = true;
        document.saveAs(temp.path("job.kest"));
        return viewScript(archiveEntry(temp.path("job.kest"), "hmifile"));
    }

    bool isVisible(const std::string& name) const { return document.object(name).view().isVisible(); }

    // Checks nothing by itself; it leaves a picture of the window under the given name.
    void look(const std::string& name) const
    {
        Host::View(document).fitAll();
        settle(700);
        screenshot(name);
    }

    Host::Document document;
    // Declared after the document, so it is destroyed before the fixture's handle to it.
    JobPreview preview;
};

Geometry::BoundBox3d boxOfLines(const QJsonObject& scene, const char* colour)
{
    // Stays invalid if no line has the colour, which lets a test ask whether there are such lines
    // at all.
    Geometry::BoundBox3d box;
    for (const QJsonValue line : scene["lines"].toArray()) {
        if (line["colour"] == colour)
            box.add(boxOf(line["box"]));
    }
    return box;
}

TEST_F(JobPreviewTest, OfASheetLiesOnTheSavedJob)
{
    addSheetParts();
    const QJsonObject saved = savedScene();
    EXPECT_GT(settings().jobTime, 10);
    EXPECT_EQ(saved["is3Dfile"], false);
    EXPECT_TRUE(isNear(boxOfLines(saved, "00ff00"), {10, 10, 0, 110, 60, 0}));
    EXPECT_TRUE(isNear(boxOfLines(saved, "ff0000"), {45, 20, 0, 51, 24, 0}));
    EXPECT_EQ(saved["pictures"].toArray().size(), 1);
    EXPECT_TRUE(saved["bodies"].toArray().isEmpty());

    ASSERT_TRUE(preview.show(document));
    look("preview-sheet");
    EXPECT_TRUE(isNear(document.object("cut_preview").boundBox(), {10, 10, 0, 110, 60, 0}, 0.01));
    // The plate's outline is 2 x (100 + 50) long and the hole's 2 pi x 10.
    EXPECT_NEAR(lengthOf(document.object("cut_preview").shape()), 300 + 20 * kPi, 0.05);
    EXPECT_TRUE(isNear(document.object("engrave_preview").boundBox(), {45, 20, 0, 51, 24, 0}, 0.01));
    EXPECT_TRUE(isNear(document.object("Preview_Face").boundBox(), {0, 0, -2, 120, 70, 0}));
    const Host::Object plane = document.objectsOfType(Host::Type::kImagePlane).at(0);
    // The L spans 70 to 100 and 20 to 50, so its picture is centred on 85, 35 and measures about
    // 30 each way.
    EXPECT_TRUE(isNear(plane.placement().position, {85, 35, 0}, 0.3));
    EXPECT_TRUE(
        isNear({plane.get<double>("XSize"), plane.get<double>("YSize")}, Geometry::Vector3d(30, 30), 1.0));
    EXPECT_EQ(plane.group().name(), "Job");
    EXPECT_EQ(document.object("slew_preview").group().name(), "SlewLines");
}

TEST_F(JobPreviewTest, OfEachTubeLiesOnItsBodyAndOnTheSavedJob)
{
    for (const auto& [shape, height, corner] :
         {std::tuple{"ROUND", 40.0, 0.0}, {"Square", 40.0, 4.0}, {"Rectangle", 24.0, 4.0}}) {
        SCOPED_TRACE(shape);
        addTubeParts(shape, height, corner);
        const QJsonObject saved = savedScene();
        const double top = height / 2;
        EXPECT_EQ(saved["is3Dfile"], true);
        // The saved body reaches 38.1 beyond the job's own extent, from the window at 10 to the
        // raster at 110. The preview below uses the tube's length instead, 0 to 120.
        EXPECT_TRUE(
            isNear(boxOf(saved["bodies"][0]["box"]), {10 - 38.1, -20, -top, 110 + 38.1, 20, top}, 0.1));

        ASSERT_TRUE(preview.show(document));
        Host::View(document).viewAxometric();
        look(std::string("preview-tube-") + shape);
        EXPECT_TRUE(
            isNear(document.object("Preview_Face").boundBox(), {-38.1, -20, -top, 158.1, 20, top}, 0.01));
        const Host::Object cuts = document.object("cut_preview");
        EXPECT_TRUE(isNear(cuts.boundBox(), boxOfLines(saved, "00ff00"), 0.05));
        // In x the cuts run from the window's edge at 10 to the hole's at 70 + 6.
        EXPECT_TRUE(isNear(cuts.boundBox(), {10, -20, -top, 76, 20, top}, 0.2));
        EXPECT_NEAR(lengthOf(cuts.shape()), 2 * (40 + 98) + 12 * kPi, 0.5) << "wrapping keeps lengths";

        preview.hide();
        // The next shape adds parts under the same names, so those of this one have to go first.
        document.removeObjects(document.objectsOfType(Host::Type::kFeature));
    }
}

TEST_F(JobPreviewTest, HidingLeavesTheDocumentAsItWasButForTheGroups)
{
    addSheetParts();
    const Host::Object first = add("StepModel", "StepModel1", circle({0, 0}, 1));
    const Host::Object second = add("StepModel", "StepModel2", circle({0, 0}, 1));
    // Off the axis, so that the turning below shows in its position.
    second.setPlacement({{0, 7, 0}, {}});
    const std::size_t objectCount = document.objects().size();

    ASSERT_TRUE(preview.show(document));
    // A second call must replace the first preview; otherwise the host would number the new object
    // cut_preview001.
    ASSERT_TRUE(preview.show(document));
    EXPECT_FALSE(isVisible("Polyline1000") || document.object("cut_preview001"));
    preview.setSlewLinesHidden(true);
    preview.setStepModelHidden(false);
    // Showing the step model also takes the preview's own stock out of sight.
    EXPECT_FALSE(isVisible("slew_preview") || isVisible("Preview_Face"));
    EXPECT_TRUE(isVisible("cut_preview") && isVisible("StepModel2"));
    // Nine presses add up to a quarter turn about X, which fits steps of 10 degrees, and take the
    // model from y = 7 to z = 7.
    for (int press = 0; press < 9; ++press)
        preview.rotateTube();
    EXPECT_TRUE(isNear(second.placement().position, {0, 0, 7}));

    // Hiding must remove objects of its own document only, even where another has one of the same
    // name.
    const Host::Object stranger = Host::Document::create("Other").addFeature("cut_preview");
    preview.hide();
    EXPECT_TRUE(stranger.exists());
    // The two more are the groups Job and SlewLines, which stay behind.
    EXPECT_EQ(document.objects().size(), objectCount + 2);
    EXPECT_TRUE(document.object("Job") && document.object("SlewLines"));
    EXPECT_TRUE(isVisible("Polyline1000") && !isVisible("StepModel1"));
    EXPECT_TRUE(first.placement().isIdentity());
    // Hiding also undoes the turning, so both models are back where they were placed.
    EXPECT_TRUE(isNear(second.placement().position, {0, 7, 0}));
}

TEST_F(JobPreviewTest, IsNotShownWithoutAJob)
{
    document.object("Part").remove();
    EXPECT_FALSE(preview.show(document));
    EXPECT_FALSE(preview.isShown());
}

TEST_F(JobPreviewTest, ATubeThatCannotBeBuiltCostsNeitherThePreviewNorTheJob)
{
    // The wall is 2, so the inner square is 36 wide and too small for corners of 19; the body
    // fails while the cuts can still be wrapped.
    addTubeParts("Square", 40.0, 19.0);
    const QJsonObject saved = savedScene();
    EXPECT_TRUE(saved["bodies"].toArray().isEmpty());
    EXPECT_TRUE(boxOfLines(saved, "00ff00").isValid());
    ASSERT_TRUE(preview.show(document));
    EXPECT_TRUE(document.object("cut_preview") && !document.object("Preview_Face"));
    EXPECT_THAT(consoleText(), HasSubstr("The corner radius does not fit the tube"));
    // The progress bar and the message must be cleared on this way out too.
    EXPECT_FALSE(Host::progressBar()->isVisible());
    EXPECT_NE(Host::mainWindow()->statusBar()->currentMessage(), "Rendering Preview...");
}

TEST_F(JobPreviewTest, WithPlatesShowsTheCutParts)
{
    addSheetParts();
    std::vector<Host::Object> objects;
    // The program given here holds just one short line: the plates come from the document's cut
    // shapes. The objects made are appended to the list passed in, the plates last.
    PreviewRenderer(document, objects).renderJobPreviewPlates("1 tool_change\n1 PD\n0 0 AC\n1 1 AC\n1 PU\n");
    EXPECT_EQ(objects.back().name(), "Preview_Face");
    // The plate of 100 by 50 less the hole of radius 10, at the job's thickness of 2.
    EXPECT_NEAR(volumeOf(objects.back().shape()), 2 * (5000 - 100 * kPi), 1e-3);
}

TEST_F(JobPreviewTest, TheScriptOfADocumentHasItsVisibleShapes)
{
    add("Cut", "Circle1000", circle({30, 35}, 10));
    add("Cut", "Circle2000", circle({90, 35}, 10)).view().setVisible(false);
    const QJsonObject scene = viewScript(HMIExporter(document).exportDocument(true));
    // The hidden circle would widen the box to x = 100.
    EXPECT_TRUE(isNear(boxOfLines(scene, "ffffff"), {20, 25, 0, 40, 45, 0}, 0.2));
}

TEST_F(JobPreviewTest, TheMotionParametersMoveIntoTheUsersDataFolder)
{
    // Set before loading, so that the file lands in the test's own folder.
    const ScopedEnvironment dataFolder("XDG_DATA_HOME", temp.path("data").c_str());
    loadMotionParameters();
    const std::string file = temp.path("data/Orvane/MotionParameters.qv");
    EXPECT_EQ(Cindral::Preferences::kMotion.getString("Filename"), file);
    EXPECT_THAT(Support::readFile(file), HasSubstr("10.000000 100 set_float"));

    Cindral::Preferences::kMotion.setString("Filename", temp.write("slow.qv", "0.5 100 set_float"));
    // The preference now names another file, and the reading must use it without a further call of
    // loadMotionParameters().
    readJob(document, "10 0 AC\n", 0.1);
    EXPECT_EQ(settings().jobTime, 30);
}

#ifndef __SANITIZE_ADDRESS__ // Its allocator ends the process when memory runs out.
/// Refuses all new memory, until `new` has failed once for a large block.
class MemoryShortage {
public:
    MemoryShortage()
    {
        // Room for all the blocks is taken before the limit falls, so that filling the list needs
        // no memory of its own.
        m_hoard.reserve(1000);
        getrlimit(RLIMIT_DATA, &usual);
        // Only the soft limit drops. The hard one stays as it was, since a process without
        // privileges could not raise it again.
        const rlimit none{1, usual.rlim_max};
        setrlimit(RLIMIT_DATA, &none);
        // Blocks that cannot be had are stored as null pointers, so the loop ends after 1000
        // entries and not at the first failure.
        while (m_hoard.size() < m_hoard.capacity()) // What the heaps have to spare.
            m_hoard.emplace_back(new (std::nothrow) char[4'000'000]);
        // Installed after the loop, because the nothrow form calls the handler as well, and its
        // first failure there would already end the shortage.
        std::set_new_handler([] {
            // Lifts the limit before throwing, so that whoever catches the exception has memory
            // again.
            end();
            throw std::bad_alloc();
        });
    }
    ~MemoryShortage() { end(); }

private:
    // May run twice, from the handler and from the destructor; the second run only sets the same
    // values again.
    static void end()
    {
        setrlimit(RLIMIT_DATA, &usual);
        std::set_new_handler(nullptr);
    }

    // Static, because the handler is a plain function without captures and has to reach the limits
    // to restore.
    static inline rlimit usual{};
    std::vector<std::unique_ptr<char[]>> m_hoard;
};

TEST_F(JobPreviewTest, AJobIsReadWithoutAnEstimateWhenThereIsNoMemoryForOne)
{
    // A first reading, done while there is still memory.
    readJob(document, "", 0.1);
    expectMessage("Cannot allocate buffer for Time Estimating.");
    // Needs its name: a temporary would be destroyed at the end of this line, and the limit lifted
    // with it.
    const MemoryShortage shortage;
    EXPECT_EQ(readJob(document, "100 0 AC\n", 0.1).size(), 1U);
    EXPECT_EQ(settings().jobTime, 0) << "no time, rather than the earlier job's";
}
#endif

} // namespace
} // namespace CindralGui
