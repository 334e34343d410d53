// The look that the server dialogs share.
// Qt owns every widget made here through its parent.
#include "Gui/Servers/DialogFrame.h"

#include "Host/PanelStyle.h"

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

// Builds the nested layouts of a dialog: a styled frame fills the dialog edge to edge, and the
// layout returned for it is where group boxes can be appended, each returning its own inner layout
// for the caller to fill.
QVBoxLayout* addDialogFrame(QDialog& dialog)
{
    auto* frame = new QFrame(&dialog);
    frame->setProperty("class", "panel");
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame->setStyleSheet(Host::kPanelStyle);

    auto* outer = new QVBoxLayout(&dialog);
    outer->setObjectName("frameLayout");
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return new QVBoxLayout(frame);
}

QVBoxLayout* addGroupBox(QVBoxLayout& layout, const QString& title, const QString& objectName,
                         const QString& layoutName)
{
    // Made without a parent: addWidget() gives it to the widget that `layout` is installed on.
    auto* box = new QGroupBox(title);
    box->setObjectName(objectName);
    box->setStyleSheet(Host::kGroupStyle);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout.addWidget(box);

    auto* inner = new QVBoxLayout(box);
    inner->setObjectName(layoutName);
    return inner;
}

} // namespace CindralGui
