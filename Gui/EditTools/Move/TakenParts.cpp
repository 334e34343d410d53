// The parts that the move tool holds.
// The highlight is a real colour of the objects, so it is taken off while a project is saved.
#include "Gui/EditTools/Move/TakenParts.h"

#include "App/Groups.h"
#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/Closing.h"
#include "Support/ScopeGuard.h"

#include <algorithm>
#include <unordered_set>

namespace CindralGui {
namespace {

using Cindral::TextObject;

constexpr Host::Color kHighlight{1.0F, 1.0F, 1.0F};

bool isBurnt(const Host::Object& object)
{
    return object.isFeature() || Cindral::isText(object) || object.isA(Host::Type::kImagePlane);
}

void paint(const Host::Object& object, const Host::Color& color)
{
    const auto text = TextObject::from(object);
    if (!text) {
        object.view().setLineColor(color);
        return;
    }
    // A text keeps its colour among its own properties, but showing it taken changes nothing of the job:
    // else a part only looked at would outdate the saved project.
    DocData* data = ManagerToolPaths::instance().findDocData(object.document());
    const bool edited = data != nullptr && data->partsEdited;
    text->setColor(color);
    if (data != nullptr)
        data->partsEdited = edited;
}

/// A group that is no part of the job counts as Cut.
Host::Color colorOfGroup(const Host::Object& group)
{
    return getGroupColor(Cindral::isJobGroup(Cindral::groupKind(group.name())) ? group.name() : "Cut");
}

} // namespace

Geometry::BoundBox3d outlineBoxOf(const std::vector<Host::Object>& objects)
{
    Geometry::BoundBox3d box;
    for (const Host::Object& object : objects)
        box.add(Cindral::isText(object) ? TextObject(object).outlineBox() : object.boundBox());
    return box;
}

TakenParts::UndoRecord::UndoRecord(Host::Object taken) : object(std::move(taken))
{
    if (Cindral::isText(object)) {
        text = TextObject(object).read();
        return;
    }
    shape = object.shape();
    placement = object.placement();
    if (const ToolPath* path = ManagerToolPaths::instance().getToolPath(object))
        tabs = path->liveItems();
}

void TakenParts::UndoRecord::restore() const
{
    if (text) {
        TextObject(object).write(*text);
        return;
    }
    ManagerToolPaths& manager = ManagerToolPaths::instance();
    const Support::ScopedValue quiet(manager.updatesEnabled, false);
    if (!object.shape().IsPartner(shape))
        object.setShape(shape);
    object.setPlacement(placement);
    if (manager.getToolPath(object) != nullptr)
        manager.getDocData(object.document()).replaceTabs(object, tabs);
}

TakenParts::TakenParts()
{
    using namespace Host::Events;
    m_connections.push_back(onObjectDeleted([this](const Host::Object& object) { forget(object); }));
    m_connections.push_back(onRestoreStarted([this](const Host::Document& document) {
        if (!m_parts.empty() && m_parts.front().document() == document) { // It is being reverted.
            m_parts.clear();
            m_records.clear();
        }
    }));
    m_connections.push_back(onSaveStarted([this](const auto&, auto&) { highlight(false); }));
    m_connections.push_back(onSaveFinished([this](const auto&) { highlight(true); }));
}

bool TakenParts::holds(const Host::Object& partGroup) const
{
    return std::find(m_parts.begin(), m_parts.end(), partGroup) != m_parts.end();
}

std::vector<Host::Object> TakenParts::objects() const
{
    std::vector<Host::Object> held;
    held.reserve(m_records.size());
    for (const UndoRecord& record : m_records)
        held.push_back(record.object);
    return held;
}

std::vector<Host::Object> TakenParts::take(const Host::Object& partGroup)
{
    const std::vector<Host::Object> before = objects();
    std::unordered_set<Host::Object> held(before.begin(), before.end());
    m_parts.push_back(partGroup);

    std::vector<Host::Object> taken;
    for (const Host::Object& group : partGroup.members()) {
        if (!group.isGroup() || Support::startsWithNoCase(group.name(), "StepModel"))
            continue;
        for (const Host::Object& object : group.members()) {
            if (isBurnt(object) && held.insert(object).second) {
                m_records.emplace_back(object);
                paint(object, kHighlight);
                taken.push_back(object);
            }
        }
    }
    return taken;
}

void TakenParts::undo() const
{
    for (const UndoRecord& record : m_records)
        record.restore();
}

void TakenParts::keepChanges()
{
    for (UndoRecord& record : m_records)
        record = UndoRecord(record.object);
}

void TakenParts::release()
{
    highlight(false);
    m_parts.clear();
    m_records.clear();
}

void TakenParts::highlight(bool on) const
{
    if (isEmpty() || Host::isClosing(m_records.front().object.document()))
        return;
    for (const UndoRecord& record : m_records)
        paint(record.object, on ? kHighlight : colorOfGroup(record.object.group()));
}

void TakenParts::forget(const Host::Object& deleted)
{
    // The host gives the name to the next new object, which must not inherit this one's record.
    const auto record = std::find_if(m_records.begin(), m_records.end(),
                                     [&](const UndoRecord& each) { return each.object == deleted; });
    if (record == m_records.end())
        return;
    m_records.erase(record);
    paint(deleted, colorOfGroup(deleted.group())); // The host's undo can bring it back.
}

} // namespace CindralGui
