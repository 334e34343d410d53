// Small services of the importer.
// Properties are copied by name, and those that either object lacks are passed over.
#include "Gui/DrawingImport/ImportHelpers.h"

#include "App/Entities/Segment.h"
#include "App/Text/TextObject.h"
#include "Gui/DrawingImport/ConversionContext.h"
#include "Host/CopyProperty.h"
#include "Host/ShapeMaterial.h"

#include <TopoDS_Shape.hxx>

#include <istream>
#include <ostream>

namespace CindralGui {

using Cindral::enKestCAMGroups;
using Geometry::Vector3d;

namespace {

void copyProperties(const Host::Properties& source, const Host::Properties& target,
                    std::initializer_list<const char*> names)
{
    for (const char* name : names)
        Host::copyProperty(source, target, name);
}

} // namespace

// The name is turned into a group kind first. Error is answered here because the overload below
// has no case for it and would give it the default colour.
Host::Color getColorByGroup(const Host::Object& group)
{
    const enKestCAMGroups kind = Cindral::groupKind(group.name());
    return kind == enKestCAMGroups::Error ? Host::Color::fromBytes(255, 0, 255) : getColorByGroup(kind);
}

Host::Color getColorByGroup(enKestCAMGroups group)
{
    switch (group) {
    case enKestCAMGroups::Cut: return Host::Color::fromBytes(0, 255, 0);
    case enKestCAMGroups::Engrave: return Host::Color::fromBytes(255, 0, 0);
    case enKestCAMGroups::Raster: return Host::Color::fromBytes(0, 0, 255);
    case enKestCAMGroups::Reference: return Host::Color::fromBytes(40, 40, 40);
    // None and Error end here with a default-constructed colour.
    default: return {};
    }
}

DrawingUnit getBlockQuantity(Drawing::Units stated, DrawingUnit drawingUnit)
{
    switch (stated) {
    case Drawing::Units::Inches: return DrawingUnit::Inch;
    case Drawing::Units::Millimetres: return DrawingUnit::Millimetre;
    // Centimetres, no unit and whatever else a block may state take the drawing's unit: a block in
    // centimetres inside an inch drawing yields Inch.
    default: return drawingUnit;
    }
}

Vector3d Polar(const Vector3d& from, double angle, double distance)
{
    // pointOnCircle takes the distance, as a radius, ahead of the angle, the reverse of the order
    // here. The conversion passes on x and y alone, so the height of the start plays no part.
    return Cindral::pointOnCircle(convertFromTeigha(from), distance, angle);
}

double a_ang(const Vector3d& from, const Vector3d& to)
{
    // Points that differ only in height have no direction in the plan, hence the test ahead of
    // atan2. Its result can be negative and is wrapped: from (0, 0) to (0, -1) it gives -π/2,
    // which becomes 3π/2.
    return distanceXY(from, to) == 0.0 ? 0.0
                                       : Cindral::wrappedAngle(std::atan2(to.y - from.y, to.x - from.x));
}

Vector3d convertFromTeigha(const Drawing::Point& point)
{
    return {point.x, point.y};
}

void copyAnnotationFrom(const Host::Object& source, const Host::Object& target)
{
    copyProperties(source, target, {"LabelText", "Position"});
    // The text and its position belong to the object, but the look belongs to its view provider,
    // so the two are copied separately.
    copyProperties(source.view(), target.view(),
                   {"DisplayMode", "Justification", "RotationAxis", "FontName", "FontSize", "LineSpacing",
                    "Rotation", "TextColor", "Visibility"});
}

void copyAnnotationListFrom(const Host::Object& source, const Host::Object& target)
{
    // The content goes through TextObject, which reads it from one object and writes it to the
    // other, instead of being copied property by property.
    Cindral::TextObject(target).write(Cindral::TextObject(source).read());
    copyProperties(source.view(), target.view(), {"Visibility"});
}

void copyPartFeatureFrom(const Host::Object& source, const Host::Object& target)
{
    target.setShape(source.shape());
    // Set after the shape, so that the source's placement has the last word.
    target.setPlacement(source.placement());
    copyProperties(source.view(), target.view(),
                   {"ShapeMaterial", "LineMaterial", "PointMaterial", "ShapeColor", "LineColor", "PointColor",
                    "Transparency", "LineWidth", "PointSize", "Deviation", "AngularDeflection", "BoundingBox",
                    "Selectable", "DisplayMode", "DrawStyle", "Lighting", "DiffuseColor", "Visibility"});
}

void setLineStyle(const Host::ViewProvider& view, const Drawing::LineType* lineType)
{
    // Solid counts as nothing to set, so a view that already has another style keeps it.
    if (const Host::LineStyle style = getKestCamLineStyle(lineType); style != Host::LineStyle::Solid)
        view.setLineStyle(style);
}

void setupMaterial(const Host::ViewProvider& view, const DrawingMaterial* material)
{
    // The last value is a transparency, the complement of the drawing's opacity: an opacity of
    // 0.25 is passed as 0.75.
    if (material)
        Host::setShapeMaterial(view, {material->ambient, material->diffuse, material->specular,
                                      material->gloss, 1.0 - material->opacity});
}

std::string requestPassword(const std::string& drawingName, std::istream& input, std::ostream& output)
{
    constexpr std::size_t kLongestName = 259;
    constexpr std::size_t kLongestPassword = 9;
    // The flush puts the prompt on the screen before the read below starts to wait. Only the name
    // shown is shortened.
    output << "Enter password to open drawing: \n    " << drawingName.substr(0, kLongestName) << '\n'
           << std::flush;
    std::string line;
    // At the end of the input the line stays empty, and so does the password returned.
    std::getline(input, line);
    return Support::toUpper(line.substr(0, kLongestPassword));
}

} // namespace CindralGui
