// What the commands of a job that was read back mean to those who draw it:
// its tools, its extents and its raster pictures.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/JobWriter/JobCommand.h"
#include "Gui/JobWriter/JobTool.h"

#include <optional>
#include <string>

namespace CindralGui {

/// The tool of a tool change; nothing if the machine has no such tool.
std::optional<JobTool> toolOf(const JobCommand& toolChange);

/// Whether the command is a point of a working move, rather than the numbers of a line that the reader did
/// not know.
bool isWorkingPoint(const JobCommand& command);

/// Sets the side of `box` that a port value of the job's header names; other ports change nothing.
void applyExtent(const JobCommand& portValue, Geometry::BoundBox3d& box);

/// The raster picture of a command, which must outlive it.
class JobPicture {
public:
    /// Throws std::out_of_range if the command is no picture.
    explicit JobPicture(const JobCommand& command);

    /// In pixels; 0 if the command does not have them all.
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Never below 1.
    float dpiX() const;
    float dpiY() const;
    /// How far the tube has turned.
    float turns() const { return m_command.values[3]; }
    /// In millimetres, with the turn applied.
    Geometry::Vector3d modelCentre() const;
    /// In inches, before the turn.
    Geometry::Vector3d jobCentre() const;

    /// A PNG file of this size, with the picture in its top left corner: marked pixels are shades of blue,
    /// the rest is transparent. The size must not be below the picture's. Empty if there is no size, or no
    /// memory for it.
    std::string toPng(int canvasWidth, int canvasHeight) const;

private:
    const JobCommand& m_command;
    int m_width = 0;
    int m_height = 0;
};

} // namespace CindralGui
