// The outlines of a text object as contours of the job.
// They are laid out in App/Text, which the 3D view draws from as well.
#pragma once

#include "Gui/JobWriter/Job.h"

namespace Cindral {
class TextObject;
}

namespace CindralGui {

/// The closed glyph outlines in reading order, and their box, in which spaces count too. What the user must
/// know about the text's fonts is appended to `warnings`.
JobText getTextContours(const Cindral::TextObject& object, std::vector<std::string>& warnings);

} // namespace CindralGui
