// Affine maps of space and what they do to shapes.
// A map that keeps angles keeps circles round; any other makes ellipses of them.
#include "Drawing/Transform.h"

#include "Drawing/Curves.h"
#include "Geometry/Angles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Drawing {
namespace {

using Geometry::kTwoPi;
using Geometry::wrappedAngle;

/// Relative difference of the axes up to which a map counts as keeping angles: rounding in the file, not
/// intent.
constexpr double kConformalTolerance = 1e-9;

// Positive when `b` lies counter-clockwise of `a` as seen from above, negative when clockwise; the
// z parts are ignored.
double crossZ(const Point& a, const Point& b)
{
    return a.x * b.y - a.y * b.x;
}

/// The curve centre + u·cos t + v·sin t, described by its principal axes.
Ellipse ellipseOfRadii(const Point& centre, const Point& u, const Point& v, double start, double end)
{
    // The squared distance from the centre varies with cos 2t and sin 2t, weighted by `excess` and
    // `skew`, so it peaks where 2t = atan2(skew, excess). For u = (2, 0) and v = (0, 3) that is
    // atan2(0, -5) = π, hence t = π/2, major = (0, 3) and ratio 6 / 9.
    const double excess = u.dot(u) - v.dot(v);
    const double skew = 2.0 * u.dot(v);
    // For a circle atan2 would turn rounding noise into an arbitrary axis. Keeping `u` leaves the
    // parameters unshifted.
    const bool round = std::hypot(excess, skew) <= kConformalTolerance * u.dot(u);
    const double atMajorAxis = round ? 0.0 : std::atan2(skew, excess) / 2.0;
    const Point major = u * std::cos(atMajorAxis) + v * std::sin(atMajorAxis);
    const double area = crossZ(u, v);
    // Parameters count counter-clockwise from the major axis. When `v` lies clockwise of `u` both
    // are negated but not swapped, so the curve still begins at the image of its start and a
    // rising range becomes a falling one.
    const double direction = area < 0.0 ? -1.0 : 1.0;
    const double majorSquared = major.dot(major);
    // A degenerate curve gets ratio 0 instead of a division by zero; the cap at 1 absorbs
    // rounding.
    const double ratio = majorSquared > 0.0 ? std::min(std::abs(area) / majorSquared, 1.0) : 0.0;
    return {centre, major, ratio, direction * (start - atMajorAxis), direction * (end - atMajorAxis)};
}

// Classifies the map once, in the constructor; the overloads then choose between keeping a round
// shape and turning it into an ellipse.
class PlanMapper {
public:
    explicit PlanMapper(const Transform& transform) : m_map(transform)
    {
        // Dropping the z parts of the images projects onto the plan. The x and y of `zAxis` stay,
        // so under a tilted transform a point's elevation still shifts it sideways. The tests
        // below need the flattened axes, because a tilted circle looks like an ellipse from above.
        m_map.origin.z = m_map.xAxis.z = m_map.yAxis.z = m_map.zAxis.z = 0.0;
        const Point& x = m_map.xAxis;
        const Point& y = m_map.yAxis;
        m_scale = x.length();
        m_mirrors = crossZ(x, y) < 0.0;
        // The axes must be equally long and perpendicular. Axes (2, 0) and (0, 2) give 0 <= 4e-9;
        // (2, 0) and (0, 3) give 5 and fail.
        m_conformal = std::hypot(x.dot(x) - y.dot(y), 2.0 * x.dot(y)) <= kConformalTolerance * x.dot(x);
    }

    Shape operator()(const Line& line) const
    {
        return Line{m_map.mapPoint(line.start), m_map.mapPoint(line.end)};
    }

    Shape operator()(const Circle& circle) const
    {
        if (m_conformal || circle.radius <= 0.0)
            return Circle{m_map.mapPoint(circle.centre), circle.radius * m_scale};
        return stretched(circle.centre, circle.radius, 0.0, kTwoPi);
    }

