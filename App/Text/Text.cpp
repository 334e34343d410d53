// A text of the job as a plain value: its fragments, each one line in one font.
// Millimetres and radians, in document coordinates.
#include "App/Text/Text.h"

#include <cmath>

namespace Cindral {
namespace {

using Geometry::Vector3d;

// The lists of a Text may be shorter than labelText, so entries are read through this and
// entryOrFirst() instead of by plain index.
template <typename T>
T entryOr(const std::vector<T>& list, std::size_t index, const T& fallback)
{
    return index < list.size() ? list[index] : fallback;
}

// In a short list the first entry speaks for all the missing ones; the fallback is for an empty
// list.
template <typename T>
T entryOrFirst(const std::vector<T>& list, std::size_t index, const T& fallback)
{
    return entryOr(list, index, entryOr(list, 0, fallback));
}

// Leaves the list with exactly index + 1 entries. For index 2, {10} becomes {10, filler, value},
// while a list that was too long is cut to two entries before the value is added.
template <typename T>
void setEntry(std::vector<T>& list, std::size_t index, const T& value, const T& filler)
{
    list.resize(index, filler);
    list.push_back(value);
}

/// From the alignment point to the alignment corner.
Vector3d cornerOffset(const Text& text)
{
    // Justification values count half blocks: with a block of 40 by 10, horizontal 1 and vertical
    // 2 give (20, -10). Without extents the offset is zero. The text's rotation is not applied,
    // which is why rotateText() and scaleText() work on the corner and derive the point from it.
    const Vector3d block = entryOr(text.refExtents, 0, Vector3d{});
    return {block.x * static_cast<int>(text.horizJustification) / 2.0,
            -block.y * static_cast<int>(text.vertJustification) / 2.0, 0.0};
}

void setAlignmentCorner(Text& text, const Vector3d& corner)
{
    // The inverse of alignmentCorner(). It depends on refExtents, so these must have their final
    // values first. All alignment points get the same place; an empty list stays empty.
    const Vector3d point = corner - cornerOffset(text);
    text.alignmentPoints.assign(text.alignmentPoints.size(), point);
}

} // namespace

// Font, size, position and colour are taken over from the first fragment where an entry is
// missing. Width scale and line spacing are not; they fall back to the defaults of TextFragment.
TextFragment Text::getFragment(std::size_t index) const
{
    TextFragment line;
    line.text = entryOr(labelText, index, line.text);
    line.fontName = entryOrFirst(fontNames, index, line.fontName);
    line.size = entryOrFirst(fontSizes, index, line.size);
    line.widthScale = entryOr(widthScales, index, line.widthScale);
    line.lineSpacing = entryOr(lineSpacings, index, line.lineSpacing);
    line.position = entryOrFirst(positions, index, line.position);
    line.color = entryOrFirst(colors, index, line.color);
    return line;
}

void Text::addFragment(const TextFragment& fragment)
{
    const std::size_t index = labelText.size();
    // Padding with the first fragment's values keeps earlier fragments as they were, because
    // getFragment() already read their missing entries that way.
    const TextFragment filler = getFragment(0);
    labelText.push_back(fragment.text);
    setEntry(fontNames, index, fragment.fontName, filler.fontName);
    setEntry(fontSizes, index, fragment.size, filler.size);
    setEntry(widthScales, index, fragment.widthScale, 1.0);
    setEntry(lineSpacings, index, fragment.lineSpacing, 1.0);
    setEntry(positions, index, fragment.position, filler.position);
    setEntry(colors, index, fragment.color, filler.color);
}

// Rotation, justification, extents and alignment points are left as they are.
void Text::cleanFragments()
{
    labelText.clear();
    fontNames.clear();
    fontSizes.clear();
    widthScales.clear();
    lineSpacings.clear();
    positions.clear();
    colors.clear();
}

void moveText(Text& text, const Vector3d& offset)
{
    for (Vector3d& position : text.positions) {
        position += offset;
    }
    for (Vector3d& point : text.alignmentPoints) {
        point += offset;
    }
}

// The corner is turned, not the alignment point: the offset between them ignores rotation, so the
// point has to be worked out again from the turned corner.
void rotateText(Text& text, const Vector3d& centre, double angle)
{
    text.rotation += angle;
    for (Vector3d& position : text.positions) {
        position = turnedAbout(position, centre, angle);
    }
    setAlignmentCorner(text, turnedAbout(alignmentCorner(text), centre, angle));
}

void scaleText(Text& text, double factorX, double factorY)
{
    const auto scaled = [&](const Vector3d& v) { return Vector3d{v.x * factorX, v.y * factorY, v.z}; };
    // The scaled baseline gives the new direction, and its length is the stretch along the line.
    // The stretch across follows from the area, which grows by factorX * factorY. Factors 2 and 3
    // give along 2 and across 3 for a level text, and the reverse for one turned by 90 degrees.
    // The shear that unequal factors cause in a slanted text is not kept. Neither factor may be 0,
    // as along is a divisor.
    const Vector3d baseline = scaled({std::cos(text.rotation), std::sin(text.rotation), 0.0});
    const double along = std::hypot(baseline.x, baseline.y);
    const double across = factorX * factorY / along;
    // Taken before the extents change, since it is computed from them.
    const Vector3d corner = scaled(alignmentCorner(text));

    text.rotation = std::atan2(baseline.y, baseline.x);
    for (Vector3d& position : text.positions) {
        position = scaled(position);
    }
    for (double& size : text.fontSizes) {
        size *= across;
    }
    // Missing width scales do not follow the first entry, so each fragment needs one of its own to
    // carry the stretch. Font sizes need no such padding.
    if (text.widthScales.size() < text.labelText.size()) {
        text.widthScales.resize(text.labelText.size(), 1.0);
    }
    for (double& widthScale : text.widthScales) {
        // Width is relative to the font size, which has already grown by across. Level text of
        // size 10 under factors 2 and 3 gets size 30 and width scale 2/3, so its width doubles.
        widthScale *= along / across;
    }
    for (auto* list : {&text.textExtents, &text.refExtents}) {
        for (Vector3d& extents : *list) {
            extents = {extents.x * along, extents.y * across, extents.z};
        }
    }
    // Must come after the extents are scaled, because the offset back to the alignment point uses
    // the new block size.
    setAlignmentCorner(text, corner);
}

// Lies in the plane z = 0 whatever the alignment point's height; a text without alignment points
// gives the origin.
Vector3d alignmentCorner(const Text& text)
{
    if (text.alignmentPoints.empty()) {
        return {};
    }
    const Vector3d corner = text.alignmentPoints.front() + cornerOffset(text);
    return {corner.x, corner.y, 0.0};
}

// A positive angle turns x towards y: (3, 1) about (1, 1) by 90 degrees becomes (1, 3). The height
// z is kept.
Vector3d turnedAbout(const Vector3d& point, const Vector3d& centre, double angle)
{
    const double x = point.x - centre.x;
    const double y = point.y - centre.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {centre.x + x * c - y * s, centre.y + x * s + y * c, point.z};
}

} // namespace Cindral
