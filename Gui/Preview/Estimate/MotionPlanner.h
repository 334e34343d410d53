// A model of the controller's trajectory planner: moves in whole motor steps,
// junction speeds with look-ahead, and the time of their speed profiles.
#pragma once

#include "Gui/Preview/Estimate/MotionParameters.h"

#include <array>
#include <optional>
#include <vector>

namespace CindralGui {

/// One value for each machine axis.
using AxisValues = std::array<double, kAxisCount>;

/// One straight move or arc chord. Lengths run over all four axes, inches and turns mixed.
struct MotionSegment {
    AxisValues delta{};     ///< The movement, in whole motor steps.
    AxisValues direction{}; ///< Unit direction of the move; of a curve, the arc's tangent.
    double length = 0.0;
    double accel = 0.0;
    double maxSpeed = 0.0;
    double exitSpeed = 0.0;    ///< Speed at the junction with the next segment.
    std::size_t limitAxis = 0; ///< The axis that limits `accel`.
    bool curve = false;
};

/// Collects moves into a run, which begins and ends at rest, and adds up the time of each finished run.
/// A run ends at a flush, and where a dominant axis reverses. It may be of any length.
class MotionPlanner {
public:
    /// At rest in the origin, with the limits and the dwell of `parameters`.
    explicit MotionPlanner(const MotionParameters& parameters = {});

    /// Makes room for a long run at once, so that queueing seldom allocates. Throws std::bad_alloc.
    void allocateSegments();

    /// The limits for the segments queued from now on.
    void setAxisLimits(std::size_t axis, const AxisLimits& limits) { m_limits.at(axis) = limits; }
    [[nodiscard]] const AxisLimits& axisLimits(std::size_t axis) const { return m_limits.at(axis); }

    /// The pause at a reversal. With 0 the motion runs through reversals as through any other corner.
    void setReversalDwell(int milliseconds) { m_reversalDwellMs = milliseconds; }

    /// Queues the move from `position()` to `target`; with a `tangent` it is the chord of an arc.
    /// A move of a few motor steps only advances the position, and false is returned.
    bool queueSegment(const AxisValues& target, const std::optional<AxisValues>& tangent, double feed);

    /// Brings the open run to rest and adds its time.
    void flushQueue();

    /// Begins a new run, and forgets the open one unplanned.
    void markStart() { m_run.clear(); }

    /// The last target given, not rounded to motor steps.
    [[nodiscard]] const AxisValues& position() const { return m_position; }

    /// Seconds of the runs planned so far. Not finite after a move that can never end, such as one without a
    /// feed.
    [[nodiscard]] double plannedTime() const { return m_plannedTime; }

    /// Seconds to cover `distance` from `speed` under twice the acceleration, `doubledAccel`;
    /// the time to come to rest if that happens first.
    static double phaseTime(double distance, double speed, double doubledAccel);

private:
    std::optional<MotionSegment> stepTo(const AxisValues& target, bool curve);
    void limitSegment(MotionSegment& segment, double feed) const;
    [[nodiscard]] bool reverses(const MotionSegment& previous, const MotionSegment& next) const;
    [[nodiscard]] double junctionSpeed(const MotionSegment& previous, const MotionSegment& next) const;
    void insertReversalStop();
    void planPending();
    void backwardPass();
    void forwardPass();

    std::array<AxisLimits, kAxisCount> m_limits;
    double m_directionJumpLimit;
    int m_reversalDwellMs;
    AxisValues m_position{};
    AxisValues m_stepRemainder{};
    std::vector<MotionSegment> m_run;
    double m_plannedTime = 0.0;
};

} // namespace CindralGui
