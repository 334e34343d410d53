// The machine's bed, as far as placing parts on it is concerned.
// The preferences hold inches.
#pragma once

#include "App/Preferences.h"
#include "Geometry/FreePlace.h"
#include "Geometry/Units.h"

namespace Cindral {

inline Geometry::BedLimits storedBedLimits()
{
    const auto millimetres = [](const char* key, double inches) {
        return Preferences::kMachine.getFloat(key, inches) * Geometry::kMmPerInch;
    };
    const double width = millimetres("BedSizeX", 0.0);
    return {width == 0.0 ? Geometry::BedLimits().width : width, millimetres("MinBorderX", 0.125),
            millimetres("MinBorderY", 0.125)};
}

} // namespace Cindral
