// A list of entities that belong to someone else.
// Part of the module's exported interface; reading, joining and sorting are the importers' work.
#pragma once

#include <string>
#include <vector>

namespace Cindral {

class KestCAMEntity;

/// Its operations do nothing.
class KestCAMDocument {
public:
    int importFile(const std::string& /*path*/) { return 0; }
    int loadFile(const std::string& /*path*/) { return 0; }
    void joinPolylines() {}
    void sweepSort() {}

    std::vector<KestCAMEntity*> entities;
};

} // namespace Cindral
