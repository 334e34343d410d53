// The way into the host's Python.
// Look-ups of documents and objects, and values in both directions.
#include "Host/Python/Bridge.h"

#include "Host/Application.h"
#include "Host/Python/Internals.h"

namespace Host {

// Lets find() below tell a view's properties from an object's own, so that one look-up serves
// both.
struct PropertiesAccess {
    static bool isView(const Properties& properties) { return properties.m_isView; }
};

namespace Python {
namespace {

/// The host raises its own exceptions with a dictionary as their argument.
std::string describe(py::handle exception)
{
    // A single dictionary argument with "swhat" gives that entry as the message; an exception with
    // other arguments, such as a plain ValueError("x"), falls through to Python's own str(), here
    // "x".
    const py::tuple arguments = exception.attr("args");
    if (arguments.size() == 1 && py::isinstance<py::dict>(arguments[0]) && arguments[0].contains("swhat"))
        return py::str(arguments[0]["swhat"]);
    return py::str(exception);
}

// The visitor that toPython() applies to a Value. Bool and int have overloads of their own, so
// true arrives as True and not as 1.
struct ToPython {
    py::object operator()(bool value) const { return py::bool_(value); }
    py::object operator()(int value) const { return py::int_(value); }
    py::object operator()(double value) const { return py::float_(value); }
    py::object operator()(const std::string& value) const { return toText(value); }
    py::object operator()(const Color& c) const
    {
        return py::make_tuple(c.red, c.green, c.blue, c.transparency);
    }
    py::object operator()(const Geometry::Vector3d& v) const { return app().attr("Vector")(v.x, v.y, v.z); }

    py::object operator()(const Geometry::Placement& placement) const
    {
        // The quaternion goes over in the order x, y, z, w, the order in which toPlacement() reads
        // it back.
        const Geometry::Rotation& r = placement.rotation;
        return app().attr("Placement")((*this)(placement.position),
                                       app().attr("Rotation")(r.x, r.y, r.z, r.w));
    }

