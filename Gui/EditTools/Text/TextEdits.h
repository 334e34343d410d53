// What the controls of the text tool do to a text.
// None of these arranges the lines: that is alignText's step.
#pragma once

#include "App/Text/Text.h"

#include <string>
#include <string_view>

namespace CindralGui {

/// Each line followed by a line feed.
std::string editorText(const Cindral::Text& text);

/// Replaces the lines by those of the editor. A new line takes after line 0. Where a list has no entry at
/// all, it takes entry 0 of the same list of `model`, or else a default. No entry is ever removed.
void setEditorText(Cindral::Text& text, std::string_view editorText, const Cindral::Text& model);

/// The height of a line's capitals in millimetres, which is what the user knows as its size.
double capitalHeight(const Cindral::TextFragment& line);
void setCapitalHeight(Cindral::Text& text, double height);

/// These keep the height of the capitals, which fonts fill their em with to different degrees.
void setFontFile(Cindral::Text& text, const std::string& fontFile);
void removeBold(Cindral::Text& text);
void removeItalic(Cindral::Text& text);

} // namespace CindralGui
