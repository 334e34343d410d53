// Style sheets that make our panels and dialogs look like the host's task panel.
// The host does not give out its own.
#pragma once

namespace Host {

/// The background, for a frame whose property "class" is "panel".
constexpr const char* kPanelStyle = "QFrame[class='panel']{background-color: qlineargradient(x1: 0, y1: 0, "
                                    "x2: 0, y2: 1, stop: 0 #7ba2e7, stop: 1 #6375d6);}";

/// A light-blue group box on that background.
constexpr const char* kGroupStyle =
    "QGroupBox::title{subcontrol-origin: margin;padding: 0 10px;background-color: #d6dff7;"
    "border-top: 1px solid #ffffff; border-left: 1px solid #ffffff; border-bottom: 1px solid #d6dff7;"
    "border-top-left-radius: 4px; border-top-right-radius: 4px;}"
    "QGroupBox{background-color: #d6dff7;border: 1px solid #ffffff;margin-top: 13px;"
    "border-top-right-radius: 4px;border-bottom-left-radius: 4px;border-bottom-right-radius: 4px;}";

} // namespace Host
