// Turns the splines of a drawing into polylines or spline entities.
// The number of chords is bounded, so a curve of absurd size gets coarser ones instead of exhausting the
// memory.
#include "Gui/DrawingImport/SplineConversion.h"

#include "App/Entities/Spline.h"
#include "Drawing/Curves.h"
#include "Gui/DrawingImport/PolylineConversion.h"

#include <QtCore/QObject>

#include <algorithm>
#include <utility>

namespace CindralGui {

using namespace Cindral;
using Drawing::Point;

namespace {

// Limits the first attempt at full accuracy, and also how finely boundedStep() may divide a curve.
constexpr std::size_t kMostChords = 8192;
// Limits the second attempt, which has a coarser tolerance.
constexpr std::size_t kMostCoarseChords = 10000;

/// The kernel cannot hold a curve that may jump, which it may at a knot repeated more often than the degree.
bool isContinuous(const KestCAMSpline& spline)
{
    const std::vector<int>& counts = spline.getMultiplicities();
    const int degree = spline.getDegree();
    // For a cubic, an end knot may occur 4 times and an inner one 3 times. There must be at least
    // two distinct knots, or the range of inner ones would run backwards.
    return counts.front() <= degree + 1 && counts.back() <= degree + 1 &&
           std::all_of(counts.begin() + 1, counts.end() - 1, [degree](int count) { return count <= degree; });
}

// Only points are scaled; weights and knots do not depend on the size of the curve.
Owned<KestCAMSpline> makeSpline(const Drawing::Spline& source, const ConversionContext& context)
{
    auto spline =
        std::make_unique<KestCAMSpline>(context.scaled(startPoint(source)), context.scaled(endPoint(source)));
    spline->setDegree(source.degree);
    spline->setRational(!source.weights.empty());
    spline->setPeriodic(false); // The reader has unrolled periodic curves.
    spline->setWeights(source.weights);

    std::vector<Geometry::Vector3d> poles = source.controlPoints;
    for (Geometry::Vector3d& pole : poles)
        pole = context.scaled(pole);
    spline->setControlPoints(std::move(poles));

    std::vector<double> knots;
    std::vector<int> multiplicities;
    // Repeated knots become one value with a count: 0 0 0 0 1 2 2 2 2 gives the knots 0 1 2 and
    // the counts 4 1 4. The comparison is exact, so knots that differ by a rounding error stay
    // separate.
    for (const double knot : source.knots) {
        if (knots.empty() || knot != knots.back()) {
            knots.push_back(knot);
            multiplicities.push_back(0);
        }
        ++multiplicities.back();
    }
    spline->setKnots(std::move(knots));
    spline->setMultiplicities(std::move(multiplicities));
    return spline;
}

/// If the full accuracy takes too many chords, the preferred segment length says how much of it to give up.
std::optional<std::vector<Point>> chordPoints(const Drawing::Spline& source, const ConversionContext& context)
{
    constexpr double kBestPrecision = 16.0;
    const double tolerance = kCurveTolerance / context.scale();
    if (auto points = flatten(source, tolerance, kMostChords))
        return points;
    // A segment length of 0.25 gives 16 - 15 = 1, and so 17 / 2 = 8.5 times the tolerance. Zero
    // keeps the tolerance, and anything above 0.25 gives the full factor of 17. If this fails too,
    // the caller samples the curve instead.
    const double precision = std::clamp(
        std::trunc(kBestPrecision - 60.0 * context.run().settings.splineSegLen), 0.0, kBestPrecision);
    return flatten(source, tolerance * (kBestPrecision + 1.0) / (precision + 1.0), kMostCoarseChords);
}

// A curve of length 100 gets a step between about 0.012 and 10. The result must be above zero, or
// pointsAtEvery() would not end. A curve too short for ten chords is taken in one step.
double boundedStep(double step, double length)
{
    constexpr double kDefaultStep = 0.1;
    constexpr double kFewestChords = 10.0;
    const double bounded =
        std::clamp(step < kNoLength ? kDefaultStep : step, length / kMostChords, length / kFewestChords);
    return length / kFewestChords < kNoLength ? length : bounded;
}

// Each point is placed at its number times the step from the start, so rounding errors do not add
// up. With step 2 and two chords of length 3, the points lie at 0, 2 and 4; the end at 6 is left
// to the caller.
std::vector<Point> pointsAtEvery(double step, const std::vector<Point>& curve)
{
    std::vector<Point> points;
    double travelled = 0.0;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Point chord = curve[i] - curve[i - 1];
        const auto toNext = [&] { return static_cast<double>(points.size()) * step - travelled; };
        while (toNext() < chord.length())
            points.push_back(curve[i - 1] + chord.normalized() * toNext());
        travelled += chord.length();
    }
    return points;
}

} // namespace

