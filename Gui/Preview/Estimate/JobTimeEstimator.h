// The run time of a job, found by simulating the machine's motion controller.
// The job reader drives it command by command; inches, turns and seconds throughout.
#pragma once

#include "Gui/JobWriter/JobMotion.h"
#include "Gui/Preview/Estimate/MotionPlanner.h"

namespace CindralGui {

class JobTimeEstimator final : public JobMotion {
public:
    /// Ready for the first command of a job. Throws std::bad_alloc if there is no room for the segment queue.
    explicit JobTimeEstimator(const MotionParameters& parameters = {});

    /// Starts a job: at rest in the origin, under the rapid limits.
    void reset();

    void setMotionMode(int tool, double feedrate, int accelLevel, int pierceMs) override;
    void setPenUpHeight(double height) override { m_penUpHeight = height; }
    void setTubeCorner(int flag, double radius) override;
    void addPierceTime() override;
    void flushMotion() override;

    void moveXY(double x, double y) override;
    void moveXYZ(double x, double y, double z) override;
    void moveXYZU(double x, double y, double z, double u) override;
    void moveArc(double centreX, double centreY, double radius, double startDegrees,
                 double endDegrees) override;

    void beginRaster() override;
    void addRasterLine(double start, double end, double startBlank, double endBlank) override;
    void endRaster() override;

    /// Plans what is still queued and returns totalTime().
    double finish() override;

    /// The seconds planned so far; 0, which is no estimate, if a move had no feed or acceleration to end it.
    [[nodiscard]] double totalTime() const;

private:
    [[nodiscard]] AxisValues positionAt(double x, double y) const;
    [[nodiscard]] double chordFeed(double radius) const;
    void moveTo(const AxisValues& target, double feed);
    void moveHead(double height);
    void applyRapidLimits();
    void applyCutLimits();
    void limitAcceleration(std::size_t axis, double maxAccel);
    void restoreLimits(std::size_t axis);

    MotionParameters m_parameters;
    MotionPlanner m_planner;
    double m_feed = 0.0;
    double m_arcFeed = 0.0;
    double m_accelFactor;
    double m_pierceTime = 0.0;
    double m_penUpHeight = 0.2;
    bool m_penUp = false;
    double m_fixedTime = 0.0; ///< Seconds that do not come from motion.
};

} // namespace CindralGui
