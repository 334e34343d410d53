// One entry of the material catalogue:
// a material in one size, for one process.
#pragma once

#include <QtCore/QString>

namespace CindralGui {

/// Sizes are in the unit of the catalogue that the entry came from, except in the tube catalogue
/// (millimetres).
struct MaterialProperty {
    static constexpr int kRound = 1;
    static constexpr int kSquare = 2;
    static constexpr int kRectangle = 3;
    static constexpr int kDefaultAcceleration = 2;

    int shapeCode = 0;   ///< kRound, kSquare or kRectangle in the tube catalogue; 0 elsewhere.
    bool metric = false; ///< In the tube catalogue: the section is listed under millimetres.
    int propertyId = 0;
    int userId = 0;
    double diameter = 0.0;
    double width = 0.0;
    double height = 0.0;
    double thickness = 0.0; ///< Of the sheet, or of the tube's wall.
    double cornerRadius = 0.0;
    double kerf = 0.0;     ///< Inches, in the metric catalogue too.
    double feedrate = 0.0; ///< Inches per second.
    int acceleration = kDefaultAcceleration;
    int pierceDuration = 0; ///< Milliseconds.
    QString processName;    ///< "Cut", "Engrave" or "Raster", in any case.
    QString processType;
};

} // namespace CindralGui
