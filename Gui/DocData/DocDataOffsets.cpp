// The kerf offsets of a document's closed Cut contours.
// A part's outline is offset outward and its other contours inward; the number in the label tells them apart.
#include "Gui/DocData/DocData.h"

#include "App/PartNumber.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/KerfSides.h"
#include "Gui/DocData/ManagerToolPathCommands.h"
#include "Gui/DocData/Texts.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Host/ManyObjects.h"

#include <TopoDS_Shape.hxx>

namespace CindralGui {
namespace {

/// A smaller change of the kerf, in millimetres, does not show.
constexpr double kKerfDisplayTolerance = 1e-5;

bool isInner(const std::string& label)
{
    return !Cindral::partNumberOf(label).isOutline();
}

bool isInner(const Host::Object& part)
{
    return isInner(part.label());
}

void warnOfNullShape(const Host::Object& part)
{
    const QString label = QString::fromStdString(part.label());
    Host::showWarning(Texts::tr("Warning"),
                      label + Texts::tr(" is not a valid shape. ") + label + Texts::tr(" will be skipped."));
}

} // namespace

bool DocData::addToolPathItem(const Host::Object& part, const ToolPathOffSet& offset, Report report)
{
    // On a copy, so that nothing is stored when the shape fails.
    ToolPath path = hasToolPath(part) ? *getToolPath(part) : ToolPath();
    ToolPathOffSet& item = path.setOffset(offset);
    item.owner = part;
    // The source is built from the copied path, so it sees the new offset together with the tabs
    // the part already has. The owner has to be set first, since the copy came in with whatever
    // owner the caller gave.
    item.displaySource = std::make_shared<KerfDisplaySource>(part, path, *this);
    const TopoDS_Shape shape = ManagerToolPathCommands::makeOffsetShape(*item.displaySource);
    if (shape.IsNull()) {
        reportFailedItem(part, report);
        return false;
    }
    // Only the offset is written back, and the tabs in the stored path stay as they are. A part
    // without a path gets its entry here through operator[], so a null shape leaves no empty entry
    // behind.
    showOffset(toolPaths[part.name()].offsetItem.emplace(item), shape);
    return true;
}

// An existing display only gets the new shape; its visibility is left to the caller. A missing one
// is created and filed in the job group.
void DocData::showOffset(ToolPathOffSet& offset, const TopoDS_Shape& shape)
{
    if (offset.displayObject) {
        offset.setDisplayShape(shape);
        return;
    }
    // Hidden where the panel does not show it, a new display costs no mesh until it is shown.
    offset.createObject(offset.offset > 0.0 && showsOffsets(m_mode), shape);
    fileInJobGroup(offset.displayObject);
}

// A part that was not read ahead is asked of the host singly, so an incomplete map costs time but
// does not change the answer.
bool DocData::DisplayChanges::isInner(const Host::Object& part) const
{
    const auto found = inner.find(part.name());
    return found != inner.end() ? found->second : CindralGui::isInner(part);
}

bool DocData::DisplayChanges::is2DCut(const Host::Object& part) const
{
    const auto found = flat.find(part.name());
    return found != flat.end() ? found->second : part.is2DCut();
}

// Brings the offsets in line with the current kerf and gives closed Cut parts without one their
// first. Labels and shapes are read for the whole list before the loop, and placements and
// visibility are written in bulk after it; DisplayChanges carries both between the steps.
void DocData::rebuildOffsets()
{
    if (!kerfCompensation)
        return;
    const std::vector<GroupMember> parts = getPartObjects(document);
    DisplayChanges later;
    {
        // Each offset is made from its part's shape, of which there can be thousands.
        std::vector<Host::Object> objects;
        objects.reserve(parts.size());
        for (const GroupMember& member : parts)
            objects.push_back(member.object);
        Host::readShapes(objects);
        const std::vector<std::string> labels = Host::labels(objects);
        for (std::size_t i = 0; i < objects.size(); ++i)
            later.inner[objects[i].name()] = isInner(labels[i]);
        // The 2D test is read ahead only when a rebuild is forced. Otherwise is2DCut() finds no
        // entry and asks for just those parts whose offset needs a refresh.
        if (offsetsOutdated) {
            const std::vector<bool> flat = Host::are2DCuts(objects);
            for (std::size_t i = 0; i < objects.size(); ++i)
                later.flat[objects[i].name()] = flat[i];
        }
    }
    Host::StatusProgress progress({}, static_cast<int>(parts.size()));
    createDisplayObjects([&] {
        int done = 0;
        for (const GroupMember& member : parts) {
            progress.setValue(done++);
            const Host::Object& part = member.object;
            // A part that has an offset is updated whatever its kind, even if removeOffset() had
            // set it to zero. The Cut and closed-shape tests only decide who gets a first offset.
            if (hasOffset(part)) {
                updateOffset(part, kerfOffset, offsetsOutdated, &later);
            } else if (member.isCut()) {
                const TopoDS_Shape shape = part.shape();
                if (shape.IsNull())
                    warnOfNullShape(part);
                else if (isClosedShape(shape))
                    addToolPathItem(part, ToolPathOffSet{{}, kerfOffset, later.isInner(part)},
                                    Report::ToConsole);
            }
        }
        followOwners(later.followers);
        Host::setVisibility(later.shown);
    });
    // Cleared only after the whole pass, so a pass that ends early by an exception is forced again
    // next time.
    offsetsOutdated = false;
}

bool DocData::hasOffset(const Host::Object& part) const
{
    const ToolPath* path = getToolPath(part);
    return path != nullptr && path->offsetItem;
}

void DocData::updateOffset(const Host::Object& part, double value, bool force)
{
    updateOffset(part, value, force, nullptr);
}

void DocData::updateOffset(const Host::Object& part, double value, bool force, DisplayChanges* later)
{
    ToolPath* path = getToolPath(part);
    if (path == nullptr || !path->offsetItem)
        return;
    ToolPathOffSet& item = *path->offsetItem;
    const bool inner = later != nullptr ? later->isInner(part) : isInner(part);
    // Compared before the new values are stored. From 0.2 to 0.200004 the difference is 0.000004,
    // below the tolerance, and the shape stays; from 0.2 to 0.21 it is rebuilt. A change of side
    // counts even at the same kerf.
    const bool changed = std::abs(item.offset - value) > kKerfDisplayTolerance || inner != item.inner;
    item.offset = value;
    item.inner = inner;
    if (changed || force || !item.displayObject)
        refreshOffsetShape(*path, later);
    // A kerf of zero hides the display but keeps the item. In a bulk pass the display may still be
    // missing here, because a null shape creates none, so it is tested before it is queued.
    if (later == nullptr)
        item.setVisible(value > 0.0);
    else if (item.displayObject)
        later->shown.emplace_back(item.displayObject, value > 0.0);
}

void DocData::refreshOffsetShape(const Host::Object& part)
{
    if (ToolPath* path = getToolPath(part))
        refreshOffsetShape(*path);
}

void DocData::refreshOffsetShape(ToolPath& path, DisplayChanges* later)
{
    if (!path.offsetItem || !path.offsetItem->owner)
        return;
    ToolPathOffSet& item = *path.offsetItem;
    auto source =
        later != nullptr
            ? std::make_shared<KerfDisplaySource>(item.owner, later->is2DCut(item.owner), path, *this)
            : std::make_shared<KerfDisplaySource>(item.owner, path, *this);
    // The stored source describes the inputs of the shape now shown. If the new inputs give the
    // same shape, only the placement has to follow the part. Without a display there is nothing to
    // reuse, so the shape is tried again on each call.
    if (item.displayObject && item.displaySource && item.displaySource->givesSameShape(*source)) {
        // One new tab outdates all offsets, of which a job can have thousands.
        if (later != nullptr)
            later->followers.push_back(item);
        else
            item.followOwner();
        return;
    }
    const TopoDS_Shape shape = ManagerToolPathCommands::makeOffsetShape(*source);
    // An old display is emptied rather than left to show a path that will not be cut.
    if (!shape.IsNull() || item.displayObject)
        showOffset(item, shape);
    // Stored even when the shape came out null, so that an emptied display is not recomputed until
    // its inputs change.
    item.displaySource = std::move(source);
}

void DocData::remakeOffsetDisplays()
{
    std::vector<ToolPath*> paths;
    std::vector<Host::Object> displays;
    for (auto& [name, path] : toolPaths)
        if (const auto& item = path.offsetItem; item && item->owner && item->displayObject) {
            paths.push_back(&path);
            displays.push_back(item->displayObject);
        }
    // Those of older projects show what was saved, as they always did.
    const std::vector<bool> saved = Host::shapesSaved(displays);
    std::vector<Host::Object> owners;
    std::size_t kept = 0;
    // Compacts the list in place; kept never passes i, so no unread entry is overwritten. With
    // saved = no, yes, no, entry 2 moves to slot 1 and the list shrinks to two. The owners are
    // added in the same order, which keeps placements[i] matched to paths[i] below.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!saved[i]) {
            paths[kept++] = paths[i];
            owners.push_back(paths[i]->offsetItem->owner);
        }
    paths.resize(kept);

