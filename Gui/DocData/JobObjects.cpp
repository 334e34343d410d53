// The objects that make up a document's job: finding, measuring, shifting and hiding them.
// Here a group counts by its internal name, which the user cannot change.
#include "Gui/DocData/JobObjects.h"

#include "App/Groups.h"
#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/ManyObjects.h"

#include <unordered_set>

namespace CindralGui {
namespace {

// Collects the features, texts and pictures of a job, then measures, shifts or hides them. Most
// answers start from the features of the part groups and the texts of any group, which
// inJobGroups() narrows to the groups whose internal name marks them as part of the job. Features
// are measured by their host boxes and texts by their outlines. Whether the job lies shifted is
// kept in the document's DocData, so shifting and asking both go through ManagerToolPaths.
std::vector<GroupMember> getGroupedTexts(const Host::Document& document)
{
    std::vector<GroupMember> texts;
    for (GroupMember& member : getGroupMembers(document, Host::Type::kPythonFeature))
        if (Cindral::isText(member.object))
            texts.push_back(std::move(member));
    return texts;
}

bool isStepModel(const std::string& name)
{
    // Only the beginning counts and case does not, so "stepmodel001" is a STEP model too.
    return Support::startsWithNoCase(name, "StepModel");
}

} // namespace

std::vector<Host::Object> getJobObjects(const Host::Document& document)
{
    // Features and texts come as separate lists. Gathering them in a set and then walking the
    // whole document puts them in one common order, where joining the lists would put every
    // feature before the first text.
    std::unordered_set<Host::Object> taken;
    for (const auto& members : {getPartObjects(document), getGroupedTexts(document)})
        for (const GroupMember& member : members)
            taken.insert(member.object);

    std::vector<Host::Object> objects;
    if (!taken.empty())
        for (const Host::Object& object : document.objects())
            if (taken.count(object) != 0)
                objects.push_back(object);
    return objects;
}

std::vector<Host::Object> getPlacedJobObjects(const Host::Document& document)
{
    std::vector<GroupMember> placed = getPartObjects(document);
    // Pictures join before the filter, so the same group rule holds for them. Texts are not
    // included; shiftByMinBorder() hands them over separately.
    for (GroupMember& picture : getGroupMembers(document, Host::Type::kImagePlane))
        placed.push_back(std::move(picture));
    return inJobGroups(placed);
}

Geometry::BoundBox3d getTrueJobBoundBox(const Host::Document& document)
{
    const std::vector<GroupMember> features = getPartObjects(document);
    const std::vector<GroupMember> texts = getGroupedTexts(document);
    // Tested before the narrowing to job groups. Parts that lie only in other groups therefore get
    // past this line, and the box comes back with nothing added.
    if (features.empty() && texts.empty())
        return Geometry::BoundBox3d::spanning({}, {});

    Geometry::BoundBox3d box;
    for (const Geometry::BoundBox3d& part : Host::boundBoxes(inJobGroups(features)))
        box.add(part);
    for (const Host::Object& text : inJobGroups(texts))
        box.add(Cindral::TextObject(text).outlineBox());
    return box;
}

Geometry::BoundBox3d getJobBoundBox(const Host::Document& document)
{
    Geometry::BoundBox3d box = getTrueJobBoundBox(document);
    // Each side is rounded by itself, and Z is left alone. Sides at 0.004 and 10.006 become 0 and
    // about 10.01, so a length of 10.002 reads as 10.01.
    for (double* side : {&box.minX, &box.minY, &box.maxX, &box.maxY})
        *side = roundToHundredths(*side);
    return box;
}

std::vector<Geometry::BoundBox3d> getPartBoundBoxes(const Host::Document& document)
{
    return Host::boundBoxes(inJobGroups(getPartObjects(document)));
}

std::vector<Geometry::BoundBox3d> getTakenBoxes(const Host::Document& document)
{
    std::vector<Geometry::BoundBox3d> boxes = getPartBoundBoxes(document);
    for (const Host::Object& text : inJobGroups(getGroupedTexts(document)))
        boxes.push_back(Cindral::TextObject(text).outlineBox());
    return boxes;
}

void shiftByMinBorder(const Host::Document& document, bool on)
{
    // Past this test the state really changes: undo() runs only on a shifted job and apply() only
    // on an unshifted one.
    if (!document || on == isShiftedByMinBorder(document))
        return;
    DocData& data = ManagerToolPaths::instance().getDocData(document);
    if (!on)
        return data.borderShift.undo();
    // The border is read at this moment. undo() is given neither border nor objects, so it has to
    // go by what the shift itself holds.
    data.borderShift.apply(getPlacedJobObjects(document), inJobGroups(getGroupedTexts(document)),
                           {data.minBorderX, data.minBorderY});
}

bool isShiftedByMinBorder(const Host::Document& document)
{
    const DocData* data = ManagerToolPaths::instance().findDocData(document);
    // A document without data counts as unshifted.
    return data != nullptr && data->borderShift.isApplied();
}

void setPartObjectsVisible(const Host::Document& document, bool visible, ToolPathDisplays displays)
{
    if (!document)
        return;
    // Features that the last loop must not touch: members of STEP model groups and, when showing,
    // the kerf displays.
    std::unordered_set<Host::Object> passedOver;
    for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup))
        if (isStepModel(group.name()))
            for (const Host::Object& member : group.members())
                passedOver.insert(member);

    // Showing every kerf display only for the editing mode to hide it again would slow each change of panel.
    std::vector<Host::Shown> shown;
    ManagerToolPaths& manager = ManagerToolPaths::instance();
    // Only showing needs this. When hiding, the displays are not passed over, so they are hidden
    // along with the other features.
    if (const DocData* data = manager.findDocData(document); data != nullptr && visible) {
        for (const auto& [name, path] : data->toolPaths) {
            if (displays == ToolPathDisplays::AsTheModeShows)
                path.addVisibility(manager.getToolPathMode(), shown);
            // Done for both values of `displays`; otherwise the last loop would show each display
            // whatever the mode says.
            for (const Host::Object& display : path.displayObjects())
                passedOver.insert(display);
        }
    }

    // The name is tested as well, for a STEP model feature that lies outside a STEP model group.
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature))
        if (!isStepModel(feature.name()) && passedOver.count(feature) == 0)
            shown.emplace_back(feature, visible);
    Host::setVisibility(shown);
}

} // namespace CindralGui
