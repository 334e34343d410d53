// The shapes that every line of a job text takes.
// Values come first and the command last, one blank apart; a line ends with CR LF.
#include "Gui/JobWriter/JobLines.h"

namespace CindralGui {

void appendJobLine(std::string& text, std::initializer_list<std::string_view> words)
{
    std::string_view separator;
    for (const std::string_view word : words) {
        text += std::exchange(separator, " ");
        text += word;
    }
    text += "\r\n";
}

void appendPortLine(std::string& text, std::string_view first, std::string_view second, int port,
                    std::string_view comment)
{
    if (comment.empty())
        appendJobLine(text, {first, second, std::to_string(port), "set_port_ex"});
    else
        appendJobLine(text, {first, second, std::to_string(port), "set_port_ex", "`", comment});
}

void appendCommentLine(std::string& text, std::string_view comment)
{
    appendJobLine(text, {"`", comment});
}

void appendJsonComment(std::string& text,
                       std::initializer_list<std::pair<std::string_view, std::string>> members)
{
    std::string object;
    for (const auto& [key, value] : members)
        object.append(object.empty() ? "{\"" : ",\"").append(key).append("\":").append(value);
    appendCommentLine(text, object + "}");
}

std::string tildeText(std::string_view freeText)
{
    std::string value = "~ ";
    for (const char c : freeText)
        value += c == '\r' || c == '\n' || c == '~' || c == '\0' ? ' ' : c;
    return value + "~";
}

} // namespace CindralGui