    const std::vector<Geometry::Placement> placements = Host::placements(owners);
    Host::readShapes(owners);
    std::vector<Host::Shaped> shapes;
    shapes.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ToolPathOffSet& item = *paths[i]->offsetItem;
        item.displaySource = std::make_shared<KerfDisplaySource>(item.owner, *paths[i], *this);
        // Empty where the offset cannot be made, as a display of a path that will not be cut is emptied.
        const TopoDS_Shape shape = ManagerToolPathCommands::makeOffsetShape(*item.displaySource);
        shapes.emplace_back(item.displayObject, ToolPathOffSet::displayShape(shape, placements[i]));
        // followOwners() multiplies the owner's placement by this frame, so a frame measured for
        // the previous shape must not stay with the new one.
        item.displayFrame = {};
    }
    Host::setUnsavedShapes(shapes);
}

void DocData::followOwners(const std::vector<ToolPathOffSet>& offsets)
{
    std::vector<Host::Object> owners;
    owners.reserve(offsets.size());
    for (const ToolPathOffSet& offset : offsets)
        owners.push_back(offset.owner);
    followOwners(offsets, Host::placements(owners));
}

// Entry i of ownerPlacements belongs to offsets[i], so both lists need the same length and order.
// The frame is the display as seen from its part: with the part at x = 100 and the display at x =
// 103, unrotated, it is 3, and moving the part to 150 puts the display at 153.
void DocData::followOwners(const std::vector<ToolPathOffSet>& offsets,
                           const std::vector<Geometry::Placement>& ownerPlacements, Host::SamePlacement same)
{
    std::vector<Host::Placed> wanted;
    wanted.reserve(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
        wanted.emplace_back(offsets[i].displayObject, ownerPlacements[i] * offsets[i].displayFrame);
    Host::setPlacements(wanted, same, Host::Heard::Quiet);
}

// The item stays, hidden and with a zero kerf. hasOffset() therefore remains true, and the next
// rebuildOffsets() revives this offset instead of adding another.
void DocData::removeOffset(const Host::Object& part)
{
    if (ToolPath* path = getToolPath(part); path != nullptr && path->offsetItem) {
        path->offsetItem->setVisible(false);
        path->offsetItem->offset = 0.0;
    }
}

void DocData::clearCutOffsets()
{
    for (const GroupMember& part : getPartObjects(document))
        if (part.isCut())
            removeOffset(part.object);
}

} // namespace CindralGui
