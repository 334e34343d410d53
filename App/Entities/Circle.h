// A full circle.
// It starts and ends at its leftmost point.
#pragma once

#include "App/Entities/GeomEntity.h"

namespace Cindral {

class KestCAMCircle final : public KestCAMGeomEntity {
public:
    explicit KestCAMCircle(const Geometry::Vector3d& centre = {}, double radius = 0.0);

    const Geometry::Vector3d& getCenterPoint() const { return m_centre; }
    void setCenterPoint(const Geometry::Vector3d& centre) { m_centre = centre; }
    double getRadius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }

    /// True for a circle of the same centre and radius.
    bool isEqual(const KestCAMEntity& other) const;
    /// A line is judged by its ends, an arc by its ends and its centre, a polyline by its samples.
    bool isInside(const KestCAMEntity& other) const override;
    void setPlacement(const Geometry::Placement& placement) override;
    Geometry::BoundBox3d calculateBoundingBox() const override;
    void calculateShape() override;

private:
    void sample(Outline& outline) const override;

    Geometry::Vector3d m_centre;
    double m_radius;
};

} // namespace Cindral
