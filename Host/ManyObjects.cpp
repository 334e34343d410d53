// Changes of many objects in one call: each document is looked up once, and each object by its name.
#include "Host/ManyObjects.h"

#include "Host/Python/Bridge.h"
#include "Host/Python/Internals.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace Host {

using namespace Python;

namespace {

/// The host's documents, each looked up the first time that it is asked for, with the method that finds their
/// objects: taken anew for each object, that method alone would cost more than the look-up, and its
/// allocations would wake the garbage collector again and again.
class Documents {
public:
    /// None for an object that does not exist.
    py::object find(const Object& object) { return lookUp(object, m_documents, Python::find); }

    py::object require(const Object& object)
    {
        py::object found = find(object);
        if (found.is_none())
            throw Error("The document '" + object.document().name() + "' has no object '" + object.name() +
                        "'");
        return found;
    }

    /// The object's view provider, found through the document's GUI side; none for an object that does not
    /// exist or has no view provider, and where the host has no GUI. The same as the object's ViewObject,
    /// which takes the same way in Python, module import included, for every object.
    py::object findView(const Object& object) { return lookUp(object, m_views, findGuiDocument); }

private:
    using Finders = std::map<Document, py::object>;

    static py::object lookUp(const Object& object, Finders& finders,
                             py::object (*findDocument)(const Document&))
    {
        const auto [entry, added] = finders.try_emplace(object.document());
        if (added) {
            const py::object document = findDocument(object.document());
            entry->second = document.is_none() ? py::none() : py::object(document.attr("getObject"));
        }
        const std::string& name = object.name();
        if (entry->second.is_none() || name.empty() || name.find('\0') != std::string::npos)
            return py::none();
        return entry->second(toText(name));
    }

    Finders m_documents;
    Finders m_views;
};

/// The host's placements for many of ours, as one Python value that is given each in turn: the host copies
/// it into the property that it is assigned to. Made anew from a position and a rotation, each would cost the
/// host an error message for every form of its arguments that it tries before that one; its position and
/// rotation are set the same way, bit for bit. A move of many objects mostly keeps their rotations, so a
/// rotation equal to the one before, down to the sign of a zero, is not set again.
class PythonPlacements {
public:
    const py::object& operator()(const Geometry::Placement& placement)
    {
        const Geometry::Rotation& r = placement.rotation;
        if (!m_rotated || !sameBits(r, m_last)) {
            m_placement.attr("Rotation") = m_rotationType(r.x, r.y, r.z, r.w);
            m_last = r;
            m_rotated = true;
        }
        const Geometry::Vector3d& p = placement.position;
        m_placement.attr("Base") = m_vectorType(p.x, p.y, p.z);
        return m_placement;
    }

private:
    static bool sameBits(const Geometry::Rotation& a, const Geometry::Rotation& b)
    {
        const auto bits = [](double value) {
            std::uint64_t word = 0;
            std::memcpy(&word, &value, sizeof word);
            return word;
        };
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z) &&
               bits(a.w) == bits(b.w);
    }

    py::object m_vectorType = app().attr("Vector");
    py::object m_rotationType = app().attr("Rotation");
    py::object m_placement = app().attr("Placement")();
    bool m_rotated = false;
    Geometry::Rotation m_last;
};

/// One value read from each object, in their order, all in one call.
template <typename Value, typename Read>
std::vector<Value> readEach(const std::vector<Object>& objects, const Read& read)
{
    std::vector<Value> result;
    result.reserve(objects.size());
    if (objects.empty())
        return result;
    call([&] {
        const CollectorPaused paused;
        Documents documents;
        for (const Object& object : objects)
            result.push_back(read(documents, object));
    });
    return result;
}

/// For each document, the names of the objects whose showing and hiding has been made no change to it. Each
/// panel shows or hides thousands of them, and looking for the groups that hold each would cost a third as
/// much as the change itself.
std::map<Document, std::unordered_set<std::string>>& unmodifyingViews()
{
    static auto* const views = new std::map<Document, std::unordered_set<std::string>>;
    return *views;
}

/// So that showing or hiding the object leaves its document unmodified. The provider keeps this, also in the
/// project; one of an older project learns it here. Each group that holds the object hears of it as a change
/// of its own: one that takes the object in later is not told, and marks the document as modified as before.
void leaveUnmodified(const Object& object, py::handle provider)
{
    std::unordered_set<std::string>& told = unmodifyingViews()[object.document()];
    if (told.count(object.name()) != 0)
        return;
    provider.attr("setPropertyStatus")("Visibility", "NoModify");
    for (const py::handle holder : provider.attr("Object").attr("InList"))
        if (py::hasattr(holder, "_GroupTouched"))
            holder.attr("setPropertyStatus")("_GroupTouched", "NoModify");
    told.insert(object.name());
}

} // namespace

