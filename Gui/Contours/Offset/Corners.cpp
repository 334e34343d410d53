// Last stage: turns the arcs round convex corners into mitres, or squares off those that are too sharp.
// A mitre starts on the cut and leads away from the part; it can only come near it again by crossing the cut.
#include "Geometry/Units.h"
#include "Gui/Contours/Offset/MitreLimit.h"
#include "Gui/Contours/Offset/Stages.h"

namespace CindralGui::Offset {

using Geometry::Vector3d;

namespace {

/// In half kerfs, for edges that are neighbours only because what lay between them has vanished.
constexpr double kLongestBridge = 4;
/// How far a point may lie off an edge's line or circle and still count as on it.
constexpr double kOnCurve = 2e-5;

enum class Join {
    Mitre,  ///< The edges are extended until they meet.
    Square, ///< They would meet beyond the limit, or never: the corner is cut off across its bisector.
    Round,  ///< The corner arc stays.
};

/// The places, beyond the end of one edge and before the start of the next, where the two meet.
struct Mitre {
    Join join = Join::Round;
    double end = 1;
    double start = 0;
};

bool isOnCurve(const Element& edge, double place, const Vector3d& point)
{
    return Geometry::distance(edge.pointAt(place), point) < kOnCurve;
}

class Sharpener {
public:
    Sharpener(const std::vector<Ring>& rings, const Outline& outline, double distance)
        : m_outline(outline), m_distance(distance)
    {
        std::vector<Geometry::BoundBox2d> boxes;
        for (const Ring& ring : rings) {
            for (const Piece& piece : ring) {
                m_cut.push_back(piece);
                boxes.push_back(piece.shape.box());
            }
        }
        m_index = Geometry::BoxIndex(boxes);
    }

    void sharpen(Ring& ring)
    {
        const std::size_t count = ring.size();
        std::vector<bool> isReplaced(count);
        std::vector<Ring> squares(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (ring[i].role != Role::Edge || ring[(i + 1) % count].role != Role::Corner)
                continue;
            std::size_t next = i + 1;
            while (ring[next % count].role == Role::Corner)
                ++next;
            // An edge that ends at another's corner arc was cut short there, and may not be extended.
            const bool isUntrimmed =
                ring[(i + 1) % count].source == ring[i].source &&
                m_outline.after(ring[(next - 1) % count].source) == ring[next % count].source;
            if (!isUntrimmed)
                continue;
            const Mitre mitre = findMitre(ring[i], ring[next % count]);
            bool isJoined = false;
            if (mitre.join == Join::Mitre)
                isJoined = join(ring[i], ring[next % count], mitre);
            else if (mitre.join == Join::Square && next == i + 2)
                isJoined = square(ring[i], ring[(i + 1) % count], ring[next % count], squares[i]);
            if (isJoined) {
                for (std::size_t corner = i + 1; corner < next; ++corner)
                    isReplaced[corner % count] = true;
            }
        }
        Ring sharp;
        for (std::size_t i = 0; i < count; ++i) {
            if (!isReplaced[i])
                sharp.push_back(ring[i]);
            sharp.insert(sharp.end(), squares[i].begin(), squares[i].end());
        }
        ring = std::move(sharp);
    }

private:
    Mitre findMitre(const Piece& arriving, const Piece& leaving) const
    {
        const Element& a = arriving.shape;
        const Element& b = leaving.shape;
        const bool isBridge = m_outline.after(arriving.source) != leaving.source;
        // Across a notch that has vanished, the edge simply goes on.
        if (const double place = a.placeOf(b.from, 1); isBridge && isOnCurve(a, place, b.from))
            return {Join::Mitre, place, 0};

        const Element& drawnA = m_outline.elements()[arriving.source];
        const Element& drawnB = m_outline.elements()[leaving.source];
        const U5_Pnt bridge(drawnB.from.x, drawnB.from.y, 0);
        const U5_Pnt joint = drawnA.toVertex(0).offsetJoint(m_distance, {drawnA.from.x, drawnA.from.y, 0},
                                                            drawnB.toVertex(0), &bridge);
        const Vector3d tip = joint.toPoint2d();
        const Mitre mitre{Join::Mitre, a.placeOf(tip, 1), b.placeOf(tip, 0)};
        const double longest = (isBridge ? kLongestBridge : kMitreLimit) * std::abs(m_distance);
        if (!joint.isPoint() || Geometry::distance(tip, drawnA.to) > longest)
            return {isBridge ? Join::Round : Join::Square};
        // A welded edge is off its exact line by a trifle, which the tolerance has to allow for.
        const double tolerance = kOnCurve + 1e-4 * std::abs(m_distance) + m_outline.slack();
        if (Geometry::distance(a.pointAt(mitre.end), b.pointAt(mitre.start)) > tolerance)
            return {};
        return mitre;
    }

