// Lays out the texts of a drawing.
// The work is done in the text's own coordinates; one last step carries the result into the drawing.
#include "Drawing/TextLayout.h"

#include "Drawing/TextCodes.h"

#include <algorithm>
#include <cmath>

namespace Drawing {
namespace {

/// Baselines of single-spaced lines are this many capital heights apart, by the format's definition.
constexpr double kLinePitch = 5.0 / 3.0;
/// Wrap widths are often fitted exactly to the text, in a font that measures slightly differently from ours.
constexpr double kWrapAllowance = 1.02;
constexpr double kNoHeight = 1e-6;

/// The part of a run between two places where a line may break: a word, or the blanks after it.
struct Piece {
    const TextRun* run = nullptr;
    std::string text;
    double width = 0.0;
    bool blank = false;
};

struct TextLine {
    std::vector<TextFragment> fragments; ///< With x measured from the line's start.
    double width = 0.0;
    double height = 0.0;
    const Paragraph* paragraph = nullptr;
};

struct LocalBox {
    double left = 0.0;
    double bottom = 0.0;
    double width = 0.0;
    double height = 0.0;
};

double widthOf(std::string text, const TextFragment& format, const MeasureText& measure)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return measure(text, format.font) * format.capsHeight * format.widthFactor;
}

std::vector<Piece> piecesOf(const Paragraph& paragraph, const MeasureText& measure)
{
    std::vector<Piece> pieces;
    for (const TextRun& run : paragraph.runs) {
        for (std::size_t start = 0; start < run.text.size();) {
            const bool blank = run.text[start] == ' ' || run.text[start] == '\t';
            const std::size_t end =
                blank ? run.text.find_first_not_of(" \t", start) : run.text.find_first_of(" \t", start);
            std::string text = run.text.substr(start, end - start);
            start += text.size();
            const double width = widthOf(text, run.format, measure);
            pieces.push_back({&run, std::move(text), width, blank});
        }
    }
    return pieces;
}

TextLine lineOf(const std::vector<Piece>& pieces, std::size_t first, std::size_t end,
                const Paragraph& paragraph)
{
    while (end > first && pieces[end - 1].blank)
        --end;
    TextLine line{{}, 0.0, first == end ? paragraph.emptyHeight : 0.0, &paragraph};
    for (std::size_t i = first; i < end; ++i) {
        if (i == first || pieces[i].run != pieces[i - 1].run) {
            line.fragments.push_back(pieces[i].run->format);
            line.fragments.back().location = {line.width, 0.0, 0.0};
        }
        line.fragments.back().text += pieces[i].text;
        line.width += pieces[i].width;
        line.height = std::max(line.height, pieces[i].run->format.capsHeight);
    }
    return line;
}

/// Breaks before a word that would cross the wrap width. A word is never split, even where its format
/// changes.
void appendLines(const Paragraph& paragraph, double wrapWidth, const MeasureText& measure,
                 std::vector<TextLine>& lines)
{
    const std::vector<Piece> pieces = piecesOf(paragraph, measure);
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;
    double width = 0.0;
    double wordWidth = 0.0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        width += pieces[i].width;
        wordWidth += pieces[i].width;
        if (pieces[i].blank) {
            wordStart = i + 1;
            wordWidth = 0.0;
        } else if (wrapWidth > 0.0 && width > wrapWidth * kWrapAllowance && wordStart > lineStart) {
            lines.push_back(lineOf(pieces, lineStart, wordStart, paragraph));
            lineStart = wordStart;
            width = wordWidth;
        }
    }
    lines.push_back(lineOf(pieces, lineStart, pieces.size(), paragraph));
}

/// How much of a width lies to the left of the point that it is aligned on.
double leftShare(HorizontalMode mode)
{
    if (mode == HorizontalMode::Right)
        return 1.0;
    return mode == HorizontalMode::Centre ? 0.5 : 0.0;
}

double upperShare(VerticalMode mode)
{
    if (mode == VerticalMode::Top)
        return 0.0;
    return mode == VerticalMode::Middle ? 0.5 : 1.0;
}

/// Characters stay upright on their baseline: of a frame that blocks have sheared, only the height counts.
TextLayout intoDrawing(std::vector<TextFragment> fragments, const LocalBox& box, TextFrame frame)
{
    const double area = frame.xAxis.x * frame.yAxis.y - frame.xAxis.y * frame.yAxis.x;
    if (area < 0.0) {
        // Mirror back within the box, in the direction that leaves the text readable from below.
        if (frame.yAxis.y >= 0.0) {
            frame.origin = frame.origin + frame.xAxis * (2.0 * box.left + box.width);
            frame.xAxis = -frame.xAxis;
        } else {
            frame.origin = frame.origin + frame.yAxis * (2.0 * box.bottom + box.height);
            frame.yAxis = -frame.yAxis;
        }
    }
    const auto place = [&frame](double x, double y) {
        return frame.origin + frame.xAxis * x + frame.yAxis * y;
    };
    const double xScale = frame.xAxis.length();
    const double yScale = xScale > 0.0 ? std::abs(area) / xScale : 0.0;

    TextLayout layout;
    layout.position = frame.origin;
    layout.mirrored = area < 0.0;
    layout.rotation =
        std::atan2(frame.xAxis.y + 0.0, frame.xAxis.x); // Adding 0 turns -0 into +0, and -π into π.
    layout.width = box.width * xScale;
    layout.height = box.height * yScale;
    const double right = box.left + box.width;
    const double top = box.bottom + box.height;
    layout.corners = {place(box.left, box.bottom), place(right, box.bottom), place(box.left, top),
                      place(right, top)};
    if (yScale <= xScale * kNoHeight)
        return layout; // Seen edge-on.
    for (TextFragment& fragment : fragments) {
        fragment.location = place(fragment.location.x, fragment.location.y);
        fragment.capsHeight *= yScale;
        fragment.widthFactor *= xScale / yScale;
    }
    layout.fragments = std::move(fragments);
    return layout;
}

