// Reads a saved project into records.
// A text comes in two forms: our Python feature, and an annotation list whose view provider holds its fonts.
#include "App/Project/ProjectReader.h"

#include "App/Project/DocumentXml.h"
#include "App/Project/ToolPathsFile.h"
#include "Geometry/Shapes.h"
#include "Geometry/StoredShape.h"
#include "Host/Error.h"
#include "Host/Object.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <QtCore/QtEndian>
#include <Standard_Failure.hxx>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace Cindral {
namespace {

using Geometry::Vector3d;
using Entries = std::unordered_map<std::string_view, std::string_view>;

constexpr const char* kAnnotationListType = "App::AnnotationList";
/// The size of a zip archive with nothing in it.
constexpr std::size_t kSmallestArchive = 22;
/// No length in a sound project comes near this many millimetres, and sums of them keep their micrometres.
constexpr double kLargestNumber = 1e9;
/// A width scale up to this stands for none.
constexpr double kNoWidthScale = 0.01;

bool isPlausible(double number)
{
    // NaN compares false and infinity is too large, so both are refused along with oversized
    // numbers. Negative numbers pass, and so does the limit itself.
    return std::abs(number) <= kLargestNumber;
}

/// False, too, for a shape whose geometry cannot be evaluated.
bool hasPlausibleSize(const TopoDS_Shape& shape)
{
    try {
        const Geometry::BoundBox3d box = Geometry::boundingBox(shape);
        // A box that is not valid has no extent to judge, so the shape passes. Otherwise the
        // distance of each corner from the origin counts, not its single coordinates: a corner at
        // (8e8, 8e8, 0) lies about 1.13e9 away and is refused.
        return !box.isValid() || (isPlausible(box.minimum().length()) && isPlausible(box.maximum().length()));
    } catch (const Standard_Failure&) {
        return false;
    }
}

/// The values of one object's properties, those in entries of their own included.
class StoredObject {
public:
    StoredObject(const XmlObject& object, const XmlObject* view, const Entries& entries)
        : m_object(object), m_view(view), m_entries(entries)
    {}

    /// The object's own property, else that of its view provider; an empty one when neither has it.
    const XmlProperty& operator[](const char* name) const
    {
        // Static, so that the reference returned for an absent property stays valid after the
        // call. Its empty type is what has() looks for.
        static const XmlProperty missing;
        for (const XmlObject* owner : {&m_object, m_view})
            if (owner != nullptr && owner->properties.count(name) != 0)
                return owner->properties.at(name);
        return missing;
    }

    bool has(const char* name) const { return !(*this)[name].type.empty(); }

    // The fallback serves just for an absent property. One that is there but does not parse, or is
    // implausible, rejects the project instead of being replaced quietly.
    double number(const char* name, double fallback, const char* attribute = "value") const
    {
        if (!has(name))
            return fallback;
        const std::optional<double> value = Support::parseDouble((*this)[name].attribute(attribute));
        if (!value || !isPlausible(*value))
            fail(name);
        return *value;
    }

    /// A count, then that many groups of `width` doubles.
    std::vector<double> numbers(const char* name, std::size_t width = 1) const
    {
        std::string_view bytes = entry(name);
        if (bytes.empty())
            return {};
        if (bytes.size() < sizeof(quint32))
            fail(name);
        // Counted in 64 bits, so that a huge stored count cannot wrap round and match a short
        // entry. With a width of 3 and a count of 2, six doubles must follow, which makes an entry
        // of 4 + 48 = 52 bytes.
        const std::uint64_t count = std::uint64_t{qFromLittleEndian<quint32>(bytes.data())} * width;
        bytes.remove_prefix(sizeof(quint32));
        // The size must match exactly; surplus bytes are damage as much as missing ones. Checking
        // before the loop also means that it always takes whole doubles.
        if (bytes.size() != count * sizeof(double))
            fail(name);
        std::vector<double> values;
        for (; !bytes.empty(); bytes.remove_prefix(sizeof(double)))
            values.push_back(qFromLittleEndian<double>(bytes.data()));
        if (!std::all_of(values.begin(), values.end(), isPlausible))
            fail(name);
        return values;
    }

    std::vector<Vector3d> vectors(const char* name) const
    {
        const std::vector<double> values = numbers(name, 3);
        std::vector<Vector3d> list;
        // The size is a multiple of 3, because numbers() has checked the entry against count times
        // width, so i + 2 stays in range.
        for (std::size_t i = 0; i < values.size(); i += 3)
            list.emplace_back(values[i], values[i + 1], values[i + 2]);
        return list;
    }

