// The job of one open document: its settings, and the tool paths of its contours.
// Get it from ManagerToolPaths::getDocData(). Read the fields directly; change them through the setters.
#pragma once

#include "App/Project/JobSettings.h"
#include "Gui/DocData/BorderShift.h"
#include "Gui/DocData/ToolPath.h"
#include "Host/ManyObjects.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Host {
class ArchiveEntries;
}

namespace CindralGui {

using Cindral::JobSettings;
struct UnwrappedTube;

/// The settings of a new job, from the user's preferences.
JobSettings defaultJobSettings();
/// The border that a job keeps from the stock's edges until the operator types another: the machine's minimum
/// on a sheet, none along a tube. Millimetres, X and Y.
std::pair<double, double> defaultBorder(bool tube);
/// A border that was the default of the other kind of stock becomes the default of this one; one that the
/// operator typed stays.
void setStockKind(JobSettings& settings, bool tube);

/// Where to say that an item cannot be shown.
enum class Report { ToConsole, InMessageBox };

class DocData : public JobSettings {
public:
    explicit DocData(Host::Document owner);
    DocData(const DocData&) = delete;
    DocData& operator=(const DocData&) = delete;

    const Host::Document document;
    /// By the internal name of the part.
    std::map<std::string, ToolPath> toolPaths;
    /// While it is false the guarded setters do nothing, so that panels which are being filled from the
    /// settings cannot write stale values back. Clear it with a Support::ScopedValue.
    bool ready = true;
    /// The next rebuildOffsets() brings every shape up to date, even if the kerf is the same.
    bool offsetsOutdated = false;
    /// Parts have been moved, changed, renamed or regrouped since the job was last accepted or written.
    bool partsEdited = false;
    /// The project file no longer holds the job of the document as it stands. Send refuses the file until the
    /// job has been made and saved again. Not stored: a project is opened as it was saved.
    bool savedJobOutdated = false;
    /// For a change of the job that the host does not see: the document counts as changed, too.
    void outdateSavedJob();
    /// See shiftByMinBorder().
    BorderShift borderShift;

    const JobSettings& settings() const { return *this; }
    /// Only Accept stores feeds, so these and the kerf may belong to another stock. It outlasts a save.
    bool hasLostAcceptance() const { return !makeJob && cutFeedrate > 0.0; }

    // Guarded setters
    void setAutoSize(bool on) { assign(autoSize, on); }
    void setAvoidCutParts(bool on) { assign(avoidCutParts, on); }
    void setCornerRadius(double radius) { assign(cornerRadius, radius); }
    void setCornerRadiusMode(bool on) { assign(cornerRadiusMode, on); }
    void setEngraveProcess(const std::string& name) { assign(engraveProcess, name); }
    void setKerfCompensation(bool on) { assign(kerfCompensation, on); }
    void setKerfOffset(double kerf) { assign(kerfOffset, kerf); }
    void setMakeJob(bool on) { assign(makeJob, on); }
    void setMaterial(const std::string& name) { assign(material, name); }
    void setMaterialType(const std::string& name) { assign(materialType, name); }
    void setMinBorder(double x, double y);
    void setOptionFlag(bool on) { assign(optionFlag, on); }
    void setRasterProcess(const std::string& name) { assign(rasterProcess, name); }
    void setRotateTube(bool on) { assign(rotateTube, on); }
    void setServiceJob(bool on) { assign(serviceJob, on); }
    void setSheetSize(double x, double y);
    void setStepRepeat(bool on) { assign(stepRepeat, on); }
    /// A count below 1 becomes 1.
    void setStepRepeatCount(int x, int y);
    void setStepRepeatGap(double x, double y);
    void setTabLength(double length) { assign(tabLength, length); }
    void setThickness(double length) { assign(thickness, length); }
    /// See setStockKind().
    void setTube(bool on);
    void setTubeCommonLine(bool on) { assign(tubeCommonLine, on); }
    void setTubeDiagonal(double length) { assign(tubeDiagonal, length); }
    void setTubeHeight(double length) { assign(tubeHeight, length); }
    /// Rounded to hundredths.
    void setTubeLength(double length);
    void setTubeShape(const std::string& name) { assign(tubeShape, name); }
    void setTubeWidth(double length) { assign(tubeWidth, length); }
    void setUnits(const std::string& name) { assign(units, name); }

