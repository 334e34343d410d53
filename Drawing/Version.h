// The versions of the drawing format that can be written.
// DXF and DWG share them.
#pragma once

namespace Drawing {

enum class Version {
    R15 = 23, ///< AutoCAD 2000
    R18 = 25, ///< AutoCAD 2004
    R21 = 27, ///< AutoCAD 2007
    R24 = 29, ///< AutoCAD 2010
    R27 = 31, ///< AutoCAD 2013
    R32 = 33  ///< AutoCAD 2018
};

/// How a file names its version.
constexpr const char* versionTag(Version version)
{
    switch (version) {
    case Version::R15: return "AC1015";
    case Version::R18: return "AC1018";
    case Version::R21: return "AC1021";
    case Version::R27: return "AC1027";
    case Version::R32: return "AC1032";
    case Version::R24: break;
    }
    return "AC1024";
}

} // namespace Drawing
