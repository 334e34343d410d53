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
class KestTabProp;

class KestTabs : public QObject, public ToolPathPanels {
    Q_OBJECT

public:
    static KestTabs& instance();

    /// Once; nothing while the host has no Combo View.
    void createPanels();

    /// `all`: the Combo View and its first three tabs. `job`: Process, Job and the host's Save command.
    static void enablePanels(bool all, bool job);

    /// Null before the panels are created.
    KestTabProp* getPropertiesPanel() const { return m_properties; }

    std::optional<UnwrappedTube> getUnwrappedTube(const Host::Document& document) const override;
    void activateDocumentView() override;
    void refreshCurrentPanel() override;

private:
    KestTabs();

    void slotActiveDocument(const Host::Document& document);
    void slotDeleteDocument(const Host::Document& document);
    void slotTabChanged(int index);

    /// In the order of their tabs, which own them.
    std::vector<KestTabBase*> m_panels;
    KestTabProp* m_properties = nullptr;
    /// The document that the panels show.
    Host::Document m_shown;
    /// Those that have been active before.
    std::set<Host::Document> m_known;
    std::vector<Host::Connection> m_connections;
};

} // namespace CindralGui
