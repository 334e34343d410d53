// What happens when the user switches to the workbench and away from it.
// Its menu and tool bar are laid out by Mod/InitGui.py.
#pragma once

#include <string>
#include <vector>

namespace CindralGui {

class Workbench {
public:
    /// The names of our commands, in the order of the menu.
    static std::vector<std::string> commands();

    static void activated();
    /// The panels stay.
    static void deactivated();
};

} // namespace CindralGui
