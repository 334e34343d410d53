// The job vertex, named after the job language's five-value tube move, and contours made of it.
// Lengths are millimetres, angles radians counter-clockwise from +X, rotary values turns.
#pragma once

#include "Geometry/Vector3d.h"

#include <vector>

class gp_Pnt;

namespace CindralGui {

enum class VertexKind {
    NoJoint = -1, ///< Result of U5_Pnt::offsetJoint when the offset elements do not meet.
    Point = 0,    ///< End of a straight move, or a lone position.
    Arc = 1,      ///< Circular arc about (x, y); it follows the vertex at its start point.
    EndCut = 2,   ///< Carries a tube-end-cut value to the job writer; not a move.
};

/// Values of U5_Pnt::marker.
namespace Marker {
constexpr int kGap = 1;        ///< Low byte: the vertex lies in, or ends, an uncut gap.
constexpr int kSeamRun = 2;    ///< Low byte: the vertex ends a pen-up run along the tube seam.
constexpr int kLeadIn = 0x300; ///< Either bit: the vertex belongs to a lead-in.
} // namespace Marker

/// One vertex of a cut path. The geometric helpers work in the XY plane unless they say otherwise,
/// and "within a tolerance" includes the bound.
struct U5_Pnt {
    double x = 0; ///< Position; for an arc its centre.
    double y = 0;
    double z = 0;
    VertexKind kind = VertexKind::Point;
    int marker = 0;
    int endCut = 0; ///< Tube-end-cut value 1 to 4 of an end-cut vertex.
    double u = 0;   ///< Rotary position of the tube.
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;     ///< Above startAngle: the arc runs counter-clockwise.
    double backAngle = 0;    ///< Joint angle: points back along the arriving path.
    double aheadAngle = 0;   ///< Joint angle: points along the leaving path.
    bool penUp = false;      ///< The move into this vertex is made with the tool off.
    bool drop = false;       ///< The kerf offset skips this vertex.
    double cornerRadius = 0; ///< Radius of the tube corner under this point; 0 on a flat.

    U5_Pnt() = default;
    U5_Pnt(double px, double py, double pz, double rotary = 0) : x(px), y(py), z(pz), u(rotary) {}
    explicit U5_Pnt(const gp_Pnt& position);
    /// An arc with its angles as given.
    U5_Pnt(const U5_Pnt& centre, double arcRadius, double start, double end);
    /// An arc that runs in the given direction, its angles within one turn and normalised.
    U5_Pnt(const U5_Pnt& centre, double arcRadius, double start, double end, bool counterClockwise);

    bool isPoint() const { return kind == VertexKind::Point; }
    bool isArc() const { return kind == VertexKind::Arc; }
    bool isCounterClockwise() const { return endAngle > startAngle; }
    /// An arc whose span is a whole turn within 0.01.
    bool isFullCircle() const;
    unsigned char getMarkerByte() const { return static_cast<unsigned char>(marker & 0xFF); }
    bool isGapEnd() const { return getMarkerByte() == Marker::kGap; }
    /// A pen-up move that is no gap: into the contour, between its pieces, or along the tube's seam.
    bool isTravel() const { return penUp && !isGapEnd(); }
    bool isLeadInMark() const { return (marker & Marker::kLeadIn) != 0; }

    gp_Pnt toPnt() const;
    Geometry::Vector3d toVector() const { return {x, y, z}; }
    Geometry::Vector3d toPoint2d() const { return {x, y}; }

    /// Plain points on the arc's circle, at its z. A point has no radius, so it answers with its position.
    U5_Pnt pointOnCircle(double angle) const;
    U5_Pnt getStartPoint() const { return pointOnCircle(startAngle); }
    U5_Pnt getEndPoint() const { return pointOnCircle(endAngle); }
    /// The point of the circle at the angle that equals the arc's span.
    U5_Pnt spanPoint() const;
    /// The direction of travel on this arc at an angle; not reduced to one turn.
    double tangentAt(double angle) const;
    /// The angle that an arc sweeps; equal angles mean a whole turn. 0 for other kinds.
    double arcSpan() const;
    /// Shifts an arc's angles by whole turns until the smaller one lies in [0, 2 pi).
    void normalizeAngles();

    /// Direction in [0, 2 pi), snapped to an axis when the other difference is below 0.00001.
    /// Coincident points give pi.
    double angleTo(const U5_Pnt& other) const;
    double angleTo(const gp_Pnt& other) const;
    double angleToTruncated(const U5_Pnt& other, int decimals) const;
    /// For unfolding tubes: angleTo with y as the ordinate and a mix of x and z as the abscissa.
    double angleToZX(const U5_Pnt& other) const; ///< Abscissa other.z - x.
    double angleToXZ(const U5_Pnt& other) const; ///< Abscissa other.x - z.
    double angleToZZ(const U5_Pnt& other) const; ///< Abscissa other.z - z.
    /// Direction from a to b in [0, 2 pi) without snapping; 0 when they coincide.
    static double directionAngle(const U5_Pnt& a, const U5_Pnt& b);

