// The trajectory planner: each move is limited as it is queued; a finished run is
// walked backwards to brake in time, then forwards to add up its speed profiles.
#include "Gui/Preview/Estimate/MotionPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CindralGui {
namespace {

/// Motor steps per inch or turn. The sign only decides which way an exact half step is rounded.
constexpr AxisValues kStepsPerUnit{-3250.0, 3250.0, -16000.0, 57600.0};
/// The controller drops a straight move in which no axis travels further than this.
constexpr double kDeadBand = 0.002;
/// Less than one step of the finest axis: no movement.
constexpr double kNoMovement = 1e-5;
/// Tangents of two chords that differ by less are the same direction.
constexpr double kSameTangent = 0.0001;
/// The controller takes the corner into an arc chord this much faster than that into a line.
constexpr double kCurveCornerGain = 10.0;
/// The share of a segment's acceleration that the controller allows for the speed jump at a junction.
constexpr double kJunctionAccelGain = 1.3;
/// As many segments as the controller's own queue holds.
constexpr std::size_t kUsualLongestRun = 60000;

int sign(double value)
{
    return static_cast<int>(value > 0.0) - static_cast<int>(value < 0.0);
}

double squared(double value)
{
    return value * value;
}

/// Time of a line that speeds up from `entrySpeed`, cruises if it reaches its limit, and slows down to its
/// exit speed.
double profileTime(const MotionSegment& line, double entrySpeed)
{
    const double doubledAccel = 2.0 * line.accel;
    const double entrySq = squared(entrySpeed);
    const double exitSq = squared(line.exitSpeed);
    const double peakSq = (entrySq + exitSq + doubledAccel * line.length) * 0.5;
    const double maxSq = squared(line.maxSpeed);
    if (maxSq >= peakSq) {
        return MotionPlanner::phaseTime((peakSq - entrySq) / doubledAccel, entrySpeed, doubledAccel) +
               MotionPlanner::phaseTime((peakSq - exitSq) / doubledAccel, std::sqrt(peakSq), -doubledAccel);
    }
    const double rampUp = (maxSq - entrySq) / doubledAccel;
    const double rampDown = (maxSq - exitSq) / doubledAccel;
    return MotionPlanner::phaseTime(rampUp, entrySpeed, doubledAccel) +
           MotionPlanner::phaseTime(line.length - rampUp - rampDown, line.maxSpeed, 0.0) +
           MotionPlanner::phaseTime(rampDown, line.maxSpeed, -doubledAccel);
}

/// Time of one segment. Lowers its exit speed to what can be reached from `entrySpeed`.
double traverse(MotionSegment& segment, double entrySpeed)
{
    if (!(segment.maxSpeed > 0.0 && segment.accel > 0.0))
        return std::numeric_limits<double>::infinity();

    const double doubledAccel = 2.0 * segment.accel;
    const double entrySq = squared(entrySpeed);
    const double exitSq = squared(segment.exitSpeed);
    const double reachableSq = entrySq + segment.length * doubledAccel;
    const bool acceleratesThroughout = exitSq >= reachableSq;
    if (acceleratesThroughout)
        segment.exitSpeed = std::sqrt(reachableSq);

    if (segment.curve)
        return std::abs(2.0 * segment.length / (entrySpeed + segment.exitSpeed));
    if (acceleratesThroughout)
        return MotionPlanner::phaseTime(segment.length, entrySpeed, doubledAccel);
    if ((entrySq - exitSq) / doubledAccel >= segment.length)
        return MotionPlanner::phaseTime(segment.length, entrySpeed, -doubledAccel);
    return profileTime(segment, entrySpeed);
}

/// Lowers the speed at which `previous` hands over to what `current` can still brake from.
void limitToBrakingDistance(MotionSegment& previous, const MotionSegment& current)
{
    // A chord's direction is the arc's tangent, which may have no share of the limiting axis.
    const double share = current.direction[current.limitAxis];
    if (share == 0.0)
        return;
    const double distance = std::abs(current.delta[current.limitAxis] / share);
    const double entrySq = 2.0 * current.accel * distance + squared(current.exitSpeed);
    if (squared(previous.exitSpeed) > entrySq)
        previous.exitSpeed = std::sqrt(entrySq);
}

/// Lowers the speeds around a junction until the limiting axis can absorb its jump in speed there.
void limitSpeedJump(MotionSegment& previous, MotionSegment& current)
{
    const std::size_t axis = current.limitAxis;
    const double after = current.direction[axis];
    const double before = previous.direction[axis];
    double jump = std::abs(after - before) * previous.exitSpeed;
    if (jump == 0.0)
        return;
    const double jumpToExit = std::abs(after * current.exitSpeed - before * previous.exitSpeed);
    if (jumpToExit > 0.0)
        jump = std::min(jump, jumpToExit);
    const double travel = std::max(std::abs(current.delta[axis]), std::abs(previous.delta[axis]));
    const double limit = std::abs(kJunctionAccelGain * travel * current.accel / jump);
    previous.exitSpeed = std::min(previous.exitSpeed, limit);
    current.maxSpeed = std::min(current.maxSpeed, limit);
    current.exitSpeed = std::min(current.exitSpeed, current.maxSpeed);
}

} // namespace

MotionPlanner::MotionPlanner(const MotionParameters& parameters)
    : m_limits(parameters.axes),
      m_directionJumpLimit(parameters.directionJumpLimit),
      m_reversalDwellMs(parameters.reversalDwellMs)
{}

void MotionPlanner::allocateSegments()
{
    m_run.reserve(kUsualLongestRun);
}

