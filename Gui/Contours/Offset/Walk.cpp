// Second stage: once round the outline, moving each element and linking it to the next.
// It looks at one joint at a time and leaves every overlap to the stages after it.
#include "Geometry/Units.h"
#include "Gui/Contours/Offset/Stages.h"

namespace CindralGui::Offset {

using Geometry::Vector3d;

namespace {

/// A joint that turns less than this is tangent, but for the rounding of the drawing.
constexpr double kSmoothTurn = 0.01;
constexpr double kSlightTurn = 0.5;
/// Ends closer than this have met.
constexpr double kMet = 1e-9;

Vector3d rightOf(const Vector3d& direction)
{
    return {direction.y, -direction.x};
}

Piece moveElement(const Element& element, std::size_t source, double distance)
{
    const double radius = element.radius + (element.sweep > 0 ? distance : -distance);
    if (element.isArc() && radius > -kMet)
        return {Element::arc(element.centre, std::max(radius, 0.0), element.startAngle, element.sweep),
                Role::Edge, source};
    // An arc that collapses would run backwards beyond its centre; its chord does so without touching
    // anything.
    const Element chord = Element::line(element.from + rightOf(element.tangentAt(0)) * distance,
                                        element.to + rightOf(element.tangentAt(1)) * distance);
    return {chord, element.isArc() ? Role::Fold : Role::Edge, source};
}

/// The change of direction from one element to the next, positive to the left.
double turnBetween(const Element& arriving, const Element& leaving, double distance)
{
    const Vector3d in = arriving.tangentAt(1);
    const Vector3d out = leaving.tangentAt(0);
    const double turn = std::atan2(in.cross(out).z, in.dot(out));
    if (std::abs(turn) < Geometry::kPi - kSmoothTurn)
        return turn;

    // At a cusp the tangents cannot tell left from right, but the elements a little further on can.
    // Where they lie on each other too, the cut goes round the tip.
    const double probe = std::min({arriving.length() / 2, leaving.length() / 2, 0.1});
    const Vector3d towards = arriving.to - arriving.pointAt(1 - probe / arriving.length());
    const Vector3d away = leaving.pointAt(probe / leaving.length()) - leaving.from;
    const double bend = towards.normalized().cross(away.normalized()).z;
    const double side = std::abs(bend) > kMet ? bend : distance;
    return side * turn > 0 ? turn : turn + std::copysign(Geometry::kTwoPi, side);
}

/// Makes the ends of two edges at a smooth joint meet, by stretching the one that it affects least.
/// Fails when they are too short for that.
bool weld(Element& arriving, Element& leaving)
{
    const double shortest = 4 * Geometry::distance(arriving.to, leaving.from);
    const bool mayMoveArriving = arriving.length() > shortest;
    const bool mayMoveLeaving = leaving.length() > shortest;
    if (mayMoveArriving && mayMoveLeaving && !arriving.isArc() && !leaving.isArc())
        arriving.to = leaving.from = (arriving.to + leaving.from) / 2;
    else if (mayMoveArriving && !arriving.isArc())
        arriving.to = leaving.from;
    else if (mayMoveLeaving && !leaving.isArc())
        leaving.from = arriving.to;
    else if (mayMoveArriving)
        arriving = arriving.slice(0, arriving.placeOf(leaving.from, 1));
    else if (mayMoveLeaving)
        leaving = leaving.slice(leaving.placeOf(arriving.to, 0), 1);
    return mayMoveArriving || mayMoveLeaving;
}

/// What it takes to get from one moved element to the next, whose ends it may adjust.
Ring link(Piece& arriving, Piece& leaving, const Outline& outline, double distance)
{
    if (Geometry::distance(arriving.shape.to, leaving.shape.from) < kMet)
        return {};
    const Element& drawn = outline.elements()[arriving.source];
    const Element& drawnNext = outline.elements()[leaving.source];
    const double turn = turnBetween(drawn, drawnNext, distance);
    // A corner too slight to outweigh a gap in the drawing cannot be resolved, and counts as smooth too.
    const double gap = Geometry::distance(drawn.to, drawnNext.from);
    const bool isSmooth = std::abs(turn) < kSmoothTurn + std::min(4 * gap / std::abs(distance), kSlightTurn);
    if (isSmooth && weld(arriving.shape, leaving.shape))
        return {};
    if (turn * distance > 0) {
        const Vector3d spoke = arriving.shape.to - drawn.to;
        const Element corner = Element::arc(drawn.to, std::abs(distance), std::atan2(spoke.y, spoke.x), turn);
        return {{corner, Role::Corner, arriving.source}};
    }
    // By way of the joint, so that the fold leaves and meets the edges at right angles.
    return {{Element::line(arriving.shape.to, drawn.to), Role::Fold, arriving.source},
            {Element::line(drawn.to, leaving.shape.from), Role::Fold, arriving.source}};
}

} // namespace

Ring walkOutline(const Outline& outline, double distance)
{
    const std::size_t count = outline.elements().size();
    std::vector<Piece> moved;
    moved.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        moved.push_back(moveElement(outline.elements()[i], i, distance));

    std::vector<Ring> links;
    links.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        links.push_back(link(moved[i], moved[outline.after(i)], outline, distance));

    Ring walk;
    for (std::size_t i = 0; i < count; ++i) {
        walk.push_back(moved[i]);
        walk.insert(walk.end(), links[i].begin(), links[i].end());
    }
    return walk;
}

} // namespace CindralGui::Offset
