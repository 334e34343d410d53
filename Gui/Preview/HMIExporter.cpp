// The screen script of a document:
// reads its job or its shapes, and joins the pieces of the script.
#include "Gui/Preview/HMIExporter.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Hmi/DwgCopy.h"
#include "Gui/Preview/Hmi/JobScript.h"
#include "Gui/Preview/Hmi/ScriptElements.h"
#include "Gui/Preview/Hmi/ShapeScript.h"
#include "Gui/Preview/ReadJob.h"
#include "Gui/Preview/Tube/TubeSolids.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Host/Object.h"

namespace CindralGui {
namespace {

/// Radians between the points of an arc. Single precision, as the reader adds it to single-precision angles;
/// its double would round some of the points otherwise.
constexpr double kArcStep = 0.1F;

// An object without a view counts as visible. A hidden one is not even meshed and leaves bounds
// untouched, so it has no influence on the stock.
std::string exportObject(const Host::Object& feature, Geometry::BoundBox3d& bounds)
{
    const bool hidden = feature.view().exists() && !feature.view().isVisible();
    return hidden ? std::string() : Hmi::exportShape(meshedCopy(feature.shape()), bounds);
}

} // namespace

std::string HMIExporter::exportJob(std::string_view jobText, bool withStock) const
{
    if (!m_document.exists())
        return {};
    const JobCommandGroups commands = readJob(m_document, jobText, kArcStep);
    // Tested before the header is made, so that a job without commands gives an empty string and
    // not a bare header.
    if (commands.empty())
        return {};

    const Hmi::JobScript job = Hmi::makeJobScript(commands);
    // Problems are only logged; the script is still built from job.text.
    for (const std::string& problem : job.problems)
        Host::Console::warning(problem + ".\n");

    const Cindral::JobSettings& settings = ManagerToolPaths::instance().getDocData(m_document).settings();
    std::string script =
        Hmi::makeHeader(tubeSection(settings, settings.tubeShape) != TubeSection::None) + job.text;
    if (withStock)
        script += exportStock(job.bounds);
    // The script is already complete here, so the note goes to the console and changes nothing in
    // what is returned.
    if (const std::string note = Hmi::saveDwgCopy(job.wires, m_document.fileName()); !note.empty())
        Host::Console::message(note);
    return script;
}

std::string HMIExporter::exportDocument(bool withStock) const
{
    // Comes first in the script, and is returned alone without a document, where exportJob returns
    // an empty string.
    std::string script = Hmi::genericLineMaterial().declaration;
    if (!m_document.exists())
        return script;
    Geometry::BoundBox3d bounds;
    for (const Host::Object& feature : m_document.objectsOfType(Host::Type::kFeature))
        script += exportObject(feature, bounds);
    // Has to follow the loop: the visible objects share bounds, and the stock is built from what
    // they leave in it.
    if (withStock)
        script += exportStock(bounds);
    return script;
}

std::string HMIExporter::exportStock(const Geometry::BoundBox3d& bounds) const
{
    // Reading the settings and the tube waste is inside the try too, so a failure there also costs
    // only the tube: the empty string leaves the caller's script as it was.
    try {
        return Hmi::exportStock(ManagerToolPaths::instance().getDocData(m_document).settings(), bounds,
                                tubeWaste());
    } catch (...) {
        Host::Console::warning(
            "The machine's screen will show the job without its tube: " + Host::currentErrorText() + '\n');
        return {};
    }
}

} // namespace CindralGui
