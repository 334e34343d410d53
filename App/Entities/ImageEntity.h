// A raster image of a drawing, which becomes an image plane.
// Its position is the centre of the picture, which it is turned about.
#pragma once

#include "App/Entities/Entity.h"

#include <string_view>

namespace Cindral {

class KestCAMImageEntity final : public KestCAMEntity {
public:
    KestCAMImageEntity() : KestCAMEntity(enKestCAMEntityTypes::Image) {}

    double getXSize() const { return m_xSize; }
    void setXSize(double size) { m_xSize = size; }
    double getYSize() const { return m_ySize; }
    void setYSize(double size) { m_ySize = size; }
    /// Radians, counter-clockwise: the direction of the picture's bottom edge.
    double getRotation() const { return m_rotation; }
    void setRotation(double radians) { m_rotation = radians; }
    /// The name of the object.
    const std::string& getImageName() const { return m_imageName; }
    void setImageName(const std::string& name) { m_imageName = name; }
    /// The path of the picture, which is embedded in the document.
    const std::string& getActiveName() const { return m_activeName; }
    void setActiveName(const std::string& path) { m_activeName = path; }

    Host::Object getFreeCADObject() const override { return m_object; }
    /// Puts the plane into the entity's group. A failure is also shown to the user.
    void addToDocument(const Host::Document& document) override;
    void updateEntity() override {}
    /// A plane that has been made stays where it is.
    void moveBy(const Geometry::Vector3d& offset) override { setPosition(getPosition() + offset); }
    Geometry::BoundBox3d calculateBoundingBox() const override;

private:
    Host::Object m_object;
    double m_xSize = 0.0;
    double m_ySize = 0.0;
    double m_rotation = 0.0;
    std::string m_imageName;
    std::string m_activeName;
};

/// What follows the last backslash, or else the last slash; empty for a path with neither.
std::string fileNameFromPath(std::string_view path);

/// An image plane at the origin that shows the file and is labelled after it, in the group if one is given.
/// Throws, and then adds nothing, when the file is no picture.
Host::Object addImagePlane(const Host::Document& document, const Host::Object& group, const std::string& name,
                           const std::string& file);

} // namespace Cindral
