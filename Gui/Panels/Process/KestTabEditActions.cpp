// The Process panel: its pages and click modes,
// and what each way of leaving a page does with the running edit.
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Panels/Process/DeleteDialog.h"
#include "Gui/Panels/Process/KestTabEdit.h"
#include "Host/Commands.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace CindralGui {
namespace {

using Host::ComboTab;

// Moves the Process panel between its main page and its editing pages, and settles what becomes of
// a running edit on the way. Opening a page goes through setPage, which shows it, locks or frees
// the other Combo View tabs and gives the shared tool path manager the matching mode. Leaving the
// tab or lead-in page by Done or Cancel first ends the manager's edit and then returns to the main
// page. Two flags steer this: m_modified makes Cancel ask, and m_editLeftTraces makes a discarded
// edit still outdate the project. interruptEdit picks one of these ways out when the user is taken
// elsewhere.
ManagerToolPaths& manager()
{
    return ManagerToolPaths::instance();
}

enToolPathEditMode modeOf(ProcessPage page)
{
    switch (page) {
    case ProcessPage::Tabs: return enToolPathEditMode::Tabs;
    case ProcessPage::LeadIns: return enToolPathEditMode::LeadIns;
    case ProcessPage::Offsets: return enToolPathEditMode::Offsets;
    case ProcessPage::Cut2D: return enToolPathEditMode::Cut2D;
    case ProcessPage::Main: break;
    }
    // Main is an ordinary mode, not None, which setPage keeps for when another tab is in front.
    return enToolPathEditMode::Normal;
}

/// An id without a hint leaves the label as it is.
void showHint(QLabel* label, int id, const QStringList& hints)
{
    // An id of -1, which a button group gives when nothing is checked, also falls back to the
    // present text.
    label->setText(hints.value(id, label->text()));
}

bool hasEditedTabs(const DocData& job)
{
    // A job without tool paths counts as unedited, so interruptEdit discards there.
    return std::any_of(job.toolPaths.begin(), job.toolPaths.end(),
                       [](const auto& entry) { return entry.second.differsFromSnapshot(); });
}

} // namespace

void KestTabEdit::setPage(ProcessPage page)
{
    // refresh() passes the page that is already shown: the widgets and tabs are then left alone,
    // but the mode below is still set again.
    if (std::exchange(m_page, page) != page) {
        // Qt would pass a hidden button's focus on, as far as another document's view, and activate that.
        if (isAncestorOf(QApplication::focusWidget()))
            setFocus();
        m_form.showPage(page);
        enableOtherTabs(page == ProcessPage::Main);
    }
    // Behind another tab the page is remembered while its mode is off. The next refresh() restores
    // the mode.
    manager().setToolPathMode(Host::isCurrentTab(ComboTab::Process) ? modeOf(page)
                                                                    : enToolPathEditMode::None);
}

void KestTabEdit::enableOtherTabs(bool enabled) const
{
    // Meanwhile a task box may have switched the panels off, or the job may have lost its acceptance.
    const bool accepted = Host::isTabEnabled(ComboTab::Process);
    // With acceptance lost and a task dialog open, Model and Properties stay off even though the
    // edit is over. Without a dialog they come back, and only Job stays off.
    const bool reachable = enabled && (accepted || !Host::TaskPanel::hasDialog());
    Host::setTabEnabled(ComboTab::Tasks, enabled);
    Host::setTabEnabled(ComboTab::Model, reachable);
    Host::setTabEnabled(ComboTab::Properties, reachable);
    Host::setTabEnabled(ComboTab::Job, enabled && accepted);
    // The user would otherwise be left on a Process tab that is disabled.
    if (reachable && !accepted && Host::isCurrentTab(ComboTab::Process))
        Host::setCurrentTab(ComboTab::Properties);
}

