// Works out how a saved project joins a job.
// A contour keeps its item number, and with it the side of its kerf.
#include "App/Project/JobLayout.h"

#include "App/PartNumber.h"
#include "App/Text/TextOutlines.h"
#include "Geometry/Shapes.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace Cindral {
namespace {

using Kind = ImportedObject::Kind;

/// A name no longer than this, such as "Part3", says nothing about where the part came from.
constexpr std::size_t kLongestBareName = 5;

// Plans the import of a project without touching a document. Layout first indexes the records by
// group and the tabs by owner, picks one offset for the whole project and maps old part numbers to
// new ones. layoutJob then walks the records, and each part group collects its members through
// placePart, which moves and renames copies. The set of taken names grows with every placed
// object, so one Layout must serve all parts of an import.
bool isNumbered(const ImportedObject& record)
{
    return record.kind == Kind::Feature || record.kind == Kind::Text;
}

/// The kerf side goes by the label, so an item that the user has put there holds over that of the name.
PartNumber numberOf(const ImportedObject& record)
{
    // With the name "Circle3007" and the label "Circle3000" this gives part 3, item 0: the user
    // has made it an outline.
    return {partNumberOf(record.name).part,
            partNumberOf(trailingNumber(record.label) ? record.label : record.name).item};
}

/// Empty for a record that is no part group.
std::string partLabel(const ImportedObject& record, const std::string& projectName)
{
    const bool byName =
        Support::startsWithNoCase(record.name, "Part") && !Support::startsWith(record.name, "Part__Feature");
    if (record.kind != Kind::Group || (!byName && !isPartGroupLabel(record.label)))
        return {};
    const std::string& label = byName ? record.name : record.label;
    // "Part3" has five characters and gets the project's name added; "Part12" has six and stays as
    // it is.
    return label.size() <= kLongestBareName ? label + '_' + projectName : label;
}

class Layout {
public:
    // Keeps pointers into `project`, which must outlive the layout. Only the names are moved out
    // of `existing` before its boxes are read.
    Layout(const ImportedProject& project, ExistingJob existing, const Geometry::BedLimits& bed)
        : m_takenNames(std::move(existing.takenNames)),
          m_offset(Geometry::findFreePlace(computeImportExtents(project), existing.boxes, bed))
    {
        std::vector<int> parts;
        for (const ImportedObject& record : project.objects) {
            m_members[record.groupName].push_back(&record);
            if (isNumbered(record))
                parts.push_back(numberOf(record).part);
        }
        // Built from the same records that newName later looks up, so every part number it asks
        // for has an entry.
        m_newNumbers = renumberParts(parts, existing.highestPart);
        for (const TabRecord& tab : project.tabs)
            m_tabs[tab.owner].push_back(tab);
    }

    PlacedPart placePart(const ImportedObject& partGroup, std::string label)
    {
        using Group = enKestCAMGroups;
        PlacedPart part{
            std::move(label),
            {{Group::Cut, {}}, {Group::Engrave, {}}, {Group::Raster, {}}, {Group::Reference, {}}}};
        for (const ImportedObject* group : m_members[partGroup.name]) {
            // The map holds just the four job groups, so members of an Error group or one of
            // unknown name are left out.
            const auto target = part.groups.find(groupKind(group->name));
            if (target == part.groups.end())
                continue;
            // A copy, so that sorting leaves the index alone. The lookup may insert and rehash,
            // but references to an unordered_map's elements survive that, and the outer loop runs
            // over one.
            std::vector<const ImportedObject*> members = m_members[group->name];
            // Members with equal order indexes stay in the order of the file.
            std::stable_sort(members.begin(), members.end(),
                             [](const auto* a, const auto* b) { return a->orderIndex < b->orderIndex; });
            for (const ImportedObject* member : members)
                if (isNumbered(*member) || member->kind == Kind::Picture)
                    target->second.push_back(place(*member));
        }
        return part;
    }

private:
    PlacedObject place(const ImportedObject& record)
    {
        // Tabs are filed under the owner's old name, so they are fetched with `record`, before the
        // copy is renamed.
        PlacedObject placed{record, m_tabs[record.name]};
        if (isNumbered(record))
            placed.record.name = newName(record);
        // Must follow the naming of this object and precede that of the next, or two imported
        // contours could get one name.
        m_takenNames.insert(placed.record.name);
        placed.record.placement = record.placement.moved(m_offset);
        moveText(placed.record.text, m_offset);
        for (TabRecord& tab : placed.tabs)
            tab.owner = placed.record.name;
        return placed;
    }

