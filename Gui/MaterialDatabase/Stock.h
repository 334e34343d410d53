// The stock that a job is cut from, as values:
// its unit, its section, and where the corners of an unwrapped tube lie.
#pragma once

#include <QtCore/QString>

#include <vector>

namespace CindralGui::Materials {

/// The catalogue holds inch rows and millimetre rows; the panel shows one kind at a time.
enum class Unit { Inch, Millimetre };

/// 25.4 or 1.
double millimetresPer(Unit unit);

/// "IN" or "MM".
QString unitName(Unit unit);

/// The numbers are those of `KestTabProp::getTubeShape`, not the shape codes of the tube catalogue.
enum class TubeShape { Square = 1, Round = 2, Rectangle = 3 };

/// The shape that a catalogue word names; an unknown word counts as square.
TubeShape tubeShapeOf(const QString& word);

/// The outside of a tube, in any one unit.
struct TubeSection {
    TubeShape shape = TubeShape::Square;
    double width = 0.0; ///< The diameter of a round tube.
    double height = 0.0;
    double cornerRadius = 0.0;
    bool rotated = false; ///< The seam lies in the middle of a side of length `height` instead of `width`.

    /// Drops what the shape has no use for: only a rectangle has its own height or turns, and a round tube
    /// has no corners.
    TubeSection normalized() const;
    TubeSection scaled(double factor) const;
    double shortSide() const;
    double circumference() const;

    /// The length of one corner's arc.
    double cornerArc() const;
    /// How far round from the seam the middles of the four corners lie; empty for a round tube.
    std::vector<double> cornerPositions() const;
    /// Where each corner's arc begins and ends, leaving out what lies beyond the seam.
    std::vector<double> bendZoneEdges() const;
};

/// Names one material of the catalogue.
struct MaterialKey {
    int unitId = -1;
    QString stockType;
    QString tubeShape; ///< Empty for sheets.
    QString material;
    QString materialType;
};

/// Everything that the operator has chosen. Lengths are in `unit`.
struct StockChoice {
    Unit unit = Unit::Inch;
    MaterialKey key;
    bool isTube = false;
    double thickness = 0.0; ///< Of the sheet, or of the tube's wall.
    double sheetSizeX = 0.0;
    double sheetSizeY = 0.0;
    TubeSection section; ///< Normalized.
    double tubeLength = 0.0;
    bool autoSize = true;
    bool cornerRadiusMode = true; ///< The corner is chosen from the radius list.
    int rasterDpiX = 0;
    int rasterDpiY = 0;

    /// The lists that show no value. Their sizes read as 0 above, which for a corner radius is also a valid
    /// size.
    struct Missing {
        bool thickness = false;
        bool width = false;
        bool height = false;
        bool cornerRadius = false;
    } missing;
};

} // namespace CindralGui::Materials
