// The text tool as a dialog of the host's task panel.
// OK and Cancel both close it.
#pragma once

#include "Host/Commands.h"

#include <QtCore/QPointer>

namespace CindralGui {

class TextToolTaskBox;

class TaskDlgTextTool : public Host::TaskDialog {
public:
    /// Opens the tool on the selected texts. Nothing happens while another tool is open.
    static void show();

    TaskDlgTextTool();
    ~TaskDlgTextTool() override;
    TaskDlgTextTool(const TaskDlgTextTool&) = delete;
    TaskDlgTextTool& operator=(const TaskDlgTextTool&) = delete;

    QWidget* form() override;
    bool accept() override;
    bool reject() override;

private:
    QPointer<TextToolTaskBox> m_box; ///< The host owns it.
};

} // namespace CindralGui