    std::string newName(const ImportedObject& record) const
    {
        const auto isTaken = [this](const std::string& name) { return m_takenNames.count(name) != 0; };
        const PartNumber number = numberOf(record);
        // A feature outside any part keeps its name if that already gives the right item: "Logo"
        // stays "Logo", but with the label "Logo5" it becomes "Logo0005".
        if (record.kind == Kind::Feature && number.part == 0 &&
            number.item == trailingNumber(record.name).value_or(0) && !isTaken(record.name))
            return record.name;
        // If part 3 becomes part 8, "Circle3007" turns into "Circle8007"; the item is untouched.
        return contourName(std::string(withoutTrailingDigits(record.name)),
                           {m_newNumbers.at(number.part), number.item}, isTaken);
    }

    std::unordered_set<std::string> m_takenNames;
    Geometry::Vector3d m_offset;
    std::map<int, int> m_newNumbers;
    /// By the name of the group, and by that of the owner.
    std::unordered_map<std::string, std::vector<const ImportedObject*>> m_members;
    std::unordered_map<std::string, std::vector<TabRecord>> m_tabs;
};

} // namespace

bool isPartGroupLabel(std::string_view label)
{
    return Support::startsWith(label, "Part") && !Support::startsWith(label, "Part__Feature");
}

std::map<int, int> renumberParts(const std::vector<int>& importedParts, int highestPart)
{
    std::map<int, int> numbers{{0, 0}};
    std::set<int> given;
    int counter = highestPart + 1;
    for (const int part : importedParts) {
        if (numbers.count(part) != 0)
            continue;
        int number = part;
        // A number is kept if it is not below the counter and not yet given. With highestPart 5,
        // the parts 8, 1, 2 become 8, 7, 9: part 2 tries 8 first, finds it given and moves on. The
        // order of the tests matters, as a number below the counter must not enter `given`.
        while (number < counter || !given.insert(number).second)
            number = ++counter;
        numbers.emplace(part, number);
    }
    return numbers;
}

Geometry::BoundBox3d pictureBox(const Geometry::Placement& placement, double width, double height)
{
    Geometry::BoundBox3d box;
    // All four corners are needed once the picture is turned: 40 by 20, turned by 90 degrees,
    // takes up 20 by 40.
    for (const double x : {-0.5 * width, 0.5 * width})
        for (const double y : {-0.5 * height, 0.5 * height})
            box.add(placement.apply({x, y}));
    return box;
}

Geometry::BoundBox3d computeImportExtents(const ImportedProject& project)
{
    // Takes in all records, also those that placePart leaves out, so the box can be larger than
    // what is placed.
    Geometry::BoundBox3d extents;
    for (const ImportedObject& record : project.objects) {
        // A text is engraved, so it must not land on a part that is there already.
        if (record.kind == Kind::Text)
            extents.add(textToContours(record.text).box);
        else if (record.kind == Kind::Picture)
            extents.add(pictureBox(record.placement, record.size.x, record.size.y));
        else
            extents.add(Geometry::boundingBox(Geometry::moved(record.shape, record.placement)));
    }
    return extents;
}

std::vector<PlacedPart> layoutJob(const ImportedProject& project, const std::string& projectName,
                                  ExistingJob existing, const Geometry::BedLimits& bed)
{
    // Shared by all the parts, which keeps their distances to each other and their names distinct.
    Layout layout(project, std::move(existing), bed);
    std::vector<PlacedPart> parts;
    for (const ImportedObject& record : project.objects)
        if (std::string label = partLabel(record, projectName); !label.empty())
            parts.push_back(layout.placePart(record, std::move(label)));
    return parts;
}

} // namespace Cindral
