// A document's job data: the settings, the table of tool paths and the life of their display objects.
// The file, the offsets, the tabs and the automatic tabs each have a DocData*.cpp of their own.
#include "Gui/DocData/DocData.h"

#include "App/Preferences.h"
#include "App/Project/ToolPathsFile.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/Texts.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Support/ScopeGuard.h"

#include <unordered_set>

namespace CindralGui {

// Holds a document's settings and its table of tool paths, and keeps the display objects in the
// host in step with that table. Displays can vanish without their items: forgetObject() then
// clears the handle, and setToolPathMode() makes a new display when the mode wants one. The host
// reports removals back, so entries leave the table before their objects are deleted. New displays
// pass through fileInJobGroup(), which either files them at once or leaves them to the running
// createDisplayObjects().
DocData::DocData(Host::Document owner) : JobSettings(defaultJobSettings()), document(std::move(owner)) {}

void DocData::outdateSavedJob()
{
    savedJobOutdated = true;
    if (document.exists())
        document.markModified();
}

void DocData::setMinBorder(double x, double y)
{
    assign(minBorderX, x);
    assign(minBorderY, y);
}

void DocData::setSheetSize(double x, double y)
{
    assign(sheetSizeX, x);
    assign(sheetSizeY, y);
}

void DocData::setStepRepeatCount(int x, int y)
{
    assign(stepRepeatCountX, std::max(x, 1));
    assign(stepRepeatCountY, std::max(y, 1));
}

void DocData::setStepRepeatGap(double x, double y)
{
    assign(stepRepeatGapX, x);
    assign(stepRepeatGapY, y);
}

// The check of `ready` is made here because setStockKind() writes the fields directly, without
// assign().
void DocData::setTube(bool on)
{
    if (ready)
        setStockKind(*this, on);
}

void DocData::setTubeLength(double length)
{
    assign(tubeLength, roundToHundredths(length));
}

double DocData::getTubeWrapTol()
{
    using Cindral::Preferences::kDxfImport;
    // The default applies only when the whole group is empty. If other import preferences are
    // stored but this one is not, the tolerance is 0.
    return kDxfImport.isEmpty() ? Cindral::kDefaultTubeWrapTol : kDxfImport.getFloat("TubeWrapTol", 0.0);
}

double DocData::getMarkerSize()
{
    constexpr double kShareOfLargestPart = 0.002;
    // 0 means not yet computed. A largest extent of 500 gives a size of 1, which is then kept even
    // if the parts change. Without a valid box it stays 0, and the next call tries again.
    if (markerSize == 0.0) {
        double largest = 0.0;
        for (const GroupMember& part : getPartObjects(document))
            if (const Geometry::BoundBox3d box = part.object.boundBox(); box.isValid())
                largest = std::max({largest, box.lengthX(), box.lengthY(), box.lengthZ()});
        markerSize = kShareOfLargestPart * largest;
    }
    return markerSize;
}

Host::Object DocData::getJobGroup() const
{
    // The search by name comes first, so a group that has the proper name is preferred to the
    // spare one. The spare is remembered because this search would not find it, and each call
    // would add another group.
    if (Host::Object group = findGroup(document, kJobGroupName))
        return group;
    // Where something else has taken the name, the host calls our group "Job001".
    if (!m_spareJobGroup)
        m_spareJobGroup = document.addGroup(kJobGroupName);
    return m_spareJobGroup;
}

ToolPath* DocData::getToolPath(const Host::Object& part)
{
    // Names are unique only within a document, so a part of another document could match the key;
    // hence the second test.
    const auto found = toolPaths.find(part.name());
    return found != toolPaths.end() && part.document() == document ? &found->second : nullptr;
}

const ToolPath* DocData::getToolPath(const Host::Object& part) const
{
    const auto found = toolPaths.find(part.name());
    return found != toolPaths.end() && part.document() == document ? &found->second : nullptr;
}

void DocData::reportFailedItem(const Host::Object& part, Report report)
{
    const QString text = Texts::tr("Failed to create specified toolpath for the entity %1!\n")
                             .arg(QString::fromStdString(part.label()));
    if (report == Report::InMessageBox)
        Host::showCritical(Texts::tr("Error"), text);
    else
        Host::Console::message(text.toStdString());
}

void DocData::removeToolPath(const Host::Object& part)
{
    if (!hasToolPath(part))
        return;
    // Out of the table first: the host reports each removal back to us.
    auto entry = toolPaths.extract(part.name());
    // During an undo only the entry is dropped. Displays that the undo leaves without an item are
    // a matter for removeOrphanedDisplays().
    if (!document.isUndoing())
        entry.mapped().removeObjects();
}

void DocData::removeOrphanedDisplays() const
{
    std::unordered_set<Host::Object> owned;
    for (const auto& [name, path] : toolPaths)
        for (const Host::Object& display : path.displayObjects())
            owned.insert(display);
    std::vector<Host::Object> orphans;
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature))
        if (isDisplayObjectName(feature.name()) && owned.count(feature) == 0)
            orphans.push_back(feature);
    document.removeObjects(orphans);
}

