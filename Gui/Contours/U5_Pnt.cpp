// The job vertex: its arcs, directions, distances and tests.
// Intersections and offsets are in U5_PntConstructions.cpp.
#include "Gui/Contours/U5_Pnt.h"

#include "Gui/Contours/Angles.h"

#include <gp_Pnt.hxx>

namespace CindralGui {

using Geometry::kHalfPi;
using Geometry::kPi;
using Geometry::kTwoPi;

namespace {

/// A difference below this makes a direction axis-parallel.
constexpr double kAxisSnap = 1e-5;
/// Angles closer than this are the same.
constexpr double kAngleSlack = 1e-6;

// The snap limit is a length, not an angle: a step of 5 in x with 0.000005 in y counts as level.
// The test on y comes first, so two coincident points give pi.
double snappedDirection(double dx, double dy)
{
    if (std::abs(dy) < kAxisSnap)
        return dx > 0 ? 0 : kPi;
    if (std::abs(dx) < kAxisSnap)
        return dy > 0 ? kHalfPi : 3 * kHalfPi;
    return raisedTo(std::atan2(dy, dx), 0);
}

// The bound itself counts as within, so a tolerance of 0 asks for exact equality, as
// directionAngle does.
bool within(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

bool between(double value, double a, double b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

} // namespace

U5_Pnt::U5_Pnt(const gp_Pnt& position) : U5_Pnt(position.X(), position.Y(), position.Z()) {}

// Takes only the position from the centre, not its rotary value, pen state or marker. The angles
// are stored as given, and their order carries the sense: a start below the end runs
// counter-clockwise.
U5_Pnt::U5_Pnt(const U5_Pnt& centre, double arcRadius, double start, double end)
    : x(centre.x),
      y(centre.y),
      z(centre.z),
      kind(VertexKind::Arc),
      radius(arcRadius),
      startAngle(start),
      endAngle(end)
{}

U5_Pnt::U5_Pnt(const U5_Pnt& centre, double arcRadius, double start, double end, bool counterClockwise)
    : U5_Pnt(centre, arcRadius, start, end)
{
    const double lower = counterClockwise ? startAngle : endAngle;
    // A reference, so that the member itself is raised. For a counter-clockwise arc from 3/2 pi to
    // 1/2 pi, the end becomes 5/2 pi and the sweep is pi.
    double& upper = counterClockwise ? endAngle : startAngle;
    upper = raisedTo(upper, lower);
    // A sweep of exactly one turn is kept, so a full circle does not collapse to nothing.
    if (upper - lower > kTwoPi)
        upper -= kTwoPi;
    normalizeAngles();
}

bool U5_Pnt::isFullCircle() const
{
    return isArc() && std::abs(std::abs(endAngle - startAngle) - kTwoPi) < 0.01;
}

gp_Pnt U5_Pnt::toPnt() const
{
    return {x, y, z};
}

U5_Pnt U5_Pnt::pointOnCircle(double angle) const
{
    return {x + radius * std::cos(angle), y + radius * std::sin(angle), z};
}

U5_Pnt U5_Pnt::spanPoint() const
{
    return pointOnCircle(std::abs(endAngle - startAngle));
}

// A quarter turn ahead of the radius for a counter-clockwise arc, behind it for a clockwise one.
// The result is not brought into one turn: angle 0 on a clockwise arc gives -1/2 pi.
double U5_Pnt::tangentAt(double angle) const
{
    return startAngle <= endAngle ? angle + kHalfPi : angle - kHalfPi;
}

double U5_Pnt::arcSpan() const
{
    if (!isArc())
        return 0;
    // Equal angles stand for a whole turn, not for an empty arc.
    return startAngle == endAngle ? kTwoPi : std::abs(endAngle - startAngle);
}

void U5_Pnt::normalizeAngles()
{
    if (isPoint())
        return;
    // Without this snap, a lower angle of -1e-9 would be lifted by a whole turn to just under two
    // pi.
    double& lower = isCounterClockwise() ? startAngle : endAngle;
    if (std::abs(lower) < kAngleSlack)
        lower = 0;
    // Both angles move by the same whole turns, which keeps the sweep and the sense. From -1/2 pi
    // to 1/2 pi becomes 3/2 pi to 5/2 pi.
    const double turns = kTwoPi * std::floor(lower / kTwoPi);
    startAngle -= turns;
    endAngle -= turns;
}

double U5_Pnt::angleTo(const U5_Pnt& other) const
{
    return snappedDirection(other.x - x, other.y - y);
}

double U5_Pnt::angleTo(const gp_Pnt& other) const
{
    return angleTo(U5_Pnt(other));
}

double U5_Pnt::angleToTruncated(const U5_Pnt& other, int decimals) const
{
    const double scale = std::pow(10.0, decimals);
    // Cuts digits off instead of rounding: 1.5707 with three decimals gives 1.570.
    return std::trunc(angleTo(other) * scale) / scale;
}

double U5_Pnt::angleToZX(const U5_Pnt& other) const
{
    return snappedDirection(other.z - x, other.y - y);
}

double U5_Pnt::angleToXZ(const U5_Pnt& other) const
{
    return snappedDirection(other.x - z, other.y - y);
}

double U5_Pnt::angleToZZ(const U5_Pnt& other) const
{
    return snappedDirection(other.z - z, other.y - y);
}

double U5_Pnt::directionAngle(const U5_Pnt& a, const U5_Pnt& b)
{
    // Coincident points give 0 here, and nearly axis-parallel directions are not snapped, unlike
    // in angleTo.
    return a.isEqualXY(b, 0) ? 0 : withinTurn(std::atan2(b.y - a.y, b.x - a.x));
}

double U5_Pnt::distance(const U5_Pnt& other) const
{
    return Geometry::distance(toVector(), other.toVector());
}

double U5_Pnt::distanceXY(const U5_Pnt& other) const
{
    return Geometry::distanceXY(toVector(), other.toVector());
}

double U5_Pnt::distance2D(const U5_Pnt& other) const
{
    return distanceXY({other.z, other.y, 0});
}

bool U5_Pnt::isEqual(const U5_Pnt& other, double tolerance) const
{
    if (!isEqualXYZ(other, tolerance))
        return false;
    // Rotary values are compared as they stand, with a fixed tolerance, so the same place one turn
    // further on is not equal.
    if (isPoint())
        return within(u, other.u, 1e-5);
    return isArc() && within(radius, other.radius, tolerance) &&
           within(startAngle, other.startAngle, tolerance) && within(endAngle, other.endAngle, tolerance);
}

bool U5_Pnt::isEqualXY(const U5_Pnt& other, double tolerance) const
{
    return within(x, other.x, tolerance) && within(y, other.y, tolerance);
}

bool U5_Pnt::isEqualXYZ(const U5_Pnt& other, double tolerance) const
{
    return isEqualXY(other, tolerance) && within(z, other.z, tolerance);
}

bool U5_Pnt::isZero(double tolerance) const
{
    return isEqualXYZ({}, tolerance) && within(u, 0, tolerance);
}

bool U5_Pnt::isInBox(const U5_Pnt& a, const U5_Pnt& b) const
{
    return between(x, a.x, b.x) && between(y, a.y, b.y);
}

bool U5_Pnt::isNearLine(const U5_Pnt& a, const U5_Pnt& b, double tolerance) const
{
    const Geometry::Vector3d along = b.toPoint2d() - a.toPoint2d();
    // Coincident points define no line, and the division below needs a length.
    if (along.squaredLength() == 0)
        return false;
    // The cross product divided by the base length is the perpendicular distance. The line is
    // endless, so points beyond a and b can be near it too.
    return (toVector() - a.toPoint2d()).cross(along).length() / along.length() < tolerance;
}

bool U5_Pnt::isAngleOnArc(double angle) const
{
    if (isPoint())
        return false;
    // Starting slightly early keeps an angle just below the arc's start from wrapping round to
    // almost a full turn. The doubled slack below makes up for this shift and allows the same at
    // the other end.
    const double lower = std::min(startAngle, endAngle) - kAngleSlack;
    return withinTurn(angle - lower) < std::abs(endAngle - startAngle) + 2 * kAngleSlack;
}

bool U5_Pnt::isOnArc(const U5_Pnt& p, double tolerance) const
{
    return isOnCircle(p, tolerance) && isAngleOnArc(std::atan2(p.y - y, p.x - x));
}

bool U5_Pnt::isOnCircle(const U5_Pnt& p, double tolerance) const
{
    // The distance includes z, so a point above or below the circle's plane is measured as further
    // from the centre.
    return !isPoint() && within(distance(p), radius, tolerance);
}

bool U5_Pnt::snapToSegment(const U5_Pnt& a, const U5_Pnt& b, double tolerance)
{
    constexpr double kSlack = 0.01;
    const double length = a.distance(b);
    const double toA = distance(a);
    const double toB = distance(b);
    // The detour over this point may exceed the segment by the slack. Sideways this allows more
    // than 0.01: halfway along a length of 10, a point 0.2 off passes (10.008) and one 0.3 off
    // does not (10.018).
    const bool onSegment = length + kSlack >= toA + toB;
    // The tolerance serves only points past an end. With a length of 10 and a tolerance of 0.1, a
    // point 0.05 beyond b has distances 10.05 and 0.05, so it fails the segment test but snaps to
    // b.
    const bool atB = onSegment ? toB < kSlack : toA >= length && toB <= tolerance;
    const bool atA = onSegment ? toA < kSlack : toB >= length && toA <= tolerance;
    if (atA || atB) {
        x = atB ? b.x : a.x;
        y = atB ? b.y : a.y;
    }
    // True also for a point between the ends, which has not been moved.
    return onSegment || atA || atB;
}

} // namespace CindralGui
