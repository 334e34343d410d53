// Keeps the job data in step with the host:
// objects that come, change and go, and projects that are opened, added, saved and closed.
#include "Gui/DocData/ManagerToolPaths.h"

#include "App/Groups.h"
#include "App/Project/AnnotationLists.h"
#include "App/Project/ProjectImport.h"
#include "App/Text/TextObject.h"
#include "Geometry/Shapes.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/GroupSort.h"
#include "Gui/DocData/ToolPathEditor.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/Recompute.h"
#include "Host/Selection.h"
#include "Host/View.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QTimer>

#include <unordered_map>
#include <unordered_set>

namespace CindralGui {
namespace {

using Cindral::enKestCAMGroups;

constexpr const char* kPlaceholderMark = "_tab";

/// Only what is cut has a tool path, so a part that joins another group loses it.
void dropToolPathsOutsideCut(DocData& data, const Host::Object& group)
{
    if (!group.isGroup() || isCutGroup(group.name(), group.label()))
        return;
    for (const Host::Object& member : group.members())
        data.removeToolPath(member);
    // An undo would bring back display objects without the items that they show.
    if (!data.document.isUndoing())
        data.document.clearUndos();
}

/// Whether a change of this property can change what the machine cuts.
bool changesJob(const Host::Object& object, const std::string& property)
{
    if (property == "Group")
        return Cindral::isJobGroup(Cindral::groupKind(object.name())) ||
               Support::startsWith(object.name(), "Part");
    if (property == "Visibility" || isDisplayObjectName(object.name()))
        return false;
    if (property == "Label" && object.isGroup())
        return Support::startsWith(object.name(), "Part");
    return Cindral::isJobGroup(Cindral::groupKind(object.group().name()));
}

/// Old projects show a tab as a face.
void convertToMarker(const Host::Object& display, const Geometry::Vector3d& point)
{
    const ToolPathTab marker{{{}, display}, 0.0, 0.0, TabFlags::kAutoLeft, point};
    marker.updateObject(display.placement());
    marker.updateStyle(false);
    display.view().setSelectable(true);
}

void repairDisplayObjects(const DocData& data)
{
    const Host::Object jobGroup = findGroup(data.document, kJobGroupName);
    if (!jobGroup)
        return;
    std::unordered_set<Host::Object> ownedOffsets;
    std::unordered_map<Host::Object, Geometry::Vector3d> tabPoints;
    for (const auto& [name, path] : data.toolPaths) {
        if (path.offsetItem)
            ownedOffsets.insert(path.offsetItem->displayObject);
        for (const ToolPathTab& tab : path.items)
            tabPoints[tab.displayObject] = tab.point;
    }

    std::vector<Host::Object> orphans;
    for (const Host::Object& member : jobGroup.members()) {
        if (Support::startsWith(member.name(), kOffsetObjectName)) {
            if (ownedOffsets.count(member) == 0 && member.isFeature())
                orphans.push_back(member);
        } else if (Support::startsWith(member.name(), kTabObjectName)) {
            const auto owned = tabPoints.find(member);
            if (const TopoDS_Shape shape = member.shape();
                !shape.IsNull() && shape.ShapeType() == TopAbs_FACE)
                convertToMarker(member, owned != tabPoints.end()
                                            ? owned->second
                                            : toObjectLocal(member, member.boundBox().center()));
            else if (owned == tabPoints.end() && member.isFeature())
                orphans.push_back(member); // Its tab had been removed in the edit during which it was saved.
        }
    }
    data.document.removeObjects(orphans);
}

/// A placeholder's name is its part's, then "_tab" and whatever makes it unique. The part's own name may hold
/// "_tab" too.
Host::Object partOfPlaceholder(const Host::Object& placeholder, const Host::Object& jobGroup)
{
    std::string name = placeholder.name();
    for (std::size_t mark = name.rfind(kPlaceholderMark); mark != std::string::npos;
         mark = name.rfind(kPlaceholderMark)) {
        name.resize(mark);
        if (Host::Object part(placeholder.document(), name);
            part && part.isFeature() && part.group() != jobGroup)
            return part;
    }
    return {};
}

/// The placeholder lies at the tab's place in the document, and the height of its placement is the tab's
/// length.
ToolPathTab tabFromPlaceholder(const Host::Object& placeholder, const Host::Object& part)
{
    const Geometry::Vector3d at = placeholder.placement().position;
    const Geometry::Vector3d origin = part.placement().position;
    ToolPathTab tab{{}, at.z, 0.0, TabFlags::kManual, {at.x - origin.x, at.y - origin.y}};
    // A lead-in must stay one: as a tab it would leave a bridge uncut.
    if (placeholder.has(Cindral::kMarkerFlags)) {
        tab.flags = placeholder.get<int>(Cindral::kMarkerFlags) & (TabFlags::kLeadIn | TabFlags::kAlsoTab);
        tab.leadInLength = placeholder.get<double>(Cindral::kMarkerLeadInLength);
    }
    return tab;
}

} // namespace

void ManagerToolPaths::connectApplicationSignals()
{
    if (!m_connections.empty())
        return;
    using namespace Host::Events;
    const auto keep = [this](Host::Connection connection) { m_connections.push_back(std::move(connection)); };

    keep(onDocumentClosed([this](const Host::Document& document) { slotDeleteDocument(document); }));
    keep(onRestoreStarted([this](const Host::Document& document) { slotStartRestoreDocument(document); }));
    keep(onRestoreFinished([this](const Host::Document& document) { slotFinishRestoreDocument(document); }));
    keep(onProjectAdded([this](const Host::Document& document) { slotFinishAddDocument(document); }));
    keep(onSortGroup([](const Host::Document&, const std::string&, const Names&) { slotSortGroup(); }));
    keep(onSaveStarted([this](const Host::Document& document, Host::ArchiveEntries& archive) {
        getDocData(document).Save(archive);
    }));

    keep(onObjectChanged([this](const Host::Object& object, const std::string& property) {
        slotChangedObject(object, property);
    }));
    keep(onObjectDeleted([this](const Host::Object& object) { slotDeletedObject(object); }));
    keep(onObjectCreated([this](const Host::Object& object) { slotNewObject(object); }));

    keep(Host::onMouseEvent([this](Host::MouseEvent& event) { m_editor->onViewEvent(event); }));
    keep(Host::Selection::onChanged(
        [this](const Host::Selection::Change& change) { m_editor->onSelectionChanged(change); }));
}

void ManagerToolPaths::slotSortGroup()
{
    Host::Events::raiseGroupSorted("CUT", sortCutGroups(Host::Document::active()));
}

void ManagerToolPaths::slotChangedObject(const Host::Object& object, const std::string& property)
{
    DocData* data = findDocData(object.document());
    if (data == nullptr)
        return;
    // A plain feature has nothing to compute its shape from, so that is the same as before.
    if (property == "Shape" && Host::isRecomputing(data->document) &&
        object.typeName() == Host::Type::kFeature)
        return;
    // Whatever made the change, our tools or the host's, the saved job no longer shows the parts as they are.
    // Once it is so, as for each of the thousands of contours that one arrow key moves, asking where the
    // object lies can change nothing.
    const bool alreadyOutdated = data->savedJobOutdated && (data->partsEdited || !data->makeJob);
    if (!alreadyOutdated && !data->borderShift.isMoving() && changesJob(object, property)) {
        data->savedJobOutdated = true;
        data->partsEdited = data->partsEdited || data->makeJob;
    }
    if (!updatesEnabled)
        return;
    if (property == "Placement") {
        data->moveToolPathItems(object);
    } else if (property == "Shape") {
        data->refreshOffsetShape(object);
    } else if (property == "Group") {
        dropToolPathsOutsideCut(*data, object);
    }
}

void ManagerToolPaths::slotDeletedObject(const Host::Object& object)
{
    DocData* data = findDocData(object.document());
    if (data == nullptr)
        return;
    data->forgetObject(object);
    tidyUpAfterUndo(object.document());
    if (isDisplayObjectName(object.name()) || !object.isFeature())
        return;
    // The job has changed, so its properties must be accepted again.
    if (Cindral::isJobGroup(Cindral::groupKind(object.group().name()))) {
        data->savedJobOutdated = true;
        Host::setTabEnabled(Host::ComboTab::Process, false);
        Host::setTabEnabled(Host::ComboTab::Job, false);
    }
}

void ManagerToolPaths::slotNewObject(const Host::Object& object)
{
    if (!updatesEnabled || findDocData(object.document()) == nullptr)
        return;
    tidyUpAfterUndo(object.document());
    const bool isImage = object.isA(Host::Type::kImagePlane);
    if ((!isImage && !object.isA(Host::Type::kAnnotation)) || object.group())
        return;
    if (const Host::Object group = findGroup(
            object.document(), groupName(isImage ? enKestCAMGroups::Raster : enKestCAMGroups::Engrave)))
        group.addMember(object);
}

void ManagerToolPaths::tidyUpAfterUndo(const Host::Document& document)
{
    if (!document.isUndoing() || !m_untidy.insert(document).second)
        return;
    QTimer::singleShot(0, Host::guarded([this, document] {
                           m_untidy.erase(document);
                           if (const DocData* data = findDocData(document))
                               data->removeOrphanedDisplays();
                       }));
}

void ManagerToolPaths::slotDeleteDocument(const Host::Document& document)
{
    m_documents.erase(document);
    if (m_mode != enToolPathEditMode::None)
        m_mode = enToolPathEditMode::Normal;
}

void ManagerToolPaths::slotStartRestoreDocument(const Host::Document& document)
{
    // A document that is read again forgets what was done to it since it was saved.
    m_documents.erase(document);
}

void ManagerToolPaths::slotFinishRestoreDocument(const Host::Document& document)
{
    DocData& data = getDocData(document);
    {
        const Support::ScopedValue quiet(updatesEnabled, false);
        data.Restore();
        if (editsTabs(m_mode))
            data.takeSnapshots();
        Host::runGuarded([&] { repairDisplayObjects(data); });
        // A copy holds its displays as they were shown. Those that the panel hides go before they get their
        // shapes, each of which the host would mesh for the view.
        Host::runGuarded([&] { data.showDisplaysAsTheModeHas(); });
        Host::runGuarded([&] { data.remakeOffsetDisplays(); });
        Host::runGuarded([&] { Cindral::restoreAnnotationLists(document); });
        Host::runGuarded([&] { Cindral::finishRestoreTextEntity(document); });
        data.partsEdited = false;
        data.savedJobOutdated = false; // the repairs above change nothing of the job
        if (document == Host::Document::active()) {
            {
                const Support::ScopedValue notReady(data.ready, false);
                panels().activateDocumentView();
            }
            panels().refreshCurrentPanel();
        }
    }
    updateJobExtents(document);
    updateDraftGrid(data.tube);
    data.checkFormatVersion();
    Host::DraftGrid::refresh();
}

void ManagerToolPaths::slotFinishAddDocument(const Host::Document& document)
{
    const Host::Object jobGroup = findGroup(document, kJobGroupName);
    if (!jobGroup)
        return;
    const Support::ScopedValue quiet(updatesEnabled, false);
    DocData& data = getDocData(document);
    std::vector<Host::Object> placeholders;
    data.createDisplayObjects([&] {
        for (const Host::Object& member : jobGroup.members()) {
            if (member.name().find(kPlaceholderMark) == std::string::npos || !member.isFeature())
                continue;
            placeholders.push_back(member);
            if (const Host::Object part = partOfPlaceholder(member, jobGroup))
                data.addToolPathItem(part, tabFromPlaceholder(member, part));
        }
    });
    document.removeObjects(placeholders);
}

} // namespace CindralGui
