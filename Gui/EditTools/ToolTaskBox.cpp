// What the task boxes of the editing tools have in common.
// The document can be closed while a box is open.
#include "Gui/EditTools/ToolTaskBox.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/EditTools/ComboTabs.h"
#include "Gui/EditTools/LinkStyle.h"
#include "Host/Closing.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace CindralGui {

ToolTaskBox::ToolTaskBox(Host::Document document, const QString& title, const QIcon& icon, QWidget* parent)
    : QWidget(parent),
      m_document(std::move(document)),
      m_jobTabsEnabled(Host::isTabEnabled(Host::ComboTab::Process))
{
    setWindowTitle(title);
    setWindowIcon(icon);
    if (m_document)
        ManagerToolPaths::instance().getDocData(m_document);
    enableTabs(false, false);
}

void ToolTaskBox::watchTabs()
{
    if (const QTabWidget* tabs = Host::comboTabs())
        m_tabConnection = connect(tabs, &QTabWidget::currentChanged, this, &ToolTaskBox::slotTabChanged);
}

void ToolTaskBox::slotTabChanged()
{
    disconnect(m_tabConnection);
    // Later, since the tab also changes in the middle of closing a document or this very dialog.
    QTimer::singleShot(0, this, Host::guarded([this] {
                           if (m_released)
                               return;
                           leave();
                           Host::TaskPanel::closeDialog();
                       }));
}

void ToolTaskBox::release()
{
    if (std::exchange(m_released, true))
        return;
    Host::runGuarded([this] { finish(); });
    Host::runGuarded([this] { restoreTabs(); });
    // The host goes back to the tab from which the tool was opened, even if that stays off.
    QTimer::singleShot(0, [] {
        if (const QTabWidget* tabs = Host::comboTabs();
            tabs != nullptr && !tabs->isTabEnabled(tabs->currentIndex()))
            Host::setCurrentTab(Host::isTabEnabled(Host::ComboTab::Properties) ? Host::ComboTab::Properties
                                                                               : Host::ComboTab::Model);
    });
}

void ToolTaskBox::restoreTabs() const
{
    enableTabs(true, m_jobTabsEnabled && m_document && m_document == Host::Document::active());
}

void ToolTaskBox::recompute() const
{
    if (m_document.exists() && !Host::isClosing(m_document))
        m_document.recompute();
}

QPushButton* ToolTaskBox::makeLink(const QString& text, const QString& iconPath)
{
    auto* link = new QPushButton(QIcon(iconPath), text, this);
    link->setIconSize({32, 32});
    link->setFlat(true);
    link->setStyleSheet(kLinkStyle);
    return link;
}

} // namespace CindralGui
