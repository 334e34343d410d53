// The stages of the arc-preserving offset, and what they hand to each other.
// Throughout, `distance` is half the kerf: positive to the right of the direction of travel.
#pragma once

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/Element.h"

#include <optional>

namespace CindralGui::Offset {

/// The drawn contour as a closed chain of elements, none of them degenerate.
class Outline {
public:
    /// Points within `tolerance` of the position before them, in x and y, are no edges, and gaps of that
    /// size are no steps.
    Outline(Contour contour, double tolerance);

    const std::vector<Element>& elements() const { return m_elements; }
    std::size_t after(std::size_t index) const { return (index + 1) % m_elements.size(); }
    std::size_t before(std::size_t index) const
    {
        return (index + m_elements.size() - 1) % m_elements.size();
    }
    /// The widest gap that is left between two arcs of a sloppy drawing.
    double slack() const { return m_slack; }
    /// The distance from p to the outline, or `reach` when that is less.
    double clearance(const Geometry::Vector3d& p, double reach) const;

private:
    void closeGaps(double negligible);

    std::vector<Element> m_elements;
    Geometry::BoxIndex m_index;
    double m_slack = 0;
};

/// The nearest vertex after or before `index`, going round the contour, that is not dropped.
/// The index itself when all others are.
std::size_t nextVertex(const Contour& contour, std::size_t index);
std::size_t prevVertex(const Contour& contour, std::size_t index);

enum class Role {
    Edge,   ///< An element of the outline, moved.
    Corner, ///< An arc about the end of an element, across the gap that opens at a convex corner.
    Fold,   ///< Only keeps the walk closed where it doubles back; always too near the outline to be cut.
};

struct Piece {
    Element shape;
    Role role = Role::Edge;
    std::size_t source = 0; ///< The element of the outline that it stems from, or follows.
};

/// A closed run of pieces.
using Ring = std::vector<Piece>;

/// Moves every element and links it to the next. The ring crosses itself wherever the outline has a concave
/// corner or a feature narrower than the kerf.
Ring walkOutline(const Outline& outline, double distance);

/// Turns off at every self-crossing, which splits the walk into rings that cross neither themselves nor each
/// other. To cross a piece is to enter the kerf of its element, so each ring is either wholly fit to cut or
/// wholly unfit. Each begins with its piece that the walk met first.
std::vector<Ring> untangle(const Ring& walk);

/// The rings that keep their distance from the outline, with the one around the part last.
/// No value when a ring is partly fit, or that outer ring is missing: then a crossing was misjudged.
std::optional<std::vector<Ring>> keepFitRings(std::vector<Ring> rings, const Outline& outline,
                                              double distance);

/// Extends the edges beside each corner arc until they meet, or squares the corner off where they would
/// meet beyond the mitre limit or never (see MitreLimit.h). The arc stays where the mitre or the square
/// would run into another stretch of the cut.
void sharpenCorners(std::vector<Ring>& rings, const Outline& outline, double distance);

} // namespace CindralGui::Offset
