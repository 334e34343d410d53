// The text tool as a dialog of the host's task panel.
// It opens on the selected texts.
#pragma once

#include "Gui/EditTools/Text/TextToolTaskBox.h"
#include "Gui/EditTools/ToolTaskDialog.h"

namespace CindralGui {

class TaskDlgTextTool : public ToolTaskDialog {
public:
    using ToolTaskDialog::ToolTaskDialog;
    static void show() { showBox<TaskDlgTextTool, TextToolTaskBox>(); }
};

} // namespace CindralGui
