// Lays out the texts of a drawing: where each run of equally formatted characters starts, and the box around
// them. Fonts are not opened here; the caller measures.
#pragma once

#include "Drawing/Model.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Drawing {

/// How far the pen advances over `text` in `font` when capitals are 1 high.
using MeasureText = std::function<double(const std::string& text, const Font& font)>;

/// A run of characters on one line with one format. Lengths are drawing units, with the scale of blocks
/// applied.
struct TextFragment {
    std::string text; ///< Free of codes. Tabs are kept, and are as wide as a space.
    Point location;   ///< Start of the baseline.
    Font font;
    double capsHeight = 0.0;
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;
    double trackingFactor = 1.0; ///< Reported only: it does not widen the layout.
    bool stackTop = false; ///< The two halves of a stack follow each other on the baseline, around a "/".
    bool stackBottom = false;
    bool underlined = false;
    bool overlined = false;
    bool strikeThrough = false;
};

/// Characters cannot be mirrored, so a mirrored text is laid out to read normally in the box that it covers.
struct TextLayout {
    Point position;        ///< Start of the baseline of a Text, attachment point of an MText.
    double rotation = 0.0; ///< Direction of the baselines, in (-π, π].
    bool mirrored = false; ///< In the drawing, but not in this layout.
    double width = 0.0;    ///< Of the widest line.
    double height = 0.0;   ///< From the top of the first line's capitals to the last baseline.
    std::array<Point, 4>
        corners; ///< Of that box, as the text is read: bottom left, bottom right, top left, top right.
    std::vector<TextFragment> fragments; ///< In reading order; none for a text with nothing to show.
    /// The drawing gave only the point that the text is justified on, and the start worked out from it may be
    /// off.
    bool startIsGuessed = false;
};

/// The capital height, in the text's own units, that stands in for a height of 0.
inline constexpr double kDefaultTextHeight = 1.35;

/// Gives one fragment, unless the text is empty.
TextLayout layOut(const Text& text, const MeasureText& measure);

/// Follows the formatting codes, breaks paragraphs at spaces to fit the wrap width, and hangs the result on
/// the attachment point. Columns, indents and tab stops are not followed.
TextLayout layOut(const MText& text, const MeasureText& measure);

} // namespace Drawing
