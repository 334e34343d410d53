// The move, move-to-origin and rotate tools as dialogs of the host's task panel.
// A dialog dies when it closes, and ends its box's work then.
#include "Gui/EditTools/Move/TaskDialogs.h"

#include "Gui/EditTools/Move/MoveToolTaskBox.h"
#include "Gui/EditTools/Move/RotateToolTaskBox.h"
#include "Host/Selection.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace CindralGui {
namespace {

template <typename Dialog, typename Box, typename... Arguments>
void showBox(const Arguments&... arguments)
{
    if (Host::TaskPanel::hasDialog())
        return;
    auto* box = new Box(arguments...);
    Host::TaskPanel::showDialog(std::make_unique<Dialog>(box));
    box->watchTabs();
    box->setFocus();
}

} // namespace

ToolTaskDialog::~ToolTaskDialog()
{
    if (m_box)
        m_box->release();
}

bool ToolTaskDialog::accept()
{
    if (m_box)
        m_box->accept();
    return true;
}

bool ToolTaskDialog::reject()
{
    if (m_box)
        m_box->reject();
    return true;
}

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
