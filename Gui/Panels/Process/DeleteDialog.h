// The question before automatic tabs are deleted,
// which the user can switch off for good.
#pragma once

#include <QtWidgets/QDialog>

class QCheckBox;

namespace CindralGui {

class DeleteDialog : public QDialog {
    Q_OBJECT

public:
    explicit DeleteDialog(QWidget* parent = nullptr);

    /// Asks, unless the user has chosen not to be asked again. True means delete.
    static bool confirm();

private:
    QCheckBox* m_doNotShow;
};

} // namespace CindralGui
