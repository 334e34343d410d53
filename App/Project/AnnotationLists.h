// Brings back the texts of a project that stores them as annotation lists.
// The host does not know that type and drops such objects on opening, which would leave them out of the next
// job.
#pragma once

#include "Host/Document.h"

namespace Cindral {

/// For a document that has just been opened: each of them becomes a text object at its place in its group.
/// The user is warned when they cannot be read.
void restoreAnnotationLists(const Host::Document& document);

} // namespace Cindral
