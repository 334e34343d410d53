// The codes inside the texts of a drawing: %% for special characters, and MTEXT's backslash codes and braces.
// Unknown and malformed codes never fail; they are dropped or shown as they are.
#pragma once

#include "Drawing/TextLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Drawing {

/// A single-line text with %%c, %%d, %%p, %%% and %%nnn resolved, and the line switches %%u, %%o and %%k
/// dropped.
std::string plainText(std::string_view text);

struct TextRun {
    std::string text;
    TextFragment format; ///< Without text and location. Its height is in the units of the text's frame.
};

struct Paragraph {
    std::vector<TextRun> runs;
    double emptyHeight = 0.0; ///< The height in force at its end, for a paragraph without runs.
    std::optional<HorizontalMode> alignment; ///< Absent when it follows the attachment point.
    std::optional<double> lineSpacingFactor;
};

/// Splits the contents of an MText into paragraphs of equally formatted runs, beginning in the format of
/// `start`.
std::vector<Paragraph> parseParagraphs(std::string_view contents, const TextFragment& start);

} // namespace Drawing
