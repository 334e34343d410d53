// Reads a SPLINE record into one plain form of NURBS curve.
// Fit points are joined by the cubic with continuous curvature whose parameter is the length of the chords.
#include "Drawing/Dxf/SplineReader.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Drawing::Dxf {
namespace {

// With two control points or more, a spline is built from them and its fit points are ignored;
// otherwise `interpolate` makes a cubic from the fit points. On the first path the order of steps
// matters: weights are matched with the points as listed, missing knots are made up, a periodic
// curve is unwrapped, and only then are the knots settled, as that step indexes them by degree and
// number of points. Both paths end with as many knots as control points plus degree plus one.
constexpr int kHighestDegree = 25; // That of the geometry kernel.
constexpr double kSamePoint = 1e-10;

struct FitData {
    std::vector<Point> points; ///< A closed curve ends with its first point again.
    Point startTangent;        ///< Of no length when not given.
    Point endTangent;
    bool closed = false;
};

/// Solves the equations of continuous curvature by relaxation. Each row's diagonal is twice the rest of the
/// row, so the error at least halves with every pass, and open and closed curves need no separate solvers.
std::vector<Point> derivativesAtFitPoints(const FitData& fit, const std::vector<double>& chords)
{
    // Halving the error 56 times leaves about 1.4e-17 of it, less than a double can resolve beside
    // the value.
    constexpr int kPasses = 56;
    const std::size_t last = chords.size();
    // The division needs chords longer than zero, which `interpolate` ensures by dropping repeated
    // points. Since the parameter is the chord length, a slope has length 1.
    const auto slope = [&](std::size_t span) {
        return (fit.points[span + 1] - fit.points[span]) * (1.0 / chords[span]);
    };
    // A closed curve for which a tangent is given is solved like an open one, with its own
    // condition at each end.
    const bool periodic = fit.closed && fit.startTangent.length() == 0.0 && fit.endTangent.length() == 0.0;
    std::vector<Point> derivatives(last + 1);

    // The row for a point between two spans, solved for its own derivative. With both chords 1 it
    // is a quarter of three times the sum of the slopes, less the derivatives of the two
    // neighbours.
    const auto between = [&](std::size_t before, std::size_t after) {
        const Point sum = (slope(before) * 3.0 - derivatives[before]) * chords[after] +
                          (slope(after) * 3.0 - derivatives[after + 1]) * chords[before];
        return sum * (0.5 / (chords[before] + chords[after]));
    };
    // An end without a tangent has no curvature.
    const auto atEnd = [&](const Point& tangent, std::size_t span, std::size_t neighbour) {
        // Only the direction of a tangent counts: its length in the file is dropped, to match the
        // unit speed of the parameter.
        return tangent.length() > 0.0 ? tangent.normalized()
                                      : (slope(span) * 3.0 - derivatives[neighbour]) * 0.5;
    };
    // Values are replaced in place, so each row already uses the new value of the row before. For
    // a periodic curve the first and last point are one, so the last derivative is a copy and not
    // a row of its own.
    for (int pass = 0; pass < kPasses; ++pass) {
        derivatives[0] = periodic ? between(last - 1, 0) : atEnd(fit.startTangent, 0, 1);
        for (std::size_t i = 1; i < last; ++i)
            derivatives[i] = between(i - 1, i);
        derivatives[last] = periodic ? derivatives[0] : atEnd(fit.endTangent, last - 1, last - 1);
    }
    return derivatives;
}

// A line of degree 1 between two equal points, with the four knots that this takes. Without any
// point it lies at the origin.
Spline pointSpline(const std::vector<Point>& points)
{
    const Point point = points.empty() ? Point() : points.front();
    return {1, {point, point}, {}, {0.0, 0.0, 1.0, 1.0}, false};
}

Spline interpolate(FitData fit)
{
    // If the file already repeats the first point at the end, this makes a double, which the next
    // step removes.
    if (fit.closed && !fit.points.empty())
        fit.points.push_back(fit.points.front());
    const auto same = [](const Point& a, const Point& b) { return (a - b).length() < kSamePoint; };
    // Each point is compared with the last one kept. Points that coincide would make a chord of no
    // length, by which the slopes divide.
    fit.points.erase(std::unique(fit.points.begin(), fit.points.end(), same), fit.points.end());
    if (fit.points.size() < 2)
        return pointSpline(fit.points);
    std::vector<double> chords;
    for (std::size_t i = 1; i < fit.points.size(); ++i)
        chords.push_back((fit.points[i] - fit.points[i - 1]).length());
    const std::vector<Point> derivatives = derivativesAtFitPoints(fit, chords);

    // One Bézier piece for each chord.
    Spline spline{3, {fit.points.front()}, {}, std::vector<double>(4, 0.0), true};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        // The derivative of a cubic piece at its start is three times the first control leg over
        // the chord, so the inner points lie a third of a chord along the derivatives.
        spline.controlPoints.push_back(fit.points[i] + derivatives[i] * (chords[i] / 3.0));
        spline.controlPoints.push_back(fit.points[i + 1] - derivatives[i + 1] * (chords[i] / 3.0));
        spline.controlPoints.push_back(fit.points[i + 1]);
        const double knot = spline.knots.back() + chords[i];
        // A joint is a knot three times, and each end four times. Chords of 2 and 3 give 0 0 0 0 2
        // 2 2 5 5 5 5: eleven knots for seven control points.
        spline.knots.insert(spline.knots.end(), i + 1 < chords.size() ? 3 : 4, knot);
    }
    return spline;
}

