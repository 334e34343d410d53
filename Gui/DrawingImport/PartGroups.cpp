// The document groups that one import fills.
// The host's own solids are also called "Part" and "Cut", so a name alone does not make a group.
#include "Gui/DrawingImport/PartGroups.h"

#include "App/Entities/GeomEntity.h"
#include "App/PartNumber.h"

#include <QtCore/QObject>

#include <algorithm>

namespace CindralGui {

using Cindral::enKestCAMGroups;

// findOrCreate() reads m_addToCurrent and appends to m_created, so both must stay declared before
// m_part, which is initialised by calling it.
PartGroups::PartGroups(const Host::Document& document, const std::string& name, bool addToCurrent)
    : m_addToCurrent(addToCurrent),
      m_part(findOrCreate(document, "Part", (QObject::tr("Part") + QObject::tr("_")).toStdString() + name))
{}

PartGroups PartGroups::CreateGroups(const Host::Document& document, const std::string& name,
                                    bool addToCurrent)
{
    PartGroups groups(document, name, addToCurrent);
    for (const auto kind : {enKestCAMGroups::Cut, enKestCAMGroups::Engrave, enKestCAMGroups::Raster,
                            enKestCAMGroups::Reference})
        groups.group(kind);
    return groups;
}

// The name alone is not enough: a solid called "Cut" fails isGroup(), and a new group is made
// beside it. Each group made here is noted in m_created, which removeCreated() relies on.
Host::Object PartGroups::findOrCreate(const Host::Document& document, const std::string& existingName,
                                      const std::string& newName)
{
    if (Host::Object existing = document.object(existingName);
        !m_addToCurrent && existing && existing.isGroup())
        return existing;
    return m_created.emplace_back(document.addGroup(newName));
}

Host::Object PartGroups::group(enKestCAMGroups kind)
{
    return group(Cindral::groupName(kind == enKestCAMGroups::None ? enKestCAMGroups::Engrave : kind));
}

// The map is keyed by the name asked for. Without it, an import that adds to the document would
// make a new group at each call.
Host::Object PartGroups::group(const std::string& name)
{
    Host::Object& known = m_groups[name];
    if (!known) {
        known = findOrCreate(document(), name, name);
        // Only a group that was made just now is the last one in m_created. A reused one stays
        // where it is in the document.
        if (!m_created.empty() && m_created.back() == known)
            m_part.addMember(known);
    }
    return known;
}

// Asking makes the Cut group if there is none yet.
bool PartGroups::isNewDocument()
{
    return group(enKestCAMGroups::Cut).members().empty();
}

void PartGroups::removeCreated()
{
    // Newest first, so the groups inside go before the part group that holds them.
    document().removeObjects({m_created.rbegin(), m_created.rend()});
    m_created.clear();
    m_groups.clear();
}

// Labels count as well as names, so a number found in either is taken. Numbers 3 and 7 give 8, and
// a document without contours gives 1.
int nextPartNumber(const Host::Document& document)
{
    int highest = 0;
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature))
        for (const std::string& name : {feature.name(), feature.label()})
            if (Cindral::isContourName(name))
                highest = std::max(highest, Cindral::partNumberOf(name).part);
    return highest + 1;
}

} // namespace CindralGui
