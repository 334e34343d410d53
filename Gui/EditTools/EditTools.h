// Moves and turns objects of a document, with the tabs, lead-ins and kerf displays that belong to them.
// Objects that are null or gone are passed over. Nothing is recomputed, and no undo step is recorded.
#pragma once

#include "Host/Object.h"

#include <vector>

namespace CindralGui::EditTools {

/// Gives a feature's placement that position, which must be `displacement` away from its present one. A text
/// moves by the displacement; other objects stay.
void moveObject(const Host::Object& object, const Geometry::Vector3d& position,
                const Geometry::Vector3d& displacement);
void moveObjects(const std::vector<Host::Object>& objects, const Geometry::Vector3d& position,
                 const Geometry::Vector3d& displacement);

/// Moves features, texts and whatever else has a placement. No shape is computed again.
void translateShape(const std::vector<Host::Object>& objects, const Geometry::Vector3d& displacement);

/// Turns features, texts and pictures counter-clockwise about the vertical axis through the centre.
/// Returns the box of the turned features, which is empty when there are none.
Geometry::BoundBox3d rotateObjects(const std::vector<Host::Object>& objects, const Geometry::Vector3d& centre,
                                   double degrees);

/// The shape after that turn, with no location of its own. Every curve stays what it is, and keeps its start
/// and its direction. A face without holes becomes its outline, also as a child of a compound.
TopoDS_Shape turnedShape(const TopoDS_Shape& shape, const Geometry::Vector3d& centre, double radians);

} // namespace CindralGui::EditTools
