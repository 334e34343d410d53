// A job text with its raster blocks, through the estimator, the preview, the screen script and the DXF
// export. The first byte chooses the stock.
#include "App/Project/JobSettings.h"
#include "Drawing/Error.h"
#include "Gui/DrawingImport/JobExport.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobReader.h"
#include "Gui/Preview/Estimate/JobTimeEstimator.h"
#include "Gui/Preview/Hmi/JobScript.h"
#include "Gui/Preview/Scene/PreviewScene.h"
#include "Gui/Preview/Scene/PreviewShapes.h"
#include "tests/Fuzz/Fuzzer.h"

#include <QtCore/QTemporaryDir>
#include <Standard_Failure.hxx>

#include <cmath>

namespace {

using namespace CindralGui;

// The remainder keeps the index within the four shapes, so at() cannot throw. Choice 0 leaves the
// shape empty, which makes the stock no tube; 'A', which is 65, gives "Round". Only "Rectangle"
// has a height other than its width.
Cindral::JobSettings stock(unsigned char choice)
{
    constexpr std::array kShapes{"", "Round", "Square", "Rectangle"};
    Cindral::JobSettings settings;
    settings.tubeShape = kShapes.at(choice % kShapes.size());
    settings.tube = !settings.tubeShape.empty();
    settings.tubeWidth = 40.0;
    settings.tubeHeight = settings.tubeShape == "Rectangle" ? 20.0 : 40.0;
    settings.cornerRadius = 3.0;
    settings.thickness = 1.5;
    settings.cutFeedrate = settings.engraveFeedrate = settings.rasterFeedrate = 2.0;
    return settings;
}

// parseJob feeds the estimator while it reads, and the groups it returns then go to the script and
// the scene. Results are dropped: what counts is that each step ends, or throws one of the types
// that fuzz catches.
void preview(std::string_view text, const Cindral::JobSettings& settings)
{
    constexpr double kArcStep = 0.1;
    JobTimeEstimator estimator;
    const JobReading reading = parseJob(text, settings, kArcStep, estimator);
    Testing::require(std::isfinite(reading.seconds) && reading.seconds >= 0.0, "the job has a time");
    Hmi::makeJobScript(reading.groups);
    const PreviewScene scene = makePreviewScene(reading.groups, settings);
    for (const PreviewPaths* paths : {&scene.cuts, &scene.engravings, &scene.slews, &scene.startPoints})
        makePathsShape(*paths);
}

} // namespace

void Testing::fuzz(std::string_view bytes)
{
    // Without a first byte there is no stock to choose, and substr(1) would throw
    // std::out_of_range, which nothing here catches.
    if (bytes.empty())
        return;
    const std::string_view text = bytes.substr(1);
    try {
        preview(text, stock(static_cast<unsigned char>(bytes.front())));
    } catch (const JobError&) {
    } catch (const Standard_Failure&) {
    }

    // One folder serves the whole run, so each export writes to the same job.dxf. The export has
    // its own try block, and so runs even when the preview has refused the text.
    static const QTemporaryDir folder;
    try {
        exportJobDrawing(text, folder.filePath("job.dxf").toStdString(), Drawing::Version::R24,
                         [](const std::string&) {});
    } catch (const JobError&) {
    } catch (const Drawing::Error&) {
    }
}
