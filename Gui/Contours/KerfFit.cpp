// What the kerf cannot cut of a closed contour, judged by how far the drawn line lies from the cut path.
// A path of many segments is searched through a box index, so that a long outline costs no more than a row.
#include "Gui/Contours/KerfFit.h"

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/KerfOffset.h"
#include "Gui/Contours/Resampling.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {
namespace {

using Geometry::Vector3d;

/// Up to this many segments, a plain loop is quicker than an index.
constexpr std::size_t kIndexFrom = 64;
/// Millimetres: below this, half a kerf is no kerf.
constexpr double kNoKerf = 1e-6;

struct Segment {
    Vector3d from;
    Vector3d to;
};

double distanceTo(const Segment& segment, const Vector3d& point)
{
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((point.x - segment.from.x) * dx + (point.y - segment.from.y) * dy) / length2, 0.0,
                       1.0);
    return std::hypot(segment.from.x + t * dx - point.x, segment.from.y + t * dy - point.y);
}

/// The cut pieces of an offset, each closed, as segments. A pen-up move starts a piece and is not cut.
std::vector<Segment> cutSegments(const Contour& offset, int& pieces)
{
    std::vector<Segment> segments;
    pieces = 0;
    auto start = offset.begin();
    while (start != offset.end()) {
        const auto end = std::find_if(start + 1, offset.end(), [](const U5_Pnt& v) { return v.isTravel(); });
        std::vector<Vector3d> points;
        contourToPoints(Contour(start, end), points);
        if (!points.empty()) {
            ++pieces;
            points.push_back(points.front());
            for (std::size_t i = 1; i < points.size(); ++i)
                segments.push_back({points[i - 1], points[i]});
        }
        start = end;
    }
    return segments;
}

/// The drawn line as points no farther apart than `step`, closed.
std::vector<Vector3d> samplesOf(const Contour& drawn, double step)
{
    std::vector<Vector3d> corners;
    contourToPoints(drawn, corners);
    if (corners.empty())
        return corners;
    corners.push_back(corners.front());
    std::vector<Vector3d> samples;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vector3d& a = corners[i - 1];
        const Vector3d& b = corners[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const auto count = static_cast<int>(std::min(std::ceil(length / step), 1e6));
        for (int k = 0; k < std::max(count, 1); ++k) {
            const double t = count > 0 ? static_cast<double>(k) / count : 0.0;
            samples.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        }
    }
    return samples;
}

class NearestCut {
public:
    explicit NearestCut(std::vector<Segment> segments) : m_segments(std::move(segments))
    {
        if (m_segments.size() < kIndexFrom)
            return;
        for (std::size_t i = 0; i < m_segments.size(); ++i) {
            Geometry::BoundBox3d box;
            box.add(m_segments[i].from);
            box.add(m_segments[i].to);
            m_index.insert(i, box.plan());
        }
        m_indexed = true;
    }

    /// The distance to the nearest segment, or `reach` when none lies nearer.
    double distance(const Vector3d& point, double reach) const
    {
        double nearest = reach;
        if (!m_indexed) {
            for (const Segment& segment : m_segments)
                nearest = std::min(nearest, distanceTo(segment, point));
            return nearest;
        }
        for (const std::size_t i : m_index.around(point, reach))
            nearest = std::min(nearest, distanceTo(m_segments[i], point));
        return nearest;
    }

private:
    std::vector<Segment> m_segments;
    Geometry::BoxIndex m_index;
    bool m_indexed = false;
};

Vector3d middleOf(const Contour& contour)
{
    const Geometry::BoundBox3d box = contourBoundBox(contour);
    return box.isValid() ? box.center() : Vector3d();
}

} // namespace

KerfFit fitKerf(const Contour& drawn, const KerfOffset& kerf)
{
    const double halfKerf = std::abs(kerf.offset) / 2;
    if (halfKerf < kNoKerf || drawn.size() < 2)
        return {};
    // A circle is cut as drawn exactly when it keeps a radius.
    if (drawn.size() == 2 && drawn[1].isFullCircle()) {
        if (kerf.inside && drawn[1].radius <= halfKerf)
            return {KerfLoss::Vanishes, 0, {drawn[1].x, drawn[1].y}};
        return {};
    }
    Contour offset = drawn;
    if (!offsetContour(offset, kerf, isClockwise(drawn)))
        return {};
    return judgeKerfFit(drawn, offset, halfKerf);
}

KerfFit judgeKerfFit(const Contour& drawn, const Contour& offset, double halfKerf)
{
    KerfFit fit;
    if (offset.empty()) {
        fit.loss = KerfLoss::Vanishes;
        fit.pieces = 0;
        fit.where = middleOf(drawn);
        return fit;
    }
    const NearestCut cut(cutSegments(offset, fit.pieces));
    if (fit.pieces == 0)
        return {KerfLoss::Vanishes, 0, middleOf(drawn)};

    // The missed point that lies farthest from the cut tells where the contour is narrowest.
    const double allowed = halfKerf * (1.0 + 2.0 * kMissedByKerfs);
    double farthest = 0.0;
    // A kerf apart, and at every corner: what is missed along less than a kerf is no feature of its own.
    for (const Vector3d& sample : samplesOf(drawn, 2.0 * halfKerf)) {
        if (cut.distance(sample, allowed) < allowed)
            continue;
        double reach = 2.0 * allowed;
        double distance = cut.distance(sample, reach);
        for (int widen = 0; distance >= reach && widen < 8; ++widen) {
            reach *= 2.0;
            distance = cut.distance(sample, reach);
        }
        if (distance > farthest) {
            farthest = distance;
            fit.where = sample;
        }
    }
    if (fit.pieces > 1)
        fit.loss = KerfLoss::Splits;
    else if (farthest > 0.0)
        fit.loss = KerfLoss::Narrowed;
    if (fit.loss == KerfLoss::Splits && farthest == 0.0)
        fit.where = middleOf(drawn);
    return fit;
}

} // namespace CindralGui
