// A text of the job as a plain value: its fragments, each one line in one font.
// Millimetres and radians, in document coordinates.
#pragma once

#include "Geometry/Vector3d.h"
#include "Host/Color.h"

#include <string>
#include <vector>

namespace Cindral {

enum class HorizJustification { Left, Center, Right };
enum class VertJustification { Top, Middle, Bottom };

/// What it takes to draw one line.
struct TextFragment {
    std::string text;
    std::string fontName = "Arial"; ///< See KestFontHelper.
    double size = 12.0;             ///< The em: the height of capitals times the font's size factor.
    double widthScale = 1.0;
    double lineSpacing = 1.0;
    Geometry::Vector3d position; ///< Start of the baseline.
    Host::Color color;
};

/// Holds the lists as a text object stores them: entry k of each belongs to line k. Only `labelText` counts
/// the lines. The other lists keep the entries of deleted lines and may be short in a stored file, so read a
/// line through `getFragment`.
struct Text {
    std::vector<std::string> labelText;
    std::vector<Geometry::Vector3d> positions;
    /// Entry 0 is the top left corner of the block before it is turned about its alignment corner.
    std::vector<Geometry::Vector3d> alignmentPoints;
    std::vector<Geometry::Vector3d> textExtents; ///< Width and height of each line's outlines.
    std::vector<Geometry::Vector3d> refExtents;  ///< Entry 0 is the width and height of the block.
    std::vector<std::string> fontNames;
    std::vector<double> fontSizes;
    std::vector<double> widthScales;
    std::vector<double> lineSpacings;
    std::vector<Host::Color> colors;
    double rotation = 0.0; ///< Of every line about its own start, counter-clockwise.
    int rotationAxis = 2;  ///< Stored only: a text lies flat on the stock and turns about Z.
    HorizJustification horizJustification = HorizJustification::Left;
    VertJustification vertJustification = VertJustification::Top;

    [[nodiscard]] std::size_t getFragmentsCount() const { return labelText.size(); }

    /// A list that is too short lends its entry 0, and an empty one the default of TextFragment; a missing
    /// width scale or line spacing is 1.
    [[nodiscard]] TextFragment getFragment(std::size_t index) const;

    /// Appends a line. The alignment points and extents are left to the caller, or to `completeText`.
    void addFragment(const TextFragment& fragment);

    /// Removes every line, with what `addFragment` stored.
    void cleanFragments();
};

void moveText(Text& text, const Geometry::Vector3d& offset);

/// Turns the text counter-clockwise about the vertical axis through `centre`.
void rotateText(Text& text, const Geometry::Vector3d& centre, double angle);

/// Stretches the text about the origin, as a part is by the same positive factors; their inverses undo it.
/// Glyphs cannot lean, so a text that is parallel to neither axis keeps its baselines and their distance
/// exactly, but stays upright on them.
void scaleText(Text& text, double factorX, double factorY);

/// The point of the block that its justifications hold in place; the origin for a text without an alignment
/// point.
Geometry::Vector3d alignmentCorner(const Text& text);

/// Turns a point about the vertical axis through `centre`.
Geometry::Vector3d turnedAbout(const Geometry::Vector3d& point, const Geometry::Vector3d& centre,
                               double angle);

} // namespace Cindral
