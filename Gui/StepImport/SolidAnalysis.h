// Tells from a solid's extents what stock it is cut from, and turns it until that stock is recognised.
// Needs no host. OpenCASCADE's exceptions pass to the caller.
#pragma once

#include "Gui/MaterialDatabase/MaterialProperty.h"
#include "Gui/StepImport/QVJShapeType.h"

#include <vector>

class TopoDS_Shape;

namespace CindralGui {

using TubeCatalog = std::vector<MaterialProperty>;

/// A quarter of an inch, in millimetres: a solid that lies no thinner is no sheet.
constexpr double kThickestSheet = 6.35;

/// The shape and sizes of the solid as it lies. It is a sheet when it is at most a quarter inch high and at
/// least an inch deep; all else is taken for a tube along X. Throws std::runtime_error when it has no extent.
QVJShapeType analyzeShape(const TopoDS_Shape& solid);

/// Sizes match within 0.05 mm, those of a rectangle either way round.
bool lookupMaterialDatabase(const QVJShapeType& type, const TubeCatalog& catalog);

/// A guess at the placement that lays a shape along the axes, from its first cylinder, else from its largest
/// flat face, else from its oriented box.
Geometry::Placement findOrientation(const TopoDS_Shape& shape);

/// Tries the solid in one pose after another until it is a sheet or a tube of the catalogue. A sheet gets its
/// pockets on top. The record's placement is that pose, centred on the origin. A solid that has no hollow
/// along it, whose wall does not go round it or whose section changes along it is no tube in any pose,
/// whatever its extents: it is a sheet where it lies thin enough, else neither, and then it is not found and
/// says why.
QVJShapeType recognizeStock(const TopoDS_Shape& solid, const TubeCatalog& catalog);

/// Gives the record the pose, moved so that the solid's box is centred on the origin, and that box.
void centreStock(QVJShapeType& type, const TopoDS_Shape& solid, const Geometry::Placement& pose);

} // namespace CindralGui
