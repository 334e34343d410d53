// Part outlines for the inside tests of the nesting sort, and plan segments between vertices.
// The tests run on integer coordinates, so that "on the boundary" has an exact meaning.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

#include <cstdint>
#include <string>

namespace CindralGui {

/// A closed part outline.
class U5_Polyline {
public:
    /// A plan position times 100000, truncated toward zero.
    struct IntPoint {
        std::int64_t x = 0;
        std::int64_t y = 0;
    };
    enum class Location { OnBoundary = -1, Outside = 0, Inside = 1 };

    U5_Polyline() = default;
    explicit U5_Polyline(Contour contour);

    const Contour& points() const { return m_points; }
    /// The outline with its arcs sampled.
    const std::vector<IntPoint>& intPoints() const { return m_intPoints; }
    /// Needs at least one vertex.
    const U5_Pnt& firstPoint() const { return m_points.front(); }
    bool isClosed() const;
    /// True when no point of the other outline lies outside this one. An empty outline contains nothing.
    bool contains(const U5_Polyline& other) const;

    static Location pointInPolygon(IntPoint p, const std::vector<IntPoint>& path);
    static Location pointInPolygon(const U5_Pnt& p, const std::vector<IntPoint>& path);

    // Carried for the nesting sort, which gives them their meaning.
    std::string label;
    Geometry::BoundBox3d box3d;
    int nestGroup = 0;     ///< The nest that the outline belongs to; at the end, its part number.
    int isInner = 0;       ///< Not 0 inside another outline of its nest; at the end, its item number.
    bool sortFlag = false; ///< Its place in the order is taken.
    int sortValueA = 0;    ///< The nest within a nest; on a part in a hole, minus that hole's.
    int sortValueB = 0;    ///< The depth within that nest.

private:
    void buildIntPoints();

    Contour m_points;
    std::vector<IntPoint> m_intPoints;
};

/// The plan segment between two vertices.
struct U5_Line {
    Geometry::Vector3d p1;
    Geometry::Vector3d p2;

    U5_Line() = default;
    U5_Line(const U5_Pnt& a, const U5_Pnt& b) : p1(a.toPoint2d()), p2(b.toPoint2d()) {}

    /// Moves the segment by d along its angle, which is measured as on a screen: with Y pointing down.
    void translateAlong(double d);
};

} // namespace CindralGui
