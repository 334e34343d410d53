// The stock as the job writer sees it: its wrap geometry, and the heights at which the head clears it.
// Lengths are millimetres; on a tube, heights are measured from its axis.
#include "Gui/JobWriter/JobStock.h"

#include "App/Project/JobSettings.h"
#include "Support/Strings.h"

#include <algorithm>

namespace CindralGui {

bool isTubeTooSmall(const Cindral::JobSettings& settings)
{
    constexpr double kSmallestWidth = 0.001;
    return settings.tube && settings.tubeWidth < kSmallestWidth;
}

StockType stockTypeOf(const Cindral::JobSettings& settings)
{
    if (!settings.tube || isTubeTooSmall(settings))
        return StockType::Sheet;
    // The panel spells a shape "Round", the material database "ROUND".
    if (Support::equalsNoCase(settings.tubeShape, "Round"))
        return StockType::Round;
    if (Support::equalsNoCase(settings.tubeShape, "Square"))
        return StockType::Square;
    if (Support::equalsNoCase(settings.tubeShape, "Rectangle"))
        return StockType::Rectangle;
    return StockType::Sheet;
}

WrapQVJ wrapOf(const Cindral::JobSettings& settings, double wrapTolerance, double measuredLength)
{
    const StockType type = stockTypeOf(settings);
    const bool round = type == StockType::Round;
    const double radius =
        round ? 0.0 : std::min({settings.tubeWidth / 2, settings.tubeHeight / 2, settings.cornerRadius});
    // A round tube has no height to exchange its width with, whatever an earlier choice of stock has left
    // set.
    const bool rotated = settings.rotateTube && !round;
    return {type,
            measuredLength,
            settings.tubeWidth,
            settings.tubeHeight,
            radius,
            {rotated, wrapTolerance, settings.cornerPositions}};
}

double cornerClearance(const WrapQVJ& wrap)
{
    return std::max(wrap.width, wrap.height) * 0.5 * kCornerSweep + kHop;
}

double travelHeight(const WrapQVJ& wrap)
{
    if (wrap.hasCorners())
        return cornerClearance(wrap);
    return wrap.isTube() ? wrap.width * 0.5 + kHop : kHop;
}

} // namespace CindralGui
