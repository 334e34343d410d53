// A full circle.
// What lies inside it is decided on the true circle, not on its samples.
#include "App/Entities/Circle.h"

#include "App/Entities/Arc.h"
#include "App/Entities/Wire.h"
#include "Geometry/Units.h"

#include <algorithm>

namespace Cindral {

using Geometry::Vector3d;

KestCAMCircle::KestCAMCircle(const Vector3d& centre, double radius)
    : KestCAMGeomEntity(enKestCAMEntityTypes::Circle, centre - Vector3d(radius, 0.0),
                        centre - Vector3d(radius, 0.0)),
      m_centre(centre),
      m_radius(radius)
{
    setClosed(true);
}

bool KestCAMCircle::isEqual(const KestCAMEntity& other) const
{
    const auto* circle = dynamic_cast<const KestCAMCircle*>(&other);
    return circle && std::abs(m_radius - circle->m_radius) < kSamePoint &&
           distance(m_centre, circle->m_centre) < kSamePoint;
}

bool KestCAMCircle::isInside(const KestCAMEntity& other) const
{
    const auto holds = [this](const Vector3d& point) { return distance(point, m_centre) <= m_radius; };
    const auto holdsCircle = [this](const Vector3d& centre, double radius) {
        return m_radius >= distance(m_centre, centre) + radius;
    };
    const auto holdsSamples = [this](const KestCAMEntity& curve) {
        const auto& samples = static_cast<const KestCAMGeomEntity&>(curve).toLineSegments().points();
        return std::all_of(samples.begin(), samples.end(), [this](const KestPoint& sample) {
            const Vector3d point(static_cast<double>(sample.x), static_cast<double>(sample.y));
            return distanceXY(point, m_centre * KestPoint::kScale) <= m_radius * KestPoint::kScale;
        });
    };

    switch (other.getType()) {
    case enKestCAMEntityTypes::Line:
        return holds(other.getStartPoint()) &&
               holds(static_cast<const KestCAMGeomEntity&>(other).getEndPoint());
    case enKestCAMEntityTypes::Arc: {
        const auto& arc = static_cast<const KestCAMArc&>(other);
        // Its ends and centre may lie inside while its bow reaches out.
        return arc.isFullCircle() ? holdsCircle(arc.getCenterPoint(), arc.getRadius()) : holdsSamples(arc);
    }
    case enKestCAMEntityTypes::PolyLine: return holdsSamples(other);
    case enKestCAMEntityTypes::Circle: {
        const auto& circle = static_cast<const KestCAMCircle&>(other);
        return holdsCircle(circle.m_centre, circle.m_radius);
    }
    default: return false;
    }
}

void KestCAMCircle::setPlacement(const Geometry::Placement& placement)
{
    m_centre = placement.apply(m_centre);
    finishPlacement(placement);
}

Geometry::BoundBox3d KestCAMCircle::calculateBoundingBox() const
{
    const Vector3d corner(m_radius, m_radius);
    return Geometry::BoundBox3d::spanning(m_centre - corner, m_centre + corner);
}

void KestCAMCircle::calculateShape()
{
    setShape(makeArcWire(m_centre + getPositionOffset(), m_radius, 0.0, Geometry::kTwoPi));
}

void KestCAMCircle::sample(Outline& outline) const
{
    outline.addArc(m_centre, m_radius, 0.0, Geometry::kTwoPi, true);
}

} // namespace Cindral
