// Arranges the lines of a text in their block, and fills in what a stored text lacks.
// Positions are always rebuilt from the alignment point, so repeating a step changes nothing.
#include "App/Text/TextAlignment.h"

#include "App/Text/KestFontHelper.h"
#include "App/Text/TextOutlines.h"

namespace Cindral {
namespace {

using Geometry::Vector3d;

/// From baseline to baseline, in capital heights: the single spacing of drawings.
constexpr double kLinePitch = 5.0 / 3.0;

template <typename T>
void growTo(std::vector<T>& list, std::size_t count, const T& filler)
{
    if (list.size() < count) {
        list.resize(count, filler);
    }
}

void completePositions(Text& text)
{
    growTo(text.positions, text.getFragmentsCount(), text.getFragment(0).position);
}

/// Older files hold zeros where they knew no value.
void fillMissing(std::vector<Vector3d>& list, std::size_t index, const Vector3d& value)
{
    growTo(list, index + 1, Vector3d{});
    Vector3d& entry = list[index];
    if (entry == Vector3d()) {
        entry = value;
    }
}

} // namespace

LineMeasure measureLine(const TextFragment& fragment)
{
    const Geometry::BoundBox3d box = outlineFragment(fragment).box;
    if (!box.isValid()) {
        return {};
    }
    return {{box.lengthX(), box.lengthY()}, box.minX - fragment.position.x};
}

void updateVertAlignment(Text& text, VertJustification justification, double sizeFactor)
{
    text.vertJustification = justification;
    completePositions(text);
    std::vector<double> depths; // Of each baseline, below the top of the first line's capitals.
    double height = 0.0;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i) {
        const TextFragment line = text.getFragment(i);
        height += line.size / sizeFactor * (i == 0 ? 1.0 : kLinePitch * line.lineSpacing);
        depths.push_back(height);
    }
    const double top = alignmentCorner(text).y + height * static_cast<int>(justification) / 2.0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        text.positions[i].y = top - depths[i];
    }
}

void updateHorizAlignment(Text& text, HorizJustification justification, const std::vector<double>& offsets)
{
    text.horizJustification = justification;
    completePositions(text);
    const double corner = alignmentCorner(text).x;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i) {
        const double width = i < text.textExtents.size() ? text.textExtents[i].x : 0.0;
        const double offset = i < offsets.size() ? offsets[i] : 0.0;
        text.positions[i].x = corner - width * static_cast<int>(justification) / 2.0 - offset;
    }
}

void positionFragments(Text& text)
{
    completePositions(text);
    const Vector3d corner = alignmentCorner(text);
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i) {
        text.positions[i] = turnedAbout(text.positions[i], corner, text.rotation);
    }
}

void alignText(Text& text, HorizJustification horizontal, VertJustification vertical)
{
    const std::size_t count = text.getFragmentsCount();
    if (count == 0) {
        return;
    }
    growTo(text.textExtents, count, Vector3d{});
    std::vector<double> offsets;
    for (std::size_t i = 0; i < count; ++i) {
        const LineMeasure measure = measureLine(text.getFragment(i));
        text.textExtents[i] = measure.extents;
        offsets.push_back(measure.offset);
    }
    updateVertAlignment(text, vertical, sizeFactorOf(text.getFragment(0).fontName));
    updateHorizAlignment(text, horizontal, offsets);
    positionFragments(text);
}

void completeText(Text& text)
{
    const std::size_t count = text.getFragmentsCount();
    const TextFragment first = text.getFragment(0);
    completePositions(text);
    growTo(text.fontNames, count, first.fontName);
    growTo(text.fontSizes, count, first.size);
    growTo(text.widthScales, count, 1.0);
    growTo(text.lineSpacings, count, 1.0);
    growTo(text.colors, count, first.color);

    // A font that this computer lacks keeps its name: the job warns of it, and it is back where it is
    // installed.
    const KestFontHelper& fonts = KestFontHelper::instance();
    for (std::string& font : text.fontNames) {
        if (fonts.hasFont(font)) {
            font = fonts.getOrvaneFontFileName(font);
        }
    }

    const Vector3d firstExtents = measureLine(first).extents;
    for (std::size_t i = 0; i < count; ++i) {
        const double capitals = first.size / sizeFactorOf(text.fontNames[i]);
        const Vector3d topLeft{first.position.x, first.position.y + capitals, 0.0};
        fillMissing(text.alignmentPoints, i, turnedAbout(topLeft, first.position, text.rotation));
        fillMissing(text.refExtents, i, firstExtents);
        fillMissing(text.textExtents, i, measureLine(text.getFragment(i)).extents);
    }
}

} // namespace Cindral
