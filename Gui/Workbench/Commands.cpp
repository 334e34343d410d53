// The commands that we add to the host.
// Only here, and in the panels' slots, is the active document asked for.
#include "Gui/Workbench/Commands.h"

#include "Gui/EditTools/Move/TaskDialogs.h"
#include "Gui/EditTools/Text/TaskDlgTextTool.h"
#include "Gui/Panels/KestTabs.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Gui/Servers/SendProject.h"
#include "Gui/Workbench/FileCommands.h"
#include "Host/Application.h"

namespace CindralGui {
namespace {

// The move-to-origin dialog gets this function as its callback. The three flags go on unchanged to
// the properties panel; while there is no such panel the pointer is null and the call does
// nothing.
void moveJobToOrigin(bool reset, bool x, bool y)
{
    if (KestTabProp* properties = KestTabs::instance().getPropertiesPanel())
        properties->moveToOrigin(reset, x, y);
}

} // namespace

std::vector<Host::Command> cindralCommands()
{
    // Each lambda that needs a document asks for the active one when the command runs, not when
    // this list is built. The list can therefore be made before a document is open, and a command
    // follows the user from one document to the next.
    return {
        {"Cindral_ImportFile", "Import file...", "Import file", "cindral_import_file", importFile},
        {"Cindral_ExportFile", "Export file...", "Export file", "cindral_export_file", exportFile},
        {"Cindral_AddFile", "Add file...", "Add file", "cindral_import_file", [] {}},
        {"Cindral_TextTool", "Text...", "Creates an annotation. CTRL to snap", "Draft_Text",
         TaskDlgTextTool::show},
        {"Cindral_MoveTool", "Move / Rotate Part", "Moves and Rotates the selected parts.", "Draft_Move",
         [] { TaskDlgMoveTool::show(Host::Document::active()); }},
        {"Cindral_MoveToOrigin", "Move to Origin", "Moves the part to the origin.",
         ":/icons/MoveToOrigin.png",
         [] { TaskDlgMoveToOriginTool::show(Host::Document::active(), moveJobToOrigin); }},
        {"Cindral_RotateTool", "Rotate",
         "Rotates the selected objects. CTRL to snap, SHIFT to constrain, ALT creates a copy (R, O)",
         "Draft_Rotate", [] { TaskDlgRotateTool::show(Host::Document::active()); }},
        {"Cindral_ManageKestServers", "&Manage KestServers...",
         "Add, Delete or Manage KestServers to send files.", "Cindral", manageKestServers},
    };
}

void CreateCindralCommands()
{
    constexpr int kMillimetreSchema = 0;
    Host::setUnitSchema(kMillimetreSchema);
    // The loop keeps the returned vector alive until it ends, and the reference is not const so
    // that each command can be moved out of it. A moved command must not be read again here.
    for (Host::Command& command : cindralCommands())
        Host::addCommand(std::move(command));
}

} // namespace CindralGui