/// A periodic curve may list each control point and each knot interval once: repeat those that wrap around.
void unwrap(Spline& spline)
{
    // The caller has made sure that there is one knot more than points, and that the degree is
    // below the number of points. The indices into `once` rest on both.
    const auto degree = static_cast<std::size_t>(spline.degree);
    const std::size_t count = spline.controlPoints.size();
    const std::vector<double> once = spline.knots;
    const double period = once.back() - once.front();
    spline.knots.clear();
    // With 4 points, degree 2 and the knots 0 to 4, the period is 4: -2 and -1 go in front, 5 and
    // 6 behind. That makes 9 knots for the 6 points there are after the first two are repeated.
    for (std::size_t i = count - degree; i < count; ++i)
        spline.knots.push_back(once[i] - period);
    spline.knots.insert(spline.knots.end(), once.begin(), once.end());
    for (std::size_t i = 0; i < degree; ++i) {
        spline.knots.push_back(once[i + 1] + period);
        spline.controlPoints.push_back(spline.controlPoints[i]);
        if (!spline.weights.empty())
            spline.weights.push_back(spline.weights[i]);
    }
}

// A periodic curve gets one knot more than points, the form that `unwrap` completes. Otherwise the
// ends are clamped: 5 points of degree 3 give 0 0 0 0 1 2 2 2 2. The degree must be below the
// count, or the unsigned difference wraps around.
std::vector<double> uniformKnots(std::size_t count, std::size_t degree, bool periodic)
{
    std::vector<double> knots(periodic ? count + 1 : count - degree + 1);
    std::iota(knots.begin(), knots.end(), 0.0);
    if (!periodic) {
        knots.insert(knots.begin(), degree, 0.0);
        knots.insert(knots.end(), degree, static_cast<double>(count - degree));
    }
    return knots;
}

/// Makes knots equal that differ by rounding only, in either direction.
void settleKnots(Spline& spline, const Location& where)
{
    constexpr double kSameKnot = 1e-10;
    std::vector<double>& knots = spline.knots;
    // The curve runs only between these two knots, so their distance is the measure for what
    // counts as rounding.
    const double range = knots[spline.controlPoints.size()] - knots[static_cast<std::size_t>(spline.degree)];
    // Each knot is compared with its settled predecessor, so a run of nearly equal knots takes the
    // value of its first, and a tiny step down is levelled out before the order is checked.
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (std::abs(knots[i] - knots[i - 1]) <= kSameKnot * range)
            knots[i] = knots[i - 1];
    // Settling may have changed the ends of the range, so they are read again. The difference of
    // two finite knots can still overflow, hence the test for finiteness.
    const bool usable = knots[spline.controlPoints.size()] > knots[static_cast<std::size_t>(spline.degree)] &&
                        std::isfinite(knots.back() - knots.front());
    if (!usable || !std::is_sorted(knots.begin(), knots.end()))
        fail(where, "the knots of the SPLINE do not ascend");
}

void checkWeights(Spline& spline, const Location& where)
{
    constexpr double kLightest = 1e-12; // Keeps weighted coordinates far from overflow and underflow.
    std::vector<double>& weights = spline.weights;
    // Positive equal weights cancel out, so the list is cleared, even if its length does not match
    // the points. An empty list passes as well, without `front` being called.
    if (std::all_of(weights.begin(), weights.end(),
                    [&](double weight) { return weight == weights.front(); })) {
        weights.clear();
    } else if (weights.size() != spline.controlPoints.size()) {
        fail(where, "the SPLINE has " + std::to_string(weights.size()) + " weights for " +
                        std::to_string(spline.controlPoints.size()) + " control points");
    } else if (std::any_of(weights.begin(), weights.end(),
                           [](double w) { return w < kLightest || w > 1 / kLightest; })) {
        fail(where, "a weight of the SPLINE is not positive or out of range");
    }
}

} // namespace

Spline readSpline(const Record& record)
{
    constexpr int kClosedOrPeriodic = 1 | 2;
    const bool closed = (record.integer(70) & kClosedOrPeriodic) != 0;
    Spline spline{record.integer(71, 3), record.points(10), record.numbers(41), record.numbers(40), false};
    const std::size_t count = spline.controlPoints.size();
    // The count is that of the points as listed; it is not updated when `unwrap` adds more.
    if (count < 2)
        return interpolate({record.points(11), record.point(12), record.point(13), closed});
    const auto degree = static_cast<std::size_t>(spline.degree);
    // Both `uniformKnots` and `unwrap` subtract the degree from the count without a check of their
    // own, so this must come first.
    if (spline.degree < 1 || spline.degree > kHighestDegree || count <= degree) {
        fail(record.location, "a SPLINE with " + std::to_string(count) +
                                  " control points cannot have degree " + std::to_string(spline.degree));
    }
    checkWeights(spline, record.location);
    if (spline.knots.empty()) {
        // A closed curve that already ends where it began needs no wrapping, and gets clamped
        // knots like an open one.
        const bool endsMeet =
            (spline.controlPoints.front() - spline.controlPoints.back()).length() < kSamePoint;
        spline.knots = uniformKnots(count, degree, closed && !endsMeet);
    }
    // The two forms cannot be confused, as the degree is at least 1: 4 points of degree 3 have 5
    // knots when listed once and 8 when written out.
    if (closed && spline.knots.size() == count + 1) {
        unwrap(spline);
    } else if (spline.knots.size() != count + degree + 1) {
        fail(record.location, "the SPLINE has " + std::to_string(spline.knots.size()) + " knots instead of " +
                                  std::to_string(count + degree + 1));
    }
    settleKnots(spline, record.location);
    return spline;
}

} // namespace Drawing::Dxf
