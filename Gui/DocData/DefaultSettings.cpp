// The settings of a new job, from the user's preferences.
// Job defaults are stored as text; a text that is no number counts as 0.
#include "Gui/DocData/DocData.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <cmath>
#include <tuple>

namespace CindralGui {
namespace {

using Cindral::Preferences::kMachine;
using Cindral::Preferences::kWorkbench;

// Builds the settings of a new job from two groups of preferences, and adapts the borders when a
// job changes between sheet and tube. defaultJobSettings() starts from the initial values of
// JobSettings, lays the stored job defaults over them and then adds the machine's borders and
// raster resolution. The kind of stock has to be known before the borders, because defaultBorder()
// depends on it; setStockKind() uses the same function to recognise a border that is still the
// default.
constexpr double kMinBorderInches = 0.125;
/// A hundredth of an inch, for users who work in inches.
constexpr double kInchTabLength = 0.254;

double number(const char* key, double whenMissing)
{
    // The fallback takes the same way through text as a stored value. It stands in for a missing
    // key only: a stored text that cannot be parsed gives 0, not `whenMissing`.
    return Support::parseDouble(kWorkbench.getString(key, Support::formatExact(whenMissing))).value_or(0.0);
}

void readStock(JobSettings& s)
{
    // Any text but "Sheet", in whatever case, means a tube. Only the sizes of the chosen kind are
    // read; those of the other keep their initial values.
    s.tube = !Support::equalsNoCase(kWorkbench.getString("StockType", "Sheet"), "Sheet");
    if (s.tube) {
        s.tubeShape = kWorkbench.getString("TubeShape", "Square");
        s.tubeWidth = number("Width", 12.7);
        s.tubeHeight = number("Height", 12.7);
        s.cornerRadius = number("CornerRadius", 2.54);
        s.tubeLength = number("TubeLength", 1270.0);
        s.rotateTube = kWorkbench.getString("RotateTube", "FALSE") != "FALSE";
    } else {
        s.thickness = number("Thickness", 0.0);
        s.sheetSizeX = number("SheetSizeX", 1270.0);
        s.sheetSizeY = number("SheetSizeY", 635.0);
    }
    s.autoSize = kWorkbench.getString("AutoSize", "TRUE") != "FALSE";
}

void readJobDefaults(JobSettings& s)
{
    s.units = kWorkbench.getString("Units", "IN");
    s.material = kWorkbench.getString("Material");
    s.materialType = kWorkbench.getString("MaterialType");
    s.rasterProcess = kWorkbench.getString("RasterProcess", "DEFAULT");
    s.engraveProcess = kWorkbench.getString("EngraveProcess", "DEFAULT");
    readStock(s);

    s.stepRepeatGapX = number("StepRepeatGapX", s.stepRepeatGapX);
    s.stepRepeatGapY = number("StepRepeatGapY", s.stepRepeatGapY);
    s.stepRepeatAutoFill = kWorkbench.getString("StepRepeatAutoFill") == "TRUE";
    s.stepRepeatCenter = kWorkbench.getString("StepRepeatCenter") == "TRUE";

    // An empty text counts as not set. Then users of inches get kInchTabLength, and others keep
    // the initial value of JobSettings.
    if (!kWorkbench.getString("DefaultTabLength").empty())
        s.tabLength = number("DefaultTabLength", 0.0);
    else if (Cindral::Preferences::showsInches())
        s.tabLength = kInchTabLength;
    s.numAutoTabs = Support::parseInt(kWorkbench.getString("NumAutoTabs", "3")).value_or(0);
    s.leadInLength = number("DefaultLeadInLength", 0.0);
}

} // namespace

std::pair<double, double> defaultBorder(bool tube)
{
    if (tube)
        return {0.0, 0.0};
    // The preferences hold inches: the fallback of 0.125 becomes 3.175 mm.
    return {kMachine.getFloat("MinBorderX", kMinBorderInches) * Geometry::kMmPerInch,
            kMachine.getFloat("MinBorderY", kMinBorderInches) * Geometry::kMmPerInch};
}

void setStockKind(JobSettings& settings, bool tube)
{
    /// Millimetres: a border typed as the default, in inches or in millimetres, is the default.
    constexpr double kSameBorder = 1e-6;
    if (tube == settings.tube)
        return;
    // Both defaults come from the present preferences. With a sheet default of 3.175, a change to
    // tube turns a border of 3.175 into 0 and leaves one of 5 alone. A border set from an earlier
    // preference no longer matches and stays as well.
    const auto [oldX, oldY] = defaultBorder(settings.tube);
    const auto [newX, newY] = defaultBorder(tube);
    settings.tube = tube;
    const auto follow = [](double& border, double old, double now) {
        if (std::abs(border - old) <= kSameBorder)
            border = now;
    };
    follow(settings.stepRepeatBorderX, oldX, newX);
    follow(settings.stepRepeatBorderY, oldY, newY);
    follow(settings.minBorderX, oldX, newX);
    follow(settings.minBorderY, oldY, newY);
}

JobSettings defaultJobSettings()
{
    JobSettings s;
    // With no stored job defaults at all, the fallbacks in readJobDefaults() are not used either.
    if (!kWorkbench.isEmpty())
        readJobDefaults(s);

    std::tie(s.minBorderX, s.minBorderY) = defaultBorder(s.tube);
    s.stepRepeatBorderX = s.minBorderX;
    s.stepRepeatBorderY = s.minBorderY;
    s.rasterDpiX = kMachine.getInt("RasterDpiX", s.rasterDpiX);
    s.rasterDpiY = kMachine.getInt("RasterDpiY", s.rasterDpiY);
    return s;
}

} // namespace CindralGui
