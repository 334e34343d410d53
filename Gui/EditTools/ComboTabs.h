// Keeps the side panels out of reach while an editing tool is open.
// Shared by all task boxes.
#pragma once

namespace CindralGui {

/// `all` switches the Model and Properties tabs of the Combo View, `job` the Process and Job tabs. The Tasks
/// tab, which holds the box, is left alone. Nothing happens without a Combo View.
void enableTabs(bool all, bool job);

} // namespace CindralGui
