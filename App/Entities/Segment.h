// One straight or circular piece of a contour, and the plan geometry that all entities share.
// A segment is a plain value; SegmentLine and SegmentArc only say which kind to make.
#pragma once

#include "Geometry/Angles.h"
#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"

#include <optional>

namespace Cindral {

/// Points closer than this on every axis are the same point; it swallows the rounding of sines and scales.
constexpr double kSamePoint = 1e-6;
/// How far, in millimetres or radians, a point may lie off a curve and still be on it.
constexpr double kOnCurve = 0.001;

bool isSamePoint(const Geometry::Vector3d& a, const Geometry::Vector3d& b, double tolerance = kSamePoint);

/// The direction from one point to another, in [0, 2π). Within 1e-5 mm of an axis it is exactly along the
/// axis; equal points give π.
double calculateAngle(const Geometry::Vector3d& from, const Geometry::Vector3d& to);

using Geometry::wrappedAngle;

Geometry::Vector3d pointOnCircle(const Geometry::Vector3d& centre, double radius, double angle);

enum class enKestCAMGeoSegmentType { Line = 0, Arc = 1 };

/// An arc is what its centre, its end points and its direction say; the angles are carried along. Points are
/// stored with coordinates closer than kSamePoint to 0 set to 0.
class Segment {
public:
    enKestCAMGeoSegmentType getSegmentType() const { return m_type; }
    void setSegmentType(enKestCAMGeoSegmentType type) { m_type = type; }
    bool isArc() const { return m_type == enKestCAMGeoSegmentType::Arc; }

    const Geometry::Vector3d& getStartPoint() const { return m_start; }
    const Geometry::Vector3d& getEndPoint() const { return m_end; }
    void setStartPoint(const Geometry::Vector3d& point);
    void setEndPoint(const Geometry::Vector3d& point);
    /// Whether the two ends are the same point.
    bool isDegenerate() const { return isSamePoint(m_start, m_end); }

    const Geometry::Vector3d& getCenterPoint() const { return m_centre; }
    void setCenterPoint(const Geometry::Vector3d& point);
    double getRadius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }
    double getStartAngle() const { return m_startAngle; }
    double getEndAngle() const { return m_endAngle; }
    void setStartAngle(double angle) { m_startAngle = angle; }
    void setEndAngle(double angle) { m_endAngle = angle; }
    void setRange(double startAngle, double endAngle);
    /// A reversed arc runs clockwise.
    bool isReversed() const { return m_reversed; }
    void setReversed(bool reversed) { m_reversed = reversed; }

    /// Moves one end to the point. An arc keeps its circle, so its end goes to where the circle is nearest.
    void changeStartPoint(const Geometry::Vector3d& point);
    void changeEndPoint(const Geometry::Vector3d& point);
    /// The same for closing a small gap: nothing happens when the end of a short arc would pass its other
    /// end, which would turn it into nearly a full circle.
    void nudgeStartPoint(const Geometry::Vector3d& point);
    void nudgeEndPoint(const Geometry::Vector3d& point);

    /// The angle that an arc covers, in [0, 2π].
    double sweep() const;
    Geometry::Vector3d midPoint() const;
    Geometry::BoundBox3d boundingBox() const;
    /// Whether the point lies on the segment, within kOnCurve.
    bool contains(const Geometry::Vector3d& point) const;
    /// Whether both are arcs of one circle, within kOnCurve.
    bool sharesCircleWith(const Segment& other) const;
    /// The direction from this segment's end to the other's end, or to its start.
    double calculateAngle(const Segment& other, bool toStart) const;

    /// The same curve, travelled the other way.
    Segment flipped() const;
    /// The placement must keep the plan level, though it may turn it over.
    Segment placed(const Geometry::Placement& placement) const;

    /// Same kind and ends; for arcs also radius, angles and direction. All within kSamePoint.
    bool operator==(const Segment& other) const;
    bool operator!=(const Segment& other) const { return !(*this == other); }

protected:
    explicit Segment(enKestCAMGeoSegmentType type) : m_type(type) {}

private:
    bool coversDirection(double angle, double tolerance) const;
    void takeAnglesFromPoints();

    Geometry::Vector3d m_start;
    Geometry::Vector3d m_end;
    Geometry::Vector3d m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    enKestCAMGeoSegmentType m_type;
    bool m_reversed = false;

    friend class SegmentArc;
};

class SegmentLine : public Segment {
public:
    explicit SegmentLine(const Geometry::Vector3d& start = {}, const Geometry::Vector3d& end = {});
};

class SegmentArc : public Segment {
public:
    explicit SegmentArc(double radius = 0.0, const Geometry::Vector3d& centre = {});
    /// The angles follow from the points: the end angle is above the start angle unless the arc is reversed.
    SegmentArc(const Geometry::Vector3d& centre, double radius, const Geometry::Vector3d& start,
               const Geometry::Vector3d& end, bool reversed);

    /// From `start` over `via` to `end`. Nothing when the points are as good as in line.
    static std::optional<Segment> through(const Geometry::Vector3d& start, const Geometry::Vector3d& via,
                                          const Geometry::Vector3d& end);
};

} // namespace Cindral
