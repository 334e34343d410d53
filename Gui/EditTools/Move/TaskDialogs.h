// The move, move-to-origin and rotate tools as dialogs of the host's task panel.
// Each holds the task box of its name.
#pragma once

#include "Gui/EditTools/Move/MoveToOriginToolTaskBox.h"
#include "Gui/EditTools/ToolTaskDialog.h"

namespace CindralGui {

class TaskDlgMoveTool : public ToolTaskDialog {
public:
    using ToolTaskDialog::ToolTaskDialog;
    static void show(const Host::Document& document);

    /// Return in a field applies that field, and presses neither OK nor Cancel.
    void modifyStandardButtons(QDialogButtonBox& buttons) override;
};

class TaskDlgMoveToOriginTool : public ToolTaskDialog {
public:
    using ToolTaskDialog::ToolTaskDialog;
    static void show(const Host::Document& document, const MoveToOrigin& moveToOrigin);
};

class TaskDlgRotateTool : public ToolTaskDialog {
public:
    using ToolTaskDialog::ToolTaskDialog;
    /// Only when something is selected.
    static void show(const Host::Document& document);
};

} // namespace CindralGui
