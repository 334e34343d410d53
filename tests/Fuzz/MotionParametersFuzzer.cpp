// The file of motion parameters, and an estimate made under them.
// Its values are taken as they come, so the planner must end on any of them.
#include "Gui/Preview/Estimate/JobTimeEstimator.h"
#include "tests/Fuzz/Fuzzer.h"

#include <cmath>

void Testing::fuzz(std::string_view bytes)
{
    const CindralGui::MotionParameters parameters = CindralGui::parseMotionParameters(bytes);
    formatMotionParameters(parameters);

    CindralGui::JobTimeEstimator estimator(parameters);
    for (int level = 0; level < 3; ++level) {
        estimator.setMotionMode(1, 2.0, level, 50);
        estimator.moveXY(1.0, 1.0);
        estimator.addPierceTime();
        estimator.moveXY(3.0, 1.0);
        estimator.moveArc(3.0, 1.1, 0.1, -90.0, -89.0 + 45.0 * level);
        estimator.setTubeCorner(1, 0.1);
        estimator.moveXYZU(0.0, 0.0, 0.5, 0.25);
        estimator.setTubeCorner(0, 0.1);
        estimator.flushMotion();
    }
    estimator.beginRaster();
    estimator.addRasterLine(0.0, 2.0, 0.1, 0.2);
    estimator.addRasterLine(2.0, 0.0, 0.2, 0.1);
    estimator.endRaster();
    require(std::isfinite(estimator.finish()), "the estimate is a number");
}
