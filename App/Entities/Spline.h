// A spline of a drawing, kept as B-spline data instead of being turned into lines.
// It takes no part in joining, and cannot tell what lies inside it.
#pragma once

#include "App/Entities/GeomEntity.h"

namespace Cindral {

class KestCAMSpline final : public KestCAMGeomEntity {
public:
    explicit KestCAMSpline(const Geometry::Vector3d& start = {}, const Geometry::Vector3d& end = {})
        : KestCAMGeomEntity(enKestCAMEntityTypes::Spline, start, end)
    {}

    int getDegree() const { return m_degree; }
    void setDegree(int degree) { m_degree = degree; }
    bool isRational() const { return m_rational; }
    void setRational(bool rational) { m_rational = rational; }
    /// Only a rational spline is built as a periodic curve.
    bool isPeriodic() const { return m_periodic; }
    void setPeriodic(bool periodic) { m_periodic = periodic; }
    const std::vector<Geometry::Vector3d>& getControlPoints() const { return m_controlPoints; }
    void setControlPoints(std::vector<Geometry::Vector3d> points) { m_controlPoints = std::move(points); }
    const std::vector<double>& getWights() const { return m_weights; }
    void setWeights(std::vector<double> weights) { m_weights = std::move(weights); }
    /// The distinct knots, and how often each counts.
    const std::vector<double>& getKnots() const { return m_knots; }
    void setKnots(std::vector<double> knots) { m_knots = std::move(knots); }
    const std::vector<int>& getMultiplicities() const { return m_multiplicities; }
    void setMultiplicities(std::vector<int> multiplicities) { m_multiplicities = std::move(multiplicities); }

    /// Points along the curve whose chords stay within the deflection; none for data that make no curve.
    std::vector<Geometry::Vector3d> discretize(double deflection) const;

    void setPlacement(const Geometry::Placement& placement) override;
    /// For data that make no curve, the box of the control points.
    Geometry::BoundBox3d calculateBoundingBox() const override;
    void calculateShape() override;

private:
    TopoDS_Shape makeEdge(const Geometry::Vector3d& offset) const;

    int m_degree = 1;
    bool m_rational = true;
    bool m_periodic = true;
    std::vector<Geometry::Vector3d> m_controlPoints;
    std::vector<double> m_weights;
    std::vector<double> m_knots;
    std::vector<int> m_multiplicities;
};

} // namespace Cindral
