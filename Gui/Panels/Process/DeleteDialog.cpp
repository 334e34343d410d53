// The question before automatic tabs are deleted.
// The wish not to be asked again counts only together with "Delete Tabs".
#include "Gui/Panels/Process/DeleteDialog.h"

#include "App/Preferences.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

// Builds a modal question whose two buttons end it as accepted or rejected, and turns that result
// into a yes or no for the caller. confirm() is the way in: it looks at the stored preference
// first, and creates the dialog only if that is not set.
DeleteDialog::DeleteDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_doNotShow(new QCheckBox(tr("Do not show this warning again.")))
{
    setWindowTitle(tr("Delete Automatic Tabs"));
    auto* confirmButton = new QPushButton(tr("Delete Tabs"));
    auto* cancelButton = new QPushButton(tr("Keep Tabs"));
    // Return keeps them, as Escape does.
    cancelButton->setDefault(true);
    cancelButton->setFocus();
    connect(confirmButton, &QPushButton::released, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::released, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);

    // Installed on the dialog, this layout makes it the parent of the widgets created above
    // without one, so they are destroyed with it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(
        tr("Delete these automatic tabs?\nYou can re-add them by \npressing the Reset Tabs button.") +
        "\n\n" +
        tr("Delete Tabs: they go; Cancel on this page\nand Undo Changes bring them back.\n"
           "Keep Tabs: they stay, and this is asked again.")));
    column->addWidget(m_doNotShow);
    column->addLayout(buttons);
}

bool DeleteDialog::confirm()
{
    constexpr const char* kKey = "DoNotShow";
    using Cindral::Preferences::kDeleteDialog;
    // The stored wish stands for the answer "Delete Tabs", so callers cannot tell it from a fresh
    // confirmation.
    if (kDeleteDialog.getBool(kKey))
        return true;
    DeleteDialog dialog;
    // Escape ends the dialog as rejected too, and then nothing is stored.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.m_doNotShow->isChecked())
        kDeleteDialog.setBool(kKey, true);
    return true;
}

} // namespace CindralGui
