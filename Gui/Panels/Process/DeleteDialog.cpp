// The question before automatic tabs are deleted.
// The wish not to be asked again counts only together with "Delete".
#include "Gui/Panels/Process/DeleteDialog.h"

#include "App/Preferences.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

DeleteDialog::DeleteDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_doNotShow(new QCheckBox(tr("Do not show this warning again.")))
{
    auto* confirmButton = new QPushButton(tr("Delete"));
    auto* cancelButton = new QPushButton(tr("Cancel"));
    connect(confirmButton, &QPushButton::released, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::released, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancelButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(
        tr("Delete these automatic tabs?\nYou can re-add them by \npressing the Reset Tabs button.")));
    column->addWidget(m_doNotShow);
    column->addLayout(buttons);
}

bool DeleteDialog::confirm()
{
    constexpr const char* kKey = "DoNotShow";
    using Cindral::Preferences::kDeleteDialog;
    if (kDeleteDialog.getBool(kKey))
        return true;
    DeleteDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.m_doNotShow->isChecked())
        kDeleteDialog.setBool(kKey, true);
    return true;
}

} // namespace CindralGui
