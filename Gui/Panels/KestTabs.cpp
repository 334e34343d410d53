// The manager of the side panels.
// Process and Job are on only for a project or an accepted stock, so no job is made from unchecked settings.
#include "Gui/Panels/KestTabs.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/View.h"
#include "Support/Strings.h"

#include <QtWidgets/QTabWidget>

namespace CindralGui {

using Host::ComboTab;

KestTabs& KestTabs::instance()
{
    static auto* const tabs = new KestTabs; // never destroyed: the host's window goes first
    return *tabs;
}

KestTabs::KestTabs()
{
    ManagerToolPaths::instance().setPanels(this);
    m_connections.push_back(Host::Events::onDocumentActivated([this](const Host::Document& document) {
        if (document != m_shown)
            slotActiveDocument(document);
    }));
    m_connections.push_back(Host::Events::onDocumentDeleted(
        [this](const Host::Document& document) { slotDeleteDocument(document); }));
}

void KestTabs::createPanels()
{
    QTabWidget* tabs = Host::comboTabs();
    if (tabs == nullptr || !m_panels.empty())
        return;
    const auto add = [&](KestTabBase* panel, const QString& title) {
        m_panels.push_back(panel);
        tabs->addTab(panel, title);
    };
    m_properties = new KestTabProp(Host::comboView());
    add(m_properties, tr("Properties"));

    enablePanels(false, false);
    Host::setCurrentTab(ComboTab::Model);
    connect(tabs, &QTabWidget::currentChanged, this,
            Host::guarded<int>([this](int index) { slotTabChanged(index); }));
    if (const Host::Document active = Host::Document::active())
        slotActiveDocument(active);
}

void KestTabs::enablePanels(bool all, bool job)
{
    if (Host::comboView() == nullptr)
        return;
    Host::comboView()->setEnabled(all);
    // Job first: when the current tab is switched off, Qt moves on to a neighbour that is still on.
    for (const ComboTab tab : {ComboTab::Job, ComboTab::Process})
        Host::setTabEnabled(tab, job);
    for (const ComboTab tab : {ComboTab::Properties, ComboTab::Tasks, ComboTab::Model})
        Host::setTabEnabled(tab, all);
    Host::setCommandEnabled("Std_Save", job);
}

void KestTabs::slotActiveDocument(const Host::Document& document)
{
    m_shown = document;
    const bool isProject = Support::endsWith(document.fileName(), ".kest");
    DocData& data = ManagerToolPaths::instance().getDocData(document);
    // Only the first time: later, an edit may have cleared the name of a document that has its material.
    if (m_known.insert(document).second && !isProject) {
        data.setUnits({});
        data.setMaterial({});
    }
    for (KestTabBase* panel : m_panels)
        panel->updateFromDocument(document);
    enablePanels(true, isProject && !(m_properties && m_properties->isAcceptanceWithdrawn(document)));
}

std::optional<UnwrappedTube> KestTabs::getUnwrappedTube(const Host::Document& document) const
{
    return m_properties ? m_properties->getUnwrappedTube(document) : std::nullopt;
}

void KestTabs::slotDeleteDocument(const Host::Document& document)
{
    m_known.erase(document);
    if (document != m_shown)
        return;
    m_shown = {};
    Host::setCurrentTab(ComboTab::Model);
    enablePanels(Host::Document::all().size() > 1, false);
    Host::setCurrentTab(ComboTab::Model);
}

void KestTabs::activateDocumentView()
{
    if (const Host::Document document = Host::Document::active()) {
        slotActiveDocument(document);
        Host::View(document).viewTop();
    }
}

void KestTabs::refreshCurrentPanel()
{
    if (const QTabWidget* tabs = Host::comboTabs())
        slotTabChanged(tabs->currentIndex());
}

void KestTabs::slotTabChanged(int index)
{
    const Host::Document document = m_shown;
    if (!document.exists() || m_panels.empty())
        return;
    const auto tab = static_cast<ComboTab>(index);
    if (tab != ComboTab::Job)
        shiftByMinBorder(document, false);
    setPartObjectsVisible(document, true);
    m_properties->showForTab(document, tab);
    if (tab != ComboTab::Process)
        ManagerToolPaths::instance().setToolPathMode(enToolPathEditMode::None);
}

} // namespace CindralGui
