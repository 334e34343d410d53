// The rules of one contour's tabs and lead-ins: what each removal leaves, and what ending an edit brings
// back. Items without display objects need no host.
#include "Gui/DocData/ToolPath.h"

#include <gmock/gmock.h>

#include <functional>

namespace CindralGui {
namespace {

using Flags = std::vector<int>;

/// One item for each word, 10 mm apart along X.
ToolPath pathOf(const Flags& flags)
{
    ToolPath path;
    // The X is taken from the count before the item goes in, so the places are 0, 10, 20 and so
    // on.
    for (const int word : flags)
        path.addItem({{}, 0.3, 0.0, word, {10.0 * static_cast<double>(path.items.size()), 0.0}});
    path.keepEdit();
    return path;
}

Flags liveFlags(const ToolPath& path)
{
    Flags flags;
    for (const ToolPathTab& tab : path.liveItems())
        flags.push_back(tab.flags);
    return flags;
}

TEST(ToolPath, ARemovalTakesOnlyItsOwnAspectOfAnItem)
{
    // The last two words combine aspects. 0x700 falls to 0x300 when manual tabs go and to 0 when
    // lead-ins go; 0x501 falls to 0x100 or to 1.
    const Flags all = {0, 1, 2, 0x100, 0x200, 0x700, 0x501};
    const struct {
        std::function<void(ToolPath&)> remove;
        Flags left;
        bool canBeCancelled;
    } cases[] = {
        {[](ToolPath& p) { p.removeTabs(TabKind::Manual, Removal::Deferred); },
         {1, 2, 0x100, 0x200, 0x300, 0x100},
         true},
        {[](ToolPath& p) { p.removeTabs(TabKind::Automatic, Removal::Deferred); },
         {0, 0x100, 0x200, 0x700, 0x501},
         true},
        {[](ToolPath& p) { p.removeLeadIns(TabFlags::kLeadInLeft); }, {0, 1, 2, 0x200, 0, 1}, true},
        {[](ToolPath& p) { p.removeLeadIns(TabFlags::kLeadIn); }, {0, 1, 2, 0, 1}, true},
        {[](ToolPath& p) { p.removeTabs(TabKind::Manual, Removal::AtOnce); }, {1, 2}, false},
        {[](ToolPath& p) { p.removeTabs(TabKind::Automatic, Removal::AtOnce); },
         {0, 0x100, 0x200, 0x700, 0x501},
         false},
    };
    // Before keepEdit a deferred removal still holds all seven items, the removed ones merely
    // hidden from liveItems. A removal at once has already shrunk the list. After keepEdit both
    // hold just what is left.
    for (const auto& c : cases) {
        ToolPath path = pathOf(all);
        c.remove(path);
        EXPECT_EQ(liveFlags(path), c.left);
        EXPECT_EQ(path.items.size(), c.canBeCancelled ? all.size() : c.left.size());
        path.keepEdit();
        EXPECT_EQ(path.items.size(), c.left.size());
    }
}

TEST(ToolPath, TheSnapshotBringsBackOrderFlagsAndPlacesUnderNewIds)
{
    ToolPath path = pathOf({0, 0x701, 2});
    // Remembered to show at the end that restoring does not revive old ids, so an id must not be
    // kept across a restore.
    const TabId firstId = path.items[0].id;
    path.takeSnapshot();
    EXPECT_FALSE(path.differsFromSnapshot());

    // A moved point alone, with no change of flags, must count as a difference.
    path.items[2].point.y = 5.0;
    EXPECT_TRUE(path.differsFromSnapshot());
    // Together with the move and the added item, this gives the restore three kinds of change to
    // undo: a place, flags and the number of items.
    path.removeTabs(TabKind::Manual, Removal::Deferred);
    path.addItem({});
    path.restoreSnapshot();

    EXPECT_EQ(liveFlags(path), (Flags{0, 0x701, 2}));
    EXPECT_EQ(path.items[2].point, Geometry::Vector3d(20.0, 0.0));
    EXPECT_EQ(path.findItem(firstId), nullptr);
}

TEST(ToolPath, NearnessIncludesTheBoundAndSkipsRemovedAndIgnoredItems)
{
    ToolPath path = pathOf({0, 1});
    // The distance equals the bound of 0.25 exactly and is still accepted.
    EXPECT_EQ(path.nearestItem({0.0, 0.25}, 0.25), &path.items[0]);
    EXPECT_EQ(path.nearestItem({0.0, 0.26}, 0.25), nullptr);
    // X 6 is 4 from the second item and 6 from the first. Ignoring the second by its id therefore
    // yields the first, which is also within 20.
    EXPECT_EQ(path.nearestItem({6.0, 0.0}, 20.0), &path.items[1]);
    EXPECT_EQ(path.nearestItem({6.0, 0.0}, 20.0, path.items[1].id), &path.items[0]);

    // The removed item stays in the list, so indexing it remains valid. The nearness search and
    // hasAutomaticTabs pass over it, but getItems still counts it.
    path.removeTab(path.items[1]);
    EXPECT_EQ(path.nearestItem({10.0, 0.0}, 1.0), nullptr);
    EXPECT_FALSE(path.hasAutomaticTabs());
    EXPECT_EQ(path.getItems(TabFlags::kAny).size(), 2U);
    EXPECT_EQ(path.getItems(TabFlags::kManual).size(), 1U);
}

TEST(ToolPath, OnlyLeadInsTakeALeadInLength)
{
    ToolPath path = pathOf({0, 0x200});
    path.setLeadInLength(1.5);
    EXPECT_EQ(path.items[0].leadInLength, 0.0);
    EXPECT_EQ(path.items[1].leadInLength, 1.5);
}

} // namespace
} // namespace CindralGui
