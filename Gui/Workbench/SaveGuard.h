// The host's Save, Save As, Save All and closing, held back where they would drop the job from a project
// or write a project under another ending. While the stock or the parts are not accepted, a save writes no
// job: the operator hears so first.
#pragma once

namespace CindralGui {

/// Puts our questions and our dialog in front of the host's own, however the operator starts them: the
/// commands by menu, tool bar or shortcut, the closing of a document's window and the quitting of the host.
/// Call it whenever the host may have made their actions; it takes effect once.
void guardSaveCommands();

} // namespace CindralGui