    /// Stored as its name or as its index; anything else is the first choice.
    template <typename Enum>
    Enum choice(const char* name, const std::array<const char*, 3>& choices) const
    {
        // With the choices Left, Center and Right, both "Center" and "1" give the enumerator of
        // value 1. The choices must therefore be listed in the order of the enumerators' values.
        const std::string value = (*this)[name].attribute("value");
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (value == choices[i] || value == std::to_string(i))
                return static_cast<Enum>(i);
        return {};
    }

    Geometry::Placement placement() const
    {
        // Each component passes the checks of number(). Without a "Placement" property they are
        // all 0, and fromQuaternion is called with four zeros.
        const auto value = [this](const char* attribute) { return number("Placement", 0.0, attribute); };
        return {{value("Px"), value("Py"), value("Pz")},
                Geometry::Rotation::fromQuaternion(value("Q0"), value("Q1"), value("Q2"), value("Q3"))};
    }

    /// A null shape is stored as an empty entry.
    TopoDS_Shape shape() const
    {
        const std::string_view bytes = entry("Shape");
        if (bytes.empty())
            return {};
        const TopoDS_Shape stored = Geometry::readStoredShape(bytes);
        // The location is stripped because placement() reads the position separately; keeping both
        // would move the shape twice. A null result here comes from an entry that has bytes, so it
        // is damage, unlike the empty entry above.
        TopoDS_Shape unplaced = stored.Located(TopLoc_Location());
        if (unplaced.IsNull() || !hasPlausibleSize(unplaced))
            fail("Shape");
        return unplaced;
    }

    Host::ArchiveEntry file(const char* name) const
    {
        // The bytes are copied, so the record can outlive the archive entries that they came from.
        return {(*this)[name].attribute("file"), std::string(entry(name))};
    }

private:
    [[noreturn]] void fail(const char* name) const
    {
        rejectProject(std::string("the property \"") + name + "\" of \"" + m_object.name + "\" is damaged");
    }

    /// Empty when the property names no entry.
    std::string_view entry(const char* name) const
    {
        // Naming no entry and naming a missing one differ: the first gives empty bytes, which
        // callers take as no data, while the second rejects the project.
        const std::string file = (*this)[name].attribute("file");
        if (file.empty())
            return {};
        const auto found = m_entries.find(file);
        if (found == m_entries.end())
            rejectProject('"' + file + "\" is missing");
        return found->second;
    }