void KestTabEdit::buttonGrAddReleased(int id)
{
    if (id < static_cast<int>(ProcessPage::Main) || id > static_cast<int>(ProcessPage::Cut2D))
        return;
    const auto page = static_cast<ProcessPage>(id);
    setPage(page);
    // Starts a new record for this page, so that traces of an earlier edit do not outdate the
    // project when this one is cancelled.
    m_editLeftTraces = false;
    if (page == ProcessPage::Tabs)
        m_modified = false;
}

void KestTabEdit::buttonGroupModeClicked(int id)
{
    m_tabMode = static_cast<TabMode>(id);
    // A move that has been started but not finished does not outlive a change of click mode. The
    // constructor also comes through here, while m_document is still empty.
    manager().cancelTabMove(m_document);
    showHint(m_form.tabs.hint, id,
             {tr("Click on a Cut line to insert a tab"), tr("Click on a tab to start moving it"),
              tr("Click on a tab to delete it")});
}

void KestTabEdit::buttonGroupLeadInModeClicked(int id)
{
    m_leadInMode = static_cast<LeadInMode>(id);
    showHint(
        m_form.leadIns.hint, id,
        {tr("EXPERIMENTAL-FEATURE\nClick on a Cut line to add a Lead-in. Use Box Selection to add lead-ins "
            "to all objects selected."),
         tr("EXPERIMENTAL-FEATURE\nClick on a Lead-In to move."),
         tr("EXPERIMENTAL-FEATURE\nClick on a Lead-In to remove it")});
}

void KestTabEdit::buttonGroupOffsetModeClicked(int id)
{
    m_offsetMode = id;
    showHint(m_form.offsets.hint, id,
             {tr("Click part to remove offset."), tr("Click part for Inside offset."),
              tr("Click part for Outside offset.")});
}

void KestTabEdit::buttonGroupCut2DModeClicked(int id)
{
    // refresh() passes None for anything but a round tube, whichever button is checked.
    m_cut2DMode = static_cast<Cut2DMode>(id);
    showHint(m_form.cut2D.hint, id,
             {tr("Click part for 2D cut."), tr("Click part to cut normal. Not 2D Cut.")});
}

void KestTabEdit::buttonDoneTabsReleased()
{
    manager().endEdit(EditResult::Keep);
    if (DocData* job = settings())
        job->setItemTabLength(job->tabLength);
    setPage(ProcessPage::Main);
    outdateProject();
    // Comes after setPage, because it looks at the tool path mode that setPage has just set.
    showEditedPaths();
}

void KestTabEdit::buttonDoneLeadInReleased()
{
    manager().endEdit(EditResult::Keep);
    if (const DocData* job = settings())
        manager().setLeadInLength(job->leadInLength);
    setPage(ProcessPage::Main);
    outdateProject();
    showEditedPaths();
}

void KestTabEdit::buttonDoneCut2DReleased()
{
    // There is no endEdit here, unlike for tabs and lead-ins, and the project is outdated whether
    // or not a part was clicked.
    setPage(ProcessPage::Main);
    outdateProject();
}

void KestTabEdit::buttonDoneOffsetReleased()
{
    setPage(ProcessPage::Main);
}

void KestTabEdit::buttonCancelReleased()
{
    setPage(ProcessPage::Main);
}

void KestTabEdit::slotAppliedPreferencesDocument()
{
    // The edit stays pending, and so is part of the job.
    if (const DocData* job = settings();
        job != nullptr &&
        (m_page == ProcessPage::Cut2D || (editsTabs(modeOf(m_page)) && hasEditedTabs(*job))))
        outdateProject();
    // Has to come last: the test above reads m_page, which this resets to Main.
    setPage(ProcessPage::Main);
}

