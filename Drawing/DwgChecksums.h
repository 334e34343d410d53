// Checks a DWG file against the check sums that it carries, before anything is read from it.
// A converter reads a damaged object as it finds it, and a polyline then comes in bent; the sums tell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Drawing {

/// The first part of the file that fails its own check, in words for the details of a message, such as
/// "the object at byte 40,231 does not match its check sum"; nothing for a file that passes.
///
/// The formats from R13 to 2000 are checked whole: the file header, the header variables, the classes, every
/// section of the object map and every object that it lists. The formats from 2004 on (other than 2007) are
/// checked by their file header and by every page, system or data, that their page map lists, which covers
/// all that they hold. The 2007 format, and parts of the others that carry no sum, such as the preview
/// picture, are not checked.
std::optional<std::string> findDwgDamage(std::string_view dwg);

} // namespace Drawing