// Works in three steps: even samples, then only those where the direction changes, then only those
// at a new place. The curve must not be empty.
std::vector<Point> sampleEvenly(const std::vector<Point>& curve, double step, double scale)
{
    const double straight = 5e-5 / scale;
    const std::vector<Point> samples = pointsAtEvery(boundedStep(step, Drawing::lengthOf(curve)), curve);
    std::vector<Point> corners;
    std::size_t a = 0;
    std::size_t b = 1;
    for (std::size_t c = 0; c < samples.size(); ++c) {
        if (c > b) {
            const Point before = (samples[b] - samples[a]).normalized();
            // Both directions have length 1, so this compares the sine of the angle between them.
            // While samples stay in line, a and b stand still and only c moves on, so slight bends
            // add up against a fixed direction until they count.
            if (before.cross((samples[c] - samples[b]).normalized()).length() <= straight)
                corners.pop_back();
            else
                a = std::exchange(b, c);
        }
        corners.push_back(samples[c]);
    }
    corners.push_back(curve.back());

    std::vector<Point> distinct;
    Geometry::BoxIndex seen;
    for (const Point& point : corners) {
        // Compares with all points kept so far, not just the last. The end of a closed curve falls
        // on its start and is dropped here, which is why convertSpline() adds it again.
        if (seen.around(point, kSamePoint).empty()) {
            seen.insert(distinct.size(), {point.x, point.y, point.x, point.y});
            distinct.push_back(point);
        }
    }
    return distinct;
}

// Tries the most faithful form first: a spline entity if conversion is off, then chords within a
// tolerance, then even samples.
void convertSpline(const Drawing::Spline& source, const ConversionContext& context)
{
    ImportRun& run = context.run();
    const std::vector<Point> curve = finePoints(source);
    if (Drawing::lengthOf(curve) < kNoLength) {
        run.informOnce(
            QObject::tr("Spline Too Small"),
            QObject::tr(
                "Length of spline is less than minimum spline segment.\nThis spline will be skipped."));
        return;
    }
    const bool closed = isSamePoint(curve.front(), curve.back());

    if (!run.settings.splineConvert) {
        Owned<KestCAMSpline> spline = makeSpline(source, context);
        // A curve that may jump goes on to the chords below, even though conversion is off.
        if (isContinuous(*spline)) {
            spline->setClosed(closed);
            context.labelCurve(*spline, closed);
            run.fileInGroup(std::move(spline));
            return;
        }
    }
    if (const auto points = chordPoints(source, context)) {
        // The closed flag need not be set, since convertPolyline() compares the ends itself.
        Drawing::Polyline polyline;
        for (const Point& point : *points)
            polyline.vertices.push_back({point, 0.0});
        convertPolyline(polyline, context);
        return;
    }
    std::vector<Point> points = sampleEvenly(curve, run.settings.splineSegLen, context.scale());
    if (closed)
        points.push_back(points.front());
    run.fileForJoining(polylineThrough(points, closed, context));
}

} // namespace CindralGui
