// The style sheet of a button that looks like a link.
// Task boxes and side panels share it.
#pragma once

namespace CindralGui {

constexpr const char* kLinkStyle =
    "QPushButton {background-color: transparent;border: 1px solid transparent;color: #0033ff;text-align: "
    "left;} "
    "QPushButton:hover {color: #0099ff; text-decoration: underline;} QPushButton:disabled {color:#808080;}";

} // namespace CindralGui
