// Clicks and selections in the 3D view, turned into edits of tabs, lead-ins and 2D cuts.
// What an edit then does to the tool paths is DocData's business.
#include "Gui/DocData/ToolPathEditor.h"

#include "App/Groups.h"
#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/Contours/FromShape.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/KerfSides.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Gui/DocData/Texts.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Support/Environment.h"
#include "Support/Numbers.h"

#include <QtCore/QTimer>

#include <algorithm>

namespace CindralGui {
namespace {

using Geometry::Vector3d;

// Turns mouse events and selection changes into calls on DocData, by two routes that share the
// mode and the lengths set in the panels. onViewEvent() finds the contour under the mouse and
// hands it to the click function of the mode. onSelectionChanged() gathers added objects, and
// editSelected() works on them once control is back in the event loop. A click that an edit has
// taken is marked as handled and the selection is cleared, so that one click does not go down both
// routes. Tabs are edited by clicks alone, lead-ins and 2D cuts by either route.
constexpr Host::Color k2DCutColor{0.0F, 0.3F, 0.0F};
/// A part that is exactly as high as the limit must not be refused for rounding in its box.
constexpr double k2DCutLimitSlack = 1e-9;

bool isInCutGroup(const Host::Object& object)
{
    return Cindral::groupKind(object.group().name()) == Cindral::enKestCAMGroups::Cut;
}

bool isClosed(const Host::Object& object)
{
    return isClosedShape(object.shape());
}

Host::Object ownerOfDisplay(const DocData& data, const Host::Object& display)
{
    // The map's key is the owner's name, from which the handle is rebuilt. Displays hidden by a
    // deferred removal are searched too, because displayObjects() lists them.
    for (const auto& [name, path] : data.toolPaths) {
        const std::vector<Host::Object> shown = path.displayObjects();
        if (std::find(shown.begin(), shown.end(), display) != shown.end())
            return {data.document, name};
    }
    return {};
}

/// The feature under the mouse. Kerf displays and markers lie on top of their contour, so they stand for it.
std::optional<Host::Pick> pickPart(const DocData& data, const Host::MouseEvent& event)
{
    // Only a fallback: a contour found further down the pick list still wins over a display in
    // front of it.
    std::optional<Host::Pick> throughDisplay;
    for (const Host::Pick& pick : event.view.pickAll(event.position)) {
        if (pick.object.document() != data.document || !pick.object.isFeature() || pick.element.empty())
            continue;
        if (!isDisplayObjectName(pick.object.name()))
            return pick;
        // The pick is rewritten to name the owner, with its point moved onto the owner's shape, so
        // callers can treat it like a direct hit. The first display with a known owner is kept.
        if (const Host::Object owner = ownerOfDisplay(data, pick.object); owner && !throughDisplay)
            throughDisplay = {owner, pick.element,
                              nearestPointOn(owner.shape(), pick.point).value_or(pick.point)};
    }
    return throughDisplay;
}

void traceClick(const Host::Pick& pick)
{
    if (!Support::debugTraceEnabled())
        return;
    const auto text = [](const Vector3d& p) {
        return "x=" + Support::formatFixed(p.x, 6) + ", y=" + Support::formatFixed(p.y, 6) +
               ", z=" + Support::formatFixed(p.z, 6);
    };
    Host::Console::message("Doc=" + pick.object.document().name() + ", ObjName=" + pick.object.name() +
                           ", SubObjName=" + pick.element + ", Click " + text(pick.point) + ", ObjPoint " +
                           text(toObjectLocal(pick.object, pick.point)) + "\n");
}

/// The item that leaves no room for a new one at a point of the part's frame.
const ToolPathTab* itemInTheWay(const DocData& data, const Host::Object& part, const Vector3d& point)
{
    const ToolPath* path = data.getToolPath(part);
    // The reach is the document's tab length and not kTabReach. With a tab length of 5, a click 4
    // away from an item changes that item, and one 6 away makes a new one.
    return path != nullptr ? path->nearestItem(point, data.tabLength) : nullptr;
}

/// The view draws curves as chords, so a picked point can lie well off the true contour.
Vector3d pointOnContour(const Host::Pick& pick)
{
    // The nearest point is sought in document coordinates and converted afterwards, because
    // ToolPathTab::point is kept in the owner's frame.
    return toObjectLocal(pick.object, nearestPointOn(pick.object.shape(), pick.point).value_or(pick.point));
}

void insertTab(DocData& data, const Host::Pick& pick, double length)
{
    traceClick(pick);
    const Vector3d point = pointOnContour(pick);
    // An item within reach gets the new length instead of a second tab beside it.
    if (const ToolPathTab* item = itemInTheWay(data, pick.object, point))
        data.setObjectTabLength(item->displayObject, length);
    else
        data.addToolPathItem(pick.object, ToolPathTab{{}, length, 0.0, TabFlags::kManual, point});
}

void addLeadIn(DocData& data, const Host::Pick& pick, double length)
{
    traceClick(pick);
    // Comes before the search for an item in the way, because a pointer into the path's items
    // would not outlast a change to them.
    const int kind = data.prepareLeadIn(pick.object, pick.point);
    const Vector3d point = pointOnContour(pick);
    if (const ToolPathTab* item = itemInTheWay(data, pick.object, point))
        data.setTabLeadIn(item->displayObject, length, kind | TabFlags::kAlsoTab);
    else
        data.addToolPathItem(pick.object, ToolPathTab{{}, 0.0, length, kind, point});
}

void removeLeadIn(DocData& data, const Host::Pick& pick)
{
    if (const Host::Object display = data.findItemObjectAt(pick.object, pick.point))
        data.removeLeadIns(display, TabFlags::kLeadIn);
    else
        data.prepareLeadIn(pick.object, pick.point);
}

bool hasLeadIn(const std::vector<ToolPathTab>& items)
{
    return std::any_of(items.begin(), items.end(), [](const ToolPathTab& item) { return item.isLeadIn(); });
}

/// On the part's newest tab, or else where its contour starts.
void addLeadInBySelection(DocData& data, const Host::Object& part, double length)
{
    const ToolPath* path = data.getToolPath(part);
    // One live lead-in is enough to skip the part, so selecting it again adds no second one. One
    // removed earlier in the same edit does not count. Unsuitable parts are passed over without a
    // message, since a selection may hold many.
    if (path == nullptr || hasLeadIn(path->liveItems()) || !isInCutGroup(part) || !isClosed(part))
        return;
    // The items are stored oldest first, so the last live one is the newest.
    if (const std::vector<ToolPathTab> tabs = path->liveItems(); !tabs.empty()) {
        data.setTabLeadIn(tabs.back().displayObject, length, TabFlags::kLeadIn | TabFlags::kAlsoTab);
    } else {
        Contour contour;
        shapeToContours(part.shape(), contour);
        // A shape that yields no contour has no start point, and no lead-in is added.
        if (!contour.empty()) {
            const U5_Pnt start = contour.front().getStartPoint();
            data.addToolPathItem(
                part,
                ToolPathTab{
                    {}, 0.0, length, TabFlags::kLeadIn, toObjectLocal(part, {start.x, start.y, start.z})});
        }
    }
    data.refreshOffsetShape(part);
}

void removeLeadInsBySelection(DocData& data, const Host::Object& part)
{
    // Parts without a live lead-in are left alone, which also spares them a new offset shape.
    if (const ToolPath* path = data.getToolPath(part); path != nullptr && hasLeadIn(path->liveItems())) {
        data.removeLeadIns(part, TabFlags::kLeadIn);
        data.refreshOffsetShape(part);
    }
}

/// The head cuts from above without the tube turning, which works only near the tube's crown.
double limitOf2DCut(const DocData& data)
{
    // In millimetres. With the factor at 0.25, a tube 100 high allows parts up to 25 along Y.
    return data.tubeHeight * Cindral::Preferences::kMachine.getFloat("2DCutFactor", 0.25);
}

bool fits2DCut(const DocData& data, const Host::Object& part)
{
    return part.boundBox().lengthY() <= limitOf2DCut(data) + k2DCutLimitSlack;
}

void refuse2DCut(const DocData& data)
{
    const double limit = limitOf2DCut(data);
    // Gives the limit in both units and without the slack: 25 mm reads as 0.984in, 25.00mm.
    Host::showCritical(Texts::tr("Error"),
                       Texts::tr("Object too large for 2D Cut. Y dimension must be under ") +
                           QString::number(limit / Geometry::kMmPerInch, 'f', 3) + Texts::tr("in, ") +
                           QString::number(limit, 'f', 2) + Texts::tr("mm for this diameter tube."));
}

void mark2DCut(DocData& data, const Host::Object& part, bool flat)
{
    // A part that loses its mark goes back to the colour of its group.
    const Host::Color color = flat ? k2DCutColor : getGroupColor(part.group().name());
    part.view().setShapeColor(color);
    part.view().setLineColor(color); // A wire has no face to show the shape colour on.
    part.set2DCut(flat);
    // Comes after set2DCut(), so that the offset is refreshed with the new mark in place.
    data.refreshOffsetShape(part);
}

/// Whether it changed the part.
bool mark2DCutBySelection(DocData& data, const Host::Object& part, Cut2DMode mode)
{
    const bool flat = mode == Cut2DMode::Select;
    // A part that already has the wanted mark counts as unchanged. If nothing else changes either,
    // editSelected() leaves the selection standing.
    if (mode == Cut2DMode::None || !part.isFeature() || part.is2DCut() == flat)
        return false;
    // Refuses in silence, where click2DCut() shows a message: a box selection may catch many parts
    // that do not qualify. Taking a mark away needs neither the group nor the size.
    if (flat && !(isInCutGroup(part) && fits2DCut(data, part)))
        return false;
    mark2DCut(data, part, flat);
    return true;
}

} // namespace

bool checkInCutGroup(const Host::Object& object, const QString& feature)
{
    if (isInCutGroup(object))
        return true;
    Host::showCritical(Texts::tr("Error"), Texts::tr("%1 can only be added to the Cut group!").arg(feature));
    return false;
}

bool checkClosedInCutGroup(const Host::Object& object, const QString& feature)
{
    if (isInCutGroup(object) && isClosed(object))
        return true;
    // An object in no group or in the Job group is refused without a message.
    if (const Host::Object group = object.group(); group && group.name() != kJobGroupName)
        Host::showCritical(
            Texts::tr("Error"),
            Texts::tr("%1 can only be added to closed entities in the Cut group!").arg(feature));
    return false;
}

void ToolPathEditor::onViewEvent(Host::MouseEvent& event)
{
    using Kind = Host::MouseEvent::Kind;
    const enToolPathEditMode mode = m_manager.getToolPathMode();
    if ((!editsTabs(mode) && mode != enToolPathEditMode::Cut2D) ||
        event.view.document() != Host::Document::active())
        return;
    DocData& data = m_manager.getDocData(event.view.document());

    // No button needs to be down: one click in Move mode picks the tab up and another lets it go.
    if (event.kind == Kind::Move && mode == enToolPathEditMode::Tabs && data.draggedTab() != nullptr) {
        const std::optional<Host::Pick> pick = pickPart(data, event);
        // Off any part the tab follows the mouse through the view's own world point, so the drag
        // does not stall.
        data.moveDraggedTab(pick ? pick->point : event.view.worldPoint(event.position));
    } else if (event.kind == Kind::Press && event.button == Host::MouseEvent::Button::Left) {
        const std::optional<Host::Pick> pick = pickPart(data, event);
        // A click that reached the host would select the part, and the selection would edit it a second time.
        const bool taken = mode == enToolPathEditMode::Tabs      ? clickTab(data, pick)
                           : mode == enToolPathEditMode::LeadIns ? clickLeadIn(data, pick)
                                                                 : click2DCut(data, pick);
        if (taken) {
            event.handled = true;
            Host::Selection::clearAll();
        }
    }
}

bool ToolPathEditor::clickTab(DocData& data, const std::optional<Host::Pick>& pick) const
{
    ToolPathPanels& panels = m_manager.panels();
    // Set for any click in this mode, even one that hits nothing or changes nothing.
    panels.setEditModified();
    const Host::Object display = pick ? data.findItemObjectAt(pick->object, pick->point) : Host::Object();
    switch (panels.getTabMode()) {
    case TabMode::Insert:
        // A part outside the Cut group gets no tab and no message, yet the click still counts as
        // taken.
        if (pick && isInCutGroup(pick->object))
            insertTab(data, *pick, panels.getTabLength());
        break;
    case TabMode::Move: data.toggleTabDrag(display); break;
    case TabMode::Delete: data.removeItemByObject(display); break;
    case TabMode::None: return false;
    }
    // A click on empty space is left to the host.
    return pick.has_value();
}

bool ToolPathEditor::clickLeadIn(DocData& data, const std::optional<Host::Pick>& pick) const
{
    ToolPathPanels& panels = m_manager.panels();
    panels.setEditModified();
    const LeadInMode mode = panels.getLeadInMode();
    // In any other mode the click stays with the host and can select the part as usual.
    if (!pick || (mode != LeadInMode::Add && mode != LeadInMode::Remove))
        return false;
    if (mode == LeadInMode::Remove)
        removeLeadIn(data, *pick);
    else if (checkClosedInCutGroup(pick->object, Texts::tr("Lead-Ins")))
        addLeadIn(data, *pick, panels.getLeadInLength());
    data.refreshOffsetShape(pick->object);
    // Also true after a refusal. Otherwise the host would select the part and the selection route
    // would try it again.
    return true;
}

bool ToolPathEditor::click2DCut(DocData& data, const std::optional<Host::Pick>& pick) const
{
    if (!pick)
        return false;
    const Cut2DMode mode = m_manager.panels().getCut2DMode();
    if (mode == Cut2DMode::UnSelect && isPartGroupMember(pick->object)) {
        mark2DCut(data, pick->object, false);
    } else if (mode == Cut2DMode::Select && checkInCutGroup(pick->object, Texts::tr("2D Cuts"))) {
        // Reached only in the Cut group, since checkInCutGroup() has already shown its own message
        // for other parts.
        if (fits2DCut(data, pick->object))
            mark2DCut(data, pick->object, true);
        else
            refuse2DCut(data);
    }
    return true;
}

// The first call in a click mode returns the whole selection, so parts selected beforehand are
// edited too; later calls return just the added object. With three parts selected, adding a fourth
// gives four and a fifth gives one. Both mode enums arrive as plain ints, so forgetSelection() has
// to run between them, or equal numbers would pass for the same mode.
std::vector<Host::Object> ToolPathEditor::newlySelected(const Host::Object& added, int clickMode)
{
    // A box selection adds its objects one by one: going through all of them each time would be quadratic.
    if (std::exchange(m_selectionSeenIn, clickMode) == clickMode)
        return {added};
    return Host::Selection::objects(added.document());
}

void ToolPathEditor::forgetSelection()
{
    m_selectionSeenIn.reset();
    // A timer that is already running then finds an empty list and does nothing.
    m_pendingSelection.clear();
}

void ToolPathEditor::onSelectionChanged(const Host::Selection::Change& change)
{
    const enToolPathEditMode mode = m_manager.getToolPathMode();
    if (change.kind != Host::Selection::Change::Kind::Added || !change.object ||
        (mode != enToolPathEditMode::Cut2D && mode != enToolPathEditMode::LeadIns))
        return;
    m_pendingSelection.push_back(change.object);
    // Only the first object starts a timer, so a box selection of 50 parts leads to one callback
    // with 50 edits. The delay lets the host finish its own selection work before an edit clears
    // the selection.
    if (m_pendingSelection.size() == 1)
        QTimer::singleShot(0, Host::guarded([this] {
                               // The list is emptied before the edits start, so an object added
                               // meanwhile goes into a fresh list with its own timer and does not
                               // disturb this loop.
                               for (const Host::Object& added : std::exchange(m_pendingSelection, {}))
                                   editSelected(added);
                           }));
}

void ToolPathEditor::editSelected(const Host::Object& added)
{
    // Between the selection and the timer the object may have been deleted or another document
    // made active.
    if (!added.exists() || added.document() != Host::Document::active())
        return;
    const enToolPathEditMode mode = m_manager.getToolPathMode();
    DocData& data = m_manager.getDocData(added.document());
    const ToolPathPanels& panels = m_manager.panels();

    if (mode == enToolPathEditMode::Cut2D) {
        bool changed = false;
        for (const Host::Object& object : newlySelected(added, static_cast<int>(panels.getCut2DMode())))
            changed = mark2DCutBySelection(data, object, panels.getCut2DMode()) || changed;
        if (changed)
            Host::Selection::clearAll();
        return;
    }
    // The selection is not cleared here, so it is newlySelected() that keeps parts already dealt
    // with from coming up each time.
    for (const Host::Object& object : newlySelected(added, static_cast<int>(panels.getLeadInMode()))) {
        if (panels.getLeadInMode() == LeadInMode::Add)
            addLeadInBySelection(data, object, panels.getLeadInLength());
        else if (panels.getLeadInMode() == LeadInMode::Remove)
            removeLeadInsBySelection(data, object);
    }
}

} // namespace CindralGui
