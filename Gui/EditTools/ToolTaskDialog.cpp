// An editing tool as a dialog of the host's task panel.
// A dialog dies when it closes, and ends its box's work then.
#include "Gui/EditTools/ToolTaskDialog.h"

namespace CindralGui {

ToolTaskDialog::~ToolTaskDialog()
{
    if (m_box)
        m_box->release();
}

bool ToolTaskDialog::accept()
{
    if (m_box && !m_box->readyToAccept())
        return false;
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

} // namespace CindralGui
