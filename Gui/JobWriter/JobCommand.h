// A job text read back: its commands, with every move as a point of the model.
// The preview and the screen script draw from these.
#pragma once

#include "Geometry/Vector3d.h"

#include <cstdint>
#include <vector>

namespace CindralGui {

struct JobCommand {
    static constexpr char kToolChange = 'T'; ///< values: the tool (1 cut, 2 engrave, 16 raster)
    /// values: port 4010 or 4011, the axis, and the job's smallest or largest extent in inches;
    /// or port 231, the contour id, and 0.
    static constexpr char kPortValue = 'S';
    static constexpr char kPenUpMove = 'W'; ///< to `point`
    /// To `point`. One with `values` is no move, but the numbers of an unknown line read with the pen down.
    static constexpr char kPenDownMove = 'U';
    /// values: [0..2] the picture's centre in the model (mm), [3] its rotary value (turns), [4] the bytes of
    /// a row (a multiple of 4), [5] the rows, [6] and [7] dots per inch in x and y, [8..10] the centre in the
    /// job (inches).
    static constexpr char kPicture = 'P';

    char kind = 0;
    Geometry::Vector3d point; ///< millimetres
    std::vector<float> values;
    std::vector<std::uint8_t> pixels; ///< upright: row 0 lies at the largest y
};

/// A new group starts at each pen-up line and after each raster block.
using JobCommandGroups = std::vector<std::vector<JobCommand>>;

/// A position of the machine: inches, and the tube's rotation in turns.
struct JobPoint {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float u = 0.0F;
};

/// The point of the model that lies at `point`: scaled to millimetres and turned about the X axis by -u
/// turns.
Geometry::Vector3d jobPointToModel(JobPoint point);

} // namespace CindralGui
