// What the job adds to one contour: a kerf offset, tabs and lead-ins, each shown by an object in the "Job"
// group. Plain values. Without display objects they never touch the host.
#pragma once

#include "Gui/DocData/EditModes.h"
#include "Host/ManyObjects.h"
#include "Host/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace CindralGui {

/// The values and bits of ToolPathTab::flags. Projects store them.
namespace TabFlags {
constexpr int kManual = 0;
constexpr int kAutoLeft = 1;
constexpr int kAutoRight = 2;
constexpr int kKindMask = 0xFF;
/// The outline of a tube part is cut at both ends, so it can have a lead-in at each.
constexpr int kLeadInLeft = 0x100;
constexpr int kLeadInRight = 0x200;
/// The lead-in of any other contour, and the mask for all lead-ins.
constexpr int kLeadIn = kLeadInLeft | kLeadInRight;
/// With lead-in bits: the item is a tab as well.
constexpr int kAlsoTab = 0x400;
/// For ToolPath::getItems().
constexpr int kAny = 99;
} // namespace TabFlags

/// How the names of display objects begin.
constexpr const char* kOffsetObjectName = "ToolPathOffset";
constexpr const char* kTabObjectName = "ToolPathTab";
bool isDisplayObjectName(const std::string& name);

/// Within this distance, √2.5 mm, a click hits a tab, and an automatic tab gives way to another item.
constexpr double kTabReach = 1.5811388300841898;

struct ToolPathItem {
    Host::Object owner;
    /// Null until it is created, and after the user has deleted it.
    Host::Object displayObject;

    void setVisible(bool visible) const;
    /// Takes the display object out of the document. Never throws.
    void removeObject();
};

struct KerfDisplaySource;

struct ToolPathOffSet : ToolPathItem {
    /// The kerf's width; 0 switches the offset off.
    double offset = 0.0;
    /// A hole: the cut runs inside the contour.
    bool inner = false;
    /// The display object's placement as seen from the owner, so that it can follow a move without being
    /// computed again.
    Geometry::Placement displayFrame{};
    /// What the display shape was computed from; null when that is not known.
    std::shared_ptr<const KerfDisplaySource> displaySource{};

    double getSignedOffset() const { return inner ? -offset : offset; }

    /// Makes the display object, in no group, with the shape that setDisplayShape() would show. One made
    /// hidden is not meshed for the view until it is shown.
    void createObject(bool visible, const TopoDS_Shape& shape);
    /// Shows the shape, which is given in document coordinates.
    void setDisplayShape(const TopoDS_Shape& shape);
    /// Moves the display object to where the owner lies now.
    void followOwner() const;
    /// What setDisplayShape() gives the display object, for an owner that lies at `ownerPlacement`.
    static TopoDS_Shape displayShape(const TopoDS_Shape& shape, const Geometry::Placement& ownerPlacement);

private:
    TopoDS_Shape displayShape(const TopoDS_Shape& shape) const;
};

/// Names a tab for as long as it exists, and nothing afterwards. Unique in the process; never 0.
using TabId = std::uint64_t;

/// A tab, a lead-in, or both at once.
struct ToolPathTab : ToolPathItem {
    double tabLength = 0.0;
    double leadInLength = 0.0;
    int flags = TabFlags::kManual;
    /// On the contour, in the owner's own frame (see toObjectLocal()), in single precision.
    Geometry::Vector3d point;
    /// Given by ToolPath::addItem().
    TabId id = 0;

    bool isLeadIn() const { return (flags & TabFlags::kLeadIn) != 0; }
    /// An automatic tab that has become a lead-in counts as manual.
    bool isAutomatic() const { return flags == TabFlags::kAutoLeft || flags == TabFlags::kAutoRight; }
    /// Exactly that far away is still near.
    bool isNear(const Geometry::Vector3d& other, double distance) const;
    Host::Color color(bool highlighted) const;

    /// Makes the display object, in no group and with no shape yet.
    void createObject();
    /// Puts the display object where the point is.
    void updateObject() const;
    /// The same for an owner that is about to get this placement.
    void updateObject(const Geometry::Placement& ownerPlacement) const;
    void updateStyle(bool highlighted) const;
};

/// Manual means all that is not an automatic tab, lead-ins included.
enum class TabKind { Manual, Automatic };
/// A deferred removal waits for the end of the edit and can be cancelled; it leaves lead-ins in place.
enum class Removal { AtOnce, Deferred };
enum class EditResult { Keep, Discard };

class ToolPath {
public:
    std::optional<ToolPathOffSet> offsetItem;
    /// Tabs and lead-ins, oldest first, with those that the running edit has removed. The job takes
    /// liveItems().
    std::vector<ToolPathTab> items;
    std::set<TabId> addedItems;
    std::set<TabId> removedItems;
    /// The items as they were when the edit began, but for the automatic tabs, which are as last placed.
    std::vector<ToolPathTab> snapshot;

    bool isTabRemoved(const ToolPathTab& tab) const { return removedItems.count(tab.id) != 0; }
    std::vector<ToolPathTab> liveItems() const;
    /// The items, live or not, whose flags equal `kind`; all for TabFlags::kAny.
    std::vector<ToolPathTab> getItems(int kind) const;
    bool hasAutomaticTabs() const;

    /// Pointers are null when nothing is found, and valid until items are added or destroyed.
    ToolPathTab* findItem(TabId id);
    ToolPathTab* findItem(const Host::Object& displayObject);
    /// The nearest live item within the distance of a point in the owner's frame.
    const ToolPathTab* nearestItem(const Geometry::Vector3d& point, double distance, TabId ignored = 0) const;

    /// Stores the tab under a new id. DocData::addToolPathItem() also shows it.
    ToolPathTab& addItem(ToolPathTab tab);
    ToolPathOffSet& setOffset(const ToolPathOffSet& offset);

    void setItemTabLength(double length);
    /// Of the lead-ins only.
    void setLeadInLength(double length);

    void removeTabs(TabKind kind, Removal removal);
    /// Deferred. An item that is also a lead-in stays as that.
    void removeTab(ToolPathTab& tab);
    /// Deferred. An item that is also a tab stays as that.
    void removeLeadIn(ToolPathTab& leadIn);
    /// Those whose flags share a bit with the mask.
    void removeLeadIns(int mask);

    void takeSnapshot();
    /// Automatic tabs placed or removed at once during an edit are final, so the snapshot takes them as
    /// they are now. One that the placement would not have put beside a manual item of the snapshot is left
    /// out, since that item comes back with a cancel.
    void takeAutomaticTabsIntoSnapshot();
    /// Whether the live items are other than the snapshot.
    bool differsFromSnapshot() const;
    /// Destroys the items and takes the snapshot's in their place, as yet without display objects.
    void restoreSnapshot();
    /// Makes the running edit final: destroys the removed items.
    void keepEdit();

    /// Shows or hides the display objects.
    void setToolPathMode(enToolPathEditMode mode) const;
    /// What setToolPathMode() would show and hide, for a change of many paths at once.
    void addVisibility(enToolPathEditMode mode, std::vector<Host::Shown>& shown) const;
    std::vector<Host::Object> displayObjects() const;
    void removeObjects();
};

} // namespace CindralGui
