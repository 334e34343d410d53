// Puts the Properties, Process and Job panels into the host's Combo View,
// switches them on and off with the documents, and refreshes the one that comes to the front.
#pragma once

#include "Gui/DocData/ToolPathPanels.h"
#include "Host/Events.h"

#include <QtCore/QObject>

#include <set>
#include <vector>

namespace CindralGui {

class KestTabBase;
class KestTabEdit;
class KestTabJob;
class KestTabProp;

class KestTabs : public QObject, public ToolPathPanels {
    Q_OBJECT

public:
    static KestTabs& instance();

    /// Once; nothing while the host has no Combo View.
    void createPanels();

    /// `all`: the Combo View and its first three tabs. `job`: Process, Job and the host's Save command.
    static void enablePanels(bool all, bool job);

    /// Brings the Combo View into sight, wide enough for the panels and all five tabs.
    static void showComboView();

    /// Before parts are added to the active document: ends what the panels are doing with the job, which then
    /// lies unshifted, and withdraws its acceptance, since only Accept gives the new parts their kerf.
    void prepareForNewParts();

    /// Null before the panels are created.
    KestTabProp* getPropertiesPanel() const { return m_properties; }
    KestTabEdit* getProcessPanel() const { return m_process; }
    KestTabJob* getJobPanel() const { return m_job; }

    // Those of the Process panel; without one, None, -1 or 0.
    TabMode getTabMode() const override;
    LeadInMode getLeadInMode() const override;
    Cut2DMode getCut2DMode() const override;
    int getOffsetMode() const;
    double getTabLength() const override;
    double getLeadInLength() const override;
    void setEditModified() override;

    std::optional<UnwrappedTube> getUnwrappedTube(const Host::Document& document) const override;
    void activateDocumentView() override;
    void refreshCurrentPanel() override;

private:
    KestTabs();

    void slotActiveDocument(const Host::Document& document);
    void slotDeleteDocument(const Host::Document& document);
    void forgetClosingDocument(const Host::Document& document);
    void slotTabChanged(int index);
    void slotAppliedPreferences();
    /// Process and Job write what they show into the document, so they must never show stale values.
    void refreshJobPanels();

    /// In the order of their tabs, which own them.
    std::vector<KestTabBase*> m_panels;
    KestTabProp* m_properties = nullptr;
    KestTabEdit* m_process = nullptr;
    KestTabJob* m_job = nullptr;
    /// The document that the panels show.
    Host::Document m_shown;
    /// Those that have been active before.
    std::set<Host::Document> m_known;
    /// Read from a file, and not yet shown.
    std::set<Host::Document> m_opened;
    std::vector<Host::Connection> m_connections;
};

} // namespace CindralGui
