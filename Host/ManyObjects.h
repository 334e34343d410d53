// Changes of many objects at once, in one call into the host's Python.
// A panel switch shows or hides thousands of kerf displays, and a move places thousands of contours: looked
// up one by one, the way to each object would cost more than the change.
#pragma once

#include "Geometry/Placement.h"
#include "Host/Object.h"

#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Host {

using Shown = std::pair<Object, bool>;
using Placed = std::pair<Object, Geometry::Placement>;
using Shaped = std::pair<Object, TopoDS_Shape>;

/// What showing or hiding an object changes. The host takes it for a change to the project and marks the
/// document as modified; but a display that each panel shows or hides as it needs changes only the view, and
/// the project keeps it as it was shown when it was saved.
enum class Shows { Project, Panel };

/// Shows or hides each object as asked. One that is already so is left alone, since the host redraws for
/// every assignment; one that is gone, or has no view provider, is passed over. With Shows::Project, the same
/// as ViewProvider::setVisible() for each in turn.
void setVisibility(const std::vector<Shown>& wanted, Shows shows = Shows::Project);

enum class SamePlacement { Set, Skip };
/// Whether Events::onObjectChanged() handlers hear of the new placements. Quiet is for display objects that
/// follow what they show, of which no handler of ours needs to hear: the cache of their shapes still learns
/// of the move.
enum class Heard { Yes, Quiet };

/// Gives each object its placement, in the order of the list, as Object::setPlacement() for each in turn
/// would; with Skip, one that lies there already is left alone. Throws Host::Error for an object that is
/// gone, once those before it are placed.
void setPlacements(const std::vector<Placed>& wanted, SamePlacement same = SamePlacement::Set,
                   Heard heard = Heard::Yes);

/// Gives each feature its shape, as Object::setShape() for each in turn would, and leaves the shape out of
/// the project as FeatureLook::shapeSaved does. Throws Host::Error for an object that is gone, once those
/// before it have their shapes.
void setUnsavedShapes(const std::vector<Shaped>& wanted);
/// For each feature, whether the project keeps its shape. Throws Host::Error for an object that is gone.
std::vector<bool> shapesSaved(const std::vector<Object>& features);

/// Reads the shapes of the features that are not known yet, with their placements, in one call, so that
/// Object::shape() of each answers from what was read. Throws Host::Error for an object that is gone.
void readShapes(const std::vector<Object>& objects);

/// Object::placement() of each. Throws Host::Error for an object that is gone.
std::vector<Geometry::Placement> placements(const std::vector<Object>& objects);

/// Object::boundBox() of each, the placements that are not known yet read in one call. Throws Host::Error for
/// an object that is gone.
std::vector<Geometry::BoundBox3d> boundBoxes(const std::vector<Object>& objects);

/// Object::label() of each. Throws Host::Error for an object that is gone.
std::vector<std::string> labels(const std::vector<Object>& objects);

/// Object::is2DCut() of each; false for one that is gone.
std::vector<bool> are2DCuts(const std::vector<Object>& objects);

/// For each object, whether it exists and is of that type or one derived from it, as Properties::isA() for
/// each.
std::vector<bool> areA(const std::vector<Object>& objects, const char* type);

/// For each object, which of these properties it has, as Properties::has() for each would say: bit i stands
/// for properties[i]. None for an object that is gone. At most 32 properties.
std::vector<std::uint32_t> propertiesOf(const std::vector<Object>& objects,
                                        const std::vector<const char*>& properties);

} // namespace Host
