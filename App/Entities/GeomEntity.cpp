// The base of the curves.
// The position offset is built into the shape, so a new object's placement is the identity.
#include "App/Entities/GeomEntity.h"

#include "App/PartNumber.h"
#include "Geometry/Shapes.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Support/Environment.h"

#include <BRepBuilderAPI_Transform.hxx>

#include <algorithm>
#include <array>

namespace Cindral {

using Geometry::Vector3d;

KestCAMGeomEntity::KestCAMGeomEntity(enKestCAMEntityTypes type, const Vector3d& start, const Vector3d& end)
    : KestCAMEntity(type), m_start(start), m_end(end)
{
    KestCAMEntity::setPosition(start);
}

KestCAMGeomEntity::KestCAMGeomEntity(const KestCAMGeomEntity& other)
    : KestCAMEntity(other),
      m_object(other.m_object),
      m_start(other.m_start),
      m_end(other.m_end),
      m_lineStyle(other.m_lineStyle),
      m_closed(other.m_closed),
      m_bendLine(other.m_bendLine)
{}

KestCAMGeomEntity::~KestCAMGeomEntity()
{
    if (m_object)
        Host::runGuarded([this] {
            if (m_object.exists())
                m_object.remove();
        });
}

void KestCAMGeomEntity::setStartPoint(const Vector3d& point)
{
    m_start = point;
    setPosition(point);
}

const char* KestCAMGeomEntity::getObjectNameByType() const
{
    switch (getType()) {
    case enKestCAMEntityTypes::Line: return m_bendLine ? "BendLine" : "Line";
    case enKestCAMEntityTypes::Arc: return "Arc";
    case enKestCAMEntityTypes::PolyLine: return m_bendLine ? "BendPolyLine" : "Polyline";
    case enKestCAMEntityTypes::Spline: return "Spline";
    case enKestCAMEntityTypes::Circle: return "Circle";
    default: return "KestCAMUnknownObject";
    }
}

bool isContourName(std::string_view name)
{
    constexpr std::array kKinds{"Line", "BendLine", "Arc", "Polyline", "BendPolyLine", "Spline", "Circle"};
    return std::any_of(kKinds.begin(), kKinds.end(),
                       [&](const char* kind) { return Support::startsWith(name, kind); });
}

void KestCAMGeomEntity::addToDocument(const Host::Document& document)
{
    if (!document)
        return;
    const bool trace = Support::debugTraceEnabled();
    try {
        std::string name =
            contourName(getObjectNameByType(), {getPartNum(), getItemNum()},
                        [&](const std::string& taken) { return bool(document.object(taken)); });
        if (trace)
            Host::Console::message("Adding " + name + " to document....");
        if (error != 0)
            name += "!ERR!";

        calculateShape();
        if (m_shape.IsNull() || !getBoundingBox().isValid())
            return;
        m_shape.Closed(m_closed);
        // Its look comes with it, in one call, and a hidden contour is not meshed for the view.
        Host::FeatureLook look;
        look.lineStyle = m_lineStyle;
        look.lineColor = getColor();
        look.visible = isVisible();
        m_object = document.addFeature(name, look, m_shape);
        followPlacement();
        if (trace)
            Host::Console::message("done\n");
    } catch (...) {
        Host::Console::error("Can't add " + getName() +
                             " entity to the document. Error: " + Host::currentErrorText() + " \n");
    }
}

void KestCAMGeomEntity::updateEntity()
{
    if (!m_object)
        return;
    const Host::ViewProvider view = m_object.view();
    view.setLineStyle(m_lineStyle);
    view.setLineColor(getColor());
    view.setVisible(isVisible());
    followPlacement();
}

void KestCAMGeomEntity::followPlacement() const
{
    // Every write makes the host notify its views and observers, while reading is nearly free.
    if (m_object.placement() != getPlacement())
        m_object.setPlacement(getPlacement());
}

void KestCAMGeomEntity::moveBy(const Vector3d& offset)
{
    setPositionOffset(offset);
    if (m_object) {
        const gp_Trsf shift = Geometry::toTrsf({offset, {}});
        m_object.setShape(BRepBuilderAPI_Transform(m_object.shape(), shift, /*Copy=*/true).Shape());
        setBoundingBox(m_object.boundBox());
    }
    setPosition(getPosition() + offset);
}

const Outline& KestCAMGeomEntity::toLineSegments() const
{
    if (m_outline.isEmpty())
        sample(m_outline);
    return m_outline;
}

bool KestCAMGeomEntity::samplesEnclose(const KestCAMEntity& other) const
{
    const auto* curve = dynamic_cast<const KestCAMGeomEntity*>(&other);
    if (!curve || other.getType() == enKestCAMEntityTypes::Spline)
        return false;
    if (other.getType() != enKestCAMEntityTypes::Line)
        return toLineSegments().encloses(curve->toLineSegments());
    Outline ends;
    ends.add(curve->getStartPoint());
    ends.add(curve->getEndPoint());
    return toLineSegments().encloses(ends);
}

void KestCAMGeomEntity::finishPlacement(const Geometry::Placement& placement)
{
    setStartPoint(placement.apply(m_start));
    setEndPoint(placement.apply(m_end));
    m_outline.clear();
    if (getBoundingBox().isValid())
        setBoundingBox(calculateBoundingBox());
}

} // namespace Cindral
