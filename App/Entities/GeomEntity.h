// The base of lines, arcs, circles, polylines and splines.
// Each becomes a Part::Feature whose name tells its kind, its part, and whether it is the part's outline.
#pragma once

#include "App/Entities/Entity.h"
#include "App/Entities/Outline.h"
#include "App/Entities/Segment.h"

#include <TopoDS_Shape.hxx>

#include <string_view>

namespace Cindral {

class KestCAMGeomEntity : public KestCAMEntity {
public:
    Host::Object getFreeCADObject() const override { return m_object; }
    /// Adds nothing without a valid bounding box or without a shape. The caller puts the object in its group.
    void addToDocument(const Host::Document& document) override;
    void updateEntity() override;
    /// Replaces the position offset, and moves the position and the object; the end points stay.
    void moveBy(const Geometry::Vector3d& offset) override;

    /// Builds the shape from the geometry plus the position offset. The kernel throws for impossible data.
    virtual void calculateShape() = 0;
    /// Has no effect: the destructor releases all that an entity holds.
    virtual void destroy() {}
    const TopoDS_Shape& getShape() const { return m_shape; }
    void setShape(const TopoDS_Shape& shape) { m_shape = shape; }

    Geometry::Vector3d getStartPoint() const override { return m_start; }
    virtual Geometry::Vector3d getEndPoint() const { return m_end; }
    /// The start point is also the position.
    void setStartPoint(const Geometry::Vector3d& point);
    void setEndPoint(const Geometry::Vector3d& point) { m_end = point; }

    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }
    bool isBendLine() const { return m_bendLine; }
    void setBendLine(bool bendLine) { m_bendLine = bendLine; }
    enKestCamLineStyle getLineStyle() const { return m_lineStyle; }
    void setLineStyle(enKestCamLineStyle style) { m_lineStyle = style; }

    /// The curve as sample points, which are kept until clearLineSegments(). Empty for lines and splines.
    const Outline& toLineSegments() const;
    void clearLineSegments() override { m_outline.clear(); }

protected:
    explicit KestCAMGeomEntity(enKestCAMEntityTypes type, const Geometry::Vector3d& start = {},
                               const Geometry::Vector3d& end = {});
    /// The copy shares the object, and has no shape until it builds one.
    KestCAMGeomEntity(const KestCAMGeomEntity& other);
    KestCAMGeomEntity& operator=(const KestCAMGeomEntity&) = default;
    /// Removes the entity's object from the document that it was made in, unless held through Owned.
    ~KestCAMGeomEntity() override;

    void releaseObject() override { m_object = {}; }
    virtual void sample(Outline& /*outline*/) const {}
    /// Whether the other entity's ends (a line) or samples (the other curves) lie within our samples.
    bool samplesEnclose(const KestCAMEntity& other) const;
    /// Moves the stored ends and brings the box and the samples up to date; for setPlacement(), as its last
    /// step.
    void finishPlacement(const Geometry::Placement& placement);

private:
    const char* getObjectNameByType() const;
    void followPlacement() const;

    Host::Object m_object;
    Geometry::Vector3d m_start;
    Geometry::Vector3d m_end;
    TopoDS_Shape m_shape;
    mutable Outline m_outline;
    enKestCamLineStyle m_lineStyle = enKestCamLineStyle::Solid;
    bool m_closed = false;
    bool m_bendLine = false;
};

/// Whether a name or label starts as those that addToDocument() gives.
bool isContourName(std::string_view name);

} // namespace Cindral