    /// Cuts across a corner arc where it is tangent to the middle of the arc, as far as the tangents at its
    /// ends, which continue the edges. The pieces that stand in for the arc go to `square`; an edge that is a
    /// segment is stretched instead. False, changing nothing, when a piece would cross the cut.
    bool square(Piece& arriving, const Piece& corner, Piece& leaving, Ring& square)
    {
        const Element& arc = corner.shape;
        // Beyond half a turn the tangents at the ends no longer meet the one in the middle.
        if (!arc.isArc() || std::abs(arc.sweep) > Geometry::kPi)
            return false;
        const double reach = arc.radius * std::tan(std::abs(arc.sweep) / 4);
        const Vector3d out = arc.from + arc.tangentAt(0) * reach;
        const Vector3d in = arc.to - arc.tangentAt(1) * reach;
        const Element across = Element::line(out, in);
        const Element forward = Element::line(arc.from, out);
        const Element backward = Element::line(in, arc.to);
        const std::size_t source = corner.source;
        const std::size_t lastCorner = m_outline.before(leaving.source);
        if (crossesCut(forward, source, source) || crossesCut(across, source, source) ||
            crossesCut(backward, lastCorner, lastCorner))
            return false;

        for (const Element& piece : {forward, across, backward}) {
            m_index.insert(m_cut.size(), piece.box());
            m_cut.push_back({piece});
        }
        const bool stretchesArriving = !arriving.shape.isArc() && &arriving != &leaving;
        const bool stretchesLeaving = !leaving.shape.isArc() && &arriving != &leaving;
        if (stretchesArriving)
            arriving.shape.to = out;
        else
            square.push_back({forward, Role::Corner, source});
        square.push_back({across, Role::Corner, source});
        if (stretchesLeaving)
            leaving.shape.from = in;
        else
            square.push_back({backward, Role::Corner, source});
        return true;
    }

    /// The corner arcs after two given elements are tangent to the extension, and do not count.
    bool crossesCut(const Element& extension, std::size_t tangent, std::size_t otherTangent) const
    {
        const std::vector<std::size_t> nearby = m_index.intersecting(extension.box());
        return std::any_of(nearby.begin(), nearby.end(), [&](std::size_t id) {
            const Piece& piece = m_cut[id];
            const bool isTangent =
                piece.role == Role::Corner && (piece.source == tangent || piece.source == otherTangent);
            return !isTangent && !crossings(extension, piece.shape).empty();
        });
    }

    /// Both may be the same piece: a single arc that is closed by one corner.
    bool join(Piece& arriving, Piece& leaving, const Mitre& mitre)
    {
        if (mitre.end < 1 || mitre.start > 0)
            return false;
        const Element forward = arriving.shape.slice(1, mitre.end);
        const Element backward = leaving.shape.slice(mitre.start, 0);
        const auto overwinds = [](const Element& edge, const Element& extension) {
            return std::abs(edge.sweep + extension.sweep) > Geometry::kTwoPi + 1e-9;
        };
        if (overwinds(arriving.shape, forward) || overwinds(leaving.shape, backward))
            return false;
        const std::size_t firstCorner = arriving.source;
        const std::size_t lastCorner = m_outline.before(leaving.source);
        const bool goesStraightOn = mitre.start == 0;
        if (crossesCut(forward, firstCorner, goesStraightOn ? lastCorner : firstCorner) ||
            crossesCut(backward, lastCorner, lastCorner))
            return false;

        for (const Element& extension : {forward, backward}) {
            m_index.insert(m_cut.size(), extension.box());
            m_cut.push_back({extension});
        }
        arriving.shape = arriving.shape.slice(0, mitre.end);
        leaving.shape = leaving.shape.slice(mitre.start, 1);
        return true;
    }

    const Outline& m_outline;
    double m_distance;
    std::vector<Piece> m_cut; ///< All rings as they came, and the mitres made so far.
    Geometry::BoxIndex m_index;
};

} // namespace

void sharpenCorners(std::vector<Ring>& rings, const Outline& outline, double distance)
{
    Sharpener sharpener(rings, outline, distance);
    for (Ring& ring : rings)
        sharpener.sharpen(ring);
}

} // namespace CindralGui::Offset
