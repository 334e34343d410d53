// Small services of the importer for code that builds on it: colours, copying objects, a console prompt.
// An import run needs none of them.
#pragma once

#include "App/Groups.h"
#include "Drawing/Model.h"
#include "Host/Object.h"

#include <iosfwd>

namespace CindralGui {

enum class DrawingUnit;

/// By the group's name. Only this form knows the Error group.
Host::Color getColorByGroup(const Host::Object& group);
Host::Color getColorByGroup(Cindral::enKestCAMGroups group);

/// The unit that a block states if that is the inch or the millimetre, else the drawing's. An import scales
/// a block by its references alone, since those already hold the factor between the two.
DrawingUnit getBlockQuantity(Drawing::Units stated, DrawingUnit drawingUnit);

/// The point at that angle and distance from another, in the plan.
Geometry::Vector3d Polar(const Geometry::Vector3d& from, double angle, double distance);
/// The direction from one point to another in [0, 2π); 0 when they are the same in the plan.
double a_ang(const Geometry::Vector3d& from, const Geometry::Vector3d& to);
Geometry::Vector3d convertFromTeigha(const Drawing::Point& point);

/// Each copies the content and the look of one object to another of its kind.
void copyAnnotationFrom(const Host::Object& source, const Host::Object& target);
void copyAnnotationListFrom(const Host::Object& source, const Host::Object& target);
void copyPartFeatureFrom(const Host::Object& source, const Host::Object& target);

/// A missing or solid line type changes nothing.
void setLineStyle(const Host::ViewProvider& view, const Drawing::LineType* lineType);

/// A material in the terms of drawings, with gloss and opacity from 0 to 1.
struct DrawingMaterial {
    Host::Color ambient;
    Host::Color diffuse;
    Host::Color specular;
    double gloss = 0.0;
    double opacity = 1.0;
};

/// Gives it to the object's faces. A missing material changes nothing.
void setupMaterial(const Host::ViewProvider& view, const DrawingMaterial* material);

/// Asks on a console for the password of a drawing: at most nine characters, in upper case. Empty when none
/// is given.
std::string requestPassword(const std::string& drawingName, std::istream& input, std::ostream& output);

} // namespace CindralGui