void KestTabEdit::buttonCancelTabsReleased()
{
    // The values follow the order of the button texts below, since the number of the chosen button
    // is cast to an Answer.
    enum Answer { Keep, Undo, GoOn };
    // Without changes nothing is asked, and the edit is simply discarded.
    Answer answer = Undo;
    if (m_modified) {
        // It is about this page's edits, not the file: the buttons say which way each goes.
        const bool leadIns = m_page == ProcessPage::LeadIns;
        const QString text =
            tr("Undo the changes made to the tabs and lead-ins since this page was opened, or "
               "keep them?\nUndo brings back what Reset tabs and Delete All Tabs removed.");
        answer = static_cast<Answer>(
            Host::choose(leadIns ? tr("Cancel Lead-In Editing") : tr("Cancel Tab Editing"), text,
                         {tr("Keep Changes"), tr("Undo Changes"), tr("Go On Editing")}, GoOn));
    }
    // Go On Editing matches neither branch, so the page and its edit stay as they are.
    if (answer == Keep)
        buttonDoneTabsReleased();
    else if (answer == Undo)
        discardEdit();
}

void KestTabEdit::discardEdit()
{
    manager().endEdit(EditResult::Discard);
    setPage(ProcessPage::Main);
    // Reset Tabs, a switch between three and four automatic tabs, and a save during the edit set
    // this flag. Otherwise discarding neither outdates the project nor rebuilds the paths here.
    if (m_editLeftTraces) {
        outdateProject();
        showEditedPaths();
    }
}

void KestTabEdit::buttonDeleteAllReleased()
{
    if (settings() == nullptr)
        return;
    m_modified = true;
    manager().cancelTabMove(m_document);
    // Manual tabs alone go without a question. If there are automatic ones and the user keeps
    // them, the manual ones stay too.
    if (!manager().hasAutomaticTabs(m_document) || DeleteDialog::confirm())
        for (const TabKind kind : {TabKind::Manual, TabKind::Automatic})
            manager().removeTabs(m_document, kind, Removal::Deferred);
    outdateProject();
}

void KestTabEdit::buttonResetTabsReleased()
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    m_modified = m_editLeftTraces = true;
    // Removed at once, not deferred as in Delete All, which is why the edit is marked as leaving
    // traces.
    job->removeTabs(TabKind::Manual, Removal::AtOnce);
    if (job->tube)
        manager().createAutomaticTabs(m_document);
    outdateProject();
}

void KestTabEdit::interruptEdit()
{
    if (m_page == ProcessPage::Main)
        return;
    const DocData* job = settings();
    if (m_page == ProcessPage::Cut2D)
        buttonDoneCut2DReleased();
    else if (m_page == ProcessPage::Offsets || job == nullptr || !hasEditedTabs(*job))
        discardEdit();
    else if (m_page == ProcessPage::Tabs)
        buttonDoneTabsReleased();
    else
        buttonDoneLeadInReleased();
}

void KestTabEdit::interruptEditIfOutOfReach()
{
    if (m_page == ProcessPage::Main)
        return;
    // A delay of 0 runs this from the event loop, after the present event. The state is tested
    // only then, so a panel that was switched off and on again in between keeps its edit.
    QTimer::singleShot(0, this, Host::guarded([this] {
                           if (!isEnabled() || !Host::isCurrentTab(ComboTab::Process))
                               interruptEdit();
                       }));
}

void KestTabEdit::changeEvent(QEvent* event)
{
    // Deleting a part switches this panel off. With the other tabs off too, the user would be locked in.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        interruptEditIfOutOfReach();
    KestTabBase::changeEvent(event);
}

void KestTabEdit::slotDeleteDocument(const Host::Document& document)
{
    // Cleared first, so that settings() gives null and interruptEdit() does not store anything in
    // the closing document. If another document closes, m_document stays and changed tabs are
    // kept.
    if (document == m_document)
        m_document = {};
    interruptEdit();
}

void KestTabEdit::slotSaveDocument(const Host::Document& document)
{
    // The saved file now holds a half-finished edit. Cancelling later takes the job back to a
    // state that the file does not match.
    if (document == m_document && editsTabs(modeOf(m_page)))
        m_editLeftTraces = true;
}

} // namespace CindralGui