    Shape operator()(const Arc& arc) const
    {
        if (!m_conformal && arc.radius > 0.0)
            return stretched(arc.centre, arc.radius, arc.startAngle, arc.startAngle + arc.sweep);
        // Mirrored, the arc runs counter-clockwise from what was its end.
        const double turn = std::atan2(m_map.xAxis.y, m_map.xAxis.x);
        // A mirror sends angle a to turn - a. With turn 0, an arc from 0 sweeping π/2 comes to
        // span -π/2 to 0, so its new start is -π/2.
        const double start = m_mirrors ? turn - arc.startAngle - arc.sweep : turn + arc.startAngle;
        return Arc{m_map.mapPoint(arc.centre), arc.radius * m_scale, wrappedAngle(start), arc.sweep};
    }

    Shape operator()(const Ellipse& ellipse) const
    {
        const Point minorAxis = Point{-ellipse.majorAxis.y, ellipse.majorAxis.x, 0.0} * ellipse.ratio;
        return ellipseOfRadii(m_map.mapPoint(ellipse.centre), m_map.mapVector(ellipse.majorAxis),
                              m_map.mapVector(minorAxis), ellipse.startParameter, ellipse.endParameter);
    }

    Shape operator()(Spline spline) const
    {
        for (Point& point : spline.controlPoints)
            point = m_map.mapPoint(point);
        return spline;
    }

    Shape operator()(const Polyline& polyline) const
    {
        Polyline mapped = polyline;
        for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
            const Vertex& vertex = polyline.vertices[i];
            const Point& next = polyline.vertices[(i + 1) % polyline.vertices.size()].point;
            const bool startsSegment = polyline.closed || i + 1 < polyline.vertices.size();
            // The bulge starts at 0 and is filled in below where the map keeps arcs round.
            // Otherwise it stays 0 and the curve goes into `ellipticSegments` under the index of
            // its first vertex.
            mapped.vertices[i] = {m_map.mapPoint(vertex.point), 0.0};
            if (!startsSegment || std::abs(vertex.bulge) <= kStraightBulge)
                continue;
            if (m_conformal) {
                // A bulge is the tangent of a quarter of the arc's angle, so scaling leaves it
                // alone; a mirror reverses its sense.
                mapped.vertices[i].bulge = m_mirrors ? -vertex.bulge : vertex.bulge;
                continue;
            }
            const Arc arc = arcOfBulge(vertex.point, next, vertex.bulge);
            Ellipse ellipse = stretched(arc.centre, arc.radius, arc.startAngle, arc.startAngle + arc.sweep);
            // A negative bulge is travelled clockwise. After the swap the start parameter belongs
            // to this vertex.
            if (vertex.bulge < 0.0)
                std::swap(ellipse.startParameter, ellipse.endParameter);
            mapped.ellipticSegments[i] = ellipse;
        }
        return mapped;
    }

    Shape operator()(Text text) const
    {
        // Height and factors stay in the text's own units; the frame's axes carry the scale.
        text.frame = mapFrame(text.frame);
        return text;
    }

    Shape operator()(MText text) const
    {
        text.frame = mapFrame(text.frame);
        return text;
    }

    Shape operator()(Image image) const
    {
        image.origin = m_map.mapPoint(image.origin);
        image.u = m_map.mapVector(image.u);
        image.v = m_map.mapVector(image.v);
        return image;
    }

private:
    Ellipse stretched(const Point& centre, double radius, double start, double end) const
    {
        return ellipseOfRadii(m_map.mapPoint(centre), m_map.xAxis * radius, m_map.yAxis * radius, start, end);
    }

    TextFrame mapFrame(const TextFrame& frame) const
    {
        return {m_map.mapPoint(frame.origin), m_map.mapVector(frame.xAxis), m_map.mapVector(frame.yAxis)};
    }

    Transform m_map;
    double m_scale = 1.0;
    bool m_mirrors = false;
    bool m_conformal = true;
};