    // Setters that always take effect
    void setBendZoneEdges(std::vector<double> positions) { bendZoneEdges = std::move(positions); }
    void setCornerPositions(std::vector<double> positions) { cornerPositions = std::move(positions); }
    void setHeaderFlag(bool on) { headerFlag = on; }
    void setLeadInLength(double length) { leadInLength = length; }
    void setOffsetsOutdated(bool on) { offsetsOutdated = on; }
    void setWrapClosed(bool on) { wrapClosed = on; }

    /// A preference of the user, which projects carry along.
    static double getTubeWrapTol();
    double getMarkerSize();
    /// Created when it is missing.
    Host::Object getJobGroup() const;

    // "ToolPaths.txt"
    std::string writeToolPaths() const;
    /// Returns what is wrong with the text, or an empty string. What came before the damage is kept.
    std::string readToolPaths(std::string_view text);
    void Save(Host::ArchiveEntries& archive) const;
    /// Reads the entry of the document's file, if there is one, and warns the user when it is damaged.
    void Restore();
    /// Offers to bring a project of an older format up to date.
    void checkFormatVersion();

    // Tool paths
    /// Null when the part has none.
    ToolPath* getToolPath(const Host::Object& part);
    const ToolPath* getToolPath(const Host::Object& part) const;
    bool hasToolPath(const Host::Object& part) const { return getToolPath(part) != nullptr; }
    /// Stores a copy of the item, with the part as its owner, and shows it. False when it cannot be shown.
    bool addToolPathItem(const Host::Object& part, const ToolPathTab& tab,
                         Report report = Report::InMessageBox);
    bool addToolPathItem(const Host::Object& part, const ToolPathOffSet& offset,
                         Report report = Report::InMessageBox);
    /// The display objects made meanwhile enter the "Job" group together, since each entry costs as much as
    /// the group is long.
    void createDisplayObjects(const std::function<void()>& create);
    /// Both take the display objects along.
    void removeToolPath(const Host::Object& part);
    void clearToolPaths();
    /// Those that show no item, as an undo leaves them: it knows of the objects but not of the tool paths.
    void removeOrphanedDisplays() const;
    /// Drops every reference to an object that is being deleted.
    void forgetObject(const Host::Object& object);
    /// Shows or hides the display objects, and makes anew those that are wanted but were deleted.
    void setToolPathMode(enToolPathEditMode mode);
    enToolPathEditMode toolPathMode() const { return m_mode; }
    /// Shows or hides the display objects that there are as the mode has them, making none.
    void showDisplaysAsTheModeHas() const;

    /// Brings the part's display objects to where it lies now. The manager does so whenever a part is placed
    /// anew while its updates are enabled.
    void moveToolPathItems(const Host::Object& part) const;
    /// The same for many parts, with one call into the host for their kerf displays and one for their tabs.
    void moveToolPathItems(const std::vector<Host::Object>& parts) const;
    /// Before the part is turned about +Z. The tabs' points become document coordinates, so the caller must
    /// then give the part a turned shape that has no placement of its own.
    void rotateToolPathItems(const Host::Object& part, const Geometry::Vector3d& centre, double radians);
    /// For an undo: puts back the liveItems() that the part once had. Call it once the part itself is back in
    /// place.
    void replaceTabs(const Host::Object& part, const std::vector<ToolPathTab>& tabs);

    // Kerf offsets
    /// Gives every closed contour of the Cut groups an offset of `kerfOffset`. Nothing while kerf
    /// compensation is off.
    void rebuildOffsets();
    bool hasOffset(const Host::Object& part) const;
    /// Nothing for a part without an offset. The shape is computed when the value or the side changes, or
    /// when forced.
    void updateOffset(const Host::Object& part, double value, bool force);
    void refreshOffsetShape(const Host::Object& part);
    /// For a project that has just been opened, which keeps no shapes of its kerf displays (older ones kept
    /// them): gives each its shape anew from its part, as the kerf shows it now.
    void remakeOffsetDisplays();
    /// Both set the offset to 0 and hide it; the item stays.
    void removeOffset(const Host::Object& part);
    void clearCutOffsets();

