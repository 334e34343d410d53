// The Python module CindralGui.
// Only the translation between Python and C++; the work is done in the files beside it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "Gui/Workbench/Module.h"
#include "Gui/Workbench/Workbench.h"
#include "Host/Python/ErrorTranslation.h"

namespace py = pybind11;

PYBIND11_MODULE(CindralGui, module)
{
    using CindralGui::Module;
    using CindralGui::Workbench;

    Module& self = Module::start(); // whatever it throws becomes an ImportError
    py::register_local_exception_translator(Host::Python::translateError);
    py::options options;
    options.disable_function_signatures();

    module.doc() = "This module is the CindralGui module.";
    module.def(
        "Import", [&self](const std::string& path) { self.import(path); },
        "import(filename) -- Create a new document and load the file into the document.");
    module.def(
        "ImportUnits", [&self](const std::optional<std::string>& unit) { self.importUnits(unit); },
        py::arg("unit") = py::none(), "importUnits([string=MM|IN]) -- Set units for importing DWG/DXFfiles.");
    module.def("Make", &Module::make, "make(filename) -- Create .kest file.");

    module.def_submodule("Workbench", "What InitGui.py hands over to.")
        .def("commands", &Workbench::commands)
        .def("activated", &Workbench::activated)
        .def("deactivated", &Workbench::deactivated);
}
