// A document's tabs and lead-ins: adding, finding, dragging and removing them,
// and the edit that the Process panel keeps or cancels.
#include "Gui/DocData/DocData.h"

#include "App/PartNumber.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Gui/DocData/Texts.h"
#include "Host/Dialogs.h"

namespace CindralGui {

bool DocData::addToolPathItem(const Host::Object& part, const ToolPathTab& tab, Report report)
{
    // Tested after narrowing to single precision, which is also how the project entry stores
    // points: 1e39 is finite as a double but not as a float.
    if (!toSingle(tab.point).isFinite()) {
        reportFailedItem(part, report);
        return false;
    }
    getMarkerSize(); // Projects carry it from their first tab on.
    ToolPathTab& stored = toolPaths[part.name()].addItem(tab);
    stored.owner = part;
    // The tab may be a copy that still names another display. Clearing it makes showTab() create a
    // new one, so two tabs do not share a display.
    stored.displayObject = {};
    showTab(stored);
    return true;
}

void DocData::showTab(ToolPathTab& tab)
{
    if (!tab.owner)
        return;
    if (!tab.displayObject) {
        tab.createObject();
        fileInJobGroup(tab.displayObject);
    }
    tab.updateObject();
}

// Zero stands for no tab, as in m_draggedTab. Unlike findLiveTab(), this does not test whether the
// running edit has removed the tab.
ToolPathTab* DocData::findTab(TabId id)
{
    if (id == 0)
        return nullptr;
    for (auto& [name, path] : toolPaths)
        if (ToolPathTab* tab = path.findItem(id))
            return tab;
    return nullptr;
}

DocData::FoundTab DocData::findLiveTab(const Host::Object& displayObject)
{
    for (auto& [name, path] : toolPaths)
        if (ToolPathTab* tab = path.findItem(displayObject); tab != nullptr && !path.isTabRemoved(*tab))
            return {&path, tab};
    return {};
}

void DocData::setItemTabLength(double length)
{
    for (auto& [name, path] : toolPaths)
        path.setItemTabLength(length);
}

void DocData::setObjectTabLength(const Host::Object& displayObject, double length)
{
    if (ToolPathTab* tab = findLiveTab(displayObject).tab) {
        // A lead-in that is given a tab length serves as both from then on; its lead-in bits stay
        // set.
        if (tab->isLeadIn())
            tab->flags |= TabFlags::kAlsoTab;
        tab->tabLength = length;
        tab->updateStyle(false);
    }
}

void DocData::setTabLeadIn(const Host::Object& displayObject, double length, int bits)
{
    if (ToolPathTab* tab = findLiveTab(displayObject).tab) {
        tab->flags |= bits;
        tab->leadInLength = length;
        tab->updateStyle(false);
    }
}

// Clears the way for a new lead-in and returns the bits to hand to setTabLeadIn(). A tube's
// outline can hold one on each side, so only the side of the new point is cleared: with the box
// centre at x = 50, a point at 50 is left and one at 51 is right.
int DocData::prepareLeadIn(const Host::Object& part, const Geometry::Vector3d& point)
{
    int bits = TabFlags::kLeadIn;
    if (tube && Cindral::partNumberOf(part.label()).isOutline())
        bits = point.x <= part.boundBox().center().x ? TabFlags::kLeadInLeft : TabFlags::kLeadInRight;
    removeLeadIns(part, bits);
    return bits;
}

// The object may be a part or the display of a single tab. A part loses its lead-ins that match
// the mask; a display loses its own only if one of the mask's bits is set.
void DocData::removeLeadIns(const Host::Object& object, int mask)
{
    if (ToolPath* ownPath = getToolPath(object))
        ownPath->removeLeadIns(mask);
    else if (const auto [path, tab] = findLiveTab(object); tab != nullptr && (tab->flags & mask) != 0)
        path->removeLeadIn(*tab);
}

void DocData::removeTabs(TabKind kind, Removal removal)
{
    // A tab in mid-drag goes back to its saved position first, so no drag is left pointing at a
    // tab that is about to go.
    cancelTabMove();
    for (auto& [name, path] : toolPaths) {
        const std::size_t before = path.items.size();
        path.removeTabs(kind, removal);
        // Only a path that has really lost items gets a new offset shape; where the count is
        // unchanged, the display stays as it is.
        if (path.items.size() != before)
            refreshOffsetShape(path);
    }
    // Manual items removed at once still come back with a cancel; automatic tabs follow their placement.
    if (removal == Removal::AtOnce && kind == TabKind::Automatic && m_editing)
        takeAutomaticTabsIntoSnapshots();
}

void DocData::takeAutomaticTabsIntoSnapshots()
{
    for (auto& [name, path] : toolPaths)
        path.takeAutomaticTabsIntoSnapshot();
}

void DocData::removeItemByObject(const Host::Object& displayObject)
{
    if (const ToolPathTab* tab = findLiveTab(displayObject).tab;
        tab != nullptr && (tab->flags & TabFlags::kKindMask) != 0) {
        // Deleted as the page's other edits are: Cancel with Undo Changes brings it back.
        enum Answer { Delete, Keep };
        const QString question =
            Texts::tr("Delete the selected automatic tab?\n\n"
                      "Delete Tab: the tab goes; Cancel on this page and Undo Changes bring it back.\n"
                      "Keep Tab: the tab stays.");
        if (Host::choose(Texts::tr("Delete Automatic Tab"), question,
                         {Texts::tr("Delete Tab"), Texts::tr("Keep Tab")}, Keep) != Delete)
            return;
    }
    // Looked up again, so that no pointer into the paths is held while the question is open.
    if (const auto [path, tab] = findLiveTab(displayObject); tab != nullptr)
        path->removeTab(*tab);
}

bool DocData::hasAutomaticTabs() const
{
    return std::any_of(toolPaths.begin(), toolPaths.end(),
                       [](const auto& entry) { return entry.second.hasAutomaticTabs(); });
}

// The point is in the part's own coordinates, as tabs store theirs; findItemObjectAt() converts
// its point first. The ignored id keeps a dragged tab from being too close to itself.
bool DocData::isTooClose(const Host::Object& part, const Geometry::Vector3d& point, TabId ignored) const
{
    const ToolPath* path = getToolPath(part);
    return path != nullptr && path->nearestItem(point, tabLength, ignored) != nullptr;
}

Host::Object DocData::findItemObjectAt(const Host::Object& part, const Geometry::Vector3d& point) const
{
    const ToolPath* path = getToolPath(part);
    const ToolPathTab* tab =
        path != nullptr ? path->nearestItem(toObjectLocal(part, point), kTabReach) : nullptr;
    return tab != nullptr ? tab->displayObject : Host::Object();
}

// The first call picks a tab up and the next one drops it, whatever object that call names. A drop
// too close to another item is refused and the drag goes on.
void DocData::toggleTabDrag(const Host::Object& displayObject)
{
    if (const ToolPathTab* dragged = draggedTab()) {
        if (isTooClose(dragged->owner, dragged->point, dragged->id))
            return;
        dragged->updateStyle(false);
        m_draggedTab = 0;
    } else if (const ToolPathTab* tab = findLiveTab(displayObject).tab) {
        m_draggedTab = tab->id;
        // emplace() does not overwrite, so the position from the first pick in this edit is kept.
        // A tab dragged from x = 10 to 20, dropped, picked up again and then cancelled returns to
        // 10.
        m_savedTabPositions.emplace(tab->id, tab->point);
        tab->updateStyle(true);
    }
}

void DocData::moveDraggedTab(const Geometry::Vector3d& point)
{
    if (ToolPathTab* tab = draggedTab())
        moveTab(*tab, point);
}

void DocData::moveTab(ToolPathTab& tab, const Geometry::Vector3d& point)
{
    if (!tab.owner)
        return;
    // The tab snaps to the nearest point of the part's shape, and stays where it is if none is
    // found.
    if (const auto nearest = nearestPointOn(tab.owner.shape(), point)) {
        tab.point = toObjectLocal(tab.owner, *nearest);
        tab.updateObject();
    }
}

void DocData::restoreTabPosition(TabId id)
{
    ToolPathTab* tab = findTab(id);
    const auto saved = m_savedTabPositions.find(id);
    if (tab == nullptr || saved == m_savedTabPositions.end())
        return;
    tab->point = saved->second;
    tab->updateStyle(false);
    tab->updateObject();
}

void DocData::cancelTabMove()
{
    // The drag is cleared before the tab is put back. With no drag running the id is 0, findTab()
    // gives nothing and the call has no effect, so callers need not check.
    restoreTabPosition(std::exchange(m_draggedTab, 0));
}

void DocData::takeSnapshots()
{
    for (auto& [name, path] : toolPaths)
        path.takeSnapshot();
    m_editing = true;
}

void DocData::restoreSnapshots()
{
    // Taking the flag down at once makes a second call, or one outside an edit, do nothing.
    if (!std::exchange(m_editing, false))
        return;
    createDisplayObjects([&] {
        for (auto& [name, path] : toolPaths) {
            if (!path.differsFromSnapshot())
                continue;
            path.restoreSnapshot();
            // Tabs that came back may have lost their display, and showTab() creates those anew.
            // The offset follows last, because its shape depends on the restored tabs.
            for (ToolPathTab& tab : path.items)
                showTab(tab);
            refreshOffsetShape(path);
        }
    });
}

void DocData::keepEdit()
{
    // A drag still running is undone, not accepted. This needs the saved positions, so they are
    // cleared only afterwards.
    cancelTabMove();
    m_savedTabPositions.clear();
    for (auto& [name, path] : toolPaths)
        path.keepEdit();
}

void DocData::endEdit(EditResult result)
{
    // Restoring has to come before keepEdit(), which settles the edit on the paths as they then
    // stand.
    if (result == EditResult::Discard)
        restoreSnapshots();
    keepEdit();
    m_editing = false;
}

// Call this after the part has moved. Tabs take the part's placement directly, while the offset
// display keeps its own frame relative to its owner.
void DocData::moveToolPathItems(const Host::Object& part) const
{
    const ToolPath* path = getToolPath(part);
    if (path == nullptr)
        return;
    if (path->offsetItem)
        path->offsetItem->followOwner();
    for (const ToolPathTab& tab : path->items)
        if (tab.displayObject)
            tab.displayObject.setPlacement(part.placement());
}

void DocData::moveToolPathItems(const std::vector<Host::Object>& parts) const
{
    std::vector<Host::Object> owners;
    for (const Host::Object& part : parts)
        if (getToolPath(part) != nullptr)
            owners.push_back(part);
    const std::vector<Geometry::Placement> placements = Host::placements(owners);
    std::vector<ToolPathOffSet> offsets;
    std::vector<Geometry::Placement> offsetOwners;
    std::vector<Host::Placed> tabs;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const ToolPath& path = *getToolPath(owners[i]);
        if (const auto& offset = path.offsetItem; offset && offset->owner && offset->displayObject) {
            offsets.push_back(*offset);
            // Each part owns its offset; were it another's, that one's placement would count.
            offsetOwners.push_back(offset->owner == owners[i] ? placements[i] : offset->owner.placement());
        }
        for (const ToolPathTab& tab : path.items)
            if (tab.displayObject)
                tabs.emplace_back(tab.displayObject, placements[i]);
    }
    followOwners(offsets, offsetOwners, Host::SamePlacement::Set);
    // The handlers would only find that a display has no displays of its own.
    Host::setPlacements(tabs, Host::SamePlacement::Set, Host::Heard::Quiet);
}

