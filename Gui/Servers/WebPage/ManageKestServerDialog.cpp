// A dialog that shows a server's web page inside the program.
// The only user of Qt WebEngine.
#include "Gui/Servers/WebPage/ManageKestServerDialog.h"

#include "Gui/Servers/DialogFrame.h"

#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {

ManageKestServerDialog::ManageKestServerDialog(QWidget* parent)
    : QDialog(parent, kServerDialogFlags), m_view(new QWebEngineView(this))
{
    (new QVBoxLayout(this))->addWidget(m_view);
    resize(900, 640);
}

ManageKestServerDialog::ManageKestServerDialog(QWidget* parent, const QString& address)
    : ManageKestServerDialog(parent)
{
    m_view->load(QUrl(address, QUrl::TolerantMode));
    m_view->resize(size());
}

} // namespace CindralGui
