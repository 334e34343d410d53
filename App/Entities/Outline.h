// A contour sampled into integer points, for deciding what lies inside what.
// Integers make "on the boundary" an exact answer.
#pragma once

#include "Geometry/Vector3d.h"

#include <cstdint>
#include <vector>

namespace Cindral {

/// Millimetres times kScale, truncated toward zero.
struct KestPoint {
    static constexpr double kScale = 100000.0;
    static KestPoint from(const Geometry::Vector3d& point);

    bool operator==(const KestPoint& other) const { return x == other.x && y == other.y; }

    std::int64_t x = 0;
    std::int64_t y = 0;
};

class Outline {
public:
    enum class Side { Outside = 0, Inside = 1, Boundary = -1 };

    const std::vector<KestPoint>& points() const { return m_points; }
    bool isEmpty() const { return m_points.empty(); }
    void clear();

    void add(const Geometry::Vector3d& point);
    /// Samples from one angle to the other, upward or downward, every 0.04 rad but in at least four steps.
    void addArc(const Geometry::Vector3d& centre, double radius, double from, double to, bool withStart);

    /// The last point joins the first. Fewer than three points enclose nothing.
    Side PointInPolygon(const KestPoint& point) const;
    /// Whether none of the other's points lies outside.
    bool encloses(const Outline& other) const;

private:
    void indexEdges() const;
    std::size_t bandOf(std::int64_t y) const;

    std::vector<KestPoint> m_points;
    /// Horizontal bands, each with the edges that reach into it. Made by the first test.
    mutable std::vector<std::vector<std::uint32_t>> m_bands;
    mutable std::int64_t m_bottom = 0;
    mutable std::int64_t m_top = 0;
};

} // namespace Cindral
