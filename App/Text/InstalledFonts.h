// The list of this computer's fonts.
// The only code that asks fontconfig.
#pragma once

#include "App/Text/KestFontHelper.h"

#include <vector>

namespace Cindral {

/// Every installed outline font, the plainest cut of each style first. Fonts that drawings commonly ask for,
/// Arial above all, are listed under their own names and file names even where only a look-alike is
/// installed.
std::vector<FontFile> installedFonts();

} // namespace Cindral
