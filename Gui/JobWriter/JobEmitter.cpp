// Writes the lines of a job's body, and remembers what the machine has been told so far.
// Nothing is said twice, except where the controller needs it: after a tool change.
#include "Gui/JobWriter/JobEmitter.h"

#include "Geometry/Units.h"
#include "Gui/JobWriter/JobNumbers.h"
#include "Gui/JobWriter/JobStock.h"

#include <cmath>

namespace CindralGui {

using namespace JobNumbers;

namespace {

/// Millimetres. A shorter move is below what the machine resolves.
constexpr double kSamePosition = 0.02;
/// Millimetres. A smaller change of the pen-up height or of the corner radius is not worth a line.
constexpr double kSameSetting = 0.001;
/// Millimetres. Below this change of height a sheet move leaves z out.
constexpr double kSameHeight = 0.0001;

bool opensEndCut(int value)
{
    return value == 1 || value == 3;
}

bool closesEndCut(int value)
{
    return value == 2 || value == 4;
}

std::string numberOf(JobTool tool)
{
    return std::to_string(static_cast<int>(tool));
}

std::string formatSingle(double value)
{
    return formatFixed(static_cast<float>(value));
}

} // namespace

JobEmitter::JobEmitter(const WrapQVJ& wrap, Options options) : m_wrap(wrap), m_options(options)
{
    if (wrap.isTube())
        m_lastPoint.z = wrap.width * 0.5 * kCornerSweep;
}

void JobEmitter::startAt(const U5_Pnt& position)
{
    if (m_startPosition)
        return;
    m_lastPoint = position;
    m_lastPoint.z = travelHeight(m_wrap);
    m_startPosition = m_lastPoint;
}

void JobEmitter::toolChange(JobTool tool)
{
    if (tool == m_tool)
        return;
    writeSPU(travelHeight(m_wrap));
    penUp();
    m_tool = tool;

    int& index = tool == JobTool::Cut       ? m_toolIndices.cut
                 : tool == JobTool::Engrave ? m_toolIndices.engrave
                                            : m_toolIndices.raster;
    if (index == 0)
        index = m_nextToolIndex++;
    writeLine({std::to_string(index), "241 set_port"});
    writeLine({numberOf(tool), "tool_change"});

    // The new tool does not know the pen-up height yet.
    writeSPU(static_cast<float>(std::exchange(m_lastSpuHeight, std::nullopt).value_or(0.0)));
    m_toolJustChanged = true;
}

void JobEmitter::writeSPU(double height)
{
    if (m_lastSpuHeight && std::abs(*m_lastSpuHeight - height) <= kSameSetting)
        return;
    writeLine({formatFixedInch(height), "SPU"});
    m_lastSpuHeight = height;
}

int JobEmitter::penUp()
{
    if (std::exchange(m_penIsUp, true))
        return 0;
    if (closesEndCut(m_pendingEndCut) && m_pendingEndCut != m_lastEndCut) {
        writeEndCutLine(m_pendingEndCut);
        m_lastEndCut = m_pendingEndCut;
    }
    writeLine({numberOf(m_tool), "PU"});
    m_toolJustChanged = false;
    return opensEndCut(m_pendingEndCut) && m_pendingEndCut != m_lastEndCut ? m_pendingEndCut : 0;
}

void JobEmitter::penDown()
{
    if (!std::exchange(m_penIsUp, false))
        return;
    if (m_shape.contourId != 0 && m_shape.contourId != m_lastContourId) {
        appendPortLine(m_text, std::to_string(m_shape.contourId), "0.0", 231, "Contour ID");
        m_lastContourId = m_shape.contourId;
        if (m_options.writeShapeInfo)
            writeShapeInfo();
    }
    writeLine({numberOf(m_tool), "PD"});
    m_toolJustChanged = false;
}

void JobEmitter::writeShapeInfo()
{
    const std::string id = std::to_string(m_shape.contourId);
    const Geometry::BoundBox3d& box = m_shape.box;
    appendJsonComment(m_text, {{"SHAPESIZE", id},
                               {"minx", formatFixed(box.minX)},
                               {"miny", formatFixed(box.minY)},
                               {"maxx", formatFixed(box.maxX)},
                               {"maxy", formatFixed(box.maxY)}});
    if (m_tool != JobTool::Cut)
        return;
    for (const ShapeInfo::Tab& tab : m_shape.tabs) {
        appendJsonComment(m_text, {{"TAB", id},
                                   // Like the part's box, a tab is where the drawing has it: the shift
                                   // of the moves is the layout's, not the part's.
                                   {"x", formatSingle(tab.position.x)},
                                   {"y", formatSingle(tab.position.y)},
                                   {"z", formatSingle(tab.position.z)},
                                   {"length", formatFixed(tab.length)},
                                   {"type", std::to_string(tab.type)}});
    }
    const int flags =
        (m_shape.hasToolPath ? 1 : 0) + (m_shape.offsetSide ? 2 : 0) + (m_shape.clockwise ? 0 : 4);
    appendPortLine(m_text, std::to_string(flags), "0.0", 283, "Offset");
}

void JobEmitter::writeTubeEndCut(int value)
{
    if (!opensEndCut(value) && !closesEndCut(value))
        return;
    m_pendingEndCut = value;
    if ((opensEndCut(value) && !m_penIsUp) || value == m_lastEndCut)
        return;
    writeEndCutLine(value);
    m_pendingEndCut = m_lastEndCut = closesEndCut(value) ? 0 : value;
}

void JobEmitter::writeEndCutLine(int value)
{
    appendPortLine(m_text, std::to_string(value), "0.0", 168, "Tube End Cut");
}

void JobEmitter::moveTo(const U5_Pnt& target, bool force)
{
    if (m_wrap.hasCorners() && !target.penUp)
        writeTubeCorner(target.cornerRadius);
    if (force || m_toolJustChanged || !target.isEqual(m_lastPoint, kSamePosition)) {
        writeMove(target);
        m_lastPoint = target;
    }
    m_lastPoint.penUp = target.penUp;
    m_toolJustChanged = false;
}

void JobEmitter::writeTubeCorner(double radius)
{
    if (std::abs(m_lastPort169 - radius) <= kSameSetting)
        return;
    appendPortLine(m_text, radius < kSameSetting ? "0" : "1", formatFixedInch(radius), 169);
    m_lastPort169 = radius;
}

void JobEmitter::writeMove(const U5_Pnt& target)
{
    const double x = target.x + m_options.shiftX;
    const double y = target.y + m_options.shiftY;
    if (m_wrap.isTube()) {
        // A new tool first comes over the position at travel height, and only then does the tube turn.
        if (m_toolJustChanged) {
            writeLine({formatFixedInch(x), formatFixedInch(y), formatFixedInch(travelHeight(m_wrap)),
                       formatTurns(m_lastPoint.u), "0.0 U5"});
        }
        writeLine({formatInch(x), formatInch(y), formatInch(target.z), formatTurns(target.u), "0.0 U5"});
    } else if (std::abs(m_lastPoint.z - target.z) < kSameHeight) {
        writeLine({formatFixedInch(x), formatFixedInch(y), "AC"});
    } else {
        writeLine({formatFixedInch(x), formatFixedInch(y), formatFixedInch(target.z), "U"});
    }
}

void JobEmitter::writeArc(const U5_Pnt& arc)
{
    writeLine({formatFixedInch(arc.x + m_options.shiftX), formatFixedInch(arc.y + m_options.shiftY),
               formatFixedInch(arc.radius), formatFixed(Geometry::toDegrees(arc.startAngle)),
               formatFixed(Geometry::toDegrees(arc.endAngle)), "R"});
    const U5_Pnt end = arc.getEndPoint();
    m_lastPoint.x = end.x;
    m_lastPoint.y = end.y;
    m_lastPoint.z = arc.z;
    m_lastPoint.penUp = arc.penUp;
}

} // namespace CindralGui
