// Groups, colours and frames of a document's objects.
// A missing document, object or view provider gives an empty answer, never an error.
#pragma once

#include "Host/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

/// The groups that hold what we draw ourselves.
constexpr const char* kJobGroupName = "Job";
constexpr const char* kCornerLinesGroupName = "CornerLines";
constexpr const char* kSeamLinesGroupName = "SeamLines";

/// By internal name, else by label. Null when there is no such object, or when the first match is not a
/// group.
Host::Object findGroup(const Host::Document& document, const std::string& name);
/// In document order; case matters.
std::vector<Host::Object> findGroupsByLabelPrefix(const Host::Document& document, std::string_view prefix);

/// Whether the object lies in a group other than those that hold what we draw ourselves.
bool isPartGroupMember(const Host::Object& object);

/// The job writer goes by a group's internal name, so a label counts only where that name says nothing.
bool isCutGroup(std::string_view name, std::string_view label);

struct GroupMember {
    Host::Object object;
    std::string groupName;
    std::string groupLabel;

    bool isInPartGroup() const;
    bool isCut() const { return isCutGroup(groupName, groupLabel); }
};

/// The objects of a type that lie in a group, in document order. It asks the host once for each group, not
/// for each object, so use it for any walk over a whole job.
std::vector<GroupMember> getGroupMembers(const Host::Document& document, const char* type);
/// The features that isPartGroupMember() accepts.
std::vector<GroupMember> getPartObjects(const Host::Document& document);
/// Those that lie in a Cut, Engrave, Raster or Reference group.
std::vector<Host::Object> inJobGroups(const std::vector<GroupMember>& members);

/// Green for Cut, red for Engrave, blue for Raster, dark grey for the rest.
Host::Color getGroupColor(std::string_view groupName);

/// 0 solid, 1 dashed (a bend line), 2 dotted, 3 dash-dot. The setter ignores other values.
int getObjectLineStyle(const Host::Object& object);
void setObjectLineStyle(const Host::Object& object, int style);

/// A point of the document in the object's own frame, in single precision as projects store it.
Geometry::Vector3d toObjectLocal(const Host::Object& object, const Geometry::Vector3d& point);

} // namespace CindralGui