// Expects the part's placement from before the turn; one already turned would count the rotation
// twice. The points end up in turned outer coordinates, hence the default placement for the
// displays: a local (5, 0, 0) on a part at x = 10, turned 90 degrees about the origin, becomes (0,
// 15, 0).
void DocData::rotateToolPathItems(const Host::Object& part, const Geometry::Vector3d& centre, double radians)
{
    ToolPath* path = getToolPath(part);
    if (path == nullptr || path->items.empty())
        return;
    const Geometry::Placement turned =
        Geometry::Placement::turning(Geometry::Rotation::aboutZ(radians), centre) * part.placement();
    for (ToolPathTab& tab : path->items) {
        tab.point = toSingle(turned.apply(tab.point));
        tab.updateObject({});
    }
}

// The old items go before the new ones are added, so the list passed in must not be the part's
// own. The offset is refreshed once at the end instead of per tab.
void DocData::replaceTabs(const Host::Object& part, const std::vector<ToolPathTab>& tabs)
{
    if (ToolPath* path = getToolPath(part))
        for (const TabKind kind : {TabKind::Manual, TabKind::Automatic})
            path->removeTabs(kind, Removal::AtOnce);
    createDisplayObjects([&] {
        for (const ToolPathTab& tab : tabs)
            addToolPathItem(part, tab, Report::ToConsole);
    });
    refreshOffsetShape(part);
    // The path is looked up afresh, since a part that had none may have got one from the tabs just
    // added.
    if (const ToolPath* path = getToolPath(part))
        path->setToolPathMode(m_mode);
}

} // namespace CindralGui
