// The cut of a round-tube part from above, with the tube standing still.
// Where the outline lies on an end of the tube there is nothing to cut, so the head only travels.
#include "Geometry/Units.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/TubeCuts.h"

namespace CindralGui {

namespace {

/// The x of the job's two ends, moved outward by half the kerf.
struct JobEnds {
    double low = 0;
    double high = 0;
    double tolerance = 0;

    std::optional<double> endAt(double x) const
    {
        if (std::abs(x - low) < tolerance)
            return low;
        if (std::abs(x - high) < tolerance)
            return high;
        return std::nullopt;
    }
};

/// Lifts the pen on the moves along a job end and puts them exactly there. Returns the index of the first.
std::optional<std::size_t> liftEdgeRuns(Contour& contour, const JobEnds& ends)
{
    const Contour drawn = contour;
    std::optional<std::size_t> firstEdge;
    for (std::size_t i = 1; i < contour.size(); ++i) {
        const std::optional<double> end = ends.endAt(drawn[i].x);
        if (!end || std::abs(drawn[i].x - drawn[i - 1].x) >= 0.001)
            continue;
        contour[i].penUp = true;
        contour[i].x = contour[i - 1].x = *end;
        firstEdge = firstEdge.value_or(i);
    }
    // The end of a closed outline follows its start.
    if (firstEdge == 1U && drawn.back().isEqualXY(drawn[1], kDuplicateTolerance))
        contour.back().x = contour[1].x;
    return firstEdge;
}

/// Starts where the first edge run ends, and leaves out that run and the approach vertex.
Contour restartedAfterRun(const Contour& contour, std::size_t firstEdge)
{
    const auto run = contour.begin() + static_cast<std::ptrdiff_t>(firstEdge);
    const auto firstCut =
        std::find_if(run, contour.end(), [](const U5_Pnt& vertex) { return !vertex.penUp; });
    Contour result(firstCut == contour.end() ? firstCut : firstCut - 1, contour.end());
    const std::size_t oldStart = result.size();
    result.insert(result.end(), contour.begin() + 1, run);
    if (oldStart < result.size() && !result[oldStart].isGapEnd()) {
        // The cut goes on through the old start, unless the outline is open there.
        result[oldStart].penUp = oldStart > 0 && !result[oldStart].isEqualXY(result[oldStart - 1], 0.02);
    }
    return result;
}

} // namespace

void make2DCutContour(Contour& contour, const PartCut& part, const Geometry::BoundBox3d& partBox,
                      const JobCut& job)
{
    if (!job.wrap.isTube() || contour.empty())
        return;
    const double centreLine = static_cast<float>((partBox.minY + partBox.maxY) / 2);
    U5_Pnt approach = contour.front();
    approach.y = centreLine;
    approach.penUp = true;
    approach = job.wrap.wrapRectangle(approach);
    for (U5_Pnt& vertex : contour) {
        vertex.y -= centreLine;
        vertex.z = job.wrap.width / 2;
        vertex.u = approach.u;
        vertex = job.wrap.wrapRound(vertex);
    }
    // The approach lies on the centre line, not on the outline: the way from it is no cut.
    contour.front().penUp = true;
    contour.insert(contour.begin(), approach);

    const double margin = part.offset ? std::max(part.offset->offset, 0.0) / 2 : 0;
    const JobEnds ends{job.jobBox.minX - margin, job.jobBox.maxX + margin,
                       job.cut2DEdgeTolInch * Geometry::kMmPerInch};
    if (const std::optional<std::size_t> firstEdge = liftEdgeRuns(contour, ends))
        contour = restartedAfterRun(contour, *firstEdge);
}

} // namespace CindralGui
