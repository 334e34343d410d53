// Runs the stages of the arc-preserving offset and writes their rings as a contour.
// What each stage promises is in Stages.h.
#include "Gui/Contours/Offset/ArcOffset.h"

#include "Gui/Contours/Offset/Stages.h"

namespace CindralGui {

namespace {

using namespace Offset;

/// Drawings are full of round numbers: a slot exactly as wide as the kerf puts crossings exactly on the ends
/// of pieces, where they cannot be told from touches. A kerf that is narrower by a trifle has no such luck.
constexpr double kNudges[] = {1, 1 - 1.7e-5, 1 - 3.1e-4};

/// Joints that miss each other make tiny loops in an outline. Failing an exact reading, it is read as
/// loosely as a contour counts as closed.
constexpr double kJointTolerances[] = {0.001, 0.02};

/// An arc is written as a segment when nobody could tell the difference. That also keeps its two angles
/// from being printed alike, which would mean a full circle.
bool isFlat(const Element& arc)
{
    constexpr double kSmallRadius = 0.05;
    constexpr double kFlatArea = 0.001;
    constexpr double kFlatSagitta = 0.001;
    const double sagitta = arc.radius * (1 - std::cos(arc.sweep / 2));
    const double area = sagitta * Geometry::distance(arc.from, arc.to) / 2;
    return std::abs(arc.sweep) < 1e-6 ||
           (arc.radius > kSmallRadius && area < kFlatArea && sagitta < kFlatSagitta);
}

std::optional<std::vector<Ring>> offsetRings(const Outline& outline, double distance)
{
    const Ring walk = walkOutline(outline, distance);
    std::optional<std::vector<Ring>> rings = keepFitRings(untangle(walk), outline, distance);
    if (rings)
        sharpenCorners(*rings, outline, distance);
    return rings;
}

Contour toContour(const std::vector<Ring>& rings, const Contour& drawn)
{
    const double z = drawn.front().z;
    // The start keeps its flag only while it is a corner between straight moves.
    const bool startsPenUp = drawn.front().penUp && drawn.size() > 1 && drawn[1].isPoint();
    Contour contour;
    for (const Ring& ring : rings) {
        U5_Pnt start(ring.back().shape.to.x, ring.back().shape.to.y, z);
        start.penUp = startsPenUp || !contour.empty();
        contour.push_back(start);
        for (const Piece& piece : ring) {
            const Element& shape = piece.shape;
            contour.push_back(shape.isArc() && isFlat(shape) ? U5_Pnt(shape.to.x, shape.to.y, z)
                                                             : shape.toVertex(z));
        }
    }
    return contour;
}

} // namespace

std::optional<Contour> offsetKeepingArcs(const Contour& contour, double distance)
{
    const auto isFinite = [](const U5_Pnt& vertex) {
        return vertex.getEndPoint().toVector().isFinite() && std::isfinite(vertex.startAngle);
    };
    if (!std::isfinite(distance) || !std::all_of(contour.begin(), contour.end(), isFinite))
        return Contour();
    if (distance == 0)
        return contour;

    for (const double tolerance : kJointTolerances) {
        const Outline outline(contour, tolerance);
        if (outline.elements().empty())
            return Contour();
        for (const double nudge : kNudges) {
            if (const std::optional<std::vector<Ring>> rings = offsetRings(outline, distance * nudge))
                return toContour(*rings, contour);
        }
    }
    return std::nullopt;
}

} // namespace CindralGui
