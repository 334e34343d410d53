// The controller parameters that the job time estimate depends on,
// and the text file in which a technician tunes them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace CindralGui {

/// The machine's axes, as indices of every per-axis array. X, Y and the head count inches, the rotary axis
/// turns.
inline constexpr std::size_t kAxisX = 0;
inline constexpr std::size_t kAxisY = 1;
inline constexpr std::size_t kAxisHead = 2;
inline constexpr std::size_t kAxisRotary = 3;
inline constexpr std::size_t kAxisCount = 4;

/// What one axis may do, in its own unit and seconds.
struct AxisLimits {
    double startStopSpeed = 0.0; ///< The axis starts from and stops at this speed without a ramp.
    double maxSpeed = 0.0;
    double maxAccel = 0.0;
    double cornerFactor = 0.0;  ///< Numerator of the speed limit at a gentle corner.
    double reversalLimit = 0.0; ///< Threshold from which a change of direction counts as a reversal.
};

/// All parameters, at their built-in defaults.
struct MotionParameters {
    double chordTolerance = 0.001;   ///< Largest distance between an arc and its chords.
    double directionJumpLimit = 0.7; ///< A direction component that jumps by more makes a sharp corner.
    double headFeed = 2.0;           ///< Feed of the head at pen down and pen up.
    double rapidAccelXY = 50.0;      ///< Acceleration of X and Y while the pen is up.
    int reversalDwellMs = 75;        ///< Pause when a dominant axis reverses.
    double rapidFeed = 10.0;         ///< Feed at the start of a job.
    double smallArcAccelFactor = 0.25;
    double smallArcRadius = 0.25; ///< Arcs of a smaller radius are slowed down...
    double minArcFeed = 0.001;    ///< ...but never below this feed.
    std::array<AxisLimits, kAxisCount> axes{{
        {0.001, 20.0, 20.0, 20.0, 0.9},
        {0.001, 20.0, 20.0, 20.0, 0.9},
        {0.001, 1.5, 10.0, 0.1, 2.0},
        {0.001, 2.0, 5.0, 10.0, 2.0},
    }};
    double cornerFeedCap = 0.2;     ///< Cap of the arc feed while cutting over a tube corner.
    double cornerRotaryAccel = 0.5; ///< Acceleration of the rotary axis over a tube corner.
    std::array<double, 3> accelFactor{0.2, 0.5, 1.0}; ///< By the acceleration level of a process.
};

/// The parameter file's text, in the controller's syntax: "value id set_float" or "value id set_integer", CR
/// LF.
std::string formatMotionParameters(MotionParameters parameters);

/// The defaults, overridden by each line of `text` in turn. A line that does not parse, is longer than the
/// controller reads or names an unknown id is ignored. Values are not tested, except that a chord tolerance
/// must be positive.
MotionParameters parseMotionParameters(std::string_view text);

/// Reads the file, after writing the defaults into it if it does not exist. Never fails: where the file can
/// be neither written nor read, the defaults hold.
MotionParameters loadMotionParameterFile(const std::string& path);

} // namespace CindralGui
