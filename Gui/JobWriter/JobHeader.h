// The header of a job: units, material, processes, stock, extents and start position.
// It is written after the body, which decides the last three, and the machine reads it before.
#pragma once

#include "Geometry/BoundBox.h"

#include <string>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

class JobEmitter;
struct WrapQVJ;

/// `jobBox` is the extent of the parts and all their copies in the flat layout.
std::string writeHeader(const Cindral::JobSettings& settings, const std::string& hostVersion,
                        const WrapQVJ& wrap, const Geometry::BoundBox3d& jobBox, const JobEmitter& body);

/// The comment from which the machine lays out the copies of a raw job by itself.
std::string stepRepeatComment(const Cindral::JobSettings& settings, const WrapQVJ& wrap);

} // namespace CindralGui
