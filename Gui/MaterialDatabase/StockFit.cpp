// Whether a job lies on its stock. The copies of step and repeat stand a pitch apart from the first, which
// stands at the border, as the job writer lays them out.
#include "Gui/MaterialDatabase/StockFit.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/MaterialDatabase/Words.h"

namespace CindralGui::Materials {
namespace {

/// As the bed allows: 0.001 in beyond its size.
constexpr double kAllowance = 0.001 * Geometry::kMmPerInch;
/// How far before the stock's corner the head may go.
constexpr double kNegativeStroke = 0.005 * Geometry::kMmPerInch;

QString mm(double millimetres)
{
    return QString::number(millimetres, 'f', 2);
}

} // namespace

std::optional<QString> checkStockFit(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
                                     bool shifted)
{
    if (!job.isValid())
        return std::nullopt;
    Geometry::Vector3d low = job.minimum();
    Geometry::Vector3d far = job.maximum();
    const bool copies = settings.stepRepeat;
    if (copies) {
        const Geometry::Vector3d border(settings.minBorderX, settings.tube ? 0.0 : settings.minBorderY);
        if (!shifted) {
            low = low + border;
            far = far + border;
        }
        const int columns = std::max(settings.stepRepeatCountX, 1);
        const int rows = settings.tube ? 1 : std::max(settings.stepRepeatCountY, 1);
        far.x += (columns - 1) * (far.x - border.x + settings.stepRepeatGapX);
        far.y += (rows - 1) * (far.y - border.y + settings.stepRepeatGapY);
    }
    const QString what = copies ? Words::tr("The job with its step and repeat copies") : Words::tr("The job");

    if (settings.tube) {
        if (low.x < -kNegativeStroke)
            return what +
                   Words::tr(" starts %1 mm before the start of the tube.\nMove the parts to the origin.")
                       .arg(mm(-low.x));
        if (settings.tubeLength > 0.0 && far.x > settings.tubeLength + kAllowance)
            return what + Words::tr(" reaches to %1 mm along the tube, which is %2 mm long.\n"
                                    "Enter a longer tube, or make fewer copies.")
                              .arg(mm(far.x), mm(settings.tubeLength));
        return std::nullopt;
    }
    if (settings.autoSize || settings.sheetSizeX <= 0.0 || settings.sheetSizeY <= 0.0)
        return std::nullopt;
    if (far.x > settings.sheetSizeX + kAllowance || far.y > settings.sheetSizeY + kAllowance)
        return what + Words::tr(" reaches to %1 x %2 mm,\nand does not fit on the sheet of %3 x %4 mm.\n"
                                "What lies beyond the sheet would be cut in the air.\n"
                                "Enter a larger sheet, or move or scale the parts.")
                          .arg(mm(far.x), mm(far.y), mm(settings.sheetSizeX), mm(settings.sheetSizeY));
    return std::nullopt;
}

} // namespace CindralGui::Materials