void DocData::clearToolPaths()
{
    std::vector<Host::Object> objects;
    // The table is emptied before the host deletes anything, so forgetObject() finds no entries
    // when the removals are reported.
    for (const auto& [name, path] : std::exchange(toolPaths, {}))
        for (const Host::Object& object : path.displayObjects())
            objects.push_back(object);
    Host::runGuarded([&] { document.removeObjects(objects); });
}

void DocData::forgetObject(const Host::Object& object)
{
    // The host gives the name to the next object that asks for it, which a stale handle would then overwrite.
    removeToolPath(object);
    borderShift.forget(object);
    if (object == m_spareJobGroup)
        m_spareJobGroup = {};
    if (!isDisplayObjectName(object.name()))
        return;
    // Only the handles are cleared. The items stay, with their offsets and tabs, so that they can
    // be shown again.
    for (auto& [name, path] : toolPaths) {
        if (path.offsetItem && path.offsetItem->displayObject == object)
            path.offsetItem->displayObject = {};
        if (ToolPathTab* tab = path.findItem(object))
            tab->displayObject = {};
    }
}

void DocData::setToolPathMode(enToolPathEditMode mode)
{
    m_mode = mode;
    createDisplayObjects([&] {
        for (auto& [name, path] : toolPaths) {
            // An offset of 0 is one that was removed while its item stayed, so it gets no display.
            if (showsOffsets(mode) && path.offsetItem && path.offsetItem->offset > 0.0 &&
                !path.offsetItem->displayObject)
                refreshOffsetShape(path);
            for (ToolPathTab& tab : path.items)
                if (showsTabs(mode) && !tab.displayObject)
                    showTab(tab);
        }
        // Comes after the creation, so that displays just made get their visibility in the same
        // call.
        showDisplaysAsTheModeHas();
    });
}

void DocData::showDisplaysAsTheModeHas() const
{
    std::vector<Host::Shown> shown;
    for (const auto& [name, path] : toolPaths)
        path.addVisibility(m_mode, shown);
    Host::setVisibility(shown, Host::Shows::Panel);
}

void DocData::createDisplayObjects(const std::function<void()>& create)
{
    // In a nested call the outermost one keeps the list and files the objects at its end.
    if (m_unfiledObjects) {
        create();
        return;
    }
    m_unfiledObjects.emplace();
    // Runs even when `create` throws, so that objects made until then are still filed and the list
    // does not stay open. The list is closed before the group is touched. Three new tabs thus cost
    // one addMembers() call.
    const Support::ScopeExit file([this] {
        const std::vector<Host::Object> objects = *std::exchange(m_unfiledObjects, std::nullopt);
        if (!objects.empty())
            Host::runGuarded([&] { getJobGroup().addMembers(objects); });
    });
    create();
}

void DocData::fileInJobGroup(const Host::Object& displayObject)
{
    if (m_unfiledObjects)
        m_unfiledObjects->push_back(displayObject);
    else
        getJobGroup().addMember(displayObject);
}

} // namespace CindralGui
