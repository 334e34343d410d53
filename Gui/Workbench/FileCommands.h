// What the import and export commands do.
// They ask the questions and pick the files; the importers do the rest.
#pragma once

namespace CindralGui {

void importFile();
void exportFile();

} // namespace CindralGui
