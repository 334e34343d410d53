// An editing tool as a dialog of the host's task panel.
// OK and Cancel both close it, unless a field of the box holds a text that it refuses.
#pragma once

#include "Gui/EditTools/ToolTaskBox.h"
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

protected:
    /// Does nothing while another tool is open.
    template <typename Dialog, typename Box, typename... Arguments>
    static void showBox(const Arguments&... arguments)
    {
        if (Host::TaskPanel::hasDialog())
            return;
        auto* box = new Box(arguments...);
        Host::TaskPanel::showDialog(std::make_unique<Dialog>(box));
        box->watchTabs();
        box->setFocus();
    }

private:
    QPointer<ToolTaskBox> m_box; ///< The host owns it.
};

} // namespace CindralGui
