// Our own share of making a job of a perforated plate: all the work that needs no host.
// The plates are read from the folder in CINDRAL_DRAWINGS, where report.py puts them.
#include "App/PartNumber.h"
#include "Drawing/Reader.h"
#include "Geometry/TwoOpt.h"
#include "Gui/Contours/CutPath.h"
#include "Gui/DrawingImport/EntityConversion.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/DrawingImport/Simplify.h"
#include "Gui/DrawingImport/Sorting.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobReader.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Gui/MaterialDatabase/CutFaults.h"
#include "Gui/Preview/Estimate/JobTimeEstimator.h"
#include "Gui/Preview/Hmi/JobScript.h"
#include "Support/Environment.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace CindralGui {
namespace {

constexpr double kKerf = 0.2;
constexpr double kFeed = 2.0;
/// Radians between the points of an arc, as when a job is saved.
constexpr double kArcStep = 0.1;

/// Adds the CPU seconds of a stage to the counter of that name.
template <typename Stage>
void timed(benchmark::State& state, const char* name, const Stage& stage)
{
    const std::clock_t start = std::clock();
    stage();
    benchmark::Counter& seconds = state.counters[name];
    seconds.value += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    seconds.flags = benchmark::Counter::kAvgIterations;
}

void read(const std::string& path, ImportRun& run)
{
    for (const Drawing::Entity& entity : Drawing::readFile(path).entities)
        importEntity(entity, run);
    run.putLargestFirst();
}

/// What the sort will hand to 2-opt, in the same order: the start of each contour but the plate's outline.
std::vector<Geometry::Vector3d> holeStarts(const ImportRun& run)
{
    std::vector<Geometry::Vector3d> starts;
    for (const auto* list : {&run.entitiesOf(ImportRun::Group::Cut), &run.workEntities})
        for (const auto& entity : *list)
            if (entity->getBoundingBox().lengthX() < run.extents.lengthX() / 2.0)
                starts.push_back(entity->getStartPoint());
    return starts;
}

/// Builds each contour's shape and kerf display, as Import and Accept do.
Job offset(const Cindral::EntityList& contours)
{
    Job job;
    job.settings.kerfOffset = kKerf;
    job.settings.cutFeedrate = kFeed;
    JobCut display;
    display.kerfOffset = kKerf;
    std::vector<JobItem>& parts = job.groups.emplace_back().cut;
    for (const auto& entity : contours) {
        auto& contour = dynamic_cast<Cindral::KestCAMGeomEntity&>(*entity);
        contour.calculateShape();
        const Cindral::PartNumber number{contour.getPartNum(), contour.getItemNum()};
        const std::string name = "Contour" + Cindral::toText({number.part, std::min(number.item, 999)});
        JobPart part{name, name, contour.getShape()};
        part.shape.Closed(contour.isClosed());
        part.toolPath = PartCut{KerfOffset{kKerf, !number.isOutline()}};
        benchmark::DoNotOptimize(makeToolPathShape(part.shape, *part.toolPath, display));
        parts.emplace_back(std::move(part));
    }
    return job;
}

double estimate(const JobTexts& texts, const Cindral::JobSettings& settings)
{
    JobTimeEstimator estimator;
    const JobReading reading = parseJob(texts.header + texts.plot, settings, kArcStep, estimator);
    benchmark::DoNotOptimize(Hmi::makeJobScript(reading.groups));
    return reading.seconds;
}

void plate(benchmark::State& state)
{
    const auto holes = static_cast<std::size_t>(state.range(0));
    const std::string path =
        Support::environment("CINDRAL_DRAWINGS").value_or(".") + "/plate" + std::to_string(holes) + ".dxf";
    while (state.KeepRunning()) {
        ImportFeedback silent;
        ImportRun run({}, silent);
        timed(state, "read", [&] { read(path, run); });
        timed(state, "join", [&] { simplifyLines(run) && joinPolylines(run); });

        // The 2-opt passes, which the sort runs, are run once more on their own to be shown.
        const std::vector<Geometry::Vector3d> starts = holeStarts(run);
        timed(state, "2-opt", [&] { benchmark::DoNotOptimize(Geometry::TwoOpt(starts)); });
        timed(state, "sort", [&] { sweepSort(run, 1); });

        Job job;
        SavedJob saved;
        JobMessages messages;
        double seconds = 0.0;
        timed(state, "offset", [&] { job = offset(run.entitiesOf(ImportRun::Group::Cut)); });
        timed(state, "check", [&] { benchmark::DoNotOptimize(Materials::findCutFaults(job)); });
        timed(state, "write", [&] { saved = writeSavedJob(job, messages); });
        timed(state, "estimate", [&] { seconds = estimate(saved.machine, job.settings); });
        if (job.groups.front().cut.size() != holes + 1 || !messages.warnings.empty() || seconds <= 0.0)
            state.SkipWithError("The job is not whole.");
    }
}

BENCHMARK(plate)->Arg(2000)->Arg(8000)->MinTime(4.0)->Unit(benchmark::kSecond);

} // namespace
} // namespace CindralGui
