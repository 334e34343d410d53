// The header of a job: units, material, processes, stock, extents and start position.
// Stock sizes are in the job's own units; extents and the start position are always inches.
#include "Gui/JobWriter/JobHeader.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobNumbers.h"
#include "Gui/JobWriter/JobStock.h"

namespace CindralGui {

using namespace JobNumbers;
using Cindral::JobSettings;

namespace {

constexpr std::string_view kFormatVersion = "2.2";
constexpr unsigned kTubeJobFlag = 0x2000000;

void appendProcesses(std::string& text, const JobSettings& settings, const ToolIndices& indices)
{
    const auto process = [&](int index, const std::string& description) {
        if (index > 0)
            appendPortLine(text, formatNumber(index), tildeText(description), 4600, "Process | Type");
    };
    process(indices.raster, "RASTER | " + settings.rasterProcess);
    process(indices.engrave, "ENGRAVE | " + settings.engraveProcess);
    process(indices.cut, "CUT | ");
}

void appendStock(std::string& text, const JobSettings& settings, StockType stock)
{
    const auto length = [&](double value) {
        return settings.units == "IN" ? formatInch(value) : formatNumber(value);
    };
    const auto size = [&](std::string_view index, double value, std::string_view name) {
        appendPortLine(text, index, length(value), 4071, name);
    };

    if (stock == StockType::Round)
        appendPortLine(text, "1", "0.0", 4070, "Round Tube");
    else if (stock == StockType::Square)
        appendPortLine(text, "2", "0.0", 4070, "Square Tube");
    else if (stock == StockType::Rectangle && settings.rotateTube)
        appendPortLine(text, "3", "90.0", 4070, "Rectangle Tube Rotated");
    else if (stock == StockType::Rectangle)
        appendPortLine(text, "3", "0.0", 4070, "Rectangle Tube");
    else
        appendPortLine(text, "0", "0.0", 4070, "Sheet");

    const bool cornered = stock == StockType::Square || stock == StockType::Rectangle;
    if (stock == StockType::Round)
        size("0", settings.tubeWidth, "Diameter");
    if (cornered) {
        size("1", settings.tubeHeight, "Height");
        size("2", settings.tubeWidth, "Width");
    }
    size("3", settings.thickness, "Thickness");
    if (cornered)
        size("4", settings.cornerRadius, "CornerRadius");
    appendPortLine(text, settings.kerfCompensation ? "1" : "0", length(settings.kerfOffset), 4072, "Kerf");
}

/// The room that the head needs.
Geometry::BoundBox3d extentsOf(const WrapQVJ& wrap, Geometry::BoundBox3d box)
{
    if (!box.isValid())
        box = Geometry::BoundBox3d::spanning({}, {});
    const double halfWidth = wrap.width / 2;
    if (wrap.hasCorners()) {
        box.minY = -halfWidth;
        box.maxY = halfWidth;
    }
    switch (wrap.stockType) {
    case StockType::Sheet: box.maxZ += kHop; break;
    case StockType::Round:
        box.minZ = halfWidth;
        box.maxZ = halfWidth + kHop;
        break;
    case StockType::Square:
        box.minZ = halfWidth;
        box.maxZ = halfWidth * kCornerSweep + kHop;
        break;
    case StockType::Rectangle:
        box.minZ = -wrap.height / 2;
        box.maxZ = wrap.height / 2;
        break;
    }
    return box;
}

void appendPosition(std::string& text, const Geometry::Vector3d& position, int port, const std::string& name)
{
    appendPortLine(text, "0", formatFixedInch(position.x), port, "X " + name);
    appendPortLine(text, "1", formatFixedInch(position.y), port, "Y " + name);
    appendPortLine(text, "2", formatFixedInch(position.z), port, "Z " + name);
}

} // namespace

std::string writeHeader(const JobSettings& settings, const std::string& hostVersion, const WrapQVJ& wrap,
                        const Geometry::BoundBox3d& jobBox, const JobEmitter& body)
{
    std::string text;
    appendPortLine(text, "0", "0.0", 4000);
    appendPortLine(text, "0.0", tildeText(hostVersion), 4512);
    appendPortLine(text, "0.0", tildeText(kFormatVersion), 4513);
    appendPortLine(text, "0.0", tildeText(settings.units), 4211, "Units");
    appendPortLine(text, "0.0", tildeText(settings.material + " | " + settings.materialType), 4210,
                   "Material | Type");
    appendProcesses(text, settings, body.toolIndices());
    appendPortLine(text, std::to_string(settings.tube ? kTubeJobFlag : 0U), "0.0", 4001);
    appendStock(text, settings, wrap.stockType);

    const Geometry::BoundBox3d extents = extentsOf(wrap, jobBox);
    appendPosition(text, extents.minimum(), 4010, "min");
    appendPosition(text, extents.maximum(), 4011, "max");

    const U5_Pnt start = body.startPosition();
    appendPosition(text, start.toVector(), 4021, "Start Position");
    appendPortLine(text, "3", formatFixed(start.u), 4021, "R Start Position");
    appendPortLine(text, "0", "0.0", 4002);
    return text;
}

std::string stepRepeatComment(const JobSettings& settings, const WrapQVJ& wrap)
{
    const auto flag = [](bool set) { return std::string(set ? "1" : "0"); };
    const bool tube = wrap.isTube();
    std::string text;
    appendJsonComment(text, {{"SRT", "1"},
                             {"autofill", flag(settings.stepRepeatAutoFill)},
                             {"center", flag(settings.stepRepeatCenter)},
                             {"slewmode", flag(settings.avoidCutParts)},
                             {"commonline", flag(settings.tubeCommonLine)},
                             {"xcnt", std::to_string(settings.stepRepeatCountX)},
                             {"ycnt", std::to_string(settings.stepRepeatCountY)},
                             {"tubelength", formatFixed(tube ? settings.tubeLength : 0.0)},
                             {"xsheetsize", formatFixed(tube ? settings.tubeLength : settings.sheetSizeX)},
                             {"ysheetsize", formatFixed(tube ? 0.0 : settings.sheetSizeY)},
                             {"xgap", formatFixed(settings.stepRepeatGapX)},
                             {"ygap", formatFixed(settings.stepRepeatGapY)},
                             {"xborder", formatFixed(settings.minBorderX)},
                             {"yborder", formatFixed(settings.minBorderY)}});
    return text;
}

} // namespace CindralGui
