// What happens to the rest of a document
// while the preview of its job is shown.
#include "Gui/Preview/JobPreview.h"

#include "Geometry/Units.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Gui/Preview/PreviewRenderer.h"
#include "Host/Error.h"
#include "Support/Strings.h"

#include <set>

namespace CindralGui {
namespace {

// Swaps the visible content of a document for a drawn job and back again. show() makes the job
// before it touches anything, then keeps the drawn objects and the placements of the STEP model in
// members. hide() empties those members and uses them to clear the drawing and put the model back.
// The other methods change only visibility or placement in the remembered document, and find their
// objects by name or group.
constexpr double kRotationStep = Geometry::toRadians(10.0);

bool isStepModelName(const std::string& name)
{
    return Support::startsWithNoCase(name, "StepModel");
}

/// The objects that are named for the STEP model, and the members of the groups that are.
std::set<Host::Object> stepModelObjects(const Host::Document& document)
{
    std::set<Host::Object> model;
    for (const Host::Object& object : document.objects()) {
        if (!isStepModelName(object.name()))
            continue;
        model.insert(object);
        if (object.isGroup()) {
            const std::vector<Host::Object> members = object.members();
            model.insert(members.begin(), members.end());
        }
    }
    return model;
}

} // namespace

bool JobPreview::show(const Host::Document& document)
{
    // Made first, so that an exception or an empty plot leaves a preview that is already shown as
    // it is.
    const JobTexts job = ManagerToolMakeQVJCommands::instance().makeJob(document, JobForm::Machine);
    if (job.plot.empty())
        return false;
    // The same document needs no hide(), which would show all its objects only for them to be
    // hidden again below.
    if (m_document != document)
        hide();
    m_document = document;
    // Holds the last drawing if the same document is shown again, and nothing after hide(). The
    // list is left empty for the renderer.
    document.removeObjects(std::exchange(m_objects, {}));
    document.recompute();

    for (const Host::Object& object : document.objects())
        object.view().setVisible(false);
    for (const Host::Object& object : stepModelObjects(document)) {
        if (object.isFeature())
            m_modelPlacements[object] = object.placement();
    }
    // The result does not depend on the drawing: true means that there was a job to draw.
    Host::runGuarded([&] { PreviewRenderer(document, m_objects).renderJobPreview(job.header + job.plot); });
    return true;
}

void JobPreview::hide()
{
    // The members are cleared before the document is touched, so no preview counts as shown even
    // if the document is gone or a call below throws.
    const Host::Document document = std::exchange(m_document, {});
    const std::vector<Host::Object> objects = std::exchange(m_objects, {});
    const auto placements = std::exchange(m_modelPlacements, {});
    if (!document.exists())
        return;
    // Comes before the loop, which would otherwise make the preview's objects visible.
    document.removeObjects(objects);

    const std::set<Host::Object> model = stepModelObjects(document);
    for (const Host::Object& object : document.objects()) {
        if (model.count(object) == 0)
            object.view().setVisible(true);
    }
    // Last, since showing a group shows all that is in it.
    for (const Host::Object& object : model) {
        object.view().setVisible(false);
        // Groups have no saved placement, since show() saves those of features only; they are just
        // hidden.
        if (const auto saved = placements.find(object); saved != placements.end())
            object.setPlacement(saved->second);
    }
}

void JobPreview::setSlewLinesHidden(bool hidden) const
{
    const Host::Object slews = findGroup(m_document, kSlewLinesGroupName);
    if (!slews)
        return;
    for (const Host::Object& member : slews.members()) {
        if (member.isFeature())
            member.view().setVisible(!hidden);
    }
}

void JobPreview::setStepModelHidden(bool hidden) const
{
    if (!m_document.exists())
        return;
    for (const Host::Object& feature : m_document.objectsOfType(Host::Type::kFeature)) {
        if (Support::startsWithNoCase(feature.name(), kPreviewFaceName))
            feature.view().setVisible(hidden);
        else if (isStepModelName(feature.name()))
            feature.view().setVisible(!hidden);
    }
}

void JobPreview::rotateTube() const
{
    // Multiplied from the left, the turn is about the document's x axis and not each object's own,
    // so paths and model keep their positions to each other. Turns add up: nine calls make 90
    // degrees.
    const Geometry::Placement turn{{}, Geometry::Rotation::about({1.0, 0.0, 0.0}, kRotationStep)};
    for (const GroupMember& member : getGroupMembers(m_document, Host::Type::kFeature)) {
        if (isStepModelName(member.groupName) ||
            Support::contains(Support::toLower(member.object.name()), "_preview"))
            member.object.setPlacement(turn * member.object.placement());
    }
}

} // namespace CindralGui
