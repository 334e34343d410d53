// Writes the lines of a job's body, and remembers what the machine has been told so far:
// its tool, pen, height and position. One emitter serves one job.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"
#include "Gui/JobWriter/JobLines.h"
#include "Gui/JobWriter/JobTool.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

struct WrapQVJ;

/// The number by which the header's process lines and the body's tool changes refer to a tool; 0 if it is not
/// used.
struct ToolIndices {
    int cut = 0;
    int engrave = 0;
    int raster = 0;
};

/// What the first pen-down of a part says about it. Only the raw job has more than the id.
struct ShapeInfo {
    struct Tab {
        Geometry::Vector3d position;
        double length = 0.0;
        int type = 0;
    };

    int contourId = 0; ///< 0: the part is not announced
    Geometry::BoundBox3d box;
    std::vector<Tab> tabs;
    bool hasToolPath = false;
    bool offsetSide = false;
    bool clockwise = false;
};

/// Arguments are millimetres; the lines are in inches.
class JobEmitter {
public:
    struct Options {
        bool writeShapeInfo = false;
        double shiftX = 0.0; ///< added to every move and arc, not to the comments that describe a part
        double shiftY = 0.0;
    };

    /// `wrap` must outlive the emitter.
    JobEmitter(const WrapQVJ& wrap, Options options);

    /// Takes `position`, at travel height, as the job's start and the head's position. Only the first call
    /// counts.
    void startAt(const U5_Pnt& position);

    /// Lifts the pen and selects `tool`, unless it is the current one.
    void toolChange(JobTool tool);
    /// Sets the height to which the machine lifts the pen, if it has changed.
    void writeSPU(double height);
    /// Returns the end-cut value that was held back while the pen was down, or 0.
    /// The caller passes it to `writeTubeEndCut` once the head has been lifted.
    int penUp();
    /// Announces `shape()` first, if its id is new.
    void penDown();
    /// 1 and 3 open the tube's first and second end cut, and wait for the pen to be up; 2 and 4 close them.
    /// Other values do nothing.
    void writeTubeEndCut(int value);

    /// A straight move. One that goes nowhere is dropped, unless it is forced or follows a tool change.
    void moveTo(const U5_Pnt& target, bool force = false);
    void writeArc(const U5_Pnt& arc);
    /// Appends a finished raster block.
    void writeBlock(std::string_view block) { m_text += block; }

    ShapeInfo& shape() { return m_shape; }
    const WrapQVJ& wrap() const { return m_wrap; }
    const std::string& text() const { return m_text; }
    /// Where the head is, without the shift.
    const U5_Pnt& lastPoint() const { return m_lastPoint; }
    U5_Pnt startPosition() const { return m_startPosition.value_or(U5_Pnt()); }
    const ToolIndices& toolIndices() const { return m_toolIndices; }
    JobTool currentTool() const { return m_tool; }
    bool penIsUp() const { return m_penIsUp; }

private:
    void writeLine(std::initializer_list<std::string_view> words) { appendJobLine(m_text, words); }
    void writeShapeInfo();
    void writeEndCutLine(int value);
    void writeTubeCorner(double radius);
    void writeMove(const U5_Pnt& target);

    const WrapQVJ& m_wrap;
    Options m_options;
    std::string m_text;
    ShapeInfo m_shape;

    std::optional<U5_Pnt> m_startPosition;
    U5_Pnt m_lastPoint;
    JobTool m_tool = JobTool::None;
    ToolIndices m_toolIndices;
    int m_nextToolIndex = 1;
    bool m_toolJustChanged = false;
    bool m_penIsUp = false; ///< unknown at the start, so the first pen-up is always written
    std::optional<double> m_lastSpuHeight;
    double m_lastPort169 = 0.0;
    int m_lastContourId = 0;
    int m_pendingEndCut = 0;
    int m_lastEndCut = 0;
};

} // namespace CindralGui