    // Each element goes through the overload for its own type, so a vector of positions becomes a
    // list of the host's vectors; an empty vector gives an empty list.
    template <typename T>
    py::object operator()(const std::vector<T>& values) const
    {
        py::list list;
        for (const T& value : values)
            list.append((*this)(value));
        return std::move(list);
    }
};

} // namespace

// Both references are kept for good: the interpreter is gone by the time that statics are destroyed.
py::handle app()
{
    static py::handle module;
    // The handle is set before observeDocuments() runs, so a call of app() from in there returns
    // at once instead of starting over. If the import throws, the handle stays null and the next
    // call tries again.
    if (!module) {
        module = py::module_::import("FreeCAD").release();
        observeDocuments();
    }
    return module;
}

py::handle gui()
{
    static const py::handle module = py::module_::import("FreeCADGui").release();
    return module;
}

Error toError(const py::error_already_set& error)
{
    // matches() accepts subclasses too: FileNotFoundError becomes File, UnicodeDecodeError becomes
    // BadValue. An exception that is both an OSError and a ValueError counts as File, since that
    // is asked first.
    const Error::Kind kind = error.matches(PyExc_OSError)      ? Error::Kind::File
                             : error.matches(PyExc_ValueError) ? Error::Kind::BadValue
                                                               : Error::Kind::General;
    return Error(describe(error.value()), kind);
}

py::str toText(std::string_view text)
{
    // An empty view may hold a null pointer, hence the literal. The decoder returns a new
    // reference, which is stolen so that it is not counted twice.
    return py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(
        text.empty() ? "" : text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

py::object makeRecord()
{
    return py::module_::import("types").attr("SimpleNamespace")();
}

py::object find(const Document& document)
{
    // The dictionary's get() answers None for an unknown name, where indexing would raise
    // KeyError.
    return app().attr("listDocuments")().attr("get")(toText(document.name()));
}

py::object find(const Properties& properties)
{
    const py::object document = find(properties.document());
    // An empty name, or one with a zero byte inside, is answered as missing without asking the
    // document for it.
    if (document.is_none() || properties.name().empty() || properties.name().find('\0') != std::string::npos)
        return py::none();
    py::object object = document.attr("getObject")(toText(properties.name()));
    // None has no ViewObject, so a missing object is returned as None before its view is asked
    // for.
    return PropertiesAccess::isView(properties) && !object.is_none() ? object.attr("ViewObject") : object;
}

py::object require(const Document& document)
{
    py::object found = find(document);
    if (found.is_none())
        throw Error(document ? "The document '" + document.name() + "' is not open" : "No active document");
    return found;
}

py::object require(const Properties& properties)
{
    py::object found = find(properties);
    if (found.is_none())
        throw Error("The document '" + properties.document().name() + "' has no object '" +
                    properties.name() + "'");
    return found;
}

py::object findGuiDocument(const Document& document)
{
    // hasGui() comes first, so that without a GUI the import in gui() is never tried.
    if (!hasGui() || find(document).is_none())
        return py::none();
    try {
        return gui().attr("getDocument")(document.name());
    } catch (const py::error_already_set&) {
        return py::none(); // a document that is being closed loses its GUI side first
    }
}

Document toDocument(py::handle document)
{
    return document.is_none() ? Document() : Document(document.attr("Name").cast<std::string>());
}

Object toObject(py::handle object)
{
    if (object.is_none())
        return {};
    // An object whose Name is None gives an empty Object, and its Document is not read.
    const py::object name = object.attr("Name");
    return name.is_none() ? Object() : Object(toDocument(object.attr("Document")), name.cast<std::string>());
}

std::vector<Object> toObjects(const Document& document, py::handle objects)
{
    const CollectorPaused paused;
    std::vector<Object> result;
    result.reserve(py::len(objects));
    // The document is taken from the caller and not asked of each object, so all of them must
    // belong to it.
    for (const py::handle object : objects)
        if (auto name = object.attr("Name").cast<std::string>(); name != kEntryCarrier)
            result.emplace_back(document, std::move(name));
    return result;
}

py::object toPython(const Value& value)
{
    return std::visit(ToPython(), value);
}

Geometry::Vector3d toVector(py::handle vector)
{
    return {vector.attr("x").cast<double>(), vector.attr("y").cast<double>(),
            vector.attr("z").cast<double>()};
}

Geometry::Placement toPlacement(py::handle placement)
{
    const py::tuple q = placement.attr("Rotation").attr("Q");
    return {toVector(placement.attr("Base")),
            {q[0].cast<double>(), q[1].cast<double>(), q[2].cast<double>(), q[3].cast<double>()}};
}

void setIfDifferent(py::handle provider, const char* property, const Value& value)
{
    // A property that is missing or None is left alone. The comparison is Python's, by value: a
    // current 2.0 equals a wanted 2, and nothing is assigned.
    const py::object current = py::getattr(provider, property, py::none());
    if (const py::object wanted = toPython(value); !current.is_none() && current.not_equal(wanted))
        provider.attr(property) = wanted;
}

py::object wrapWidget(QWidget* widget)
{
    // The widget's address crosses as an integer, and the wrapper is typed as a plain QWidget
    // whatever the widget's class.
    return py::module_::import("shiboken2")
        .attr("wrapInstance")(reinterpret_cast<std::uintptr_t>(widget),
                              py::module_::import("PySide2.QtWidgets").attr("QWidget"));
}

QWidget* unwrapWidget(py::handle widget)
{
    // getCppPointer() returns a tuple of addresses, of which the first is taken. The raw pointer
    // does not keep the Python wrapper alive; the caller must see to that.
    const py::tuple addresses = py::module_::import("shiboken2").attr("getCppPointer")(widget);
    return reinterpret_cast<QWidget*>(addresses[0].cast<std::uintptr_t>());
}

} // namespace Python
} // namespace Host
