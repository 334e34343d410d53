// Handles to an object of a host document and to its look in the 3D view: names, never addresses.
// Tests (exists, is..., has) answer false for an object that is gone; the rest throws Host::Error.
#pragma once

#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"
#include "Host/Color.h"
#include "Host/Document.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

class TopoDS_Shape;

namespace Host {

namespace Type {
constexpr const char* kGroup = "App::DocumentObjectGroup";
constexpr const char* kFeature = "Part::Feature";
constexpr const char* kPythonFeature = "App::FeaturePython";
constexpr const char* kAnnotation = "App::Annotation";
constexpr const char* kImagePlane = "Image::ImagePlane";
} // namespace Type

/// What a property can hold. Enumerations and files are texts; quantities are doubles in millimetres or
/// degrees.
using Value = std::variant<bool, int, double, std::string, Color, Geometry::Vector3d, Geometry::Placement,
                           std::vector<double>, std::vector<std::string>, std::vector<Geometry::Vector3d>>;

enum class LineStyle { Solid = 0, Dashed = 1, Dotted = 2, DashDot = 3 };

/// Named properties, as both objects and view providers have them.
class Properties {
public:
    bool exists() const;
    bool has(const char* property) const;

    /// T is one of the types of Value.
    template <typename T>
    T get(const char* property) const;
    void set(const char* property, const Value& value) const;
    void set(const char* property, const char* text) const { set(property, Value(std::string(text))); }

    /// Adds a property, such as an "App::PropertyInteger", that is saved with the document; nothing if it
    /// exists.
    void addProperty(const char* type, const char* property, const char* section = "Cindral") const;

    /// Whether the host type is this one or derives from it.
    bool isA(const char* type) const;
    std::string typeName() const;

    const Document& document() const { return m_document; }
    /// The object's internal name, which never changes.
    const std::string& name() const { return m_name; }

protected:
    Properties() = default;
    Properties(Document document, std::string name, bool isView)
        : m_document(std::move(document)), m_name(std::move(name)), m_isView(isView)
    {}

private:
    friend struct PropertiesAccess;
    Document m_document;
    std::string m_name;
    bool m_isView = false;
};

/// The setters do nothing for an object without a view provider, or whose provider lacks the property.
class ViewProvider : public Properties {
public:
    ViewProvider(Document document, std::string name) : Properties(std::move(document), std::move(name), true)
    {}

    bool isVisible() const;
    void setVisible(bool visible) const;
    /// Solid without a part view provider.
    LineStyle lineStyle() const;
    void setLineStyle(LineStyle style) const;
    void setLineColor(const Color& color) const;
    void setLineWidth(double pixels) const;
    void setPointColor(const Color& color) const;
    void setPointSize(double pixels) const;
    void setShapeColor(const Color& color) const;
    void setTransparency(int percent) const;
    void setDisplayMode(const std::string& mode) const;
    void setSelectable(bool selectable) const;
};

class Object : public Properties {
public:
    /// No object.
    Object() = default;
    Object(Document document, std::string name) : Properties(std::move(document), std::move(name), false) {}

    /// Whether the handle names an object at all; see exists().
    explicit operator bool() const { return !name().empty(); }

    bool isGroup() const { return isA(Type::kGroup); }
    bool isFeature() const { return isA(Type::kFeature); }

    std::string label() const { return get<std::string>("Label"); }
    void setLabel(const std::string& label) const { set("Label", label); }
    ViewProvider view() const { return {document(), name()}; }

    /// The group that holds this object; null when there is none.
    Object group() const;
    /// The direct members of a group, in its order.
    std::vector<Object> members() const;
    /// Appends to a group in one step, taking the objects out of any other group. Each call costs as much as
    /// the group is long, so hand over all at once.
    void addMembers(const std::vector<Object>& objects) const;
    void addMember(const Object& object) const { addMembers({object}); }

    /// Kept, as the shape is, until the host says that it has changed.
    Geometry::Placement placement() const;
    /// The cheap way to move a shape.
    void setPlacement(const Geometry::Placement& placement) const;

    /// A feature's shape where it lies, that is with the placement as its location. Null for other objects.
    /// The geometry is cached and shared: copy it before changing it.
    TopoDS_Shape shape() const;
    /// The shape's location becomes the object's placement.
    void setShape(const TopoDS_Shape& shape) const;
    /// The exact box of shape(); cached, and empty for a null shape.
    Geometry::BoundBox3d boundBox() const;

    /// The 2D-cut marker, saved with the document: the part is cut flat on a round tube.
    bool is2DCut() const;
    void set2DCut(bool flat) const;

    /// Removes the object from its document; nothing if it is gone. A group's members stay.
    void remove() const;

    bool operator==(const Object& other) const
    {
        return name() == other.name() && document() == other.document();
    }
    bool operator!=(const Object& other) const { return !(*this == other); }
    bool operator<(const Object& other) const
    {
        return document() != other.document() ? document() < other.document() : name() < other.name();
    }
};

} // namespace Host

template <>
struct std::hash<Host::Object> {
    std::size_t operator()(const Host::Object& object) const noexcept
    {
        return std::hash<std::string>()(object.name());
    }
};
