// The Python module Cindral.
// Only the translation between Python and C++; the work is done in Project/.
#include "Host/Python/ErrorTranslation.h"

#include "App/Project/ProjectImport.h"
#include "App/Text/TextObject.h"
#include "Host/Console.h"

PYBIND11_MODULE(Cindral, module)
{
    pybind11::register_local_exception_translator(Host::Python::translateError);
    pybind11::options options;
    options.disable_function_signatures();

    module.doc() = "This module is the Cindral module.";
    module.def(
        "Import", [](const std::string& path) { Cindral::importProject(path, Host::Document::active()); },
        "Import(string) -- Create a new document and load the file into the document.");
    Cindral::TextObject::install();
    Host::Console::log("Loading Complete module... done\n");
}
