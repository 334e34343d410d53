// The move, move-to-origin and rotate tools as dialogs of the host's task panel.
// OK and Cancel both close them. Nothing is shown while another tool is open.
#pragma once

#include "Gui/EditTools/Move/MoveToOriginToolTaskBox.h"
#include "Host/Commands.h"

#include <QtCore/QPointer>

namespace CindralGui {

class ToolTaskDialog : public Host::TaskDialog {
public:
    explicit ToolTaskDialog(ToolTaskBox* box) : m_box(box) {}
    ~ToolTaskDialog() override;
    ToolTaskDialog(const ToolTaskDialog&) = delete;
    ToolTaskDialog& operator=(const ToolTaskDialog&) = delete;

    QWidget* form() override { return m_box; }
    bool accept() override;
    bool reject() override;

private:
    QPointer<ToolTaskBox> m_box; ///< The host owns it.
};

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
