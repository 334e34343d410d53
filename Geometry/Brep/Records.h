// The curves and surfaces of a stored shape.
// Each function reads one record, and throws Standard_Failure unless that describes sound geometry.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace Geometry::Brep {

class Input;

gp_Pnt readPoint(Input& input);
Handle(Geom2d_Curve) readCurve2d(Input& input);
Handle(Geom_Curve) readCurve(Input& input);
Handle(Geom_Surface) readSurface(Input& input);

} // namespace Geometry::Brep
