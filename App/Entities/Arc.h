// A circular arc.
// Centre, radius, angles and direction define it; whoever sets them also sets the end points to match.
#pragma once

#include "App/Entities/GeomEntity.h"

namespace Cindral {

class KestCAMArc final : public KestCAMGeomEntity {
public:
    explicit KestCAMArc(const Geometry::Vector3d& start = {}, const Geometry::Vector3d& end = {})
        : KestCAMGeomEntity(enKestCAMEntityTypes::Arc, start, end)
    {}

    const Geometry::Vector3d& getCenterPoint() const { return m_centre; }
    void setCenterPoint(const Geometry::Vector3d& centre) { m_centre = centre; }
    double getRadius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }
    double getStartAngle() const { return m_startAngle; }
    double getEndAngle() const { return m_endAngle; }
    /// Angles a whole turn apart make a full circle; equal ones make no curve at all.
    void setRange(double startAngle, double endAngle);
    /// A reversed arc runs clockwise from its start angle to its end angle.
    bool isReversed() const { return m_reversed; }
    void setReversed(bool reversed) { m_reversed = reversed; }

    /// The angle covered, in [0, 2π].
    double sweep() const;
    bool isFullCircle() const;
    Segment toSegment() const;

    /// Moves one end to the point, and its angle to the point's direction from the centre.
    void changeStartPoint(const Geometry::Vector3d& point);
    void changeEndPoint(const Geometry::Vector3d& point);

    /// Only a full circle has an inside.
    bool isInside(const KestCAMEntity& other) const override;
    /// True for an arc of the same circle that lies wholly on this one.
    bool contains(const KestCAMEntity& other, bool byStart) const override;
    void setPlacement(const Geometry::Placement& placement) override;
    Geometry::BoundBox3d calculateBoundingBox() const override;
    void calculateShape() override;

private:
    void sample(Outline& outline) const override;
    void takeGeometryOf(const Segment& arc);

    Geometry::Vector3d m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    bool m_reversed = false;
};

} // namespace Cindral