    double distance(const U5_Pnt& other) const; ///< In space.
    double distanceXY(const U5_Pnt& other) const;
    /// Distance in a tube's section: between this vertex's (x, y) and the other's (z, y).
    double distance2D(const U5_Pnt& other) const;

    /// Points also compare u (within 0.00001), arcs their radius and angles. Other kinds equal nothing.
    bool isEqual(const U5_Pnt& other, double tolerance) const;
    bool isEqualXY(const U5_Pnt& other, double tolerance) const;
    bool isEqualXYZ(const U5_Pnt& other, double tolerance) const;
    bool isZero(double tolerance) const;
    bool isInBox(const U5_Pnt& a, const U5_Pnt& b) const;
    /// Strictly nearer than the tolerance to the infinite line a-b, which is taken at z = 0.
    bool isNearLine(const U5_Pnt& a, const U5_Pnt& b, double tolerance) const;
    bool isAngleOnArc(double angle) const;
    bool isOnArc(const U5_Pnt& p, double tolerance) const;
    bool isOnCircle(const U5_Pnt& p, double tolerance) const;
    /// True on the segment (with a slack of 0.01) or at most `tolerance` beyond an end.
    /// A point near or beyond an end is moved onto it.
    bool snapToSegment(const U5_Pnt& a, const U5_Pnt& b, double tolerance);

    /// Becomes the arc from a to c, the shorter way round the circle through all three points.
    /// On failure the kind is Point.
    bool setArcThroughPoints(const U5_Pnt& a, const U5_Pnt& b, const U5_Pnt& c);

    // The intersections store their result in x, y and z and change nothing else.

    /// Of two infinite lines; fails only when they are exactly parallel. z is that of a1.
    bool lineIntersection(const U5_Pnt& a1, const U5_Pnt& a2, const U5_Pnt& b1, const U5_Pnt& b2);
    /// Of two segments, ends included; fails for crossings with a cross product below 0.03.
    bool segmentIntersection(const U5_Pnt& a1, const U5_Pnt& a2, const U5_Pnt& b1, const U5_Pnt& b2);
    /// Of the line p1-p2 and the arc's circle: the crossing nearer to the reference. A line that misses
    /// stores its nearest point, and succeeds when it misses by less than 0.001 or that point is p1.
    bool lineArcIntersection(const U5_Pnt& arc, const U5_Pnt& p1, const U5_Pnt& p2, const U5_Pnt& reference,
                             double tolerance);
    /// Of two arcs' circles: the crossing nearer to the reference. One and the same circle meets at the
    /// reference; other circles that miss still meet where the first arc ends and the second starts.
    bool circleIntersection(const U5_Pnt& first, const U5_Pnt& second, const U5_Pnt& reference,
                            double tolerance);

    /// A copy moved by d to the right of the path (left when negative), mitred by the joint angles.
    /// An arc keeps its centre and gets a new radius and new angles.
    U5_Pnt offsetVertex(double d) const;
    /// A copy moved by |d| to the left of the direction `angle` when the flags are equal, else to its right.
    U5_Pnt offsetPerpendicular(double d, bool inside, bool counterClockwise, double angle) const;
    /// The radius of this arc once it is moved by d to the right; negative when the arc collapses.
    double offsetRadius(double d) const;
    /// Where the element that ends in this vertex and the next one meet once both are moved by d to the
    /// right. A straight element runs from `prev` to this vertex; a straight `next` starts at `bridge`,
    /// or at this vertex's end when that is null. Of two meeting points the one nearer to the joint counts;
    /// without one, the result is the end of the moved element and of kind NoJoint.
    U5_Pnt offsetJoint(double d, const U5_Pnt& prev, const U5_Pnt& next,
                       const U5_Pnt* bridge = nullptr) const;
    /// The point at z = 0 that lies d from a towards b; a copy of b when d reaches beyond it.
    static U5_Pnt pointAlong(const U5_Pnt& a, const U5_Pnt& b, double d);
    static U5_Pnt pointAtAngle(double px, double py, double angle, double d);
};

/// A cut path: its start point, then one vertex for each straight move or arc.
using Contour = std::vector<U5_Pnt>;
using ContourList = std::vector<Contour>;

} // namespace CindralGui
