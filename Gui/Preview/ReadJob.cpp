// Joins the job reader to the time estimator,
// and finds the estimator's parameter file.
#include "Gui/Preview/ReadJob.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Gui/Preview/Estimate/JobTimeEstimator.h"
#include "Host/Dialogs.h"
#include "Host/Document.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace CindralGui {
namespace {

// In inches, unlike the result of tubeWaste, which converts it: 1.5 * 25.4 gives 38.1 mm at each
// end.
constexpr double kDefaultTubeWasteInches = 1.5;

/// Takes the estimator's place when there is no memory for one, so that the job can still be read.
class NoEstimate final : public JobMotion {
public:
    // Every motion is accepted and dropped, so the job reader needs no special case for a missing
    // estimator.
    void setMotionMode(int, double, int, int) override {}
    void setPenUpHeight(double) override {}
    void setTubeCorner(int, double) override {}
    void addPierceTime() override {}
    void flushMotion() override {}
    void moveXY(double, double) override {}
    void moveXYZ(double, double, double) override {}
    void moveXYZU(double, double, double, double) override {}
    void moveArc(double, double, double, double, double) override {}
    void beginRaster() override {}
    void addRasterLine(double, double, double, double) override {}
    void endRaster() override {}
    // There is nothing to add up, so the estimate is zero.
    double finish() override { return 0.0; }
};

// The parameters are loaded inside the try as well, so running out of memory there also ends in
// NoEstimate. Other failures, such as one thrown while reading the parameter file, pass through to
// the caller of readJob.
std::unique_ptr<JobMotion> makeEstimator()
{
    try {
        return std::make_unique<JobTimeEstimator>(loadMotionParameters());
    } catch (const std::bad_alloc&) {
        Host::showWarning(QObject::tr("Warning"), QObject::tr("Cannot allocate buffer for Time Estimating."));
        return std::make_unique<NoEstimate>();
    }
}

} // namespace

JobCommandGroups readJob(const Host::Document& document, std::string_view jobText, double angleStep)
{
    // Each job gets a fresh estimator, so no motion carries over from the last one. It is a
    // temporary that dies when this statement ends, so the reader must not keep a reference to it.
    return ManagerToolMakeQVJCommands::instance().parseJob(document, jobText, angleStep, *makeEstimator());
}

MotionParameters loadMotionParameters()
{
    std::string path = Cindral::Preferences::kMotion.getString("Filename");
    if (path.empty()) {
        const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvane");
        // Creates the folder only, not the parameter file.
        folder.mkpath(".");
        path = folder.filePath("MotionParameters.qv").toStdString();
        // Stored so that the next call, and whoever else reads this preference, finds the same
        // path.
        Cindral::Preferences::kMotion.setString("Filename", path);
    }
    return loadMotionParameterFile(path);
}

double tubeWaste()
{
    return Cindral::Preferences::kMachine.getFloat("TubeWaste", kDefaultTubeWasteInches) *
           Geometry::kMmPerInch;
}

} // namespace CindralGui
