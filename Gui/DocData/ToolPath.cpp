// The rules by which a contour's tabs and lead-ins are found, removed and brought back.
// What they look like is in ToolPathDisplay.cpp.
#include "Gui/DocData/ToolPath.h"

#include "Gui/DocData/JobMath.h"

#include <algorithm>

namespace CindralGui {
namespace {

// Keeps the tabs and lead-ins of one contour in a single list and removes them in two stages. A
// deferred removal only notes the id in removedItems and hides the display object, and the queries
// for live items then pass over it. destroyIf() later takes such items off the list and deletes
// their objects. An edit starts with takeSnapshot() and ends with keepEdit() or with
// restoreSnapshot(), which brings the old items back under new ids.
TabId nextTabId()
{
    static TabId last = 0;
    // The first id is 1, so 0 matches no stored tab and can be nearestItem()'s default for nothing
    // to ignore.
    return ++last;
}

bool isOfKind(const ToolPathTab& tab, TabKind kind)
{
    return tab.isAutomatic() == (kind == TabKind::Automatic);
}

// Id, owner and display object are left out, since snapshot copies have no display object and
// restored items get new ids.
bool cutsAlike(const ToolPathTab& a, const ToolPathTab& b)
{
    return a.point == b.point && a.flags == b.flags && a.tabLength == b.tabLength &&
           a.leadInLength == b.leadInLength;
}

template <typename Predicate>
ToolPathTab* findIf(std::vector<ToolPathTab>& items, Predicate matches)
{
    const auto found = std::find_if(items.begin(), items.end(), matches);
    return found == items.end() ? nullptr : &*found;
}

template <typename Predicate>
void destroyIf(ToolPath& path, Predicate matches)
{
    std::vector<ToolPathTab> kept;
    std::vector<ToolPathTab> doomed;
    for (const ToolPathTab& tab : path.items)
        (matches(tab) ? doomed : kept).push_back(tab);
    // The sorting is over before any id is erased, because keepEdit() passes a predicate that
    // reads removedItems.
    path.items = std::move(kept);
    for (ToolPathTab& tab : doomed) {
        path.removedItems.erase(tab.id);
        tab.removeObject();
    }
    path.addedItems.clear();
}

} // namespace

bool ToolPathTab::isNear(const Geometry::Vector3d& other, double distance) const
{
    // A difference of (1.5, 0.5, 0) is √2.5 long, which equals kTabReach, so it is still near.
    return toSingle(point - other).length() <= distance;
}

std::vector<ToolPathTab> ToolPath::liveItems() const
{
    std::vector<ToolPathTab> live;
    std::copy_if(items.begin(), items.end(), std::back_inserter(live),
                 [this](const ToolPathTab& tab) { return !isTabRemoved(tab); });
    return live;
}

std::vector<ToolPathTab> ToolPath::getItems(int kind) const
{
    std::vector<ToolPathTab> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [kind](const ToolPathTab& tab) { return kind == TabFlags::kAny || tab.flags == kind; });
    return found;
}

bool ToolPath::hasAutomaticTabs() const
{
    return std::any_of(items.begin(), items.end(),
                       [this](const ToolPathTab& tab) { return tab.isAutomatic() && !isTabRemoved(tab); });
}

ToolPathTab* ToolPath::findItem(TabId id)
{
    return findIf(items, [id](const ToolPathTab& tab) { return tab.id == id; });
}

ToolPathTab* ToolPath::findItem(const Host::Object& displayObject)
{
    // Items not yet displayed hold a null object, so a null argument would match the first of
    // them.
    if (!displayObject)
        return nullptr;
    return findIf(items, [&](const ToolPathTab& tab) { return tab.displayObject == displayObject; });
}

const ToolPathTab* ToolPath::nearestItem(const Geometry::Vector3d& point, double distance,
                                         TabId ignored) const
{
    const ToolPathTab* nearest = nullptr;
    for (const ToolPathTab& tab : items) {
        if (tab.id == ignored || isTabRemoved(tab) || !tab.isNear(point, distance))
            continue;
        // Strictly less, so of two items equally far away the older one wins.
        if (nearest == nullptr ||
            Geometry::distance(tab.point, point) < Geometry::distance(nearest->point, point))
            nearest = &tab;
    }
    return nearest;
}

ToolPathTab& ToolPath::addItem(ToolPathTab tab)
{
    tab.id = nextTabId();
    tab.point = toSingle(tab.point);
    addedItems.insert(tab.id);
    return items.emplace_back(std::move(tab));
}

ToolPathOffSet& ToolPath::setOffset(const ToolPathOffSet& offset)
{
    if (!offsetItem)
        return offsetItem.emplace(offset);
    // Only these two values are taken over. The owner, display object, frame and source that are
    // already stored stay.
    offsetItem->offset = offset.offset;
    offsetItem->inner = offset.inner;
    return *offsetItem;
}

