// Spells small DXF files for tests.
// Groups are separated by "|", and a code from its value by the first blank: "0 CIRCLE|10 1|20 2|40 5".
#pragma once

#include "Support/Strings.h"

#include <string>

namespace Testing {

// The order of the fields matters: tests fill them by position, mostly entities and then blocks.
struct DxfSections {
    std::string entities;
    std::string blocks = {};
    std::string tables = {};
    std::string header = {};
    std::string objects = {};
};

// Only the first blank divides code from value, so values may hold blanks, but not a bar. A piece
// without a blank is dropped, which lets empty pieces between bars vanish.
inline std::string dxfGroups(const std::string& groups)
{
    std::string text;
    for (const std::string_view group : Support::split(groups, '|')) {
        const std::size_t blank = group.find(' ');
        if (blank != std::string_view::npos)
            text.append(group.substr(0, blank)).append("\n").append(group.substr(blank + 1)).append("\n");
    }
    return text;
}

inline std::string dxfText(const DxfSections& sections)
{
    const auto section = [](const std::string& name, const std::string& groups) {
        return groups.empty() && name != "ENTITIES" ? ""
                                                    : "0 SECTION|2 " + name + "|" + groups + "|0 ENDSEC|";
    };
    const std::string groups = section("HEADER", sections.header) + section("TABLES", sections.tables) +
                               section("BLOCKS", sections.blocks) + section("ENTITIES", sections.entities) +
                               section("OBJECTS", sections.objects) + "0 EOF";
    return dxfGroups(groups);
}

} // namespace Testing
