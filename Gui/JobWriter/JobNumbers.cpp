// The number formats of the job text.
// A machine reads these digits, so they never depend on the locale.
#include "Gui/JobWriter/JobNumbers.h"

#include "Geometry/Units.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Support/Numbers.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CindralGui::JobNumbers {

namespace {

/// The controller reads single precision.
void requireFinite(double value)
{
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw JobError("The job holds a position or size that is not a number.");
}

} // namespace

std::string formatFixed(double value)
{
    requireFinite(value);
    return Support::formatFixed(value, 5);
}

std::string formatFixedInch(double millimetres)
{
    return formatFixed(millimetres / Geometry::kMmPerInch);
}

std::string formatNumber(double value, int decimals)
{
    requireFinite(value);
    std::string text = QByteArray::number(value, 'f', decimals).toStdString();
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.resize(std::max(text.find_last_not_of('0'), point + 1) + 1);
    return text;
}

std::string formatInch(double millimetres)
{
    return formatNumber(millimetres / Geometry::kMmPerInch);
}

std::string formatTurns(double turns)
{
    if (std::abs(turns) > kLargestRotation)
        throw JobError("The job turns the tube too often. Check the size of the tube, and the kerf.");
    return formatNumber(turns);
}

} // namespace CindralGui::JobNumbers
