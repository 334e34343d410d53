// Sampling arcs for the machine and for display, and fitting arcs to runs of points.
// The single-precision step limits are part of the machine's paths.
#include "Gui/Contours/Resampling.h"

#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/WrapQVJ.h"

#include <optional>
#include <utility>

namespace CindralGui {

namespace {

/// 0.004 inch along the arc, but at most this angle.
constexpr double kSampleLength = 0.1016;
// The angle limit decides for radii below about 1.69 (0.1016 / 0.06); larger arcs get steps of
// 0.1016 along the curve. The F suffix makes the value slightly less than 0.06, so dropping it
// would move samples.
constexpr double kLargestSampleStep = 0.06F;

void appendUnlessRepeated(Contour& contour, const U5_Pnt& point, double tolerance)
{
    if (contour.empty() || !contour.back().isEqualXY(point, tolerance))
        contour.push_back(point);
}

// Both bounds are inclusive, so a range that just touches a zone meets it. Passing the same y
// twice tests a single height.
bool meetsCorner(const WrapQVJ& wrap, double lowY, double highY)
{
    return std::any_of(
        wrap.cornerZones.begin(), wrap.cornerZones.end(),
        [&](const Geometry::BoundBox3d& zone) { return zone.minY <= highY && zone.maxY >= lowY; });
}

bool turnSign(const U5_Pnt& a, const U5_Pnt& b, const U5_Pnt& c)
{
    return (a.y + b.y) * (b.x - a.x) + (b.y + c.y) * (c.x - b.x) > 0;
}

/// Two chords of similar length that stay within the tolerance of their common circle.
bool liesOnArc(const U5_Pnt& a, const U5_Pnt& b, const U5_Pnt& c, double tolerance)
{
    U5_Pnt arc;
    if (!arc.setArcThroughPoints(a, b, c))
        return false;
    // Half chords, because the sagitta follows from the radius and half the chord. The longer
    // chord bulges more, so testing it covers both.
    const double shorter = std::min(a.distance(b), b.distance(c)) / 2;
    const double longer = std::max(a.distance(b), b.distance(c)) / 2;
    // With radius 10 and a longer chord of 2, this is 10 - sqrt(100 - 1), about 0.05. The clamp to
    // zero keeps rounding from giving a negative root when the chord is a diameter.
    const double sagitta = arc.radius - std::sqrt(std::max(0.0, arc.radius * arc.radius - longer * longer));
    return sagitta <= tolerance && longer <= 4 * shorter;
}

/// The index after the run of arc-like points that starts at `first`.
std::size_t endOfRun(const Contour& points, std::size_t first, double tolerance)
{
    // The result is greater than `first` for any valid index, which lets fitArcs advance. Two
    // points always pass untested; a third must qualify.
    std::size_t end = std::min(first + 2, points.size());
    while (end < points.size() && liesOnArc(points[end - 2], points[end - 1], points[end], tolerance) &&
           turnSign(points[end - 2], points[end - 1], points[end]) ==
               turnSign(points[first], points[first + 1], points[first + 2]))
        ++end;
    return end;
}

void appendArc(Contour& output, const U5_Pnt& arc, double tolerance)
{
    if (output.empty() || endOf(output.back()).distance(arc.getStartPoint()) > tolerance)
        output.push_back(arc.getStartPoint());
    output.push_back(arc);
}

/// Covers a run of at least three points with arcs, each as long as a fit can follow it.
void appendRunAsArcs(Contour& output, const Contour& run, double tolerance)
{
    std::size_t first = 0;
    while (first + 2 < run.size()) {
        std::optional<U5_Pnt> arc;
        // Index of the last point covered so far. Each trial reaches one point further, and a
        // failed trial leaves `last` at the end of the arc that was kept.
        std::size_t last = first + 1;
        for (; last + 1 < run.size(); ++last) {
            const U5_Pnt& middle = run[(first + last + 1) / 2];
            U5_Pnt longer;
            // The fit takes the shorter way round, so beyond half a circle it would miss the middle point.
            if (!longer.setArcThroughPoints(run[first], middle, run[last + 1]) ||
                !longer.isAngleOnArc(longer.angleTo(middle)))
                break;
            arc = longer;
        }
        if (arc)
            appendArc(output, *arc, tolerance);
        else
            output.insert(output.end(), {run[first], run[last]});
        // The next arc starts on the point where this one ended, so neighbours join without a gap.
        first = last;
    }
    // One point can be left over: in a run of five, an arc ending at index 3 stops the loop and
    // index 4 is added as a straight move.
    if (first + 1 < run.size())
        output.push_back(run.back());
}

} // namespace

void splitArcs(Contour& contour, double chord)
{
    if (contour.size() < 2)
        return;
    Contour points;
    const auto append = [&](const U5_Pnt& point) {
        appendUnlessRepeated(points, point, kDuplicateTolerance);
    };
    // The step is the angle that the chord subtends: chord 1 on radius 1 gives 2 * asin(0.5),
    // about 1.047, or six steps to a full circle.
    for (const U5_Pnt& vertex : contour) {
        // A chord longer than the diameter gives no step, and so no samples.
        if (vertex.isArc())
            forEachFloatSample(vertex, 2 * std::asin(std::abs(chord) / (2 * vertex.radius)), append);
        append(endOf(vertex));
    }
    contour = std::move(points);
}

void densifyContour(Contour& contour)
{
    constexpr double kStep = 0.2F;
    constexpr double kMaxSteps = 1e6;
    if (contour.empty())
        return;
    Contour points;
    // The first vertex is only the place to measure from; if it is a point, it is not itself
    // added.
    U5_Pnt previous = contour.front();
    for (const U5_Pnt& vertex : contour) {
        if (vertex.isArc()) {
            const auto append = [&](const U5_Pnt& sample) { points.emplace_back(sample.x, sample.y, 0); };
            forEachSample(vertex, kStep / vertex.radius, append);
            append(vertex.getEndPoint());
            previous = points.back();
        } else if (const double length = previous.distance(vertex); length > kStep) {
            // The comparison is strict and the segment's end is not added: a length of 1 gives
            // points at about 0.2, 0.4, 0.6 and 0.8.
            for (int i = 1; i * kStep < length && i <= kMaxSteps; ++i) {
                points.push_back(U5_Pnt::pointAlong(previous, vertex, i * kStep));
                points.back().z = previous.z;
            }
            // A segment too short to sample leaves `previous` behind, so short moves add up. With
            // points at 0, 0.15 and 0.3 on a line, the second adds nothing and the third adds a
            // point at 0.2.
            previous = vertex;
        }
    }
    contour = std::move(points);
}

void fitArcs(Contour& contour, double tolerance, const WrapQVJ& wrap)
{
    const auto isInCorner = [&](const U5_Pnt& vertex) { return meetsCorner(wrap, vertex.y, vertex.y); };
    if (contour.size() < 3 || std::any_of(contour.begin(), contour.end(), isInCorner))
        return;
    Contour output;
    for (std::size_t first = 0; first < contour.size();) {
        // Runs do not share points. The move from one run to the next stays straight, since
        // appendArc adds the arc's start point when the output ends elsewhere.
        const std::size_t end = endOfRun(contour, first, tolerance);
        const Contour run(contour.data() + first, contour.data() + end);
        if (run.size() < 3)
            output.insert(output.end(), run.begin(), run.end());
        else
            appendRunAsArcs(output, run, tolerance);
        first = end;
    }
    contour = std::move(output);
}

bool sampleTubeArc(Contour& contour, const U5_Pnt& arc, const WrapQVJ& wrap)
{
    constexpr double kRepeat = 0.001;
    // The range spans the full circle, not just the arc's sweep: centre y 10 and radius 3 test 7
    // to 13. Round stock is sampled wherever the arc lies.
    if (wrap.stockType != StockType::Round && !meetsCorner(wrap, arc.y - arc.radius, arc.y + arc.radius))
        return false;
    bool isFirst = true;
    forEachFloatSample(arc, std::min(kSampleLength / arc.radius, kLargestSampleStep),
                       [&](const U5_Pnt& sample) {
                           // Only the first sample is checked against the point already there;
                           // later ones are kept however close they are.
                           if (std::exchange(isFirst, false))
                               appendUnlessRepeated(contour, {sample.x, sample.y, 0}, kRepeat);
                           else
                               contour.emplace_back(sample.x, sample.y, 0);
                       });
    const U5_Pnt end = arc.getEndPoint();
    appendUnlessRepeated(contour, {end.x, end.y, 0}, kRepeat);
    return true;
}

int contourToPoints(const Contour& contour, std::vector<Geometry::Vector3d>& points)
{
    // Starts empty on each call, so points already in the list are neither compared nor removed.
    // Callers that want a fresh list must clear it.
    std::optional<U5_Pnt> last;
    const auto append = [&](const U5_Pnt& point) {
        if (last && last->isEqualXY(point, kDuplicateTolerance))
            return;
        points.push_back(point.toVector());
        last = point;
    };
    for (const U5_Pnt& vertex : contour) {
        // The lower bound takes over above a radius of 10160 and limits a full turn to about
        // 628,000 samples. A negative radius gets that smallest step too.
        if (vertex.isArc())
            forEachSample(vertex, std::clamp(kSampleLength / vertex.radius, 1e-5, kLargestSampleStep),
                          append);
        if (vertex.isArc() || vertex.isPoint())
            append(endOf(vertex));
    }
    return static_cast<int>(points.size());
}

} // namespace CindralGui
