// The motions of a job text, as the job reader hands them on.
// The time estimator implements this; the reader knows nothing of how time is found.
#pragma once

namespace CindralGui {

/// Lengths are inches, the rotary value turns. A receiver is ready for its first command and serves one
/// reading.
class JobMotion {
public:
    virtual ~JobMotion() = default;

    /// A tool change: the feed rate, acceleration level and pierce dwell of the moves that follow.
    virtual void setMotionMode(int tool, double feedrate, int accelLevel, int pierceMs) = 0;
    virtual void setPenUpHeight(double height) = 0;
    /// `flag` is 0 over a flat side of the tube and 1 over a rounded corner.
    virtual void setTubeCorner(int flag, double radius) = 0;

    /// Pen down.
    virtual void addPierceTime() = 0;
    /// Pen up.
    virtual void flushMotion() = 0;

    virtual void moveXY(double x, double y) = 0;
    virtual void moveXYZ(double x, double y, double z) = 0;
    virtual void moveXYZU(double x, double y, double z, double u) = 0;
    /// Counter-clockwise when `endDegrees` is the larger. Both angles are finite and within ten turns.
    virtual void moveArc(double centreX, double centreY, double radius, double startDegrees,
                         double endDegrees) = 0;

    virtual void beginRaster() = 0;
    /// One sweep along Y from `start` to `end`, with the blank lengths at its two ends.
    virtual void addRasterLine(double start, double end, double startBlank, double endBlank) = 0;
    virtual void endRaster() = 0;

    /// The end of the text. Returns the job's time in seconds: 0, or not finite, if there is no estimate.
    virtual double finish() = 0;
};

} // namespace CindralGui
