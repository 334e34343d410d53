// Sets a text glyph by glyph, and gives its outlines and boxes.
// The 3D view, the job and every measurement use this one layout, so what is seen is what is burnt.
#pragma once

#include "App/Text/Text.h"
#include "Geometry/BoundBox.h"

#include <string>
#include <vector>

namespace Cindral {

/// A closed polyline at z = 0: the last point repeats the first.
using TextContour = std::vector<Geometry::Vector3d>;

struct LineOutlines {
    std::vector<TextContour> contours;
    /// Around the contours. A space has none, but counts here with one point, so that trailing spaces take
    /// room.
    Geometry::BoundBox3d box;
};

struct TextOutlines {
    std::vector<LineOutlines> lines; ///< One for each fragment.
    Geometry::BoundBox3d box;        ///< Of all lines; empty for a text with nothing in it.
    /// For the user, each once: what is missing from the outlines or from their font, or is set in another
    /// font than the text names.
    std::vector<std::string> problems;

    /// Those of all lines, in reading order.
    [[nodiscard]] std::vector<TextContour> contours() const;
};

TextOutlines textToContours(const Text& text);

/// One line, turned about its own start.
TextOutlines outlineFragment(const TextFragment& fragment, double rotation = 0.0);

/// The box of each line as if it ran along X from its stored position. An empty line has the box of the
/// origin.
std::vector<Geometry::BoundBox3d> getTextBoundBoxes(const Text& text);

/// How far the pen moves over the whole line.
double advanceWidth(const TextFragment& fragment);

} // namespace Cindral