void Python::forgetUnmodifyingViews(const Document& document)
{
    unmodifyingViews().erase(document);
}

void Python::forgetUnmodifyingView(const Object& object)
{
    if (const auto found = unmodifyingViews().find(object.document()); found != unmodifyingViews().end())
        found->second.erase(object.name());
}

void setVisibility(const std::vector<Shown>& wanted, Shows shows)
{
    if (wanted.empty())
        return;
    call([&] {
        const CollectorPaused paused;
        const OwnChanges own("Visibility");
        Documents documents;
        for (const auto& [object, visible] : wanted) {
            const py::object provider = documents.findView(object);
            if (provider.is_none())
                continue;
            const py::object current = py::getattr(provider, "Visibility", py::none());
            if (const py::bool_ shown(visible); !current.is_none() && current.not_equal(shown)) {
                if (shows == Shows::Panel)
                    leaveUnmodified(object, provider);
                provider.attr("Visibility") = shown;
            }
        }
    });
}

void setPlacements(const std::vector<Placed>& wanted, SamePlacement same, Heard heard)
{
    if (wanted.empty())
        return;
    call([&] {
        const CollectorPaused paused;
        const std::optional<OwnChanges> own =
            heard == Heard::Quiet ? std::optional<OwnChanges>(std::in_place, "Placement") : std::nullopt;
        Documents documents;
        PythonPlacements pythonPlacement;
        for (const auto& [object, placement] : wanted) {
            const py::object found = documents.require(object);
            if (same == SamePlacement::Skip) {
                std::optional<Geometry::Placement> current = knownPlacement(object);
                if (!current) {
                    current = toPlacement(found.attr("Placement"));
                    keepReadPlacement(object, *current);
                }
                if (*current == placement)
                    continue;
            }
            {
                const KnownObject known(found, object);
                found.attr("Placement") = pythonPlacement(placement);
            }
            if (own)
                forgetPlacement(object);
            notePlacement(object, placement);
        }
    });
}

void setUnsavedShapes(const std::vector<Shaped>& wanted)
{
    if (wanted.empty())
        return;
    call([&] {
        const CollectorPaused paused;
        Documents documents;
        for (const auto& [object, shape] : wanted) {
            const py::object feature = documents.require(object);
            leaveShapeUnsaved(feature);
            assignShape(feature, shape);
        }
    });
}

std::vector<bool> shapesSaved(const std::vector<Object>& features)
{
    return readEach<bool>(features, [](Documents& documents, const Object& feature) {
        return !documents.require(feature).attr("getPropertyStatus")("Shape").contains("Transient");
    });
}

std::vector<Geometry::Placement> placements(const std::vector<Object>& objects)
{
    std::vector<std::optional<Geometry::Placement>> known;
    known.reserve(objects.size());
    std::vector<Object> unknown;
    for (const Object& object : objects) {
        known.push_back(knownPlacement(object));
        if (!known.back())
            unknown.push_back(object);
    }
    const std::vector<Geometry::Placement> read =
        readEach<Geometry::Placement>(unknown, [](Documents& documents, const Object& object) {
            return toPlacement(documents.require(object).attr("Placement"));
        });
    std::vector<Geometry::Placement> result;
    result.reserve(objects.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (known[i]) {
            result.push_back(*known[i]);
        } else {
            keepReadPlacement(objects[i], read[next]);
            result.push_back(read[next++]);
        }
    }
    return result;
}

std::vector<std::string> labels(const std::vector<Object>& objects)
{
    return readEach<std::string>(objects, [](Documents& documents, const Object& object) {
        return documents.require(object).attr("Label").cast<std::string>();
    });
}

std::vector<bool> are2DCuts(const std::vector<Object>& objects)
{
    return readEach<bool>(objects, [](Documents& documents, const Object& object) {
        const py::object found = documents.find(object);
        return !found.is_none() && py::hasattr(found, kCut2DMarker) &&
               found.attr(kCut2DMarker).cast<int>() == 1;
    });
}

std::vector<bool> areA(const std::vector<Object>& objects, const char* type)
{
    return readEach<bool>(objects, [&](Documents& documents, const Object& object) {
        const py::object found = documents.find(object);
        return !found.is_none() && found.attr("isDerivedFrom")(type).cast<bool>();
    });
}

std::vector<std::uint32_t> propertiesOf(const std::vector<Object>& objects,
                                        const std::vector<const char*>& properties)
{
    if (properties.size() > 32)
        throw std::invalid_argument("propertiesOf: more than 32 properties");
    return readEach<std::uint32_t>(objects, [&](Documents& documents, const Object& object) {
        std::uint32_t present = 0;
        if (const py::object found = documents.find(object); !found.is_none())
            for (std::size_t i = 0; i < properties.size(); ++i)
                if (py::hasattr(found, properties[i]))
                    present |= std::uint32_t{1} << i;
        return present;
    });
}

} // namespace Host
