// The last look at a job before it is written.
// What Accept would do is done again, and what only the user can decide is reported.
#include "Gui/Workbench/JobReview.h"

#include "App/Groups.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/KerfSides.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Gui/MaterialDatabase/StockLayout.h"
#include "Gui/MaterialDatabase/StockSettings.h"

#include <stdexcept>
#include <unordered_set>

namespace CindralGui {
namespace {

using Kind = Cindral::enKestCAMGroups;

// Repeats the check of Accept for parts edited since. The edited flag is cleared only at the end,
// so after a refusal, which leaves by the exception, the parts still count as edited.
void acceptEditedParts(DocData& data)
{
    // Takes back any shift to the border first, so that the parts are checked where they were
    // drawn.
    shiftByMinBorder(data.document, false);
    if (const std::optional<QString> refusal = Materials::checkEditedParts(data.document)) {
        // Cleared before the throw, because saving writes a job only while this flag is set.
        data.setMakeJob(false);
        throw std::runtime_error("The parts have changed. Press Accept on the Properties panel again.\n\n" +
                                 refusal->toStdString());
    }
    // Offsets are brought up to date only for parts that passed the check; the kerf sides read
    // later in reviewJob rely on them.
    ManagerToolPaths::instance().catchUpOffsets(data.document);
    data.partsEdited = false;
}

// A part without a tool path, without an offset, or with an offset of zero or less has no kerf
// side. An offset of 0.1 gives Inside if `inner` is set, otherwise Outside.
KerfSide kerfSideOf(const DocData& data, const Host::Object& part)
{
    const ToolPath* path = data.getToolPath(part);
    if (path == nullptr || !path->offsetItem || path->offsetItem->offset <= 0.0)
        return KerfSide::None;
    return path->offsetItem->inner ? KerfSide::Inside : KerfSide::Outside;
}

void warnOfWrongKerfSides(const DocData& data, const std::vector<Host::Object>& parts, JobMessages& messages)
{
    // Contours and parts are kept in step, one contour for each part, so an index that
    // findWrongKerfSides returns is valid in both.
    std::vector<KerfedContour> contours;
    contours.reserve(parts.size());
    for (const Host::Object& part : parts)
        contours.push_back({part.shape(), part.boundBox(), kerfSideOf(data, part)});
    for (const std::size_t wrong : findWrongKerfSides(contours))
        messages.warn(
            parts[wrong].label() +
            (contours[wrong].side == KerfSide::Inside
                 ? " is an outline, but has the kerf of a hole. End its label in 000 to correct this."
                 : " is a hole, but has the kerf of an outline. End its label in 001 to correct this."));
}

/// What the user keeps in groups of their own, or has hidden, is left out on purpose.
void warnOfStrayShapes(const Host::Document& document, const std::unordered_set<Host::Object>& jobGroups,
                       JobMessages& messages)
{
    // Gathers the members of every group, whether it belongs to the job or not. The loop over
    // features needs the full set, so it must come second.
    std::unordered_set<Host::Object> grouped;
    for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup)) {
        const std::vector<Host::Object> members = group.members();
        grouped.insert(members.begin(), members.end());
        const Kind kind = Cindral::groupKind(group.name());
        // Empty groups and Reference groups are passed over, as are groups already found under a
        // "Part" group.
        if (Cindral::isJobGroup(kind) && kind != Kind::Reference && !members.empty() &&
            jobGroups.count(group) == 0)
            messages.warn("The group " + group.label() +
                          " is left out of the job: it lies in no group whose label starts with \"Part\".");
    }
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature))
        if (grouped.count(feature) == 0 && !isDisplayObjectName(feature.name()) && feature.view().isVisible())
            messages.warn(feature.label() +
                          " is left out of the job: it lies in no Cut, Engrave or Raster group.");
}

} // namespace

void reviewJob(DocData& data, JobMessages& messages)
{
    // This comes first because it can refuse the job and because it renews the offsets that the
    // kerf check reads.
    if (data.partsEdited)
        acceptEditedParts(data);
    if (data.tube)
        Materials::measureTubeLayout(data.document, Materials::storedSection(data));

    std::unordered_set<Host::Object> jobGroups;
    for (const Host::Object& partGroup : findGroupsByLabelPrefix(data.document, "Part")) {
        for (const Host::Object& group : partGroup.members()) {
            // Recorded before the kind is tested, so that Engrave and Raster groups also count as
            // part of the job and are not reported as left out.
            jobGroups.insert(group);
            if (Cindral::groupKind(group.name()) != Kind::Cut || !group.isGroup())
                continue;
            // Collected afresh for each Cut group, so a contour is judged only against others of
            // its own group.
            std::vector<Host::Object> parts;
            for (const Host::Object& member : group.members())
                if (member.isFeature())
                    parts.push_back(member);
            warnOfWrongKerfSides(data, parts, messages);
        }
    }
    // Must wait until all "Part" groups have been walked; with a half-filled set, groups that do
    // belong to the job would be reported.
    warnOfStrayShapes(data.document, jobGroups, messages);
}

} // namespace CindralGui
