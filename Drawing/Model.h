// A drawing as plain values: the model space seen from above, with every block already put in its place.
// Lengths are in the drawing's own unit, angles in radians counter-clockwise from +X, texts in UTF-8.
#pragma once

#include "Geometry/Vector3d.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Drawing {

/// Every point and vector of a model that was read has z = 0.
using Point = Geometry::Vector3d;

struct Line {
    Point start;
    Point end;
};

struct Circle {
    Point centre;
    double radius = 0.0;
};

/// Runs counter-clockwise, also when a mirrored plane or block turned it over.
struct Arc {
    Point centre;
    double radius = 0.0;
    double startAngle = 0.0; ///< In [0, 2π).
    double sweep = 0.0;      ///< In [0, 2π].
};

/// The points centre + majorAxis·cos t + minorAxis·sin t, where the minor axis is the major axis turned a
/// quarter turn counter-clockwise and shortened by `ratio`. Circles and arcs that are tilted or unequally
/// scaled become ellipses.
struct Ellipse {
    Point centre;
    Point majorAxis;
    double ratio = 1.0; ///< In [0, 1].
    double startParameter = 0.0;
    double endParameter =
        0.0; ///< Below the start for an ellipse that runs clockwise; at most a turn away from it.
};

/// A NURBS curve over [knots[degree], knots[controlPoints.size()]]. Fit points have been interpolated, and a
/// periodic curve repeats its first control points, so there are always controlPoints.size() + degree + 1
/// ascending knots.
struct Spline {
    int degree = 1;
    std::vector<Point> controlPoints;
    std::vector<double>
        weights; ///< Positive, one for each control point; empty unless the curve is rational.
    std::vector<double> knots;
    bool fromFitPoints = false;
};

struct Vertex {
    Point point;
    /// Shapes the segment that starts here: the tangent of a quarter of its sweep, positive
    /// counter-clockwise.
    double bulge = 0.0;
};

struct Polyline {
    enum class Kind { Lightweight, TwoD, ThreeD };

    Kind kind = Kind::Lightweight;
    std::vector<Vertex> vertices;
    bool closed = false; ///< A last segment leads back to the first vertex.
    /// Arc segments that tilting or unequal scaling made elliptic, by the index of their first vertex (whose
    /// bulge is then 0). `withoutEllipticSegments` turns them into chords.
    std::map<std::size_t, Ellipse> ellipticSegments;
};

struct Font {
    std::string typeface; ///< Family name such as "Arial"; may be empty.
    std::string file;     ///< Font file such as "arial.ttf" or "txt"; may be empty.
    std::string bigFontFile;
    bool bold = false;
    bool italic = false;
};

struct TextStyle {
    Font font;
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;
};

/// Where a text's own coordinates lie in the drawing. The axes carry the rotation, and any scaling and
/// mirroring by blocks. Use `layOut` (Drawing/TextLayout.h) instead of working with them.
struct TextFrame {
    Point origin;
    Point xAxis{1.0, 0.0, 0.0};
    Point yAxis{0.0, 1.0, 0.0};
};

enum class HorizontalMode { Left, Centre, Right, Aligned, Middle, Fit };
enum class VerticalMode { Baseline, Bottom, Middle, Top };

/// A single line of text: also an attribute's value, or its default where a reference gives none.
struct Text {
    std::string text;    ///< With %%d, %%c and the like resolved.
    TextFrame frame;     ///< Its origin is the start of the baseline, whatever the justification, if known.
    double height = 0.0; ///< Of capitals, in the frame's units.
    double widthFactor = 1.0;
    HorizontalMode horizontalMode = HorizontalMode::Left;
    VerticalMode verticalMode = VerticalMode::Baseline;
    /// The program that wrote a justified text did not work out where it starts, and stored the point that it
    /// is justified on in that place.
    bool startIsUnknown = false;
    /// An aligned or fitted text runs from its start to its second point, this far in the frame's units, in
    /// whatever font it is shown; 0 for the other justifications. Its height and width factor are those of
    /// the font that the drawing was made with.
    double fitLength = 0.0;
    std::optional<TextStyle>
        style; ///< Absent when the drawing does not define the style that the text names.
};

/// Formatted text of several lines.
struct MText {
    std::string contents;   ///< With its formatting codes.
    TextFrame frame;        ///< Its origin is the attachment point.
    double height = 0.0;    ///< Of capitals at the start of the text, in the frame's units.
    double wrapWidth = 0.0; ///< In the frame's units; 0 does not wrap.
    double lineSpacingFactor = 1.0;
    HorizontalMode horizontalMode = HorizontalMode::Left; ///< Left, Centre or Right.
    VerticalMode verticalMode = VerticalMode::Top;        ///< Top, Middle or Bottom.
    std::optional<TextStyle> style;
};

struct Image {
    std::string
        file;     ///< As stored in the drawing, so not to be trusted; empty when the image has no definition.
    Point origin; ///< Lower left corner.
    Point u;      ///< The whole bottom edge.
    Point v;      ///< The whole left edge.
    int columns = 0;
    int rows = 0;
};

using Shape = std::variant<Line, Circle, Arc, Ellipse, Spline, Polyline, Text, MText, Image>;

struct LineType {
    std::vector<double>
        dashes; ///< Positive for a dash, 0 for a dot, negative for a gap; empty for a solid line.
};

struct Entity {
    Shape shape;
    std::string layer = "0"; ///< The entity's own layer, also inside a block.
    /// The line type that the entity names itself; null when it is not defined. "ByLayer" is not followed.
    std::shared_ptr<const LineType> lineType;
    bool fullyTransparent = false;
    /// CAD programs do not show it: it, or a reference to its block, is invisible or on a hidden layer.
    bool hidden = false;
    /// For an entity on layer "0" in a block, the layer of the reference: CAD programs show it there.
    std::string inheritedLayer = {};
};

struct Layer {
    std::string name;
    int colourIndex = 7;
};

/// Values of the header variable $INSUNITS. A drawing may hold others.
enum class Units : int { Unitless = 0, Inches = 1, Millimetres = 4, Centimetres = 5 };

/// The name of a unit that a drawing may declare besides those of `Units`, such as "metres" for 6; empty for
/// those of `Units` and for values that name no unit.
std::string_view otherUnitName(Units units);

struct Model {
    Units units = Units::Unitless;
    std::vector<Layer> layers;
    std::vector<Entity>
        entities; ///< In drawing order, blocks depth first. Kinds that `Shape` lacks are left out.
    /// What was passed over although the user may miss it, such as a reference to a block that is not
    /// defined.
    std::vector<std::string> notices;
    /// Damage that was read around. What was read is likely right, but the user should check the part.
    std::vector<std::string> repairs;
};

} // namespace Drawing
