// A straight element.
// Its geometry is the start and end point of its base.
#pragma once

#include "App/Entities/GeomEntity.h"

namespace Cindral {

class KestCAMLine final : public KestCAMGeomEntity {
public:
    explicit KestCAMLine(const Geometry::Vector3d& start = {}, const Geometry::Vector3d& end = {})
        : KestCAMGeomEntity(enKestCAMEntityTypes::Line, start, end)
    {}

    Segment toSegment() const { return SegmentLine(getStartPoint(), getEndPoint()); }

    /// True for a line that lies wholly on this one.
    bool contains(const KestCAMEntity& other, bool byStart) const override;
    void setPlacement(const Geometry::Placement& placement) override { finishPlacement(placement); }
    Geometry::BoundBox3d calculateBoundingBox() const override;
    void calculateShape() override;
};

} // namespace Cindral
