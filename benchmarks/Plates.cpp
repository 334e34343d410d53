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

#include "benchmarks/Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace CindralGui {
namespace {

constexpr double kKerf = 0.2;
constexpr double kFeed = 2.0;
/// Radians between the points of an arc, as when a job is saved.
constexpr double kArcStep = 0.1;

/// Wall seconds of each stage of one run, by name.
using StageSeconds = std::map<std::string, double>;

template <typename Stage>
void timed(StageSeconds& seconds, const char* name, const Stage& stage)
{
    const auto start = std::chrono::steady_clock::now();
    stage();
    seconds[name] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

/// The stages of making the job of the plate in `path`; false when the job is not whole.
bool makeJob(const std::string& path, std::size_t holes, StageSeconds& seconds)
{
    ImportFeedback silent;
    ImportRun run({}, silent);
    timed(seconds, "read", [&] { read(path, run); });
    timed(seconds, "join", [&] { simplifyLines(run) && joinPolylines(run); });

    // The 2-opt passes, which the sort runs, are run once more on their own to be shown.
    const std::vector<Geometry::Vector3d> starts = holeStarts(run);
    timed(seconds, "2-opt", [&] { benchmark::DoNotOptimize(Geometry::TwoOpt(starts)); });
    timed(seconds, "sort", [&] { sweepSort(run, 1); });

    Job job;
    SavedJob saved;
    JobMessages messages;
    double estimated = 0.0;
    timed(seconds, "offset", [&] { job = offset(run.entitiesOf(ImportRun::Group::Cut)); });
    timed(seconds, "check", [&] { benchmark::DoNotOptimize(Materials::findCutFaults(job)); });
    timed(seconds, "write", [&] { saved = writeSavedJob(job, messages); });
    timed(seconds, "estimate", [&] { estimated = estimate(saved.machine, job.settings); });
    return job.groups.front().cut.size() == holes + 1 && messages.warnings.empty() && estimated > 0.0;
}

/// Makes the jobs of a plate of 2,000 holes and one of 8,000 by turns, so that both see the same business of
/// the machine, whose speed drifts from one second to the next: run one after the other, the same code gave
/// ratios from 3.9 to 5.2. Each pair gives the ratio of its whole times, the smaller plate first in one pair
/// and last in the next. Wall seconds, as the operator waits; the 2-opt is run again on its own and is not
/// part of the whole, as the sort already runs it.
void plates(benchmark::State& state)
{
    constexpr std::size_t kFewer = 2000;
    constexpr std::size_t kMore = 8000;
    const std::string folder = Support::environment("CINDRAL_DRAWINGS").value_or(".");
    const auto pathOf = [&](std::size_t holes) { return folder + "/plate" + std::to_string(holes) + ".dxf"; };
    std::map<std::string, std::vector<double>> fewer, more;
    std::vector<double> ratios;
    const auto run = [&](std::size_t holes, std::map<std::string, std::vector<double>>& kept) {
        StageSeconds seconds;
        if (!makeJob(pathOf(holes), holes, seconds))
            state.SkipWithError("The job is not whole.");
        double whole = 0.0;
        for (const auto& [name, value] : seconds) {
            kept[name].push_back(value);
            if (name != "2-opt")
                whole += value;
        }
        return whole;
    };
    for (auto _ : state) {
        const bool fewerFirst = ratios.size() % 2 == 0;
        const double first = fewerFirst ? run(kFewer, fewer) : run(kMore, more);
        const double second = fewerFirst ? run(kMore, more) : run(kFewer, fewer);
        ratios.push_back(fewerFirst ? second / first : first / second);
    }
    for (const auto& [name, values] : fewer)
        state.counters["fewer " + name] = median(values);
    for (const auto& [name, values] : more)
        state.counters["more " + name] = median(values);
    state.counters["ratio"] = median(ratios);
}

BENCHMARK(plates)->Iterations(21)->Unit(benchmark::kSecond);

} // namespace
} // namespace CindralGui
