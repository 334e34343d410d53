// Points, distances and crossings of segments and arcs.
// Crossings are found on the whole lines and circles, and then held against the elements' extents.
#include "Gui/Contours/Element.h"

#include "Gui/Contours/Angles.h"

#include <array>
#include <optional>

namespace CindralGui {

using Geometry::Vector3d;

namespace {

/// A crossing this near to an end is the end itself, displaced by rounding.
constexpr double kEndMargin = 1e-9;

using Chord = std::optional<std::array<Vector3d, 2>>;

Vector3d unitVector(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// Gives the two points at distance sqrt(radius² - height²) on either side of `middle`; radius 5
// and height 3 put them 4 away. The product form keeps digits when the two are nearly equal. A
// line that only touches the circle or misses it gives nothing, and a negative height works as
// well.
Chord chordAround(const Vector3d& middle, const Vector3d& direction, double height, double radius)
{
    const double squared = (radius - height) * (radius + height);
    if (!(squared > 0))
        return std::nullopt;
    const Vector3d half = direction * std::sqrt(squared);
    return std::array{middle - half, middle + half};
}

Chord lineMeetsCircle(const Element& line, const Element& arc)
{
    // The foot may lie beyond the segment's ends, since the line counts as endless here;
    // crossings() drops what falls outside.
    const Vector3d foot = line.pointAt(line.placeOf(arc.centre));
    return chordAround(foot, line.tangentAt(0), Geometry::distance(foot, arc.centre), arc.radius);
}

Chord circleMeetsCircle(const Element& smaller, const Element& larger)
{
    const double apart = Geometry::distance(smaller.centre, larger.centre);
    // Circles about the same centre have no single crossing points, and the division below needs a
    // distance.
    if (apart < kEndMargin)
        return std::nullopt;
    const Vector3d along = (larger.centre - smaller.centre) / apart;
    // The signed distance from the smaller centre to the common chord, (d² - R² + r²) / 2d. Radii
    // 3 and 4 with centres 5 apart give 1.8, and so a half chord of 2.4.
    const double toChord =
        ((apart - larger.radius) * (apart + larger.radius) + smaller.radius * smaller.radius) / (2 * apart);
    return chordAround(smaller.centre + along * toChord, {-along.y, along.x}, toChord, smaller.radius);
}

bool isInterior(const Element& element, double t)
{
    // The margin is a length, not a fraction, so it is the same for short and long elements. A
    // place outside 0 to 1 gives a negative value and fails too.
    return std::min(t, 1 - t) * element.length() > kEndMargin;
}

} // namespace

Element Element::line(const Vector3d& start, const Vector3d& end)
{
    return {start, end};
}

Element Element::arc(const Vector3d& middle, double arcRadius, double start, double arcSweep)
{
    return {middle + unitVector(start) * arcRadius,
            middle + unitVector(start + arcSweep) * arcRadius,
            middle,
            arcRadius,
            start,
            arcSweep};
}

Element Element::into(const U5_Pnt& vertex, const Vector3d& position)
{
    // An arc vertex holds its centre and angles, so `position` matters only for a segment.
    if (vertex.isArc())
        return arc(vertex.toPoint2d(), vertex.radius, vertex.startAngle, vertex.endAngle - vertex.startAngle);
    return line(position, vertex.toPoint2d());
}

double Element::length() const
{
    return isArc() ? radius * std::abs(sweep) : Geometry::distance(from, to);
}

Vector3d Element::pointAt(double t) const
{
    return isArc() ? centre + unitVector(startAngle + t * sweep) * radius : from + (to - from) * t;
}

Vector3d Element::tangentAt(double t) const
{
    return isArc() ? unitVector(startAngle + t * sweep + std::copysign(Geometry::kHalfPi, sweep))
                   : (to - from).normalized();
}

double Element::placeOf(const Vector3d& p, double around) const
{
    if (isArc()) {
        const double angle = std::atan2(p.y - centre.y, p.x - centre.x);
        // remainder() gives the shortest turn from the place `around`, and dividing by the signed
        // sweep makes it right for clockwise arcs too. For a quarter arc from 0, a point at pi
        // lies 3/4 pi past the middle: 0.5 + 1.5 = place 2.
        return around + std::remainder(angle - (startAngle + around * sweep), Geometry::kTwoPi) / sweep;
    }
    const double squared = (to - from).squaredLength();
    return squared > 0 ? (p - from).dot(to - from) / squared : 0;
}

double Element::distanceTo(const Vector3d& p) const
{
    // Clamping picks the nearer end of an arc only because placeOf measures from the arc's middle
    // by default.
    return Geometry::distance(p, pointAt(std::clamp(placeOf(p), 0.0, 1.0)));
}

Element Element::slice(double t0, double t1) const
{
    return isArc() ? arc(centre, radius, startAngle + t0 * sweep, (t1 - t0) * sweep)
                   : line(pointAt(t0), pointAt(t1));
}

Geometry::BoundBox2d Element::box() const
{
    auto extent = Geometry::BoundBox3d::spanning(from, to);
    if (isArc()) {
        // An arc can reach past both of its ends only where it runs through an axis direction: one
        // from 45 to 135 degrees adds just its top.
        for (const Vector3d& axis : {Vector3d(1, 0), Vector3d(0, 1), Vector3d(-1, 0), Vector3d(0, -1)}) {
            const Vector3d extreme = centre + axis * radius;
            if (const double t = placeOf(extreme); t >= 0 && t <= 1)
                extent.add(extreme);
        }
    }
    return extent.enlarged(kEndMargin).plan();
}

U5_Pnt Element::toVertex(double z) const
{
    // A segment's start is lost here, so the vertex before it must end at `from`.
    if (!isArc())
        return {to.x, to.y, z};
    U5_Pnt vertex({centre.x, centre.y, z}, radius, startAngle, startAngle + sweep);
    vertex.normalizeAngles();
    return vertex;
}

std::vector<Crossing> crossings(const Element& first, const Element& second)
{
    std::vector<Crossing> found;
    const auto consider = [&](double onFirst, double onSecond) {
        if (isInterior(first, onFirst) && isInterior(second, onSecond))
            found.push_back({onFirst, onSecond});
    };

    if (!first.isArc() && !second.isArc()) {
        const Vector3d a = first.to - first.from;
        const Vector3d b = second.to - second.from;
        const Vector3d apart = second.from - first.from;
        const double denominator = a.cross(b).z;
        // The limit grows with both lengths, so it bounds the sine of the angle between them. It
        // also turns away segments of no length, as the comparison is strict.
        if (std::abs(denominator) > 1e-11 * a.length() * b.length())
            consider(apart.cross(b).z / denominator, apart.cross(a).z / denominator);
        return found;
    }

    Chord chord;
    // Measuring from the smaller circle loses fewer digits in radius minus height. The swap does
    // not affect the result, because each point is placed on both elements afterwards.
    if (first.isArc() && second.isArc())
        chord = first.radius < second.radius ? circleMeetsCircle(first, second)
                                             : circleMeetsCircle(second, first);
    else
        chord = first.isArc() ? lineMeetsCircle(second, first) : lineMeetsCircle(first, second);
    if (chord) {
        for (const Vector3d& point : *chord)
            consider(first.placeOf(point), second.placeOf(point));
    }
    return found;
}

double signedArea(const std::vector<Element>& chain)
{
    double twice = 0;
    for (const Element& element : chain) {
        // Triangles from the chain's own start keep the products small far from the origin. Each
        // arc adds the sliver between itself and its chord, r² (sweep - sin sweep); a full circle
        // has no triangle and gets 2 pi r² from this term alone, halved at the end.
        const Vector3d& origin = chain.front().from;
        twice += (element.from - origin).cross(element.to - origin).z;
        twice += element.radius * element.radius * (element.sweep - std::sin(element.sweep));
    }
    return twice / 2;
}

} // namespace CindralGui
