// The host as a whole.
// Whether it is there, where it keeps the user's data, and what start-up asks of it.
#pragma once

#include <string>

namespace Host {

class Document;

/// False in a program that is not FreeCAD, such as a host-free test.
bool isRunning();
bool hasGui();
/// Brings up the GUI, hidden, in a host that was started without one. False if that is not possible.
bool startHiddenGui();

/// Imports one of the host's Python modules, such as "PartGui".
void loadModule(const std::string& name);
/// Makes the Draft workbench's grid and icons available without activating it.
void prepareDraft();

/// Hands a file to one of the host's import modules, such as "Kest", to open it or to add it to a document.
void openWith(const std::string& module, const std::string& path);
void insertWith(const std::string& module, const std::string& path, const Document& document);

/// An entry of the host's configuration, such as "BuildVersionMajor"; empty when there is none.
std::string configValue(const std::string& key);

/// With a separator at its end.
std::string userDataDirectory();

/// The host's unit schema; 0 is its standard one, in millimetres.
int unitSchema();
void setUnitSchema(int schema);

} // namespace Host
