// The DWG copy of a job's paths.
// It has the layers and the unit of the DXF export.
#include "Gui/Preview/Hmi/DwgCopy.h"

#include "Drawing/DwgConverter.h"
#include "Drawing/Writer.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/JobExport.h"
#include "Support/Environment.h"

namespace CindralGui::Hmi {
namespace {

using Drawing::Version;

// Saves the wires as a drawing beside the project if the environment asks for it. The request is
// first mapped to a version and then tested for being writable; this default stands in when either
// step fails. Only then do the wires become a drawing model, and a standard exception from
// building or saving it is turned into the returned text.
constexpr Version kDefaultVersion = Version::R24;

// Names must match exactly: "2004" and "R18" both give R18, while "r18" falls through to the
// default.
Version versionNamed(const std::string& name)
{
    struct Names {
        const char* year;
        const char* release;
        Version version;
    };
    constexpr Names kVersions[] = {{"2000", "R15", Version::R15}, {"2004", "R18", Version::R18},
                                   {"2007", "R21", Version::R21}, {"2010", "R24", Version::R24},
                                   {"2013", "R27", Version::R27}, {"2018", "R32", Version::R32}};
    for (const Names& names : kVersions)
        if (name == names.year || name == names.release)
            return names.version;
    return kDefaultVersion;
}

std::string copyPath(const std::string& projectFile)
{
    // Searches for separators as well as the dot, so that a dot in a folder name is not taken for
    // an ending: in "v1.2/bracket" the last mark is the slash, and the suffix goes after the whole
    // name.
    const std::size_t mark = projectFile.find_last_of("./\\");
    const bool hasEnding = mark != std::string::npos && projectFile[mark] == '.';
    return (hasEnding ? projectFile.substr(0, mark) : projectFile) + "_inch_qvj.dwg";
}

Drawing::Model drawingOf(const std::vector<JobWire>& wires)
{
    Drawing::Model model = emptyJobDrawing();
    for (const JobWire& wire : wires) {
        Drawing::Polyline polyline;
        polyline.kind = Drawing::Polyline::Kind::ThreeD;
        // Wire points are in millimetres: 50.8 becomes 2.0.
        for (const Geometry::Vector3d& point : wire.points)
            polyline.vertices.push_back({point / Geometry::kMmPerInch, 0.0});
        model.entities.push_back({std::move(polyline), layerOfTool(wire.tool), nullptr, false});
    }
    return model;
}

} // namespace

std::string saveDwgCopy(const std::vector<JobWire>& wires, const std::string& projectFile)
{
    const std::optional<std::string> request = Support::environment("ORVANE_DWG");
    if (!request || projectFile.empty())
        return {};
    const Version version = versionNamed(*request);
    const bool asAsked = Drawing::DwgConverter::canWrite(version);
    try {
        saveDwg(drawingOf(wires), asAsked ? version : kDefaultVersion, copyPath(projectFile));
    } catch (const std::exception& error) {
        return std::string("Error saving DWG file: ") + error.what() + "\n";
    }
    return asAsked ? "" : "DWG version R21 (2007) cannot be written. The copy was saved as R24 (2010).\n";
}

} // namespace CindralGui::Hmi
