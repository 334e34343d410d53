// The commands that we add to the host.
// Only here, and in the panels' slots, is the active document asked for.
#include "Gui/Workbench/Commands.h"

#include "Gui/EditTools/Text/TaskDlgTextTool.h"
#include "Gui/Workbench/FileCommands.h"
#include "Host/Application.h"

namespace CindralGui {

std::vector<Host::Command> cindralCommands()
{
    return {
        {"Cindral_ImportFile", "Import file...", "Import file", "cindral_import_file", importFile},
        {"Cindral_ExportFile", "Export file...", "Export file", "cindral_export_file", exportFile},
        {"Cindral_AddFile", "Add file...", "Add file", "cindral_import_file", [] {}},
        {"Cindral_TextTool", "Text...", "Creates an annotation. CTRL to snap", "Draft_Text",
         TaskDlgTextTool::show},
    };
}

void CreateCindralCommands()
{
    constexpr int kMillimetreSchema = 0;
    Host::setUnitSchema(kMillimetreSchema);
    for (Host::Command& command : cindralCommands())
        Host::addCommand(std::move(command));
}

} // namespace CindralGui
