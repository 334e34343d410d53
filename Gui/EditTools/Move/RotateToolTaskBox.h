// The task box that turns the selected objects about a typed centre.
// Nothing changes before OK.
#pragma once

#include "Gui/EditTools/ToolTaskBox.h"

class QLineEdit;

namespace CindralGui {

class RotateToolTaskBox : public ToolTaskBox {
    Q_OBJECT

public:
    explicit RotateToolTaskBox(const Host::Document& document, QWidget* parent = nullptr);

    bool readyToAccept() override;
    void accept() override;
    void reject() override {}

private:
    /// The centre is typed in the unit of the job.
    bool m_inches;
    QLineEdit* m_centreX = nullptr;
    QLineEdit* m_centreY = nullptr;
    QLineEdit* m_centreZ = nullptr;
    QLineEdit* m_angle = nullptr;
};

} // namespace CindralGui
