// Keeps the job data in step with the host:
// objects that come, change and go, and projects that are opened, added, saved and closed.
#include "Gui/DocData/ManagerToolPaths.h"

#include "App/Groups.h"
#include "App/Project/AnnotationLists.h"
#include "App/Text/TextObject.h"
#include "Geometry/Shapes.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/GroupSort.h"
#include "Gui/DocData/ToolPathEditor.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "Host/View.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QTimer>

#include <unordered_map>
#include <unordered_set>

namespace CindralGui {
namespace {

using Cindral::enKestCAMGroups;

/// Only what is cut has a tool path, so a part that joins another group loses it.
void dropToolPathsOutsideCut(DocData& data, const Host::Object& group)
{
    if (!group.isGroup() || Cindral::groupKind(group.label()) == enKestCAMGroups::Cut)
        return;
    for (const Host::Object& member : group.members())
        data.removeToolPath(member);
    // An undo would bring back display objects without the items that they show.
    if (!data.document.isUndoing())
        data.document.clearUndos();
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
            if (const TopoDS_Shape shape = member.shape(); shape.IsNull() || shape.ShapeType() != TopAbs_FACE)
                continue;
            const auto owned = tabPoints.find(member);
            convertToMarker(member, owned != tabPoints.end()
                                        ? owned->second
                                        : toObjectLocal(member, member.boundBox().center()));
        }
    }
    data.document.removeObjects(orphans);
}

/// The placeholder lies at the tab's place in the document, and the height of its placement is the tab's
/// length.
ToolPathTab tabFromPlaceholder(const Host::Object& placeholder, const Host::Object& part)
{
    const Geometry::Vector3d at = placeholder.placement().position;
    const Geometry::Vector3d origin = part.placement().position;
    return {{}, at.z, 0.0, TabFlags::kManual, {at.x - origin.x, at.y - origin.y}};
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
    DocData* data = updatesEnabled ? findDocData(object.document()) : nullptr;
    if (data == nullptr)
        return;
    if (property == "Placement") {
        if (const ToolPath* path = data->getToolPath(object); path != nullptr && path->offsetItem)
            path->offsetItem->followOwner();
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
        Host::runGuarded([&] { Cindral::restoreAnnotationLists(document); });
        Host::runGuarded([&] { Cindral::finishRestoreTextEntity(document); });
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
            const std::size_t mark = member.name().rfind("_tab");
            if (mark == std::string::npos || !member.isFeature())
                continue;
            placeholders.push_back(member);
            if (const Host::Object part(document, member.name().substr(0, mark)); part && part.isFeature())
                data.addToolPathItem(part, tabFromPlaceholder(member, part));
        }
    });
    document.removeObjects(placeholders);
}

} // namespace CindralGui
