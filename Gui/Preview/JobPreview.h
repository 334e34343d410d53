// Switches a document between its drawing and the preview of its job,
// and offers the ways of looking at the preview.
#pragma once

#include "Host/Object.h"

#include <map>
#include <vector>

namespace CindralGui {

/// Shown in one document at a time. It remembers which, so it never touches the objects of another one.
class JobPreview {
public:
    /// Makes the document's job, hides all that the document holds, and draws the job in its place; a preview
    /// that is shown already is replaced. A failure while drawing is logged, and leaves what was drawn so
    /// far. If there is no job the result is false, and if it cannot be made the job writer's error is
    /// thrown: nothing has changed in either case.
    bool show(const Host::Document& document);

    /// Removes the preview's objects, but not their groups, and shows all else again except the STEP model,
    /// which goes back to where it lay. Nothing if no preview is shown.
    void hide();

    bool isShown() const { return static_cast<bool>(m_document); }
    /// Null while no preview is shown.
    const Host::Document& document() const { return m_document; }

    // These do nothing while no preview is shown.
    void setSlewLinesHidden(bool hidden) const;
    /// The STEP model and the faces of the stock take each other's place.
    void setStepModelHidden(bool hidden) const;
    /// Turns the paths and the STEP model by another 10 degrees about the tube's axis.
    void rotateTube() const;

private:
    Host::Document m_document;
    std::vector<Host::Object> m_objects;
    std::map<Host::Object, Geometry::Placement> m_modelPlacements;
};

} // namespace CindralGui
