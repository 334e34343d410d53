// Tidies the straight lines of a drawing before they are joined.
// Drawing programs often split one edge into pieces; the machine would slow down at each.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"

namespace CindralGui {

/// Drops the lines of one list that have no length, merges each with the following ones that carry on along
/// it, and hands the rest to the join list. With joining off, or when a single line has nothing to be joined
/// to, they go to their groups instead, without exact repeats. False when the user has cancelled.
bool simplifyLines(ImportRun& run, ImportRun::Group list);

/// The same for all four lists, each with its own progress text.
bool simplifyLines(ImportRun& run);

} // namespace CindralGui
