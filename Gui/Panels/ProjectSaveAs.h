// Save As for project files.
// The host's own dialog offers only its own ending.
#pragma once

#include "Host/Document.h"

namespace CindralGui {

/// Asks for a name and saves the document under it. False when the user cancels, or when the save fails,
/// which the user is told.
bool saveProjectAs(const Host::Document& document);

} // namespace CindralGui
