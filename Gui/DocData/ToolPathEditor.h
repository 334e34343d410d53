// What the mouse and the selection do in the 3D view while tabs, lead-ins or 2D cuts are being edited.
// Only the active document is ever changed.
#pragma once

#include "Gui/DocData/EditModes.h"
#include "Host/Selection.h"
#include "Host/View.h"

#include <optional>

class QString;

namespace CindralGui {

class DocData;
class ManagerToolPaths;

/// Both tell the user why not, naming the feature that was asked for.
bool checkInCutGroup(const Host::Object& object, const QString& feature);
/// Silent about an object in no group or in the "Job" group.
bool checkClosedInCutGroup(const Host::Object& object, const QString& feature);

class ToolPathEditor {
public:
    explicit ToolPathEditor(ManagerToolPaths& manager) : m_manager(manager) {}

    void onViewEvent(Host::MouseEvent& event);
    /// Acts once the event at hand is over: a box selection reports its objects while it walks the document's
    /// list, and the host crashes if a marker joins that list meanwhile.
    void onSelectionChanged(const Host::Selection::Change& change);
    /// The next addition to the selection acts on all that is selected.
    void forgetSelection();

private:
    /// Each returns whether the click was for us.
    bool clickTab(DocData& data, const std::optional<Host::Pick>& pick) const;
    bool clickLeadIn(DocData& data, const std::optional<Host::Pick>& pick) const;
    bool click2DCut(DocData& data, const std::optional<Host::Pick>& pick) const;

    void editSelected(const Host::Object& added);
    std::vector<Host::Object> newlySelected(const Host::Object& added, int clickMode);

    ManagerToolPaths& m_manager;
    /// The click mode in which the rest of the selection has been dealt with.
    std::optional<int> m_selectionSeenIn;
    /// Selected, and not yet dealt with.
    std::vector<Host::Object> m_pendingSelection;
};

} // namespace CindralGui
