// The document groups that one import fills: its part group, and Cut, Engrave, Raster and Reference in it.
// An import that adds to a document makes its own; any other reuses those that the document has.
#pragma once

#include "App/Groups.h"
#include "Host/Object.h"

#include <map>

namespace CindralGui {

class PartGroups {
public:
    /// A new part group is named "Part_" and the name.
    static PartGroups CreateGroups(const Host::Document& document, const std::string& name,
                                   bool addToCurrent);

    Host::Document document() const { return m_part.document(); }
    const Host::Object& part() const { return m_part; }
    /// Found or made on first use, which is how Error comes to exist only when it is needed. None is Engrave.
    Host::Object group(Cindral::enKestCAMGroups kind);
    /// The same for any other group of the part.
    Host::Object group(const std::string& name);

    /// Whether the Cut group is still empty.
    bool isNewDocument();
    /// Removes the groups that were made for this import, and nothing else.
    void removeCreated();

private:
    PartGroups(const Host::Document& document, const std::string& name, bool addToCurrent);
    Host::Object findOrCreate(const Host::Document& document, const std::string& existingName,
                              const std::string& newName);

    bool m_addToCurrent;
    std::vector<Host::Object> m_created;
    Host::Object m_part;
    std::map<std::string, Host::Object> m_groups;
};

/// One more than the highest part number in the names and labels of the document's contours.
int nextPartNumber(const Host::Document& document);

} // namespace CindralGui
