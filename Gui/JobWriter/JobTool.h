// The machine's three processes, by their tool numbers in the job text.
// Shared by all that write or read it.
#pragma once

namespace CindralGui {

enum class JobTool { None = 0, Cut = 1, Engrave = 2, Raster = 16 };

} // namespace CindralGui
