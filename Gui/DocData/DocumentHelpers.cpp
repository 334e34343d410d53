// Groups, colours and frames of a document's objects.
// Walks over a whole job go by groups, since each call into the host costs microseconds.
#include "Gui/DocData/DocumentHelpers.h"

#include "App/GroupColor.h"
#include "Gui/DocData/JobMath.h"

#include <unordered_map>

namespace CindralGui {
namespace {

// Pairs a document's objects with the groups they lie in, and answers questions about group kinds,
// line styles and local points. The pairing goes group by group, indexes the members by internal
// name, then runs through the objects of the wanted type to get back to document order.
// getPartObjects() adds a label filter to that walk. Part groups are told by label, while job
// groups and colours go by internal name, so a renamed group can change in one respect and not in
// the other.
bool isPartGroupLabel(const std::string& label)
{
    return !label.empty() && label != kJobGroupName && label != kCornerLinesGroupName &&
           label != kSeamLinesGroupName;
}

} // namespace

Host::Object findGroup(const Host::Document& document, const std::string& name)
{
    if (!document)
        return {};
    Host::Object object = document.object(name);
    if (!object)
        if (const std::vector<Host::Object> labelled = document.objectsByLabel(name); !labelled.empty())
            object = labelled.front();
    return object && object.isGroup() ? object : Host::Object();
}

std::vector<Host::Object> findGroupsByLabelPrefix(const Host::Document& document, std::string_view prefix)
{
    std::vector<Host::Object> groups;
    if (document)
        for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup))
            if (Support::startsWith(group.label(), prefix))
                groups.push_back(group);
    return groups;
}

bool isPartGroupMember(const Host::Object& object)
{
    // An object that no longer exists gets a null group here, so it ends up as false, just like an
    // object outside any group.
    const Host::Object group = object.exists() ? object.group() : Host::Object();
    return group && isPartGroupLabel(group.label());
}

bool isCutGroup(std::string_view name, std::string_view label)
{
    using Kind = Cindral::enKestCAMGroups;
    // A name that gives a kind settles the matter: a group whose name gives Engrave is no cut
    // group even when its label gives Cut.
    const Kind byName = Cindral::groupKind(name);
    return (byName != Kind::None ? byName : Cindral::groupKind(label)) == Kind::Cut;
}

bool GroupMember::isInPartGroup() const
{
    return isPartGroupLabel(groupLabel);
}

namespace {

/// Only the groups whose label is taken. An object lies in one group at most, so leaving out the members of
/// the others changes nothing for the rest; the Job group alone holds thousands of displays.
std::vector<GroupMember> getGroupMembers(const Host::Document& document, const char* type,
                                         bool (*takesLabel)(const std::string& label))
{
    if (!document)
        return {};
    const std::vector<Host::Object> objects = document.objectsOfType(type);
    // Leaving here spares the walk over the groups when there is nothing to match.
    if (objects.empty())
        return {};

    // Keyed by the member's internal name. emplace() keeps the first entry, so a name met again in
    // a later group does not replace it.
    std::unordered_map<std::string, GroupMember> byName;
    for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup)) {
        const std::string label = group.label();
        // The label is tested before members() is called, so a rejected group costs no listing of
        // its members. A null filter takes every group.
        if (takesLabel != nullptr && !takesLabel(label))
            continue;
        for (const Host::Object& member : group.members())
            byName.emplace(member.name(), GroupMember{member, group.name(), label});
    }
    std::vector<GroupMember> members;
    // Running through the objects, not the map, gives document order and drops members of other
    // types. Each entry is moved out of the map, so this relies on an object being listed only
    // once.
    for (const Host::Object& object : objects)
        if (const auto found = byName.find(object.name()); found != byName.end())
            members.push_back(std::move(found->second));
    return members;
}

} // namespace

std::vector<GroupMember> getGroupMembers(const Host::Document& document, const char* type)
{
    return getGroupMembers(document, type, nullptr);
}

std::vector<GroupMember> getPartObjects(const Host::Document& document)
{
    std::vector<GroupMember> parts = getGroupMembers(
        document, Host::Type::kFeature, [](const std::string& label) { return isPartGroupLabel(label); });
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const GroupMember& part) { return !part.isInPartGroup(); }),
                parts.end());
    return parts;
}

std::vector<Host::Object> inJobGroups(const std::vector<GroupMember>& members)
{
    std::vector<Host::Object> objects;
    // The internal name decides here, whatever the label says. Members of groups with another kind
    // of name are dropped, and the order stays.
    for (const GroupMember& member : members)
        if (Cindral::isJobGroup(Cindral::groupKind(member.groupName)))
            objects.push_back(member.object);
    return objects;
}

Host::Color getGroupColor(std::string_view groupName)
{
    return Cindral::groupColor(Cindral::groupKind(groupName));
}

int getObjectLineStyle(const Host::Object& object)
{
    return object.exists() ? static_cast<int>(object.view().lineStyle()) : 0;
}

void setObjectLineStyle(const Host::Object& object, int style)
{
    // The range is checked before the cast, so -1 or 4 never becomes a LineStyle.
    if (style >= static_cast<int>(Host::LineStyle::Solid) &&
        style <= static_cast<int>(Host::LineStyle::DashDot) && object.exists())
        object.view().setLineStyle(static_cast<Host::LineStyle>(style));
}

Geometry::Vector3d toObjectLocal(const Host::Object& object, const Geometry::Vector3d& point)
{
    // Undoes the object's placement: if that only moves by (10, 0, 0), the point (12, 5, 0)
    // becomes (2, 5, 0). Rounding to single precision comes last, so it does not enter the
    // transformation.
    return toSingle(object.placement().inverse().apply(point));
}

} // namespace CindralGui
