// The groups that say what the machine does with a contour.
// A document has one of each below every part group; the host numbers the later ones ("Cut001").
#pragma once

#include "Support/Strings.h"

#include <string_view>

namespace Cindral {

enum class enKestCAMGroups { None = 0, Cut = 1, Engrave = 2, Raster = 3, Reference = 4, Error = 5 };

/// "Cut", "Engrave" and so on; empty for None.
constexpr const char* groupName(enKestCAMGroups group)
{
    constexpr const char* kNames[] = {"", "Cut", "Engrave", "Raster", "Reference", "Error"};
    return kNames[static_cast<int>(group)];
}

/// The kind whose name this name or label starts with, without regard to case.
inline enKestCAMGroups groupKind(std::string_view name)
{
    for (const auto kind : {enKestCAMGroups::Cut, enKestCAMGroups::Engrave, enKestCAMGroups::Raster,
                            enKestCAMGroups::Reference, enKestCAMGroups::Error})
        if (Support::startsWithNoCase(name, groupName(kind)))
            return kind;
    return enKestCAMGroups::None;
}

/// Cut, Engrave, Raster and Reference make up the job: they are measured and moved together.
constexpr bool isJobGroup(enKestCAMGroups group)
{
    return group != enKestCAMGroups::None && group != enKestCAMGroups::Error;
}

} // namespace Cindral
