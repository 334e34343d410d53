// Finds crossing contours with two box indices: one of the contours, and one of the segments of each
// contour that meets another's box, made only when it is needed.
#include "Gui/Contours/Crossings.h"

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Resampling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace CindralGui {
namespace {

using Geometry::BoundBox2d;
using Geometry::Vector3d;

/// Millimetres: lines closer than this meet. Far below what the machine can tell apart, far above rounding.
constexpr double kMeet = 1e-6;

struct Segment {
    Vector3d from;
    Vector3d to;
    BoundBox2d box() const
    {
        return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                std::max(from.y, to.y)};
    }
};

double cross(const Vector3d& o, const Vector3d& a, const Vector3d& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

int sideOf(double value, double scale)
{
    if (std::abs(value) <= kMeet * scale)
        return 0;
    return value > 0 ? 1 : -1;
}

/// Where two segments meet. They cross, or share a stretch longer than the tolerance; or they only touch
/// where an end of one lies on the other, which may be the place where a line passes through a corner.
struct Contact {
    Vector3d where;
    bool crosses = false;
};

std::optional<Contact> contactOf(const Segment& p, const Segment& q)
{
    const double lengthP = std::hypot(p.to.x - p.from.x, p.to.y - p.from.y);
    const double lengthQ = std::hypot(q.to.x - q.from.x, q.to.y - q.from.y);
    if (lengthP <= kMeet || lengthQ <= kMeet)
        return std::nullopt;
    const double d1 = cross(p.from, p.to, q.from);
    const double d2 = cross(p.from, p.to, q.to);
    const double d3 = cross(q.from, q.to, p.from);
    const double d4 = cross(q.from, q.to, p.to);
    const int s1 = sideOf(d1, lengthP);
    const int s2 = sideOf(d2, lengthP);
    const int s3 = sideOf(d3, lengthQ);
    const int s4 = sideOf(d4, lengthQ);
    if (s1 * s2 > 0 || s3 * s4 > 0)
        return std::nullopt;
    if (s1 * s2 < 0 && s3 * s4 < 0) {
        const double t = d3 / (d3 - d4);
        return Contact{{p.from.x + t * (p.to.x - p.from.x), p.from.y + t * (p.to.y - p.from.y)}, true};
    }
    if (s1 != 0 || s2 != 0) {
        // An end of one on the other.
        const Vector3d& at = s1 == 0 ? q.from : s2 == 0 ? q.to : s3 == 0 ? p.from : p.to;
        return Contact{at, false};
    }
    // On one line: they share a stretch when their projections overlap by more than the tolerance.
    const double ux = (p.to.x - p.from.x) / lengthP;
    const double uy = (p.to.y - p.from.y) / lengthP;
    const auto along = [&](const Vector3d& v) { return (v.x - p.from.x) * ux + (v.y - p.from.y) * uy; };
    const double low = std::max(0.0, std::min(along(q.from), along(q.to)));
    const double high = std::min(lengthP, std::max(along(q.from), along(q.to)));
    if (high - low < -kMeet)
        return std::nullopt;
    const double middle = (low + high) / 2;
    return Contact{{p.from.x + middle * ux, p.from.y + middle * uy}, high - low > kMeet};
}

double distanceTo(const Segment& segment, const Vector3d& point)
{
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0
            ? std::clamp(((point.x - segment.from.x) * dx + (point.y - segment.from.y) * dy) / length2, 0.0,
                         1.0)
            : 0.0;
    return std::hypot(segment.from.x + t * dx - point.x, segment.from.y + t * dy - point.y);
}

/// A contour's segments, and their index once it is asked for.
class Lines {
public:
    explicit Lines(const Contour& contour)
    {
        std::vector<Vector3d> points;
        contourToPoints(contour, points);
        if (points.size() < 2)
            return;
        points.push_back(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            m_segments.push_back({points[i - 1], points[i]});
        for (const Vector3d& point : points)
            m_box.add(point);
    }

    const std::vector<Segment>& segments() const { return m_segments; }

    enum class Side { Inside, Outside, On };

    /// By a ray to the right, through the index.
    Side sideOf(const Vector3d& point)
    {
        if (!m_box.isValid() || point.x < m_box.minX - kMeet || point.x > m_box.maxX + kMeet ||
            point.y < m_box.minY - kMeet || point.y > m_box.maxY + kMeet)
            return Side::Outside;
        for (const std::size_t i :
             within({point.x - kMeet, point.y - kMeet, point.x + kMeet, point.y + kMeet}))
            if (distanceTo(m_segments[i], point) <= kMeet)
                return Side::On;
        bool inside = false;
        for (const std::size_t i : within({point.x, point.y, m_box.maxX + 1.0, point.y})) {
            const Vector3d& a = m_segments[i].from;
            const Vector3d& b = m_segments[i].to;
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? Side::Inside : Side::Outside;
    }

    /// Whether this line has corners on both sides of the other: then it passes through it.
    bool passesThrough(Lines& other)
    {
        bool in = false;
        bool out = false;
        for (const Segment& segment : m_segments) {
            const Side side = other.sideOf(segment.from);
            in = in || side == Side::Inside;
            out = out || side == Side::Outside;
            if (in && out)
                return true;
        }
        return false;
    }

    std::vector<std::size_t> within(const BoundBox2d& box)
    {
        if (!m_indexed) {
            for (std::size_t i = 0; i < m_segments.size(); ++i)
                m_index.insert(i, m_segments[i].box());
            m_indexed = true;
        }
        return m_index.intersecting(box);
    }

private:
    std::vector<Segment> m_segments;
    Geometry::BoundBox3d m_box;
    Geometry::BoxIndex m_index;
    bool m_indexed = false;
};

BoundBox2d grown(const BoundBox2d& box)
{
    return {box.minX - kMeet, box.minY - kMeet, box.maxX + kMeet, box.maxY + kMeet};
}

BoundBox2d common(const BoundBox2d& a, const BoundBox2d& b)
{
    return {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
            std::min(a.maxY, b.maxY)};
}

} // namespace

std::vector<ContourCrossing> findContourCrossings(const std::vector<const Contour*>& contours)
{
    std::vector<BoundBox2d> boxes;
    boxes.reserve(contours.size());
    for (const Contour* contour : contours)
        boxes.push_back(grown(contourBoundBox(*contour).plan()));
    const Geometry::BoxIndex index(boxes);

    std::map<std::size_t, Lines> lines;
    const auto linesOf = [&](std::size_t i) -> Lines& {
        auto found = lines.find(i);
        if (found == lines.end())
            found = lines.emplace(i, Lines(*contours[i])).first;
        return found->second;
    };

    std::vector<ContourCrossing> crossings;
    for (std::size_t a = 0; a < contours.size(); ++a) {
        if (!boxes[a].isValid())
            continue;
        for (const std::size_t b : index.intersecting(boxes[a])) {
            if (b <= a)
                continue;
            // Only where the boxes meet can the lines: a hole well inside its plate costs one look.
            const BoundBox2d shared = grown(common(boxes[a], boxes[b]));
            const std::vector<std::size_t> nearB = linesOf(b).within(shared);
            if (nearB.empty())
                continue;
            const std::vector<std::size_t> nearA = linesOf(a).within(shared);
            std::optional<Vector3d> where;
            std::optional<Vector3d> touch;
            for (const std::size_t i : nearA) {
                const Segment& p = linesOf(a).segments()[i];
                for (const std::size_t j : linesOf(b).within(grown(p.box()))) {
                    if (const std::optional<Contact> contact = contactOf(p, linesOf(b).segments()[j])) {
                        if (contact->crosses)
                            where = contact->where;
                        else if (!touch)
                            touch = contact->where;
                    }
                    if (where)
                        break;
                }
                if (where)
                    break;
            }
            // Through a corner of the other, or only touching it: the corners on either side tell.
            if (!where && touch &&
                (linesOf(a).passesThrough(linesOf(b)) || linesOf(b).passesThrough(linesOf(a))))
                where = touch;
            if (where)
                crossings.push_back({a, b, *where});
        }
    }
    return crossings;
}

} // namespace CindralGui
