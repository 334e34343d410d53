// What happens when the user switches to the workbench and away from it.
// Its menu and tool bar are laid out by Mod/InitGui.py.
#pragma once

#include <string>
#include <vector>

namespace CindralGui {

class Workbench {
public:
    /// The names of the commands that the menu and the tool bar offer, in their order.
    static std::vector<std::string> commands();

    static void activated();
    /// The panels stay.
    static void deactivated();
};

} // namespace CindralGui
