// The start-up of the GUI module, and what its Python methods do.
// Failures leave as Host::Error, whose kind picks the Python exception.
#pragma once

#include "Gui/Workbench/JobSaving.h"

#include <optional>
#include <string>

namespace CindralGui {

class Module {
public:
    /// Loads what we need of the host, adds commands and panels, and connects to the host's events. Once.
    static Module& start();

    /// Imports a DXF or DWG drawing without the settings dialog; other endings are ignored.
    void import(const std::string& path) const;
    /// "MM" or "IN". Only reported on the console: the preference of the same name chooses the unit.
    void importUnits(const std::optional<std::string>& unit);
    /// Saves the active document as a project, with its job if it has been accepted.
    static void make(const std::string& path);

private:
    Module();

    std::string m_importUnits;
    std::optional<JobSaving> m_jobSaving;
};

} // namespace CindralGui
