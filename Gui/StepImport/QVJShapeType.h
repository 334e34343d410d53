// The stock that one solid of a STEP model is cut from.
// The analysis fills it, the user may correct it, and the unwrapping completes it. Lengths are millimetres.
#pragma once

#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"
#include "Gui/Contours/WrapQVJ.h"

#include <gp_Trsf.hxx>

namespace CindralGui {

/// Why a solid is neither a sheet nor a tube. Each of these is too thick for a sheet however it lies.
enum class NotStock {
    None,            ///< It is one or the other.
    Solid,           ///< It has no hollow along it, as a block or a bar.
    OpenWall,        ///< Its wall does not go all round it, as a channel's or a bent bracket's.
    ChangingSection, ///< Its section changes along it, as a reducer's.
};

/// A tube lies along X. Its seam, where the unwrapping starts, is the middle of the side that faces -Y.
struct QVJShapeType {
    bool found = false; ///< The tube catalogue has this section. Any sheet counts as found.
    /// A solid that is neither is never found. It lies as flat as it goes, as a sheet would.
    NotStock notStock = NotStock::None;
    double flatHeight = 0.0; ///< Of a solid that is neither, as it lies.
    bool insideCompensation = true;
    StockType shape = StockType::Sheet;
    double width = 0.0;  ///< A sheet's extent in X; a tube's in Y, or its diameter.
    double height = 0.0; ///< A sheet's extent in Y; a tube's in Z.
    double cornerRadius = 0.0;
    double diagonal = 0.0;  ///< The measured extent in Y of a tube with corners, turned by 45 degrees.
    double thickness = 0.0; ///< Of the sheet, or of the tube's wall.
    double roundness = 0.0; ///< By how much a round tube's extents in Y and Z differ.
    double innerWidth = 0.0;
    double innerHeight = 0.0;
    double innerRadius = 0.0;
    Geometry::Vector3d centre;     ///< Of the placed solid's box.
    gp_Trsf transform;             ///< The same as `placement`.
    Geometry::BoundBox3d box;      ///< Of the placed solid; a tube's grows by its flat pattern.
    Geometry::Placement placement; ///< Takes the solid from where the file has it into the pose above.

    bool isTube() const { return shape != StockType::Sheet; }
};

} // namespace CindralGui
