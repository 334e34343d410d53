// Changes of many objects in one call: each document is looked up once, and each object by its name.
#include "Host/ManyObjects.h"

#include "Host/Python/Bridge.h"
#include "Host/Python/Internals.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Host {

using namespace Python;

namespace {

/// The host's documents, each looked up the first time that it is asked for.
class Documents {
public:
    /// None for an object that does not exist.
    py::object find(const Object& object)
    {
        const auto [entry, added] = m_documents.try_emplace(object.document());
        if (added)
            entry->second = Python::find(object.document());
        const std::string& name = object.name();
        if (entry->second.is_none() || name.empty() || name.find('\0') != std::string::npos)
            return py::none();
        return entry->second.attr("getObject")(toText(name));
    }

    py::object require(const Object& object)
    {
        py::object found = find(object);
        if (found.is_none())
            throw Error("The document '" + object.document().name() + "' has no object '" + object.name() +
                        "'");
        return found;
    }

private:
    std::map<Document, py::object> m_documents;
};

} // namespace

void setVisibility(const std::vector<Shown>& wanted)
{
    if (wanted.empty())
        return;
    call([&] {
        const OwnChanges own("Visibility");
        Documents documents;
        for (const auto& [object, visible] : wanted) {
            const py::object found = documents.find(object);
            if (found.is_none())
                continue;
            const py::object provider = py::getattr(found, "ViewObject", py::none());
            if (provider.is_none())
                continue;
            const py::object current = py::getattr(provider, "Visibility", py::none());
            if (const py::bool_ shown(visible); !current.is_none() && current.not_equal(shown))
                provider.attr("Visibility") = shown;
        }
    });
}

void setPlacements(const std::vector<Placed>& wanted, SamePlacement same, Heard heard)
{
    if (wanted.empty())
        return;
    call([&] {
        const std::optional<OwnChanges> own =
            heard == Heard::Quiet ? std::optional<OwnChanges>(std::in_place, "Placement") : std::nullopt;
        Documents documents;
        for (const auto& [object, placement] : wanted) {
            const py::object found = documents.require(object);
            if (same == SamePlacement::Skip && toPlacement(found.attr("Placement")) == placement)
                continue;
            found.attr("Placement") = toPython(placement);
            if (own)
                forgetPlacement(object);
        }
    });
}

std::vector<Geometry::Placement> placements(const std::vector<Object>& objects)
{
    std::vector<Geometry::Placement> result;
    result.reserve(objects.size());
    if (objects.empty())
        return result;
    call([&] {
        Documents documents;
        for (const Object& object : objects)
            result.push_back(toPlacement(documents.require(object).attr("Placement")));
    });
    return result;
}

std::vector<bool> haveProperties(const std::vector<Object>& objects,
                                 const std::vector<const char*>& properties)
{
    std::vector<bool> result;
    result.reserve(objects.size());
    if (objects.empty())
        return result;
    call([&] {
        Documents documents;
        for (const Object& object : objects) {
            const py::object found = documents.find(object);
            result.push_back(!found.is_none() &&
                             std::all_of(properties.begin(), properties.end(),
                                         [&](const char* property) { return py::hasattr(found, property); }));
        }
    });
    return result;
}

} // namespace Host