    // These are references, and the entries are views of the archive's bytes, so a StoredObject
    // must not outlive what it was made from.
    const XmlObject& m_object;
    const XmlObject* m_view;
    const Entries& m_entries;
};

// Reads both forms of text. The lengths of the lists are not compared with the number of lines, so
// users of the record must not index one list by the size of another.
Text readText(const StoredObject& stored, bool isAnnotationList)
{
    Text text;
    text.labelText = stored["LabelText"].items;
    text.fontNames = stored["FontName"].items;
    text.positions = stored.vectors("Positions");
    text.alignmentPoints = stored.vectors("AlignmentPoint");
    text.refExtents = stored.vectors("RefExtents");
    text.fontSizes = stored.numbers("FontSizes");
    text.rotation = stored.number("Rotation", 0.0);
    // The conversion cannot overflow a 32-bit int, since number() lets through at most 1e9 either
    // way. A fraction is cut off.
    text.rotationAxis = static_cast<int>(stored.number("RotationAxis", text.rotationAxis));
    text.horizJustification =
        stored.choice<HorizJustification>("HorizJustification", {"Left", "Center", "Right"});

    // The property is either one float for the whole text or a list. An absent one takes the list
    // branch and gives an empty list. A single 0.8 on three lines becomes three entries of 0.8,
    // which is why labelText is read first; 0.01 or less leaves the list empty.
    if (stored["WidthScale"].type != "App::PropertyFloat")
        text.widthScales = stored.numbers("WidthScale");
    else if (const double scale = stored.number("WidthScale", 1.0); scale > kNoWidthScale)
        text.widthScales.assign(text.labelText.size(), scale);

    if (isAnnotationList) {
        // Rounds each size to the nearest float though it is still held as a double: 0.1 becomes
        // about 0.1000000015.
        for (double& size : text.fontSizes)
            size = static_cast<float>(size);
    } else {
        text.textExtents = stored.vectors("TextExtents");
        text.lineSpacings = stored.numbers("LineSpacing");
        text.vertJustification =
            stored.choice<VertJustification>("VertJustification", {"Top", "Middle", "Bottom"});
    }
    return text;
}

// Turns one stored object into a record. A type that matches no branch keeps the kind Other with
// its name and label, and is not an error. The group it belongs to is filled in later by
// readMemberships.
ImportedObject readObject(const XmlObject& object, const StoredObject& stored)
{
    using Kind = ImportedObject::Kind;
    ImportedObject record;
    record.name = object.name;
    record.label = stored.has("Label") ? stored["Label"].attribute("value") : object.name;
    if (object.type == Host::Type::kGroup) {
        record.kind = Kind::Group;
    } else if (object.type == Host::Type::kFeature) {
        record.kind = Kind::Feature;
        record.shape = stored.shape();
        record.placement = stored.placement();
    } else if (object.type == Host::Type::kImagePlane) {
        record.kind = Kind::Picture;
        record.placement = stored.placement();
        record.size = {stored.number("XSize", 0.0), stored.number("YSize", 0.0)};
        record.file = stored.file("ImageFile");
    } else if (object.type == kAnnotationListType ||
               (object.type == Host::Type::kPythonFeature && stored.has("LabelText") &&
                stored.has("AlignmentPoint"))) {
        record.kind = Kind::Text;
        record.text = readText(stored, object.type == kAnnotationListType);
    }
    return record;
}

void readMemberships(const std::vector<XmlObject>& objects, std::vector<ImportedObject>& records)
{
    // Holds pointers into records and views of their names, so records must not grow or be
    // reordered while this map is in use.
    std::unordered_map<std::string_view, ImportedObject*> byName;
    for (ImportedObject& record : records)
        byName.emplace(record.name, &record);
    for (const XmlObject& group : objects) {
        for (const auto& [name, property] : group.properties) {
            if (group.type != Host::Type::kGroup || property.type != "App::PropertyLinkList")
                continue;
            for (std::size_t i = 0; i < property.items.size(); ++i) {
                // A link to an unknown name is skipped but still uses up its index: of "A", "gone"
                // and "B", the last gets the order index 2. An object listed in several groups
                // ends up in the one read last.
                if (const auto member = byName.find(property.items[i]); member != byName.end()) {
                    member->second->groupName = group.name;
                    member->second->orderIndex = i;
                }
            }
        }
    }
}

void readTabs(std::string_view text, std::vector<TabRecord>& tabs)
{
    const ToolPathsReading reading = parseToolPaths(text);
    // The parser also returns what it read before the damage, but that is dropped here, so a
    // project never loses some of its tabs unnoticed.
    if (!reading.damage.empty())
        rejectProject(std::string(kToolPathsEntryName) + ": " + reading.damage);
    for (const StoredToolPath& path : reading.file.paths) {
        for (const StoredTab& tab : path.tabs) {
            const Vector3d position(tab.point[0], tab.point[1], tab.point[2]);
            // The parser accepts coordinates up to the largest float, far beyond what the geometry
            // here may hold, so they are checked again against the tighter limit.
            if (!isPlausible(position.length()) || !isPlausible(tab.tabLength) ||
                !isPlausible(tab.leadInLength))
                rejectProject("a tab of \"" + tab.owner + "\" is damaged");
            tabs.push_back({tab.owner, tab.flags, tab.tabLength, tab.leadInLength, position});
        }
    }
}

} // namespace

ImportedProject readProject(std::string_view archive)
{
    if (archive.size() < kSmallestArchive)
        throw Host::Error("Invalid project file", Host::Error::Kind::File);
    // The filter accepts every entry. The entries are a temporary that lives until the inner call
    // has returned, which is long enough because the project holds copies and no views of them.
    return readProject(Host::readArchive(archive, [](const std::string&) { return true; }));
}

ImportedProject readProject(const std::vector<Host::ArchiveEntry>& entries)
{
    // The document is found by its position, not by its name. Without entries the XML reader is
    // given an empty text.
    const std::vector<XmlObject> objects =
        readDocumentXml(entries.empty() ? std::string_view() : entries.front().bytes);

    ImportedProject project;
    Entries byName;
    std::unordered_map<std::string, XmlObject> views;
    for (const Host::ArchiveEntry& entry : entries) {
        // The first entry of a name wins. A repeated one is skipped entirely, so its tabs are not
        // added twice.
        if (!byName.emplace(entry.name, entry.bytes).second)
            continue;
        if (Support::contains(entry.name, kToolPathsEntryName))
            readTabs(entry.bytes, project.tabs);
        else if (entry.name == "GuiDocument.xml")
            for (XmlObject& view : readDocumentXml(entry.bytes))
                views[view.name].properties = std::move(view.properties);
    }

    // A loop of its own, after the entries: an object may need its view or any entry, wherever
    // that stands in the archive.
    for (const XmlObject& object : objects) {
        // Just annotation lists get their view provider. For other types a property is looked up
        // in the object alone.
        const auto view = object.type == kAnnotationListType ? views.find(object.name) : views.end();
        project.objects.push_back(
            readObject(object, {object, view != views.end() ? &view->second : nullptr, byName}));
    }
    // Comes last because a group may list objects that stand after it, and because the records
    // must have stopped moving in memory.
    readMemberships(objects, project.objects);
    return project;
}

} // namespace Cindral
