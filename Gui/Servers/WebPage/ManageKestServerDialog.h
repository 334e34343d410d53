// A dialog that shows a server's web page inside the program.
// The Manage button does not use it: that opens the desktop's browser.
#pragma once

#include <QtWidgets/QDialog>

class QWebEngineView;

namespace CindralGui {

class ManageKestServerDialog : public QDialog {
    Q_OBJECT

public:
    explicit ManageKestServerDialog(QWidget* parent);
    ManageKestServerDialog(QWidget* parent, const QString& address);

private:
    QWebEngineView* m_view;
};

} // namespace CindralGui