void ToolPath::setItemTabLength(double length)
{
    for (ToolPathTab& tab : items)
        tab.tabLength = length;
}

void ToolPath::setLeadInLength(double length)
{
    for (ToolPathTab& tab : items)
        if (tab.isLeadIn())
            tab.leadInLength = length;
}

void ToolPath::removeTabs(TabKind kind, Removal removal)
{
    if (removal == Removal::AtOnce) {
        destroyIf(*this, [kind](const ToolPathTab& tab) { return isOfKind(tab, kind); });
        return;
    }
    for (ToolPathTab& tab : items)
        if (isOfKind(tab, kind) && !isTabRemoved(tab))
            removeTab(tab);
}

void ToolPath::removeTab(ToolPathTab& tab)
{
    // 0x500, a lead-in with a tab, becomes 0x100, and a pure lead-in of 0x100 stays as it is. Only
    // an item with none of these bits is hidden.
    if ((tab.flags & (TabFlags::kLeadIn | TabFlags::kAlsoTab)) != 0) {
        tab.flags &= TabFlags::kLeadIn;
        tab.updateStyle(false);
    } else {
        removedItems.insert(tab.id);
        tab.setVisible(false);
    }
}

void ToolPath::removeLeadIn(ToolPathTab& leadIn)
{
    if ((leadIn.flags & TabFlags::kAlsoTab) != 0) {
        // 0x700 becomes 0, a manual tab, and 0x701 would become 1, an automatic one.
        leadIn.flags &= TabFlags::kKindMask;
        leadIn.updateStyle(false);
    } else {
        // Without kAlsoTab the whole item goes, even a plain tab, so callers must pass lead-ins
        // only.
        removedItems.insert(leadIn.id);
        leadIn.setVisible(false);
    }
}

void ToolPath::removeLeadIns(int mask)
{
    for (ToolPathTab& tab : items)
        if ((tab.flags & mask) != 0 && !isTabRemoved(tab))
            removeLeadIn(tab);
}

void ToolPath::takeSnapshot()
{
    snapshot = items;
    // The objects belong to the live items, and restoreSnapshot() deletes them before it adds the
    // copies.
    for (ToolPathTab& copy : snapshot)
        copy.displayObject = {};
}

void ToolPath::takeAutomaticTabsIntoSnapshot()
{
    std::vector<ToolPathTab> manual;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(manual),
                 [](const ToolPathTab& copy) { return !copy.isAutomatic(); });
    snapshot = manual;
    for (const ToolPathTab& tab : items) {
        // Compared with `manual` and not with the growing snapshot, so automatic tabs do not shut
        // each other out.
        const bool besideManual = std::any_of(manual.begin(), manual.end(), [&](const ToolPathTab& copy) {
            return copy.isNear(tab.point, kTabReach);
        });
        if (tab.isAutomatic() && !isTabRemoved(tab) && !besideManual)
            snapshot.emplace_back(tab).displayObject = {};
    }
}

bool ToolPath::differsFromSnapshot() const
{
    // A deferred removal leaves the list as it was, so the comparison alone would miss it.
    return !removedItems.empty() ||
           !std::equal(items.begin(), items.end(), snapshot.begin(), snapshot.end(), cutsAlike);
}

void ToolPath::restoreSnapshot()
{
    // Must come first, since it destroys whatever is in the list. Without a snapshot the path ends
    // up with no items.
    destroyIf(*this, [](const ToolPathTab&) { return true; });
    for (ToolPathTab& copy : std::exchange(snapshot, {}))
        addItem(std::move(copy));
}

void ToolPath::keepEdit()
{
    destroyIf(*this, [this](const ToolPathTab& tab) { return isTabRemoved(tab); });
}

void ToolPath::setToolPathMode(enToolPathEditMode mode) const
{
    std::vector<Host::Shown> shown;
    addVisibility(mode, shown);
    Host::setVisibility(shown, Host::Shows::Panel);
}

void ToolPath::addVisibility(enToolPathEditMode mode, std::vector<Host::Shown>& shown) const
{
    // A width of 0 hides the offset in every mode.
    if (offsetItem && offsetItem->displayObject)
        shown.emplace_back(offsetItem->displayObject, showsOffsets(mode) && offsetItem->offset > 0.0);
    for (const ToolPathTab& tab : items)
        if (tab.displayObject)
            shown.emplace_back(tab.displayObject, showsTabs(mode) && !isTabRemoved(tab));
}

std::vector<Host::Object> ToolPath::displayObjects() const
{
    std::vector<Host::Object> objects;
    if (offsetItem && offsetItem->displayObject)
        objects.push_back(offsetItem->displayObject);
    for (const ToolPathTab& tab : items)
        if (tab.displayObject)
            objects.push_back(tab.displayObject);
    return objects;
}

void ToolPath::removeObjects()
{
    if (offsetItem)
        offsetItem->removeObject();
    for (ToolPathTab& tab : items)
        tab.removeObject();
}

} // namespace CindralGui
