// A contour: a chain of straight and circular segments.
// It grows at either end, and each new segment draws its neighbour's end onto itself.
#pragma once

#include "App/Entities/GeomEntity.h"

#include <deque>

namespace Cindral {

class KestCAMPolyLine final : public KestCAMGeomEntity {
public:
    using Segments = std::deque<Segment>;

    /// The points stand in for the ends while there are no segments.
    explicit KestCAMPolyLine(const Geometry::Vector3d& start = {}, const Geometry::Vector3d& end = {})
        : KestCAMGeomEntity(enKestCAMEntityTypes::PolyLine, start, end)
    {}

    Geometry::Vector3d getStartPoint() const override;
    Geometry::Vector3d getEndPoint() const override;

    const Segments& getSegments() const { return m_segments; }
    void setSegments(Segments segments) { m_segments = std::move(segments); }
    void clearSegments() { m_segments.clear(); }
    int getSegmentsCount() const { return static_cast<int>(m_segments.size()); }
    /// Throws std::out_of_range.
    const Segment& getSegment(int index) const { return m_segments.at(static_cast<std::size_t>(index)); }
    /// Null without segments.
    Segment* getFirstSegment() { return m_segments.empty() ? nullptr : &m_segments.front(); }
    Segment* getLastSegment() { return m_segments.empty() ? nullptr : &m_segments.back(); }

    /// Appends the segment as it is, unless its ends are the same point.
    void addSegment(const Segment& segment);
    /// Both move the neighbour's end to the new segment; an arc's end stays on its circle, which can leave a
    /// gap for bridgeGaps(). Both refuse a segment whose ends are the same point, except as the very first
    /// one at the end.
    bool addSegmentToEnd(const Segment& segment);
    bool addSegmentToStart(const Segment& segment);
    /// The same for all segments of another polyline, which is left empty. Costs as much as the shorter one.
    void takeAtEnd(KestCAMPolyLine& other);
    void takeAtStart(KestCAMPolyLine& other);
    /// Makes the chain run the other way.
    void flip();

    /// Closed when there are several segments and the ends differ by less than the tolerance on every axis.
    void detectClose(double tolerance);
    /// Makes the ends meet: a line's end is moved, or two arcs are bent to their common point if they have
    /// one nearby, which also sets the closed flag.
    void makeClosed();
    /// Puts a line into every gap that is too wide for a wire, also the one between a closed chain's ends.
    void bridgeGaps();
    /// See fitArcs().
    void convertToArcs(double tolerance);

    /// Where one of our segments meets a line, an arc, or the end of a polyline nearer to the reference.
    static std::optional<Geometry::Vector3d> getIntersectionPoint(const Segment& segment,
                                                                  const KestCAMGeomEntity& other,
                                                                  const Geometry::Vector3d& reference);

    /// Whether the other's samples lie within ours or on them; an open chain counts as closed by a line.
    bool isInside(const KestCAMEntity& other) const override;
    /// Whether that end of a line lies on one of our lines, or that end of an arc on one of our arcs of its
    /// circle. Always false for a chain of more than 500 segments.
    bool contains(const KestCAMEntity& other, bool byStart) const override;
    /// Whether the other is one of our segments (a line in either direction), or a run of them.
    bool containsEntity(const KestCAMGeomEntity& other) const;
    /// Whether the other is a polyline whose segments equal our first ones.
    bool isEqual(const KestCAMGeomEntity& other) const;
    static bool isEqualSegment(const Segment& a, const Segment& b) { return a == b; }

    void clearLineSegments() override;
    void setPlacement(const Geometry::Placement& placement) override;
    Geometry::BoundBox3d calculateBoundingBox() const override;
    void calculateShape() override;
    /// False, with the shape as it was, for a chain that has a gap or no length. The tolerance also becomes
    /// the precision of the kernel's builders for the rest of the process.
    bool calculateShape(double tolerance);

private:
    void sample(Outline& outline) const override;
    void spliceFrom(Segments& front, Segments& back);

    Segments m_segments;
};

/// A line or an arc as a segment; nothing for other entities.
std::optional<Segment> singleSegmentOf(const KestCAMEntity& entity);

} // namespace Cindral
