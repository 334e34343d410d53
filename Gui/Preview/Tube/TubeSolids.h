// The body of the tube that a job is cut from. It lies along the X axis and overhangs the job's box by an end
// margin. Millimetres. Sizes that give no solid throw Standard_Failure, as do the modelling library's own
// failures.
#pragma once

#include "Geometry/BoundBox.h"

#include <TopoDS_Shape.hxx>

#include <string_view>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

/// The outline of a tube's body, which is not always what the stock is called.
enum class TubeSection { None, Round, Square, Rectangle };

/// By the shape's name, in any case. A square tube that is all corners is round; a sheet and an unknown name
/// have none.
TubeSection tubeSection(const Cindral::JobSettings& settings, std::string_view shapeName);

/// The hollow tube around `box`. Null where there is none to show: without a section, for a four-sided tube
/// without a wall, or for a box that is empty where the body takes its size from it.
TopoDS_Shape makeTubeBody(TubeSection section, const Cindral::JobSettings& settings,
                          const Geometry::BoundBox3d& box, double endMargin);

/// On the X axis, whatever the box's Y and Z. Without a wall it is a full cylinder.
TopoDS_Shape makeRoundTubeSolid(const Geometry::BoundBox3d& box, double outerRadius, double wall,
                                double endMargin);

/// A full bar over the box's Y range and as high as the box, centred on z = 0, with `inset` taken off all
/// four sides and off the corner radius.
TopoDS_Shape makeRectangleTubeSolid(const Geometry::BoundBox3d& box, double cornerRadius, double inset,
                                    double endMargin);

/// The same, but as high as it is wide, and with the whole corner radius whatever the inset.
TopoDS_Shape makeSquareTubeSolid(const Geometry::BoundBox3d& box, double cornerRadius, double inset,
                                 double endMargin);

} // namespace CindralGui
