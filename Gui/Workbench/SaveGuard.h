// The host's Save and Save All, held back where they would drop the job from a project.
// While the stock or the parts are not accepted, a save writes no job: the operator hears so first.
#pragma once

#include "Host/Document.h"

namespace CindralGui {

/// Whether saving the document now replaces a project file that holds a job with one that holds none.
bool wouldDropJob(const Host::Document& document);

/// Puts the question in front of the host's Save and Save All, however the operator starts them. Call it
/// whenever the host may have made their actions; it takes effect once.
void guardSaveCommands();

} // namespace CindralGui
