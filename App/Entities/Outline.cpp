// A contour sampled into integer points.
// The inside test is Hormann and Agathos's, run over the edges at the point's height only.
#include "App/Entities/Outline.h"

#include "App/Entities/Segment.h"

#include <algorithm>

namespace Cindral {
namespace {

/// Products of coordinates leave 64 bits for a drawing of some thirty metres.
__extension__ using Wide = __int128;

// Keeps a contour as integer points and tells whether a point or another contour lies within it.
// Adding a point drops the band index, and the next PointInPolygon() that needs it has
// indexEdges() build it again. A const test can therefore write to the mutable members. Each test
// then looks only at the edges listed for the band of the point's height.
std::int64_t toInteger(double millimetres)
{
    constexpr double kLimit = 1e18; // Differences of two coordinates must still fit.
    const double scaled = millimetres * KestPoint::kScale;
    // NaN passes through clamp() and has no defined integer value, so it is caught first. 1.234567
    // mm scales to 123456.7 and becomes 123456.
    return std::isnan(scaled) ? 0 : static_cast<std::int64_t>(std::clamp(scaled, -kLimit, kLimit));
}

} // namespace

KestPoint KestPoint::from(const Geometry::Vector3d& point)
{
    return {toInteger(point.x), toInteger(point.y)};
}

void Outline::clear()
{
    m_points.clear();
    m_bands.clear();
}

void Outline::add(const Geometry::Vector3d& point)
{
    m_points.push_back(KestPoint::from(point));
    // A new point also changes the closing edge, so the old index cannot be kept.
    m_bands.clear();
}

void Outline::addArc(const Geometry::Vector3d& centre, double radius, double from, double to, bool withStart)
{
    constexpr double kStep = 0.04;
    constexpr double kSmallestStep = 1e-6;
    const double step = std::min(kStep, std::abs(to - from) / 4.0);
    const double sense = to > from ? 1.0 : -1.0;

    std::optional<double> last;
    double angle = withStart ? from : from + sense * step;
    // Without the lower limit on the step, equal angles would give a step of zero and the loop
    // would never end. Such a tiny arc adds its end point only.
    while (step > kSmallestStep && sense * (to - angle) >= 0.0) {
        add(pointOnCircle(centre, radius, angle));
        last = angle;
        angle += sense * step;
    }
    // Repeated adding rarely lands exactly on the end angle, so the end is added unless the last
    // sample is already there.
    if (!last || std::abs(*last - to) > kOnCurve)
        add(pointOnCircle(centre, radius, to));
}

std::size_t Outline::bandOf(std::int64_t y) const
{
    // The added 1 keeps the top height inside the last band and prevents a division by zero for a
    // flat contour. Heights 0 to 100 in 4 bands give a band height of 26, so 100 falls into band
    // 3.
    return static_cast<std::size_t>((y - m_bottom) / ((m_top - m_bottom) / std::int64_t(m_bands.size()) + 1));
}

void Outline::indexEdges() const
{
    // A comb's edges each cross every band, so the bands are limited to keep the index linear in size.
    constexpr std::size_t kMostBands = 256;
    constexpr std::size_t kEdgesPerBand = 4;

    const auto [lowest, highest] = std::minmax_element(
        m_points.begin(), m_points.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    m_bottom = lowest->y;
    m_top = highest->y;
    m_bands.resize(std::min(m_points.size() / kEdgesPerBand + 1, kMostBands));
    for (std::uint32_t edge = 0; edge < m_points.size(); ++edge) {
        const auto [low, high] = std::minmax(m_points[edge].y, m_points[(edge + 1) % m_points.size()].y);
        // bandOf() reads the limits and the number of bands, which must be set by now. An edge is
        // listed in every band it reaches, so one band suffices for a test.
        for (std::size_t band = bandOf(low), last = bandOf(high); band <= last; ++band)
            m_bands[band].push_back(edge);
    }
}

Outline::Side Outline::PointInPolygon(const KestPoint& point) const
{
    if (m_points.size() < 3)
        return Side::Outside;
    if (m_bands.empty())
        indexEdges();
    if (point.y < m_bottom || point.y > m_top)
        return Side::Outside;

    bool inside = false;
    for (const std::uint32_t edge : m_bands[bandOf(point.y)]) {
        const KestPoint& a = m_points[edge];
        const KestPoint& b = m_points[(edge + 1) % m_points.size()];
        // Only the end b is compared with the point, because a is the end b of the edge before it.
        // The rest finds a point on a level edge.
        if (b.y == point.y && (b.x == point.x || (a.y == point.y && (b.x > point.x) == (a.x < point.x))))
            return Side::Boundary;
        // A corner at the point's height counts as above it, so two edges that pass through it
        // count as one crossing. Level edges drop out.
        if ((a.y < point.y) == (b.y < point.y))
            continue;
        const Wide cross = Wide(a.x - point.x) * (b.y - point.y) - Wide(b.x - point.x) * (a.y - point.y);
        if (cross == 0)
            return Side::Boundary;
        // True for edges that cross the level line to the right of the point. For the point (0,
        // 5), the edge from (10, 0) to (10, 10) gives a cross of 100 and goes up, so it counts.
        if ((cross > 0) == (b.y > a.y))
            inside = !inside;
    }
    return inside ? Side::Inside : Side::Outside;
}

bool Outline::encloses(const Outline& other) const
{
    // Points on the boundary pass, and an empty contour is enclosed by anything.
    return std::none_of(other.m_points.begin(), other.m_points.end(),
                        [this](const KestPoint& point) { return PointInPolygon(point) == Side::Outside; });
}

} // namespace Cindral
