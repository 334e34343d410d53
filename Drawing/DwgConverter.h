// Converts between DWG and DXF by running the script in Drawing/dwg under Node.js.
// The converter is a child process with a time limit, so a hostile file cannot take the application down with
// it, and a caller that serves the event loop meanwhile keeps its window alive and can stop it.
#pragma once

#include "Drawing/Version.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Drawing {

/// Asked some ten times a second while the converter runs; false stops it, and the conversion throws
/// Drawing::Cancelled. With an application, its event loop is served meanwhile.
using KeepWaiting = std::function<bool()>;

/// Every failure is a Drawing::Error with the reason, a missing Node.js or converter included.
struct DwgConverter {
    std::string node = "node";                    ///< Looked up on the PATH.
    std::string directory = installedDirectory(); ///< Holds convert.mjs and its packages.
    /// Zero takes timeLimitFor() the size of the drawing that is converted.
    std::chrono::milliseconds timeLimit{0};
    KeepWaiting keepWaiting;

    /// Reads the formats from R14 to 2018. Its messages say that the drawing cannot be read, and why.
    std::string toDxf(std::string_view dwg) const;

    /// The result has the version of the DXF drawing, which must be one for which `canWrite` holds.
    std::string toDwg(std::string_view dxf) const;

    /// False for the 2007 format: the converter would label a file of the 2004 layout with it.
    static bool canWrite(Version version) { return version != Version::R21; }

    /// A sound drawing converts at about a megabyte a second, of which the start takes half. Damage can
    /// send the converter round for minutes, so it is given ten times what a sound drawing needs on a busy
    /// machine, and stopped after that.
    static std::chrono::milliseconds timeLimitFor(std::size_t bytes);

    /// The "dwg" folder of the module.
    static std::string installedDirectory();
};

/// Whether the bytes begin like a DWG file of any version.
bool isDwg(std::string_view bytes);

} // namespace Drawing
