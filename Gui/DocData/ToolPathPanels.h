// All that the tool paths ask of the side panels, which lie above them.
// The panels manager derives from this and hands itself to ManagerToolPaths::setPanels().
#pragma once

#include "Gui/DocData/EditModes.h"
#include "Host/Document.h"

#include <optional>

namespace CindralGui {

/// A tube as the Properties panel has laid it out.
struct UnwrappedTube {
    bool round = false;
    double circumference = 0.0;
};

/// The base class itself answers for a host without panels.
class ToolPathPanels {
public:
    virtual ~ToolPathPanels() = default;

    /// Of a new tab and a new lead-in, in millimetres.
    virtual double getTabLength() const { return 0.0; }
    virtual double getLeadInLength() const { return 0.0; }

    virtual TabMode getTabMode() const { return TabMode::None; }
    virtual LeadInMode getLeadInMode() const { return LeadInMode::None; }
    virtual Cut2DMode getCut2DMode() const { return Cut2DMode::None; }

    /// The running edit now holds changes, so Cancel must ask before it drops them.
    virtual void setEditModified() {}

    /// Nothing until a tube layout has been drawn. Never the circumference of another document's tube.
    virtual std::optional<UnwrappedTube> getUnwrappedTube(const Host::Document& /*document*/) const
    {
        return std::nullopt;
    }

    /// A project has been opened and is the active document: show it. Its settings ignore their setters
    /// meanwhile.
    virtual void activateDocumentView() {}
    /// Follows activateDocumentView(), with the setters working again.
    virtual void refreshCurrentPanel() {}
};

} // namespace CindralGui
