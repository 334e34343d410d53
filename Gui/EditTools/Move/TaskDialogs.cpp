// The move, move-to-origin and rotate tools as dialogs of the host's task panel.
// Each holds the task box of its name.
#include "Gui/EditTools/Move/TaskDialogs.h"

#include "Gui/EditTools/Move/MoveToolTaskBox.h"
#include "Gui/EditTools/Move/RotateToolTaskBox.h"
#include "Host/Selection.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace CindralGui {
void TaskDlgMoveTool::show(const Host::Document& document)
{
    showBox<TaskDlgMoveTool, MoveToolTaskBox>(document);
}

void TaskDlgMoveTool::modifyStandardButtons(QDialogButtonBox& buttons)
{
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        if (QPushButton* button = buttons.button(which)) {
            button->setDefault(false);
            button->setAutoDefault(false);
        }
    }
}

void TaskDlgMoveToOriginTool::show(const Host::Document& document, const MoveToOrigin& moveToOrigin)
{
    showBox<TaskDlgMoveToOriginTool, MoveToOriginToolTaskBox>(document, moveToOrigin);
}

void TaskDlgRotateTool::show(const Host::Document& document)
{
    if (!Host::Selection::objects(document).empty())
        showBox<TaskDlgRotateTool, RotateToolTaskBox>(document);
}

} // namespace CindralGui
