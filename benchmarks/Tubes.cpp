// From the solid of a perforated tube to its flat, joined contours.
// The solid is built, then read back from its BREP text, as a model comes from a file; the reading is not
// timed.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/StepImport/FlatPattern.h"
#include "Gui/StepImport/SolidAnalysis.h"
#include "tests/Gui/StepImport/Solids.h"

#include "benchmarks/Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace CindralGui {
namespace {

constexpr double kWidth = 50.0;
constexpr double kWall = 2.0;
constexpr double kCornerRadius = 4.0;

/// Rings of ten holes, 6.5 mm apart. None lies on the seam, so each stays one contour. Read back from its
/// text: the boolean cuts that drill it leave its pieces strewn about the heap, where a solid read from a
/// file has them close together.
TopoDS_Shape perforatedTube(double cornerRadius, int holes)
{
    constexpr int kRing = 10;
    Testing::TubeModel tube{"perforated", kWidth, kWidth, cornerRadius, kWall};
    for (int hole = 0; hole < holes; ++hole) {
        const int ring = hole / kRing;
        const double angle = (hole % kRing + 0.5) * 2.0 * Geometry::kPi / kRing;
        const Geometry::Vector3d outward(0.0, std::cos(angle), std::sin(angle));
        const Geometry::Vector3d onAxis(20.0 + 6.5 * ring, 0.0, 0.0);
        tube.holes.push_back(Testing::drill(onAxis + 28.0 * outward, outward, 3.0, 10.0));
    }
    return Geometry::fromBrep(Geometry::toBrep(tube.solid()));
}

/// Returns the number of contours.
std::size_t unwrap(const TopoDS_Shape& solid, const TubeCatalog& catalog)
{
    QVJShapeType type = recognizeStock(solid, catalog);
    ImportFeedback silent;
    ImportRun run({}, silent);
    filePattern(unfoldSolid(Geometry::moved(solid, type.placement), type), run);
    joinPolylines(run);
    return run.entitiesOf(ImportRun::Group::Cut).size() + run.workEntities.size();
}

/// Unwraps a tube of 100 holes and one of 400 by turns, so that both see the same business of the machine:
/// on a shared machine the speed of one run of a few seconds can differ by half from the next. Each pair
/// gives a ratio, the smaller first in one pair and last in the next. Wall seconds, as the operator waits.
void tube(benchmark::State& state, int shapeCode)
{
    constexpr int kFewer = 100;
    constexpr int kMore = 400;
    MaterialProperty stock;
    stock.shapeCode = shapeCode;
    stock.diameter = stock.width = stock.height = kWidth;
    const double cornerRadius = shapeCode == MaterialProperty::kRound ? kWidth / 2.0 : kCornerRadius;
    const TopoDS_Shape fewer = perforatedTube(cornerRadius, kFewer);
    const TopoDS_Shape more = perforatedTube(cornerRadius, kMore);
    const auto seconds = [&](const TopoDS_Shape& solid, int holes) {
        const auto start = std::chrono::steady_clock::now();
        if (unwrap(solid, {stock}) != static_cast<std::size_t>(holes) + 1)
            state.SkipWithError("The pattern is not whole.");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> small, large, ratios;
    for (auto _ : state) {
        const bool fewerFirst = small.size() % 2 == 0;
        const double first = fewerFirst ? seconds(fewer, kFewer) : seconds(more, kMore);
        const double second = fewerFirst ? seconds(more, kMore) : seconds(fewer, kFewer);
        small.push_back(fewerFirst ? first : second);
        large.push_back(fewerFirst ? second : first);
        ratios.push_back(large.back() / small.back());
    }
    state.counters["fewer"] = median(small);
    state.counters["more"] = median(large);
    state.counters["ratio"] = median(ratios);
}

// A fixed count, since drilling the tubes again for each trial count would take longer than all of them.
BENCHMARK_CAPTURE(tube, round, MaterialProperty::kRound)->Iterations(31)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(tube, square, MaterialProperty::kSquare)->Iterations(31)->Unit(benchmark::kSecond);

} // namespace
} // namespace CindralGui
