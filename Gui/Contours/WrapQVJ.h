// The section of a tube, and the mapping of the flat drawing onto it.
// In the drawing x runs along the tube and y around it, from the middle of the first width side.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

enum class StockType { Sheet = 0, Round = 1, Square = 2, Rectangle = 3 };

/// The document's settings that shape the wrap.
struct WrapSettings {
    bool rotateTube = false; ///< Width and height are exchanged.
    double tubeWrapTol = 0;
    std::vector<double> cornerPositions;
};

/// A value, built once for a job. The default is a sheet, which maps nothing.
struct WrapQVJ {
    WrapQVJ() = default;
    /// `length` is the extent in y of the job's parts. Throws std::invalid_argument, with a text for the
    /// user, when a tube's sizes are not finite, are negative, or give no perimeter or one above 100 m.
    WrapQVJ(StockType type, double length, double stockWidth, double stockHeight, double radius,
            const WrapSettings& settings = {});

    bool isTube() const { return stockType != StockType::Sheet; }
    /// A square or rectangular tube.
    bool hasCorners() const { return stockType == StockType::Square || stockType == StockType::Rectangle; }

    /// The point on a round tube that does not turn, seen from above. Other stock leaves it unchanged.
    U5_Pnt wrapRound(const U5_Pnt& p) const;
    /// The point on any tube, with the rotary value that brings it under the head: y is its offset from
    /// the axis and z its height above it. A sheet leaves it unchanged.
    U5_Pnt wrapRectangle(const U5_Pnt& p) const;

    StockType stockType = StockType::Sheet;
    double width = 0; ///< For a round tube its diameter.
    double height = 0;
    double sweptDiameter = 0; ///< Corner to corner of a rounded square of this width; 0 for round tubes.
    double measuredLength = 0;
    double perimeter = 0;
    double tubeWrapTol = 0;
    double halfMismatch = 0;      ///< Half of what the drawing lacks of the perimeter, when within tolerance.
    bool withinTolerance = false; ///< The drawing goes once round the tube.
    /// Ascending y values at which moves get a vertex, so that the rotation is followed closely.
    std::vector<double> wrapPositions;
    /// The bands in y that the corners take up, over one and a half turns; unbounded in x and z.
    std::vector<Geometry::BoundBox3d> cornerZones;
    std::vector<double> cornerPositions;
    double cornerRadius = 0;
    double halfFlatWidth = 0;  ///< Half the straight part of a width side.
    double halfFlatHeight = 0; ///< Half the straight part of a height side.
    double cornerLength = 0;   ///< Length of one corner arc.
};

} // namespace CindralGui
