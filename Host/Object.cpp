// Handles to an object and to its view provider.
// Properties are reached by name; shapes have a file of their own.
#include "Host/Python/Bridge.h"

#include "Host/Python/Internals.h"

#include <array>
#include <unordered_set>

namespace Host {

using namespace Python;

namespace {

// Resolves a handle, a document and a name, to its Python object anew in each operation, and reads
// or writes properties there by name. Reads go through get(), where the type asked for picks one
// of the read() overloads; writes go through set(), which assigns unconditionally, or for the view
// setters through setIfDifferent(). Work on the Python side runs inside call(), where find()
// yields None for a missing object and require() is used when there must be one. Group membership
// and the 2D-cut marker are built on these same steps.
template <typename T>
void read(py::handle from, T& value)
{
    value = from.cast<T>();
}

void read(py::handle from, double& value)
{
    value = py::float_(py::reinterpret_borrow<py::object>(from)); // takes a quantity too
}

void read(py::handle from, Color& value)
{
    const auto c = from.cast<py::tuple>();
    value = {c[0].cast<float>(), c[1].cast<float>(), c[2].cast<float>(), c[3].cast<float>()};
}

void read(py::handle from, Geometry::Vector3d& value)
{
    value = toVector(from);
}

void read(py::handle from, Geometry::Placement& value)
{
    value = toPlacement(from);
}

// Each item is read by the overload for its own type, so a list of doubles takes quantities as
// well. This template must stay below the other overloads: for such types the compiler finds only
// those declared before it.
template <typename T>
void read(py::handle from, std::vector<T>& values)
{
    for (const py::handle item : from)
        read(item, values.emplace_back());
}

void setIfDifferent(const ViewProvider& view, const char* property, const Value& value)
{
    call([&] { Python::setIfDifferent(find(view), property, value); });
}

} // namespace

bool Properties::exists() const
{
    return !m_name.empty() && call([&] { return !find(*this).is_none(); });
}

bool Properties::has(const char* property) const
{
    // For an object that is gone, find() gives None, which has no such property, so the answer is
    // false without an exception.
    return !m_name.empty() && call([&] { return py::hasattr(find(*this), property); });
}

template <typename T>
T Properties::get(const char* property) const
{
    // The conversion to T is finished inside call(), so the caller receives a plain C++ value and
    // no Python reference.
    return call([&] {
        T value{};
        read(py::object(require(*this).attr(property)), value);
        return value;
    });
}

// The body of get() is visible only in this file, so a further type needs a line here or its
// callers will not link.
template bool Properties::get(const char*) const;
template int Properties::get(const char*) const;
template double Properties::get(const char*) const;
template std::string Properties::get(const char*) const;
template Color Properties::get(const char*) const;
template Geometry::Vector3d Properties::get(const char*) const;
template Geometry::Placement Properties::get(const char*) const;
template std::vector<double> Properties::get(const char*) const;
template std::vector<std::string> Properties::get(const char*) const;
template std::vector<Geometry::Vector3d> Properties::get(const char*) const;

void Properties::set(const char* property, const Value& value) const
{
    call([&] { require(*this).attr(property) = toPython(value); });
}

void copyProperty(const Properties& source, const Properties& target, const char* property)
{
    // The value passes from one object to the other as Python holds it, so its type need not be
    // one that Value can carry.
    if (source.has(property) && target.has(property))
        call([&] { require(target).attr(property) = require(source).attr(property); });
}

void Properties::addProperty(const char* type, const char* property, const char* section) const
{
    // has() is also false for an object that is gone, and require() then throws instead of the
    // call passing silently.
    if (!has(property))
        call([&] { require(*this).attr("addProperty")(type, property, section); });
}

bool Properties::isA(const char* type) const
{
    return !m_name.empty() && call([&] {
        const py::object found = find(*this);
        return !found.is_none() && found.attr("isDerivedFrom")(type).cast<bool>();
    });
}

std::string Properties::typeName() const
{
    return get<std::string>("TypeId");
}

bool ViewProvider::isVisible() const
{
    return exists() && get<bool>("Visibility");
}

void ViewProvider::setVisible(bool visible) const
{
    setIfDifferent(*this, "Visibility", visible);
}

LineStyle ViewProvider::lineStyle() const
{
    // A name's position in kLineStyleNames is the enum's value, so position 2 gives Dotted; both
    // must keep the same order. An unknown name counts as Solid.
    const std::string style = has("DrawStyle") ? get<std::string>("DrawStyle") : std::string();
    const auto* found = std::find(kLineStyleNames.begin(), kLineStyleNames.end(), style);
    return found == kLineStyleNames.end() ? LineStyle::Solid
                                          : static_cast<LineStyle>(found - kLineStyleNames.begin());
}

void ViewProvider::setLineStyle(LineStyle style) const
{
    // The unsigned cast turns a negative value into a huge index, so this one comparison rejects
    // values beyond either end.
    if (const auto index = static_cast<std::size_t>(style); index < kLineStyleNames.size())
        setIfDifferent(*this, "DrawStyle", std::string(kLineStyleNames[index]));
}

void ViewProvider::setLineColor(const Color& color) const
{
    setIfDifferent(*this, "LineColor", color);
}

void ViewProvider::setLineWidth(double pixels) const
{
    setIfDifferent(*this, "LineWidth", pixels);
}

void ViewProvider::setPointColor(const Color& color) const
{
    setIfDifferent(*this, "PointColor", color);
}

void ViewProvider::setPointSize(double pixels) const
{
    setIfDifferent(*this, "PointSize", pixels);
}

void ViewProvider::setShapeColor(const Color& color) const
{
    setIfDifferent(*this, "ShapeColor", color);
}

void ViewProvider::setTransparency(int percent) const
{
    setIfDifferent(*this, "Transparency", percent);
}

void ViewProvider::setDisplayMode(const std::string& mode) const
{
    setIfDifferent(*this, "DisplayMode", mode);
}

void ViewProvider::setSelectable(bool selectable) const
{
    setIfDifferent(*this, "Selectable", selectable);
}

Object Object::group() const
{
    return call([&] {
        const py::object holder = require(*this).attr("getParentGroup")();
        return holder.is_none() ? Object() : Object(document(), holder.attr("Name").cast<std::string>());
    });
}

std::vector<Object> Object::members() const
{
    return groupMembers(*this);
}

void Object::addMembers(const std::vector<Object>& objects) const
{
    // Filters out members already here and repeats: given a, b, a with b already in the group,
    // only a joins, once. As group() throws for an object that is gone, such a list fails before
    // any membership has changed.
    std::vector<Object> joining;
    std::unordered_set<Object> seen;
    for (const Object& object : objects)
        if (object.group() != *this && seen.insert(object).second)
            joining.push_back(object);
    if (joining.empty())
        return;
    // Must come before the append, so that an object is not in two groups at once.
    takeOutOfGroups(joining);
    call([&] {
        py::list all = require(*this).attr("Group");
        for (const Object& object : joining)
            all.append(require(object));
        require(*this).attr("Group") = all;
    });
}

bool Object::is2DCut() const
{
    return has(kCut2DMarker) && get<int>(kCut2DMarker) == 1;
}

void Object::set2DCut(bool flat) const
{
    // Clearing an object that has no marker ends here, so the property is added only when a part
    // is first marked as cut flat.
    if (flat == is2DCut())
        return;
    addProperty("App::PropertyInteger", kCut2DMarker);
    set(kCut2DMarker, flat ? 1 : 0);
}

void Object::remove() const
{
    if (exists())
        call([&] { require(document()).attr("removeObject")(name()); });
}

} // namespace Host
