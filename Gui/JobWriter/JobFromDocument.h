// Reads a document into the value from which its job is written.
// This is the only step of the job writer that asks the host for anything.
#pragma once

#include "Gui/JobWriter/Job.h"

namespace Host {
class Document;
}

namespace CindralGui {

/// The job's settings, preferences and part groups as they are now. A job without groups for a null document.
Job jobOf(const Host::Document& document);

} // namespace CindralGui
