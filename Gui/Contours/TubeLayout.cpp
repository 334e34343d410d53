// Seam adjustment, splitting at the wrap positions, and the choice of a start on a flat.
// Everything here is still in the coordinates of the flat layout.
#include "Gui/Contours/TubeLayout.h"

#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"

namespace CindralGui {

namespace {

/// Splitting makes no move shorter than this, and a move that rises less is level.
constexpr double kShortestMove = 0.1;

bool isNear(double a, double b, double tolerance)
{
    return std::abs(a - b) < tolerance;
}

/// The chords of a curve that crosses the seam rise little too, but only because they are short.
bool runsAlongTube(const U5_Pnt& from, const U5_Pnt& to)
{
    return isNear(from.y, to.y, std::min(kShortestMove, std::abs(to.x - from.x) + 0.001));
}

/// Where something on an edge of the layout belongs; no value for anything else.
std::optional<double> seamTarget(double y, const JobCut& job)
{
    const double shift = job.wrap.halfMismatch;
    if (isNear(y, job.jobBox.maxY, shift + 0.001))
        return job.jobBox.maxY + shift;
    if (isNear(y, job.jobBox.minY, shift + 0.001))
        return job.jobBox.minY - shift;
    return std::nullopt;
}

/// For each vertex: whether its end takes part in a level stretch along the seam. The meeting of an arc with
/// what lies before it counts as such a stretch, of no length.
std::vector<bool> findSeamEnds(const Contour& contour, const JobCut& job)
{
    std::vector<bool> isOnSeam(contour.size());
    for (std::size_t i = 1; i < contour.size(); ++i) {
        const double y = startOf(contour[i]).y;
        const double tolerance = job.wrap.tubeWrapTol;
        if (isNear(endOf(contour[i - 1]).y, y, kDuplicateTolerance) &&
            (isNear(y, job.jobBox.minY, tolerance) || isNear(y, job.jobBox.maxY, tolerance))) {
            isOnSeam[i - 1] = true;
            isOnSeam[i] = contour[i].isPoint();
        }
    }
    // The two ends of a closed contour are one place.
    if (contour.front().isPoint() && contour.front().isEqualXY(endOf(contour.back()), kDuplicateTolerance))
        isOnSeam.front() = isOnSeam.back() = isOnSeam.front() || isOnSeam.back();
    return isOnSeam;
}

/// Appends a vertex for each wrap position that the move crosses. They are copies of the move's end,
/// so that they are reached in the same way.
void appendCrossings(Contour& result, const U5_Pnt& from, const U5_Pnt& to,
                     const std::vector<double>& positions)
{
    const auto append = [&](double y) {
        U5_Pnt crossing = to;
        crossing.x = from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
        crossing.y = y;
        if (crossing.distance(from) >= kShortestMove && crossing.distance(to) >= kShortestMove)
            result.push_back(crossing);
    };
    const auto low = std::upper_bound(positions.begin(), positions.end(), std::min(from.y, to.y));
    const auto high = std::upper_bound(low, positions.end(), std::max(from.y, to.y));
    if (to.y > from.y)
        std::for_each(low, high, append);
    else
        std::for_each(std::make_reverse_iterator(high), std::make_reverse_iterator(low), append);
}

} // namespace

void adjustAtSeam(Contour& contour, const JobCut& job)
{
    if (!job.wrap.isTube() || !job.wrap.withinTolerance || contour.empty())
        return;
    const std::vector<bool> isOnSeam = findSeamEnds(contour, job);
    Contour result;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const U5_Pnt& vertex = contour[i];
        U5_Pnt end = endOf(vertex);
        result.push_back(vertex);
        const std::optional<double> target = isOnSeam[i] ? seamTarget(end.y, job) : std::nullopt;
        if (!target)
            continue;
        if (!vertex.isArc())
            result.back().y = *target;
        if (isNear(end.y, *target, kDuplicateTolerance))
            continue;

        // Arcs stay where they are: a link leads from one out to the seam, and from the seam back to the
        // next.
        end.u = vertex.u;
        end.marker = vertex.marker;
        end.penUp = false;
        if (vertex.isArc()) {
            result.push_back(end);
            result.back().y = *target;
        }
        if (i + 1 < contour.size() && contour[i + 1].isArc())
            result.push_back(end);
    }
    contour = std::move(result);
}

bool splitAtWrapLines(Contour& contour, const JobCut& job)
{
    if (contour.empty())
        return false;
    const WrapQVJ& wrap = job.wrap;
    const auto isNearEither = [&](double y, double low, double high) {
        return isNear(y, low, wrap.tubeWrapTol) || isNear(y, high, wrap.tubeWrapTol);
    };
    const double margin = wrap.halfMismatch + job.kerf() / 2;
    const Geometry::BoundBox3d box = contourBoundBox(contour);
    const bool isFullLength =
        isNear(box.minX, job.jobBox.minX, 0.1) && isNear(box.maxX, job.jobBox.maxX, 0.1);

    bool lifted = false;
    Contour result = {contour.front()};
    for (std::size_t i = 1; i < contour.size(); ++i) {
        U5_Pnt vertex = contour[i];
        const U5_Pnt from = endOf(contour[i - 1]);
        const bool isLevel = !vertex.isArc() && wrap.withinTolerance && runsAlongTube(from, vertex);
        const bool isOnSeam =
            isLevel && isNearEither(vertex.y, job.jobBox.minY - margin, job.jobBox.maxY + margin);
        if (isOnSeam && contour.size() == 2) {
            contour.clear();
            return false;
        }
        if (isOnSeam || (isLevel && isFullLength && isNearEither(vertex.y, box.minY, box.maxY))) {
            vertex.penUp = true;
            vertex.marker = Marker::kSeamRun;
            lifted = true;
        } else if (!vertex.isArc()) {
            appendCrossings(result, from, vertex, wrap.wrapPositions);
        }
        result.push_back(vertex);
    }
    contour = std::move(result);
    return lifted;
}

bool moveStartOutOfCorner(Contour& contour, const WrapQVJ& wrap)
{
    if (!isClosedContour(contour))
        return false;
    const auto zone =
        std::find_if(wrap.cornerZones.begin(), wrap.cornerZones.end(), [&](const Geometry::BoundBox3d& box) {
            return box.contains(contour.front().toVector());
        });
    if (zone == wrap.cornerZones.end())
        return false;
    const auto outside = std::find_if(contour.begin(), contour.end(), [&](const U5_Pnt& vertex) {
        return !zone->contains(startOf(vertex).toVector());
    });
    if (outside == contour.end())
        return true;

    // The new start is reached again at the end; of an arc, only its start point is.
    const U5_Pnt start = startOf(*outside);
    contour.front().penUp = false;
    std::rotate(contour.begin(), outside, contour.end());
    if (contour.front().isArc())
        contour.insert(contour.begin(), start);
    contour.push_back(start);
    return true;
}

} // namespace CindralGui
