// Works out a new cutting order for contours that are already in a document.
// The order is the importer's; only the numbering is its own.
#include "Gui/DocData/GroupSort.h"

#include "App/Groups.h"
#include "App/PartNumber.h"
#include "App/Text/TextObject.h"
#include "Geometry/CutOrder.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/FromShape.h"

#include <TopoDS_Shape.hxx>

namespace CindralGui {
namespace {

// Proposes new part and item numbers for the contours in a document's Cut groups, without touching
// the document. sortCutGroups() reads the range of part numbers in use once, before the first
// group, so all groups are numbered against the same range. Each group's features become records,
// which sortContours() puts in order and numbers. The result is text that pairs each label with
// its number.
struct PartRange {
    // Starts high so that min() takes the first part found. If no label has a number, 999999
    // stays, and sortContours() then counts from 1 for up to that many parts.
    int lowest = 999999;
    int highest = 1;
};

PartRange partsInUse(const Host::Document& document)
{
    PartRange range;
    for (const Host::Object& object : document.objects()) {
        if (object.typeName() != Host::Type::kFeature && !Cindral::isText(object))
            continue;
        const std::string label = object.label();
        // Kerf displays are left out, so the digits at the end of their labels cannot widen the
        // range.
        if (Support::startsWith(label, "ToolPathOffset") || !Cindral::trailingNumber(label))
            continue;
        const int part = Cindral::partNumberOf(label).part;
        range = {std::min(range.lowest, part), std::max(range.highest, part)};
    }
    return range;
}

std::vector<U5_Polyline> recordsOf(const Host::Object& group)
{
    std::vector<U5_Polyline> records;
    for (const Host::Object& member : group.members()) {
        Contour contour;
        if (member.isFeature())
            shapeToContours(member.shape(), contour);
        // Drops members that are not features as well as shapes without contours, so
        // sortContours() can ask each record for its first point.
        if (contour.empty())
            continue;
        U5_Polyline& record = records.emplace_back(std::move(contour));
        record.label = member.label();
        // The contour has been moved into the record, so the box must come from the record's
        // points.
        record.box3d = contourBoundBox(record.points());
    }
    return records;
}

} // namespace

void sortContours(std::vector<U5_Polyline>& records, int minPart, int maxPart)
{
    if (records.size() < 2)
        return;
    Geometry::CutOrderInput input;
    for (const U5_Polyline& record : records) {
        const U5_Pnt& first = record.firstPoint();
        input.contours.push_back({record.box3d.plan(), {first.x, first.y, first.z}});
    }
    // The callback reads the records by index, so they must stay in place until cutOrder() has
    // returned.
    input.encloses = [&](std::size_t outer, std::size_t inner) {
        return records[outer].contains(records[inner]);
    };
    const std::vector<Geometry::CutOrderEntry> order = Geometry::cutOrder(input);

    // Parts count from 0, and this takes the last entry to hold the highest one.
    const int parts = order.back().part + 1;
    // With parts 5 to 9 in use, three new parts become 1 to 3, but six become 10 to 15.
    const int firstPart = parts <= minPart ? 1 : maxPart + 1;
    std::vector<U5_Polyline> sorted;
    for (const Geometry::CutOrderEntry& entry : order) {
        // Moves the record out, so an index may appear only once in the order.
        U5_Polyline& record = sorted.emplace_back(std::move(records[entry.contour]));
        record.nestGroup = firstPart + entry.part;
        record.isInner = entry.item;
        record.sortFlag = entry.swept;
        record.sortValueA = entry.link;
        record.sortValueB = entry.depth;
    }
    records = std::move(sorted);
}

std::vector<std::string> sortCutGroups(const Host::Document& document)
{
    if (!document)
        return {};
    const PartRange inUse = partsInUse(document);
    std::vector<std::string> entries;
    for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup)) {
        // A Cut group that lies in no other group is passed over.
        if (Cindral::groupKind(group.name()) != Cindral::enKestCAMGroups::Cut || !group.group())
            continue;
        std::vector<U5_Polyline> records = recordsOf(group);
        sortContours(records, inUse.lowest, inUse.highest);
        for (const U5_Polyline& record : records)
            entries.push_back(record.label + "::" + Cindral::toText({record.nestGroup, record.isInner}));
    }
    return entries;
}

} // namespace CindralGui
