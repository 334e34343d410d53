// What happens when the user switches to the workbench and away from it.
// The task watcher comes and goes with it; the panels are made once.
#include "Gui/Workbench/Workbench.h"

#include "Gui/Panels/KestTabs.h"
#include "Gui/Workbench/Commands.h"
#include "Gui/Workbench/SaveGuard.h"

#include <QtCore/QTimer>

namespace CindralGui {

std::vector<std::string> Workbench::commands()
{
    // "Add file" does nothing yet: it stays a command that scripts may name, but no menu or tool bar offers
    // it, so that nobody clicks it in vain.
    constexpr const char* kPlaceholder = "Cindral_AddFile";
    std::vector<std::string> names;
    for (const Host::Command& command : cindralCommands())
        if (command.name != kPlaceholder)
            names.push_back(command.name);
    return names;
}

void Workbench::activated()
{
    KestTabs::instance().createPanels();
    guardSaveCommands();
    // Later, since at start-up the host has yet to restore its window's layout.
    QTimer::singleShot(0, KestTabs::showComboView);
    Host::TaskPanel::showWatcher("Modify objects", "Draft_Drawing",
                                 {"Cindral_MoveTool", "Cindral_MoveToOrigin", "Std_Delete",
                                  "Cindral_TextTool", "Cindral_ImportImage"});
}

void Workbench::deactivated()
{
    Host::TaskPanel::clearWatchers();
}

} // namespace CindralGui
