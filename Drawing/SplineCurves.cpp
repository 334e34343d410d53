// Points and chords of splines.
// Each knot span is taken as a Bézier piece, which lies inside the hull of its control points: that bounds
// the error.
#include "Drawing/Curves.h"

#include "Geometry/BoundBox.h"

#include <algorithm>
#include <limits>

namespace Drawing {
namespace {

/// A control point multiplied by its weight, in which rational curves are linear.
struct Weighted {
    double x = 0.0;
    double y = 0.0;
    double weight = 1.0;

    Point point() const { return {x / weight, y / weight, 0.0}; }
};

using Bezier = std::vector<Weighted>;

Weighted mix(const Weighted& a, const Weighted& b, double share)
{
    const double rest = 1.0 - share;
    return {a.x * rest + b.x * share, a.y * rest + b.y * share, a.weight * rest + b.weight * share};
}

/// The knot spans of some length, by the index of their first knot.
std::vector<std::size_t> spansOf(const Spline& spline)
{
    std::vector<std::size_t> spans;
    for (auto span = static_cast<std::size_t>(spline.degree); span < spline.controlPoints.size(); ++span)
        if (spline.knots[span + 1] > spline.knots[span])
            spans.push_back(span);
    return spans;
}

/// The k-th Bézier point is what de Boor's scheme gives when k of its levels use the span's end and the rest
/// its start.
Bezier bezierOf(const Spline& spline, std::size_t span)
{
    const auto degree = static_cast<std::size_t>(spline.degree);
    const std::size_t first = span - degree;
    Bezier original;
    for (std::size_t i = first; i <= span; ++i) {
        const double weight = spline.weights.empty() ? 1.0 : spline.weights[i];
        original.push_back({spline.controlPoints[i].x * weight, spline.controlPoints[i].y * weight, weight});
    }
    Bezier piece;
    for (std::size_t k = 0; k <= degree; ++k) {
        Bezier points = original;
        for (std::size_t level = 1; level <= degree; ++level) {
            const double parameter = spline.knots[level <= k ? span + 1 : span];
            for (std::size_t i = degree; i >= level; --i) {
                const double from = spline.knots[first + i];
                const double to = spline.knots[span + i + 1 - level];
                points[i] = mix(points[i - 1], points[i], (parameter - from) / (to - from));
            }
        }
        piece.push_back(points.back());
    }
    return piece;
}

/// Cuts the first half off `piece` and returns it.
Bezier takeFirstHalf(Bezier& piece)
{
    Bezier half;
    for (std::size_t count = piece.size(); count > 0; --count) {
        half.push_back(piece.front());
        for (std::size_t i = 0; i + 1 < count; ++i)
            piece[i] = mix(piece[i], piece[i + 1], 0.5);
    }
    return half;
}

bool hugsItsChord(const Bezier& piece, double tolerance)
{
    const Point start = piece.front().point();
    const Point chord = piece.back().point() - start;
    const double chordSquared = chord.dot(chord);
    return std::all_of(piece.begin() + 1, piece.end() - 1, [&](const Weighted& control) {
        const Point offset = control.point() - start;
        const double along =
            chordSquared > 0.0 ? std::clamp(offset.dot(chord) / chordSquared, 0.0, 1.0) : 0.0;
        return (offset - chord * along).length() <= tolerance;
    });
}

/// Stops, with false, once there are more than `mostPoints`.
bool appendChords(Bezier piece, double tolerance, int halvingsLeft, std::size_t mostPoints,
                  std::vector<Point>& points)
{
    for (; halvingsLeft > 0 && !hugsItsChord(piece, tolerance); --halvingsLeft)
        if (!appendChords(takeFirstHalf(piece), tolerance, halvingsLeft - 1, mostPoints, points))
            return false;
    points.push_back(piece.back().point());
    return points.size() <= mostPoints;
}

} // namespace

Point startPoint(const Spline& spline)
{
    return bezierOf(spline, spansOf(spline).front()).front().point();
}

Point endPoint(const Spline& spline)
{
    return bezierOf(spline, spansOf(spline).back()).back().point();
}

std::optional<std::vector<Point>> flatten(const Spline& spline, double tolerance, std::size_t segmentLimit)
{
    constexpr std::size_t kChordsForEachSpan = 32;
    constexpr int kMostHalvings = std::numeric_limits<double>::digits;
    const std::vector<std::size_t> spans = spansOf(spline);
    const std::size_t mostPoints = segmentLimit + kChordsForEachSpan * spans.size() + 1;
    std::vector<Point> points;
    for (const std::size_t span : spans) {
        Bezier piece = bezierOf(spline, span);
        // A knot repeated more often than the degree lets the curve jump; the chord then bridges the jump.
        if (points.empty() || (piece.front().point() - points.back()).length() > tolerance / 100.0)
            points.push_back(piece.front().point());
        if (!appendChords(std::move(piece), tolerance, kMostHalvings, mostPoints, points))
            return std::nullopt;
    }
    return points;
}

std::vector<Point> finePoints(const Spline& spline)
{
    constexpr double kRelativeTolerance = 1e-5;
    constexpr int kMostHalvings = 10;
    Geometry::BoundBox3d hull;
    for (const Point& point : spline.controlPoints)
        hull.add(point);
    const double tolerance = kRelativeTolerance * hull.diagonalLength();
    std::vector<Point> points{startPoint(spline)};
    for (const std::size_t span : spansOf(spline)) {
        appendChords(bezierOf(spline, span), tolerance, kMostHalvings,
                     std::numeric_limits<std::size_t>::max(), points);
    }
    return points;
}

} // namespace Drawing
