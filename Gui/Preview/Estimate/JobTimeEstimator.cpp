// Turns the commands of a job into segments for the planner,
// under the axis limits that the controller has in force at the time.
#include "Gui/Preview/Estimate/JobTimeEstimator.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {
namespace {

/// Seconds from the start button to the first move, and for each pen down besides the pierce.
constexpr double kStartUpTime = 10.0;
constexpr double kPenDownTime = 0.1;
/// Of the Y axis inside a raster block.
constexpr double kRasterAccel = 400.0;
/// The controller's floors under the acceleration factor, and its rotary speed while cutting.
constexpr double kLeastAccelFactorX = 0.01;
constexpr double kLeastAccelFactorY = 0.1;
constexpr double kCuttingRotarySpeed = 0.1;

// The controller's own figures for cutting an arc into chords, in radians.
constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kUsualChordStep = 0.08;
constexpr double kLargestCurveStep = 0.4;
constexpr double kTinyArcStep = 0.7853981634397;
/// The first and the last chord are this share of a step, to meet their neighbours nearly tangentially.
constexpr double kEndChordShare = 0.2;
/// Floors under the step, so that the walk along an arc ends whatever the radius and the tolerance.
constexpr double kMostChords = 100000.0;
constexpr double kSmallestChordStep = 1e-7;

double chordStep(double radius, double tolerance, double sweep)
{
    if (radius <= tolerance)
        return kTinyArcStep;
    double step = 2.0 * std::acos(1.0 - tolerance / radius);
    if (radius > 5.0 * tolerance)
        step = std::min(step, kUsualChordStep);
    return std::max({kSmallestChordStep, sweep / kMostChords, step});
}

} // namespace

JobTimeEstimator::JobTimeEstimator(const MotionParameters& parameters)
    : m_parameters(parameters), m_accelFactor(parameters.accelFactor.back())
{
    reset();
}

void JobTimeEstimator::reset()
{
    m_planner = MotionPlanner(m_parameters);
    m_planner.allocateSegments();
    applyRapidLimits();
    m_fixedTime = kStartUpTime;
    m_pierceTime = 0.0;
    m_feed = m_parameters.rapidFeed;
}

void JobTimeEstimator::setMotionMode(int /*tool*/, double feedrate, int accelLevel, int pierceMs)
{
    m_planner.flushQueue();
    m_feed = feedrate;
    if (const auto level = static_cast<std::size_t>(accelLevel); level < m_parameters.accelFactor.size())
        m_accelFactor = m_parameters.accelFactor[level];
    flushMotion();
    m_pierceTime = pierceMs / 1000.0;
}

void JobTimeEstimator::setTubeCorner(int flag, double /*radius*/)
{
    if (flag == 0) {
        restoreLimits(kAxisRotary);
        m_arcFeed = m_penUp ? m_parameters.rapidFeed : m_feed;
    } else if (!m_penUp) {
        limitAcceleration(kAxisRotary, m_parameters.cornerRotaryAccel);
        m_arcFeed = std::min(m_arcFeed, m_parameters.cornerFeedCap);
    }
}

void JobTimeEstimator::addPierceTime()
{
    m_penUp = false;
    m_fixedTime += m_pierceTime;
    m_fixedTime += kPenDownTime;
    moveHead(0.0);
    applyCutLimits();
}

void JobTimeEstimator::flushMotion()
{
    moveHead(m_penUpHeight);
    m_planner.flushQueue();
    m_penUp = true;
    applyRapidLimits();
}

void JobTimeEstimator::moveXY(double x, double y)
{
    moveXYZ(x, y, m_planner.position()[kAxisHead]);
}

void JobTimeEstimator::moveXYZ(double x, double y, double z)
{
    moveXYZU(x, y, z, m_planner.position()[kAxisRotary]);
}

void JobTimeEstimator::moveXYZU(double x, double y, double z, double u)
{
    moveTo({x, y, z, u}, m_feed);
}

