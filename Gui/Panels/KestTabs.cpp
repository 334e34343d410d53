// The manager of the side panels.
// Process and Job are on only for a project or an accepted stock, so no job is made from unchecked settings.
#include "Gui/Panels/KestTabs.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Panels/Job/KestTabJob.h"
#include "Gui/Panels/Job/StepRepeatGrid.h"
#include "Gui/Panels/Process/KestTabEdit.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Host/Closing.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/View.h"
#include "Support/Strings.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTabBar>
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
    // The host's own Import command and scripts add projects too, and those parts have no kerf either.
    m_connections.push_back(Host::Events::onProjectAdded([this](const Host::Document& document) {
        if (document == m_shown)
            prepareForNewParts();
    }));
    m_connections.push_back(Host::Events::onDocumentDeleted(
        [this](const Host::Document& document) { slotDeleteDocument(document); }));
    m_connections.push_back(Host::Events::onRestoreFinished(
        [this](const Host::Document& document) { m_opened.insert(document); }));

    // Here rather than with the panels, so that it runs before the job is written.
    m_connections.push_back(
        Host::Events::onSaveStarted([this](const Host::Document& document, Host::ArchiveEntries&) {
            if (m_panels.empty())
                return;
            m_process->slotSaveDocument(document);
            m_job->slotSaveDocument(document);
        }));
    m_connections.push_back(Host::Events::onSaveFinished([this](const Host::Document& document) {
        if (m_job != nullptr)
            m_job->reapplyBorderShift(document);
    }));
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
    m_process = new KestTabEdit(Host::comboView());
    add(m_process, tr("Process"));
    m_job = new KestTabJob(Host::comboView());
    add(m_job, tr("Job"));
    // After the Properties panel, which may withdraw the acceptance.
    m_connections.push_back(Host::Events::onPreferencesApplied([this] { slotAppliedPreferences(); }));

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

void KestTabs::showComboView()
{
    const QTabWidget* tabs = Host::comboTabs();
    auto* dock = tabs != nullptr ? qobject_cast<QDockWidget*>(Host::comboView()->parentWidget()) : nullptr;
    if (dock == nullptr)
        return;
    dock->show();
    dock->raise();
    const int width = std::max(tabs->tabBar()->sizeHint().width(), tabs->minimumSizeHint().width());
    if (dock->width() < width)
        Host::mainWindow()->resizeDocks({dock}, {width}, Qt::Horizontal);
}

void KestTabs::prepareForNewParts()
{
    if (m_panels.empty() || !m_shown.exists())
        return;
    m_process->interruptEdit();
    Host::setCurrentTab(ComboTab::Model);
    if (ManagerToolPaths::instance().getDocData(m_shown).makeJob || Host::isTabEnabled(ComboTab::Job))
        m_properties->withdrawAcceptance();
}

void KestTabs::slotActiveDocument(const Host::Document& document)
{
    if (Host::isClosing(m_shown))
        forgetClosingDocument(m_shown);
    if (!m_panels.empty()) {
        m_process->interruptEdit();
        m_job->leave();
    }
    m_shown = document;
    const bool isProject = Support::endsWith(document.fileName(), ".kest");
    DocData& data = ManagerToolPaths::instance().getDocData(document);
    // Only the first time: a document that becomes a project later keeps the material chosen for it.
    if (m_known.insert(document).second && !isProject) {
        data.setUnits({});
        data.setMaterial({});
    }
    for (KestTabBase* panel : m_panels)
        panel->updateFromDocument(document);
    // An open tool would go on editing a job that is out of sight, and give these tabs that job's state.
    Host::TaskPanel::closeOwnDialog();
    enablePanels(true, isProject && !(m_properties && m_properties->isAcceptanceWithdrawn(document)));
    // Copies are cut with the job shifted by its border, and only the Job panel shows it there, with the
    // copies and their sheet. So a project opens with the view on what it cuts.
    if (m_opened.erase(document) > 0 && isProject && data.stepRepeat && Host::isTabEnabled(ComboTab::Job) &&
        !Host::isCurrentTab(ComboTab::Job))
        Host::setCurrentTab(ComboTab::Job);
    else
        refreshJobPanels();
}

void KestTabs::slotAppliedPreferences()
{
    m_process->slotAppliedPreferencesDocument();
    refreshJobPanels();
}

void KestTabs::refreshJobPanels()
{
    if (Host::isCurrentTab(ComboTab::Process) || Host::isCurrentTab(ComboTab::Job))
        refreshCurrentPanel();
}

TabMode KestTabs::getTabMode() const
{
    return m_process != nullptr ? m_process->tabMode() : TabMode::None;
}

LeadInMode KestTabs::getLeadInMode() const
{
    return m_process != nullptr ? m_process->leadInMode() : LeadInMode::None;
}

Cut2DMode KestTabs::getCut2DMode() const
{
    return m_process != nullptr ? m_process->cut2DMode() : Cut2DMode::None;
}

int KestTabs::getOffsetMode() const
{
    return m_process != nullptr ? m_process->offsetMode() : -1;
}

double KestTabs::getTabLength() const
{
    return m_process != nullptr ? KestTabEdit::getTabLength() : 0.0;
}

double KestTabs::getLeadInLength() const
{
    return m_process != nullptr ? KestTabEdit::getLeadInLength() : 0.0;
}

void KestTabs::setEditModified()
{
    if (m_process != nullptr)
        m_process->setModified();
}

std::optional<UnwrappedTube> KestTabs::getUnwrappedTube(const Host::Document& document) const
{
    return m_properties ? m_properties->getUnwrappedTube(document) : std::nullopt;
}

void KestTabs::forgetClosingDocument(const Host::Document& document)
{
    // Its view is gone already, so no change of editing mode may reach for its display objects.
    if (DocData* closing = ManagerToolPaths::instance().findDocData(document))
        closing->toolPaths.clear();
    if (!m_panels.empty()) {
        m_process->slotDeleteDocument(document);
        m_job->slotDeleteDocument(document);
    }
}

void KestTabs::slotDeleteDocument(const Host::Document& document)
{
    m_known.erase(document);
    m_opened.erase(document);
    forgetClosingDocument(document);
    if (document != m_shown)
        return;
    m_shown = {};
    Host::TaskPanel::closeOwnDialog();
    ManagerToolPaths::instance().setToolPathMode(enToolPathEditMode::None);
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
    m_job->leave();
    if (tab == ComboTab::Process) {
        m_process->refresh(document);
    } else {
        m_process->interruptEditIfOutOfReach();
        ManagerToolPaths::instance().setToolPathMode(enToolPathEditMode::None);
    }
    // The editing mode, set above for every panel, has just shown or hidden each display.
    setPartObjectsVisible(document, true, ToolPathDisplays::AsTheyAre);
    m_properties->showForTab(document, tab);
    // Last, since its outline of the stock takes the place of the Properties panel's.
    if (tab == ComboTab::Job)
        m_job->refresh(document);
    else
        setStepRepeatGridVisible(document, false);
}

} // namespace CindralGui
