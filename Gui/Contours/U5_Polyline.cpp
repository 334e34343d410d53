// Part outlines on an integer grid, and the even-odd test on them.
// The test is the clipping library's, so that both agree on what is inside.
#include "Gui/Contours/U5_Polyline.h"

#include "Gui/Contours/Angles.h"

namespace CindralGui {

namespace {

/// Products of grid differences need twice their width to be exact.
__extension__ using Wide = __int128;

U5_Polyline::IntPoint toGrid(const U5_Pnt& p)
{
    // Far beyond any stock, and small enough for differences not to overflow.
    constexpr double kLimit = 1e17;
    const auto scaled = [=](double mm) {
        return static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(mm * 100000, kLimit)));
    };
    return {scaled(p.x), scaled(p.y)};
}

} // namespace

U5_Polyline::U5_Polyline(Contour contour) : m_points(std::move(contour))
{
    buildIntPoints();
}

void U5_Polyline::buildIntPoints()
{
    for (const U5_Pnt& vertex : m_points) {
        if (vertex.isArc()) {
            const double step = std::min(0.04, std::abs(vertex.endAngle - vertex.startAngle) / 4);
            if (step > 1e-6)
                forEachSample(vertex, step,
                              [&](const U5_Pnt& sample) { m_intPoints.push_back(toGrid(sample)); });
        }
        if (vertex.isArc() || vertex.isPoint())
            m_intPoints.push_back(toGrid(endOf(vertex)));
    }
}

bool U5_Polyline::isClosed() const
{
    return m_points.size() >= 2 && m_points.front().isEqual(m_points.back(), 1e-5);
}

bool U5_Polyline::contains(const U5_Polyline& other) const
{
    return !m_points.empty() &&
           std::none_of(other.m_intPoints.begin(), other.m_intPoints.end(),
                        [&](IntPoint p) { return pointInPolygon(p, m_intPoints) == Location::Outside; });
}

U5_Polyline::Location U5_Polyline::pointInPolygon(IntPoint p, const std::vector<IntPoint>& path)
{
    if (path.size() < 3)
        return Location::Outside;
    bool inside = false;
    IntPoint from = path.back();
    for (const IntPoint& to : path) {
        if (to.y == p.y && (to.x == p.x || (from.y == p.y && (to.x > p.x) == (from.x < p.x))))
            return Location::OnBoundary;
        if ((from.y < p.y) != (to.y < p.y) && (from.x >= p.x || to.x > p.x)) {
            // Exact: in doubles, a point within a grid step of a long edge would land on it.
            const Wide side = Wide{from.x - p.x} * Wide{to.y - p.y} - Wide{to.x - p.x} * Wide{from.y - p.y};
            if (side == 0)
                return Location::OnBoundary;
            if ((side > 0) == (to.y > from.y))
                inside = !inside;
        }
        from = to;
    }
    return inside ? Location::Inside : Location::Outside;
}

U5_Polyline::Location U5_Polyline::pointInPolygon(const U5_Pnt& p, const std::vector<IntPoint>& path)
{
    return pointInPolygon(toGrid(p), path);
}

void U5_Line::translateAlong(double d)
{
    const double angle = std::atan2(p1.y - p2.y, p2.x - p1.x);
    const Geometry::Vector3d by(d * std::cos(angle), d * std::sin(angle));
    p1 += by;
    p2 += by;
}

} // namespace CindralGui