    // Tabs and lead-ins
    /// Of all existing items, whereas setTabLength() is for new ones.
    void setItemTabLength(double length);
    /// Of the item that this object shows. A lead-in becomes a tab as well.
    void setObjectTabLength(const Host::Object& displayObject, double length);
    /// Adds the bits to the flags of the item that this object shows.
    void setTabLeadIn(const Host::Object& displayObject, double length, int bits);
    /// Removes the lead-in that a new one at this point of the document would replace, and returns the new
    /// one's flags.
    int prepareLeadIn(const Host::Object& part, const Geometry::Vector3d& point);
    /// Of a part, or the one that a display object shows.
    void removeLeadIns(const Host::Object& object, int mask);
    /// What is removed at once stays removed when the edit is cancelled.
    void removeTabs(TabKind kind, Removal removal);
    /// Deferred. Asks first if the object shows an automatic tab.
    void removeItemByObject(const Host::Object& displayObject);
    bool hasAutomaticTabs() const;
    /// Puts `numAutoTabs` tabs on each end of every tube part, unless there are automatic tabs already. That
    /// makes the running edit final up to here.
    void createAutomaticTabs(const UnwrappedTube& layout, double length, bool inchUnits);
    /// Whether a live item of the part lies within `tabLength` of a point in the part's frame.
    bool isTooClose(const Host::Object& part, const Geometry::Vector3d& point, TabId ignored = 0) const;
    /// The display object of the part's item at a point of the document; null when there is none.
    Host::Object findItemObjectAt(const Host::Object& part, const Geometry::Vector3d& point) const;

    // Dragging a tab
    /// Null while no drag is running.
    ToolPathTab* draggedTab() { return findTab(m_draggedTab); }
    /// Drops the dragged tab unless it is too close to another; with no drag running, picks up the one that
    /// the object shows.
    void toggleTabDrag(const Host::Object& displayObject);
    void moveDraggedTab(const Geometry::Vector3d& point);
    /// To the point of its contour that is nearest to a point of the document.
    static void moveTab(ToolPathTab& tab, const Geometry::Vector3d& point);
    void cancelTabMove();

    // An edit runs from takeSnapshots() to endEdit()
    void takeSnapshots();
    void restoreSnapshots();
    /// Automatic tabs are final as soon as they are placed or removed at once.
    void takeAutomaticTabsIntoSnapshots();
    /// With no edit running there is nothing to discard, and all is kept.
    void endEdit(EditResult result);

private:
    struct FoundTab {
        ToolPath* path = nullptr;
        ToolPathTab* tab = nullptr;
    };

    template <typename T>
    void assign(T& field, const T& value)
    {
        if (ready)
            field = value;
    }

    ToolPathTab* findTab(TabId id);
    FoundTab findLiveTab(const Host::Object& displayObject);
    void restoreTabPosition(TabId id);
    void keepEdit();
    void createTabAtPoint(const Host::Object& part, const Geometry::Vector3d& point, int flags,
                          double length);

    /// What a pass over thousands of paths leaves to the end, to hand it to the host in one call each.
    struct DisplayChanges {
        /// Kerf displays that are to follow their owners, as ToolPathOffSet::followOwner() does.
        std::vector<ToolPathOffSet> followers;
        std::vector<Host::Shown> shown;

        /// What the pass reads of the parts, read of all beforehand in one call, by the part's name: whether
        /// each is a hole, and, where the pass makes every shape anew, whether it is cut in 2D.
        std::unordered_map<std::string, bool> inner;
        std::unordered_map<std::string, bool> flat;
        /// From what was read beforehand, or else from the host.
        bool isInner(const Host::Object& part) const;
        bool is2DCut(const Host::Object& part) const;
    };

    static void reportFailedItem(const Host::Object& part, Report report);
    /// With `later`, the changes that it lists wait there.
    void updateOffset(const Host::Object& part, double value, bool force, DisplayChanges* later);
    void refreshOffsetShape(ToolPath& path, DisplayChanges* later = nullptr);
    static void followOwners(const std::vector<ToolPathOffSet>& offsets);
    /// The same with the placement of each offset's owner, read from the host already. With Set, for owners
    /// that have just moved, the displays' placements are not read to be compared.
    static void followOwners(const std::vector<ToolPathOffSet>& offsets,
                             const std::vector<Geometry::Placement>& ownerPlacements,
                             Host::SamePlacement same = Host::SamePlacement::Skip);
    void showTab(ToolPathTab& tab);
    void showOffset(ToolPathOffSet& offset, const TopoDS_Shape& shape);
    void fileInJobGroup(const Host::Object& displayObject);

    TabId m_draggedTab = 0;
    /// Where each tab was before it was first dragged in this edit.
    std::map<TabId, Geometry::Vector3d> m_savedTabPositions;
    enToolPathEditMode m_mode = enToolPathEditMode::None;
    bool m_editing = false;
    mutable Host::Object m_spareJobGroup;
    std::optional<std::vector<Host::Object>> m_unfiledObjects;
};

} // namespace CindralGui
