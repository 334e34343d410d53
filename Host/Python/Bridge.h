// Private to Host/: the way into the host's Python.
// Every call passes values as values; no text of ours or of a user is ever run as code.
#pragma once

#include <pybind11/pybind11.h>

#include <array>

#include "Host/Error.h"
#include "Host/Object.h"

class QWidget;
class TopoDS_Shape;

namespace py = pybind11;

namespace Host::Python {

/// The host's names of the values of LineStyle.
constexpr std::array<const char*, 4> kLineStyleNames{"Solid", "Dashed", "Dotted", "Dashdot"};

/// The modules FreeCAD and FreeCADGui. From the first call on, the host's events are followed.
py::handle app();
py::handle gui();

Error toError(const py::error_already_set& error);

/// Runs the action with the interpreter locked, and turns what Python raises into Host::Error.
/// No Python object may leave the action.
template <typename Action>
auto call(Action&& action)
{
    if (!Py_IsInitialized())
        throw Error("FreeCAD is not running");
    const py::gil_scoped_acquire lock;
    try {
        return action();
    } catch (const py::error_already_set& error) {
        throw toError(error);
    } catch (const py::cast_error& error) {
        throw Error(error.what(), Error::Kind::BadValue);
    }
}

/// While it lives, Python's cyclic garbage collector waits. A call about thousands of objects allocates
/// wrappers for each, and the host tracks each sub-object that is read, so the collector would run again and
/// again over all that the host holds; what becomes garbage meanwhile is collected later all the same.
/// Only within call().
class CollectorPaused {
public:
    CollectorPaused() : m_wasEnabled(PyGC_Disable() != 0) {}
    ~CollectorPaused()
    {
        if (m_wasEnabled)
            PyGC_Enable();
    }
    CollectorPaused(const CollectorPaused&) = delete;
    CollectorPaused& operator=(const CollectorPaused&) = delete;

private:
    bool m_wasEnabled;
};

/// Bytes that are no UTF-8 become replacement characters.
py::str toText(std::string_view text);

/// The host takes any object that has the right attributes as an observer, a command or a dialog.
py::object makeRecord();

/// None for what does not exist.
py::object find(const Document& document);
py::object find(const Properties& properties);
/// Throw for what does not exist.
py::object require(const Document& document);
py::object require(const Properties& properties);
/// None when the document is gone or the host has no GUI.
py::object findGuiDocument(const Document& document);

Document toDocument(py::handle document);
Object toObject(py::handle object);
/// Of one document; the object that carries the archive entries is left out.
std::vector<Object> toObjects(const Document& document, py::handle objects);

py::object toPython(const Value& value);
Geometry::Vector3d toVector(py::handle vector);
Geometry::Placement toPlacement(py::handle placement);

/// The project leaves the feature's shape out, and a change of it does not count as a change of the
/// document: whoever made it makes it again when the project opens.
void leaveShapeUnsaved(py::handle feature);
/// Object::setShape() on a feature already found.
void assignShape(py::handle feature, const TopoDS_Shape& shape);
/// Setting a view property redraws and marks the document as modified even when nothing changes.
void setIfDifferent(py::handle provider, const char* property, const Value& value);

py::object wrapWidget(QWidget* widget);
QWidget* unwrapWidget(py::handle widget);

} // namespace Host::Python
