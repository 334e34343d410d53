// Converts between DWG and DXF by running the script in Drawing/dwg under Node.js.
// The converter is a child process with a time limit, so a hostile file cannot take the application down with
// it.
#pragma once

#include "Drawing/Version.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Drawing {

/// Every failure is a Drawing::Error with the reason, a missing Node.js or converter included.
struct DwgConverter {
    std::string node = "node";                    ///< Looked up on the PATH.
    std::string directory = installedDirectory(); ///< Holds convert.mjs and its packages.
    std::chrono::milliseconds timeLimit = std::chrono::minutes(2);

    /// Reads the formats from R14 to 2018.
    std::string toDxf(std::string_view dwg) const;

    /// The result has the version of the DXF drawing, which must be one for which `canWrite` holds.
    std::string toDwg(std::string_view dxf) const;

    /// False for the 2007 format: the converter would label a file of the 2004 layout with it.
    static bool canWrite(Version version) { return version != Version::R21; }

    /// The "dwg" folder of the module.
    static std::string installedDirectory();
};

/// Whether the bytes begin like a DWG file of any version.
bool isDwg(std::string_view bytes);

} // namespace Drawing
