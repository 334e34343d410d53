// The host's Python, for tests:
// to act as a user's script does, and to read archives with a reader that is not ours.
#include <pybind11/eval.h>
#include <pybind11/stl.h>

#include "Host/Error.h"
#include "tests/Harness/HostTest.h"

namespace py = pybind11;

namespace Testing {
namespace {

template <typename Action>
auto inPython(const Action& action)
{
    const py::gil_scoped_acquire lock;
    try {
        return action(py::module_::import("__main__").attr("__dict__"));
    } catch (const py::error_already_set& error) {
        throw Host::Error(error.what());
    }
}

py::object openZip(const std::string& path)
{
    return py::module_::import("zipfile").attr("ZipFile")(path);
}

} // namespace

void python(const std::string& statements)
{
    inPython([&](const py::object& names) { py::exec(statements, names); });
}

std::string pythonValue(const std::string& expression)
{
    return inPython(
        [&](const py::object& names) { return std::string(py::str(py::eval(expression, names))); });
}

std::vector<std::string> archiveNames(const std::string& path)
{
    return inPython(
        [&](const py::object&) { return openZip(path).attr("namelist")().cast<std::vector<std::string>>(); });
}

std::string archiveEntry(const std::string& path, const std::string& name)
{
    return inPython([&](const py::object&) { return openZip(path).attr("read")(name).cast<std::string>(); });
}

} // namespace Testing
