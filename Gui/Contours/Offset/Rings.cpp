// Third and fourth stage: splits the walk at its self-crossings, and keeps the rings that may be cut.
// This trims concave corners, and removes reversed edges, collapsed arcs and notches narrower than the kerf.
#include "Gui/Contours/Offset/Stages.h"

#include <numeric>

namespace CindralGui::Offset {

namespace {

/// Neighbours seem to cross this near to their common end when they are tangent there.
constexpr double kJointNoise = 1e-6;
/// A smaller ring is a dot, not a cut.
constexpr double kShortestRing = 0.01;
constexpr double kNoArea = 1e-9;

/// A place where the walk is interrupted: the start of a piece, or one side of a crossing.
struct Stop {
    std::size_t piece = 0;
    double place = 0;
    std::size_t onward = 0; ///< The stop from which a path goes on that arrives here.
};

std::vector<Stop> findStops(const Ring& walk)
{
    std::vector<Stop> stops;
    std::vector<Geometry::BoundBox2d> boxes;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        stops.push_back({i, 0, i});
        boxes.push_back(walk[i].shape.box());
    }
    const auto isJoint = [&](std::size_t before, std::size_t after, double place) {
        return (before + 1) % walk.size() == after && (1 - place) * walk[before].shape.length() < kJointNoise;
    };
    const Geometry::BoxIndex index(boxes);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        for (const std::size_t j : index.intersecting(boxes[i])) {
            if (j <= i)
                continue;
            for (const Crossing& crossing : crossings(walk[i].shape, walk[j].shape)) {
                if (isJoint(i, j, crossing.onFirst) || isJoint(j, i, crossing.onSecond))
                    continue;
                const std::size_t id = stops.size();
                stops.push_back({i, crossing.onFirst, id + 1});
                stops.push_back({j, crossing.onSecond, id});
            }
        }
    }
    return stops;
}

enum class Fitness { Fit, Unfit, Mixed };

Fitness fitnessOf(const Ring& ring, const Outline& outline, double reach)
{
    // Between the two limits lies what is too near by a hair: harmless to cut, and no loss to leave out.
    const double clear = reach * (1 - 1e-4) - outline.slack();
    const double tooNear = reach - std::min(0.02 * reach, 0.002) - outline.slack();
    // A crossing that falls exactly on the joint of two pieces is not seen, and the piece that runs on
    // through it enters the kerf of another element part of the way; so each piece is probed along its
    // length, and not only in its middle.
    constexpr double kProbes[] = {0.05, 0.25, 0.5, 0.75, 0.95};
    bool isFit = true;
    double clearLength = 0;
    for (const Piece& piece : ring) {
        for (const double place : kProbes) {
            const double clearance =
                piece.role == Role::Fold ? -1 : outline.clearance(piece.shape.pointAt(place), reach);
            isFit = isFit && clearance >= tooNear;
            if (clearance >= clear)
                clearLength += piece.shape.length() / std::size(kProbes);
        }
    }
    if (isFit)
        return Fitness::Fit;
    return clearLength > reach ? Fitness::Mixed : Fitness::Unfit;
}

} // namespace

std::vector<Ring> untangle(const Ring& walk)
{
    const std::vector<Stop> stops = findStops(walk);
    std::vector<std::size_t> order(stops.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(stops[a].piece, stops[a].place) < std::pair(stops[b].piece, stops[b].place);
    });
    std::vector<std::size_t> following(stops.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        following[order[i]] = order[(i + 1) % order.size()];

    std::vector<Ring> rings;
    std::vector<bool> isTaken(stops.size());
    for (const std::size_t first : order) {
        Ring ring;
        for (std::size_t at = first; !isTaken[at]; at = stops[following[at]].onward) {
            isTaken[at] = true;
            const Stop& next = stops[following[at]];
            Piece piece = walk[stops[at].piece];
            piece.shape = piece.shape.slice(stops[at].place, next.place > 0 ? next.place : 1);
            ring.push_back(piece);
        }
        if (!ring.empty())
            rings.push_back(std::move(ring));
    }
    return rings;
}

std::optional<std::vector<Ring>> keepFitRings(std::vector<Ring> rings, const Outline& outline,
                                              double distance)
{
    // Areas count as positive when a ring has the part inside it, and as negative around waste.
    const double sense = distance > 0 ? 1 : -1;
    const double partArea = sense * signedArea(outline.elements());
    const bool isOutward = partArea > -kNoArea;

    std::vector<Ring> kept;
    std::optional<Ring> outer;
    for (Ring& ring : rings) {
        const Fitness fitness = fitnessOf(ring, outline, std::abs(distance));
        if (fitness == Fitness::Mixed)
            return std::nullopt;
        if (fitness == Fitness::Unfit)
            continue;
        std::vector<Element> shapes;
        double length = 0;
        for (const Piece& piece : ring) {
            shapes.push_back(piece.shape);
            length += piece.shape.length();
        }
        const double area = sense * signedArea(shapes);
        if (isOutward && area > std::max(partArea, kNoArea))
            outer = std::move(ring);
        else if (area < kNoArea && length > kShortestRing)
            kept.push_back(std::move(ring));
    }
    if (isOutward && !outer)
        return std::nullopt;
    if (outer)
        kept.push_back(std::move(*outer));
    return kept;
}

} // namespace CindralGui::Offset
