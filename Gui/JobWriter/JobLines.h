// The shapes that every line of a job text takes.
// Values come first and the command last, one blank apart; a line ends with CR LF.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace CindralGui {

void appendJobLine(std::string& text, std::initializer_list<std::string_view> words);

/// Sends two values to a port of the controller.
void appendPortLine(std::string& text, std::string_view first, std::string_view second, int port,
                    std::string_view comment = {});

void appendCommentLine(std::string& text, std::string_view comment);

/// A comment that other software reads: a JSON object of numbers, without blanks.
void appendJsonComment(std::string& text,
                       std::initializer_list<std::pair<std::string_view, std::string>> members);

/// Free text as the value of a port. Whatever could end the value or the line becomes a blank.
std::string tildeText(std::string_view freeText);

} // namespace CindralGui