// Compares value by value and builds no bounding box: a circle at (100, 0) with radius 5 reaches
// 100, not 105.
class ReachMeter {
public:
    double reach() const { return m_reach; }

    void operator()(const Line& line) { add(line.start, line.end); }
    void operator()(const Circle& circle) { add(circle.centre, circle.radius); }
    void operator()(const Arc& arc) { add(arc.centre, arc.radius, arc.startAngle); }
    void operator()(const Ellipse& ellipse) { add(ellipse.centre, ellipse.majorAxis, ellipse.ratio); }
    void operator()(const Image& image) { add(image.origin, image.u, image.v); }
    void operator()(const Text& text) { addText(text.frame, text.height, text.widthFactor); }
    void operator()(const MText& text) { addText(text.frame, text.height, text.lineSpacingFactor); }

    void operator()(const Spline& spline)
    {
        for (const Point& point : spline.controlPoints)
            add(point);
    }

    void operator()(const Polyline& polyline)
    {
        for (const Vertex& vertex : polyline.vertices)
            add(vertex.point, vertex.bulge);
        for (const auto& segment : polyline.ellipticSegments)
            (*this)(segment.second);
    }

private:
    void addText(const TextFrame& frame, double height, double factor)
    {
        add(frame.origin, frame.xAxis, frame.yAxis, frame.xAxis * (height * factor), frame.yAxis * height);
    }

    template <typename... Values>
    void add(const Values&... values)
    {
        (addOne(values), ...);
    }

    void addOne(const Point& point) { add(point.x, point.y); }

    void addOne(double value)
    {
        // std::max would drop a NaN here, as comparisons with it are false. Infinity survives all
        // later values.
        m_reach =
            std::isnan(value) ? std::numeric_limits<double>::infinity() : std::max(m_reach, std::abs(value));
    }

    double m_reach = 0.0;
};

} // namespace

Transform Transform::translation(const Point& offset)
{
    Transform transform;
    transform.origin = offset;
    return transform;
}

Transform Transform::rotation(double angleAboutZ)
{
    Transform transform;
    transform.xAxis = {std::cos(angleAboutZ), std::sin(angleAboutZ), 0.0};
    transform.yAxis = {-transform.xAxis.y, transform.xAxis.x, 0.0};
    return transform;
}

Transform Transform::scaling(double x, double y, double z)
{
    return {{}, {x, 0.0, 0.0}, {0.0, y, 0.0}, {0.0, 0.0, z}};
}

Transform Transform::ofExtrusion(const Point& direction)
{
    constexpr double kNearPole = 1.0 / 64.0; // Fixed by the format.
    if (direction.length() == 0.0)
        return {};
    const Point z = direction.normalized();
    const bool nearPole = std::abs(z.x) < kNearPole && std::abs(z.y) < kNearPole;
    // Near the pole the world Z axis is almost parallel to `z` and their product would nearly
    // vanish, so world Y takes its place. Direction (0, 0, -1) gives x = (-1, 0, 0) and y = (0, 1,
    // 0), which is mirrored when seen from above.
    const Point across = (nearPole ? Point{0.0, 1.0, 0.0} : Point{0.0, 0.0, 1.0}).cross(z);
    const Point x = across.normalized();
    return {{}, x, z.cross(x), z};
}

Transform operator*(const Transform& outer, const Transform& inner)
{
    // The origin maps as a point, the axes as vectors. Translation by (1, 0) times scaling by 2
    // sends (3, 0) to (7, 0); the other order gives (8, 0).
    return {outer.mapPoint(inner.origin), outer.mapVector(inner.xAxis), outer.mapVector(inner.yAxis),
            outer.mapVector(inner.zAxis)};
}

Shape inPlan(const Shape& shape, const Transform& transform)
{
    return std::visit(PlanMapper(transform), shape);
}

double reachOf(const Shape& shape)
{
    ReachMeter meter;
    std::visit(meter, shape);
    return meter.reach();
}

} // namespace Drawing
