// Arranges the lines of a text in their block, and fills in what a stored text lacks.
// Positions are always rebuilt from the alignment point, so repeating a step changes nothing.
#pragma once

#include "App/Text/Text.h"

#include <vector>

namespace Cindral {

/// Where the outlines of an unturned line lie.
struct LineMeasure {
    Geometry::Vector3d extents; ///< Width and height; zero for a line with nothing in it.
    double offset = 0.0;        ///< From the line's position to their left edge.
};

LineMeasure measureLine(const TextFragment& fragment);

/// Stacks the unturned lines above, around or below the alignment corner. `sizeFactor` is that of the font.
void updateVertAlignment(Text& text, VertJustification justification, double sizeFactor);

/// Puts the outlines of each unturned line right of, around or left of the alignment corner, going by
/// `textExtents` and by the `offsets` of `measureLine`.
void updateHorizAlignment(Text& text, HorizJustification justification, const std::vector<double>& offsets);

/// Turns the unturned positions about the alignment corner by the text's rotation.
void positionFragments(Text& text);

/// Measures the lines anew, and then takes the three steps above. A text without lines stays as it is.
void alignText(Text& text, HorizJustification horizontal, VertJustification vertical);

/// Gives every line an entry in every list, and names each installed font by its file. No outline moves.
void completeText(Text& text);

} // namespace Cindral
