// The start-up of the GUI module, and what its Python methods do.
// A host module that fails to load is reported and does not stop the start.
#include "Gui/Workbench/Module.h"

#include "App/Text/TextObject.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/DrawingImport/ImportPreferences.h"
#include "Gui/Panels/KestTabs.h"
#include "Gui/Workbench/Commands.h"
#include "Gui/Workbench/SaveGuard.h"
#include "Host/Application.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Host/Events.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/Strings.h"

namespace CindralGui {
namespace {

void loadHostModules()
{
    for (const std::string name : {"PartGui", "ImageGui"}) {
        Host::Console::message(name + '\n');
        Host::runGuarded([&] { Host::loadModule(name); });
    }
    if (Host::mainWindow() != nullptr)
        Host::runGuarded(Host::prepareDraft);
}

} // namespace

Module& Module::start()
{
    static Module module;
    return module;
}

Module::Module()
{
    if (!Host::hasGui() && !Host::startHiddenGui())
        throw Host::Error("Cannot load Gui module in console application.");
    Host::Console::message("Loading CindralGui\n");
    Cindral::TextObject::install();
    loadHostModules();
    Host::Console::log("Loading GUI of Cindral module... done\n");
    if (Host::mainWindow() != nullptr) {
        CreateCindralCommands();
        KestTabs::instance().createPanels();
        guardSaveCommands();
    }

    m_jobSaving.emplace(); // first, so that the job data is stored with the new job time
    ManagerToolPaths::instance().connectApplicationSignals();
    Host::Events::replayRestores();
}

void Module::import(const std::string& path) const
{
    const std::string extension = Support::toLower(Support::fileExtension(path));
    if (extension.empty())
        throw Host::Error("No file extension");
    if (extension != "dxf" && extension != "dwg")
        return;
    Host::Console::message("Opening " + path + " Unit " + m_importUnits + '\n');
    KestTabs::instance().prepareForNewParts();
    // Nobody is there to press Ok, so the drawing is placed as the settings dialog would have it.
    const ImportChoices choices = storedChoices();
    CCindralTeighaParser importer(Host::Document::active());
    importer.setPlacement(choices.moveToOrigin, choices.autoPlace);
    importer.StartHeadless(path, Support::fileStem(path));
}

void Module::importUnits(const std::optional<std::string>& unit)
{
    if (unit && unit != "MM" && unit != "IN")
        throw Host::Error("Wrong unit", Host::Error::Kind::BadValue);
    m_importUnits = unit.value_or(m_importUnits);
}

void Module::make(const std::string& path)
{
    const Host::Document document = Host::Document::active();
    if (!document)
        throw Host::Error("No active document");
    document.saveAs(path);
}

} // namespace CindralGui
