// The DWG copy of a job's paths, which the environment variable "ORVANE_DWG" asks for.
// It is a by-product of saving a project, and must never get in the way of that.
#pragma once

#include "Gui/Preview/Hmi/JobScript.h"

#include <string>
#include <vector>

namespace CindralGui::Hmi {

/// Writes "bracket_inch_qvj.dwg" beside "bracket.kest": one 3D polyline for each wire, in inches, on its
/// tool's layer. The variable's value names the version, by year or release ("2004", "R18"); any other value
/// gives that of 2010. Does nothing without the variable or without a project file. Never throws. Returns
/// what there is to tell on the console, which is nothing when all went as asked.
std::string saveDwgCopy(const std::vector<JobWire>& wires, const std::string& projectFile);

} // namespace CindralGui::Hmi
