// Adds the parts of a saved project to a job.
// Its stock and its other settings stay behind, and its automatic tabs become manual ones.
#pragma once

#include "Host/Document.h"

#include <string>

namespace Cindral {

/// Properties of the "_tab" markers that the import leaves in the "Job" group for the GUI module.
constexpr const char* kMarkerFlags = "TabFlags";
constexpr const char* kMarkerLeadInLength = "LeadInLength";

/// Does nothing for a file whose ending is not "kest". For a null document a new one is made. Throws
/// Host::Error for a path without an ending and for a file that is no sound project; the document is then as
/// it was.
void importProject(const std::string& path, const Host::Document& target);

} // namespace Cindral
