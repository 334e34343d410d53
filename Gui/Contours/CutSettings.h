// What the contour steps need to know of a part and of its job, as plain values.
// The job writer and the tool-path display read them from the document.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"
#include "Gui/Contours/WrapQVJ.h"

#include <cstdint>
#include <optional>

namespace CindralGui {

/// A part's kerf: the cut runs half of `offset` inside or outside the drawn outline.
struct KerfOffset {
    double offset = 0;
    bool inside = false;
};

/// A tab or a lead-in, placed on the drawn outline.
struct TabPoint {
    /// Either bit makes the item a lead-in; one alone marks the left or right half of a tube part.
    static constexpr std::uint32_t kLeadIn = 0x300;
    /// The lead-in is also a tab and keeps its gap.
    static constexpr std::uint32_t kKeepsGap = 0x400;

    Geometry::Vector3d point; ///< In the part's own coordinates, before its placement.
    double tabLength = 0;
    double leadInLength = 0;
    std::uint32_t flags = 0;

    bool isLeadIn() const { return (flags & kLeadIn) != 0; }
};

/// How one part is to be cut. The default cuts it as drawn.
struct PartCut {
    std::optional<KerfOffset> offset;
    std::vector<TabPoint> tabs; ///< The part's live items, in the order in which they were added.
    bool is2DCut = false;       ///< A round-tube part that is cut from above, without turning the tube.
};

/// What all parts of a job share.
struct JobCut {
    WrapQVJ wrap;
    Geometry::BoundBox3d jobBox; ///< All parts, in the flat layout.
    bool kerfCompensation = false;
    double kerfOffset = 0;       ///< The document's kerf. It widens tab gaps even without compensation.
    int endCutOrder = 0;         ///< The preference "EndCutOrder".
    double cut2DEdgeTolInch = 0; ///< The preference "2DCutEdgeTol".

    /// The kerf by which outlines have grown.
    double kerf() const { return kerfCompensation ? kerfOffset : 0; }
};

} // namespace CindralGui
