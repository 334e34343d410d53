// Takes a STEP file, solid by solid, through the stock dialog into the groups of a document.
// Each accepted solid becomes a part with its contours, and stays beside them, hidden, in "StepModel".
#pragma once

#include "Host/Document.h"

#include <string>

namespace CindralGui {

/// Returns when the user has answered for every solid. Without a document, the first accepted solid makes a
/// new one. A solid that is skipped, cancelled or cannot be unfolded leaves no trace; the user is told of the
/// last. Throws Host::Error, before anything has changed, for a file that is missing or cannot be read.
void importStep(const std::string& path, const Host::Document& document, bool addToCurrent);

} // namespace CindralGui
