// The text tool as a dialog of the host's task panel.
// OK and Cancel both close it.
#include "Gui/EditTools/Text/TaskDlgTextTool.h"

#include "Gui/EditTools/Text/TextToolTaskBox.h"
#include "Host/Error.h"

namespace CindralGui {

void TaskDlgTextTool::show()
{
    if (Host::TaskPanel::hasDialog())
        return;
    auto dialog = std::make_unique<TaskDlgTextTool>();
    TextToolTaskBox* box = dialog->m_box;
    Host::TaskPanel::showDialog(std::move(dialog));
    box->watchTabs();
    box->setFocus();
}

TaskDlgTextTool::TaskDlgTextTool() : m_box(new TextToolTaskBox) {}

TaskDlgTextTool::~TaskDlgTextTool()
{
    if (m_box)
        Host::runGuarded([this] { m_box->release(); });
}

QWidget* TaskDlgTextTool::form()
{
    return m_box;
}

bool TaskDlgTextTool::accept()
{
    if (m_box)
        m_box->accept();
    return true;
}

bool TaskDlgTextTool::reject()
{
    if (m_box)
        m_box->reject();
    return true;
}

} // namespace CindralGui