TextFragment startFormat(const std::optional<TextStyle>& style, double height)
{
    TextFragment format;
    format.capsHeight = height < kNoHeight ? kDefaultTextHeight : height;
    if (style) {
        format.font = style->font;
        format.widthFactor = style->widthFactor;
        format.obliqueAngle = style->obliqueAngle;
    }
    return format;
}

/// Where the baseline starts, seen from the point that a text is justified on, in the text's own units, as
/// CAD programs place it. False where that is a guess: the depth of the font's descenders is not known here,
/// and an aligned or fitted text needs its second point.
bool startFromAlignmentPoint(const Text& text, double width, double capsHeight, Point& start)
{
    // The descenders of the format's standard font reach this far below the baseline.
    const double descent = capsHeight / 3.0;
    switch (text.horizontalMode) {
    case HorizontalMode::Left: start.x = 0.0; break;
    case HorizontalMode::Centre: start.x = -width / 2.0; break;
    case HorizontalMode::Right: start.x = -width; break;
    case HorizontalMode::Middle:
        // Centred both ways on the whole height, from the descenders to the top of the capitals.
        start = {-width / 2.0, -(capsHeight - descent) / 2.0, 0.0};
        return false;
    default: return false;
    }
    switch (text.verticalMode) {
    case VerticalMode::Baseline: start.y = 0.0; break;
    case VerticalMode::Middle: start.y = -capsHeight / 2.0; break;
    case VerticalMode::Top: start.y = -capsHeight; break;
    case VerticalMode::Bottom: start.y = descent; return false;
    }
    return true;
}

} // namespace

TextLayout layOut(const Text& text, const MeasureText& measure)
{
    if (text.text.empty())
        return intoDrawing({}, {}, text.frame);
    TextFragment fragment = startFormat(text.style, text.height);
    fragment.text = text.text;
    fragment.widthFactor = text.widthFactor;
    double width = widthOf(text.text, fragment, measure);
    if (text.fitLength > 0.0 && width > 0.0) {
        // A fitted text is stretched between its points, an aligned one is scaled to fill them.
        const double stretch = text.fitLength / width;
        (text.horizontalMode == HorizontalMode::Fit ? fragment.widthFactor : fragment.capsHeight) *= stretch;
        width = text.fitLength;
    }
    TextFrame frame = text.frame;
    bool startIsGuessed = false;
    if (text.startIsUnknown) {
        Point start;
        startIsGuessed = !startFromAlignmentPoint(text, width, fragment.capsHeight, start);
        frame.origin = frame.origin + frame.xAxis * start.x + frame.yAxis * start.y;
    }
    const LocalBox box{0.0, 0.0, width, fragment.capsHeight};
    TextLayout layout = intoDrawing({fragment}, box, frame);
    layout.startIsGuessed = startIsGuessed;
    return layout;
}

TextLayout layOut(const MText& text, const MeasureText& measure)
{
    const std::vector<Paragraph> paragraphs =
        parseParagraphs(text.contents, startFormat(text.style, text.height));
    std::vector<TextLine> lines;
    for (const Paragraph& paragraph : paragraphs)
        appendLines(paragraph, text.wrapWidth, measure, lines);

    // Lines are aligned in a column that hangs on the attachment point and is as wide as the wrap width.
    double widest = 0.0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    const double columnWidth = text.wrapWidth > 0.0 ? text.wrapWidth : widest;
    const double columnLeft = -columnWidth * leftShare(text.horizontalMode);

    std::vector<TextFragment> fragments;
    double left = 0.0;
    double right = 0.0;
    double depth = 0.0;
    for (TextLine& line : lines) {
        const double spacing = line.paragraph->lineSpacingFactor.value_or(text.lineSpacingFactor);
        depth += &line == &lines.front() ? line.height : line.height * kLinePitch * spacing;
        const double share = leftShare(line.paragraph->alignment.value_or(text.horizontalMode));
        const double start = columnLeft + (columnWidth - line.width) * share;
        for (TextFragment& fragment : line.fragments) {
            left = fragments.empty() ? start : std::min(left, start);
            right = fragments.empty() ? start + line.width : std::max(right, start + line.width);
            fragment.location = {start + fragment.location.x, -depth, 0.0};
            fragments.push_back(std::move(fragment));
        }
    }
    const double top = depth * upperShare(text.verticalMode);
    for (TextFragment& fragment : fragments)
        fragment.location.y += top;
    return intoDrawing(std::move(fragments), {left, top - depth, right - left, depth}, text.frame);
}

} // namespace Drawing