bool MotionPlanner::queueSegment(const AxisValues& target, const std::optional<AxisValues>& tangent,
                                 double feed)
{
    std::optional<MotionSegment> segment = stepTo(target, tangent.has_value());
    if (!segment)
        return false;
    limitSegment(*segment, feed);
    if (tangent)
        segment->direction = *tangent;

    if (!m_run.empty()) {
        MotionSegment& previous = m_run.back();
        if (reverses(previous, *segment))
            insertReversalStop();
        else
            previous.exitSpeed = junctionSpeed(previous, *segment);
    }
    m_run.push_back(*segment);
    return true;
}

void MotionPlanner::flushQueue()
{
    planPending();
    markStart();
}

double MotionPlanner::phaseTime(double distance, double speed, double doubledAccel)
{
    if (distance <= 0.0)
        return 0.0;
    if (doubledAccel == 0.0)
        return distance / speed;
    const double endSpeedSq = squared(speed) + doubledAccel * distance;
    const double endSpeed = endSpeedSq > 0.0 ? std::sqrt(endSpeedSq) : 0.0;
    return std::max(2.0 * (endSpeed - speed) / doubledAccel, 0.0);
}

/// Advances the position, and gives the movement in whole steps unless it is too small to be made.
std::optional<MotionSegment> MotionPlanner::stepTo(const AxisValues& target, bool curve)
{
    MotionSegment segment;
    segment.curve = curve;
    bool moves = false;
    double lengthSq = 0.0;
    for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
        const double exact = (target[axis] - m_position[axis]) * kStepsPerUnit[axis] + m_stepRemainder[axis];
        const double steps = std::floor(exact + 0.5);
        const double ignoredSteps = curve ? 0.0 : std::trunc(std::abs(kDeadBand * kStepsPerUnit[axis]));
        moves = moves || std::abs(steps) > ignoredSteps;
        m_stepRemainder[axis] = exact - steps;
        segment.delta[axis] = steps / kStepsPerUnit[axis];
        lengthSq += squared(segment.delta[axis]);
    }
    m_position = target;
    segment.length = std::sqrt(lengthSq);
    if (!moves || segment.length < kNoMovement)
        return std::nullopt;
    for (std::size_t axis = 0; axis < kAxisCount; ++axis)
        segment.direction[axis] = segment.delta[axis] / segment.length;
    return segment;
}

/// Turns the limits of the moving axes into limits along the path. Being the newest, the segment has to end
/// at a speed from which every axis can stop at once.
void MotionPlanner::limitSegment(MotionSegment& segment, double feed) const
{
    segment.accel = std::numeric_limits<double>::infinity();
    segment.maxSpeed = feed;
    segment.exitSpeed = feed;
    for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
        if (std::abs(segment.delta[axis]) <= kNoMovement)
            continue;
        const AxisLimits& limits = m_limits[axis];
        const double share = std::abs(segment.direction[axis]);
        if (limits.maxAccel / share < segment.accel) {
            segment.accel = limits.maxAccel / share;
            segment.limitAxis = axis;
        }
        segment.maxSpeed = std::min(segment.maxSpeed, limits.maxSpeed / share);
        segment.exitSpeed = std::min(segment.exitSpeed, limits.startStopSpeed / share);
    }
}

/// Whether an axis that dominates `next` changes its sense at the junction. Starting from standstill counts
/// too, so every square corner is a reversal.
bool MotionPlanner::reverses(const MotionSegment& previous, const MotionSegment& next) const
{
    if (m_reversalDwellMs == 0)
        return false;
    for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
        const double before = previous.direction[axis];
        const double after = next.direction[axis];
        if (sign(before) == sign(after))
            continue;
        const AxisLimits& limits = m_limits[axis];
        if (previous.curve && next.curve) {
            if (std::abs(after - before) > std::max(kSameTangent, limits.reversalLimit))
                return true;
        } else if (std::abs(after) * next.accel > limits.reversalLimit * limits.maxAccel) {
            return true;
        }
    }
    return false;
}

double MotionPlanner::junctionSpeed(const MotionSegment& previous, const MotionSegment& next) const
{
    double speed = std::min(previous.maxSpeed, next.maxSpeed);
    for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
        const double before = previous.direction[axis];
        const double after = next.direction[axis];
        const double share = std::max(std::abs(after), std::abs(before));
        if (std::abs(after - before) > m_directionJumpLimit) {
            // A sharp corner: the axis may only jump by its start-stop speed.
            if (share != 0.0)
                speed = std::min(speed, m_limits[axis].startStopSpeed / share);
        } else if (after != before) {
            const double change = after * before < 0.0 ? squared(after) + squared(before)
                                                       : std::abs(squared(after) - squared(before));
            const double gain = next.curve ? kCurveCornerGain : 1.0;
            speed = std::min(speed, std::sqrt(m_limits[axis].cornerFactor / change) * gain);
        }
    }
    return speed;
}

/// Nothing after a stop bears on the speeds before it, so the run can be planned at once.
void MotionPlanner::insertReversalStop()
{
    m_plannedTime += m_reversalDwellMs / 1000.0;
    flushQueue();
}

void MotionPlanner::planPending()
{
    backwardPass();
    forwardPass();
}

void MotionPlanner::backwardPass()
{
    for (std::size_t count = m_run.size(); count > 1; --count) {
        MotionSegment& previous = m_run[count - 2];
        MotionSegment& current = m_run[count - 1];
        limitToBrakingDistance(previous, current);
        limitSpeedJump(previous, current);
    }
}

void MotionPlanner::forwardPass()
{
    double speed = 0.0;
    for (MotionSegment& segment : m_run) {
        m_plannedTime += traverse(segment, speed);
        speed = segment.exitSpeed;
    }
}

} // namespace CindralGui