void JobTimeEstimator::moveArc(double centreX, double centreY, double radius, double startDegrees,
                               double endDegrees)
{
    const double start = startDegrees / kDegreesPerRadian;
    const double end = endDegrees / kDegreesPerRadian;
    const double sense = end > start ? 1.0 : -1.0;
    const double step = chordStep(radius, m_parameters.chordTolerance, std::abs(end - start));
    const auto pointAt = [&](double angle) {
        return positionAt(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle));
    };

    const AxisValues first = pointAt(start);
    const AxisValues& from = m_planner.position();
    const double gap = std::abs(first[kAxisX] - from[kAxisX]) + std::abs(first[kAxisY] - from[kAxisY]);
    if (gap > 2.0 * m_parameters.chordTolerance)
        moveTo(first, m_arcFeed);

    const double limit = end - sense * step / 2.0;
    if (!(sense * limit > sense * start)) {
        moveTo(pointAt(end), m_arcFeed);
        return;
    }

    const bool curve = step < kLargestCurveStep;
    const double feed = chordFeed(radius);
    double previous = start;
    const auto chordTo = [&](double angle) {
        const AxisValues tangent{-sense * std::sin(previous), sense * std::cos(previous), 0.0, 0.0};
        m_planner.queueSegment(pointAt(angle), curve ? std::optional(tangent) : std::nullopt, feed);
        previous = angle;
    };
    double next = start + sense * (curve ? kEndChordShare * step : step);
    while (sense * next <= sense * limit) {
        chordTo(next);
        next += sense * step;
    }
    chordTo(end - sense * kEndChordShare * step);
    chordTo(end);
}

void JobTimeEstimator::beginRaster()
{
    limitAcceleration(kAxisY, kRasterAccel);
    m_planner.setReversalDwell(0);
}

void JobTimeEstimator::addRasterLine(double start, double end, double startBlank, double endBlank)
{
    const double runIn = m_feed * m_feed / (2.0 * kRasterAccel);
    const double x = m_planner.position()[kAxisX];
    m_arcFeed = m_feed;
    moveXY(x, start + startBlank - runIn);
    moveXY(x, end - endBlank + runIn);
}

void JobTimeEstimator::endRaster()
{
    restoreLimits(kAxisY);
    m_planner.setReversalDwell(m_parameters.reversalDwellMs);
}

double JobTimeEstimator::finish()
{
    m_planner.flushQueue();
    return totalTime();
}

double JobTimeEstimator::totalTime() const
{
    const double seconds = m_fixedTime + m_planner.plannedTime();
    return std::isfinite(seconds) ? seconds : 0.0;
}

AxisValues JobTimeEstimator::positionAt(double x, double y) const
{
    return {x, y, m_planner.position()[kAxisHead], m_planner.position()[kAxisRotary]};
}

/// Small arcs are slowed down, to keep the sideways acceleration within what the X axis may do.
double JobTimeEstimator::chordFeed(double radius) const
{
    if (radius >= m_parameters.smallArcRadius)
        return m_arcFeed;
    const double limit =
        std::sqrt(radius * m_planner.axisLimits(kAxisX).maxAccel * m_parameters.smallArcAccelFactor);
    return std::min(m_arcFeed, std::max(m_parameters.minArcFeed, limit));
}

void JobTimeEstimator::moveTo(const AxisValues& target, double feed)
{
    m_planner.queueSegment(target, std::nullopt, feed);
}

void JobTimeEstimator::moveHead(double height)
{
    AxisValues target = m_planner.position();
    target[kAxisHead] = height;
    moveTo(target, m_parameters.headFeed);
}

void JobTimeEstimator::applyRapidLimits()
{
    limitAcceleration(kAxisX, m_parameters.rapidAccelXY);
    limitAcceleration(kAxisY, m_parameters.rapidAccelXY);
    restoreLimits(kAxisRotary);
    m_arcFeed = 2.0 * m_parameters.rapidFeed;
}

void JobTimeEstimator::applyCutLimits()
{
    limitAcceleration(kAxisX,
                      m_parameters.axes[kAxisX].maxAccel * std::max(m_accelFactor, kLeastAccelFactorX));
    limitAcceleration(kAxisY,
                      m_parameters.axes[kAxisY].maxAccel * std::max(m_accelFactor, kLeastAccelFactorY));
    AxisLimits rotary = m_parameters.axes[kAxisRotary];
    rotary.maxSpeed = kCuttingRotarySpeed;
    m_planner.setAxisLimits(kAxisRotary, rotary);
    m_arcFeed = m_feed;
}

/// Gives the axis its parameters, but for the acceleration.
void JobTimeEstimator::limitAcceleration(std::size_t axis, double maxAccel)
{
    AxisLimits limits = m_parameters.axes[axis];
    limits.maxAccel = maxAccel;
    m_planner.setAxisLimits(axis, limits);
}

void JobTimeEstimator::restoreLimits(std::size_t axis)
{
    m_planner.setAxisLimits(axis, m_parameters.axes[axis]);
}

} // namespace CindralGui
