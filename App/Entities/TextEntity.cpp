// A text of a drawing.
// Its object gets an alignment point from which the text tool rebuilds the very positions that the drawing
// gave.
#include "App/Entities/TextEntity.h"

#include "App/Text/TextAlignment.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Support/Strings.h"

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

namespace Cindral {
namespace {

using Geometry::Vector3d;
using Fragment = KestCAMTextEntity::KestCAMTextFragment;
using Vertical = KestCAMTextEntity::enKestCAMTextVertJustifications;

/// An angle below this is no turn, and an axis this close to a coordinate axis is that axis.
constexpr double kTurnTolerance = 1e-6;

TextFragment lineOf(const Fragment& fragment)
{
    return {fragment.text,       fragment.fontName,    fragment.size,
            fragment.widthScale, fragment.lineSpacing, fragment.position};
}

// The axis must have length 1. Y gives 1, X gives 0, and every other axis gives 2, slanted ones
// included.
int axisCodeOf(const Vector3d& axis)
{
    if (std::abs(1.0 - axis.y) < kTurnTolerance)
        return 1;
    return std::abs(1.0 - axis.x) < kTurnTolerance ? 0 : 2;
}

VertJustification blockJustification(Vertical vertical)
{
    if (vertical == Vertical::Top)
        return VertJustification::Top;
    // Baseline has no counterpart here and is treated as Bottom.
    return vertical == Vertical::Middle ? VertJustification::Middle : VertJustification::Bottom;
}

bool inRange(int index, const std::vector<Fragment>& fragments)
{
    return index >= 0 && static_cast<std::size_t>(index) < fragments.size();
}

} // namespace

int KestCAMTextEntity::setLine(int index, const std::string& text)
{
    // With two lines present, index 7 or -1 writes a third and returns 2. A line that exists keeps
    // its font and size.
    if (!inRange(index, m_fragments)) {
        index = static_cast<int>(m_fragments.size());
        m_fragments.push_back(m_default);
    }
    m_fragments[index].text = text;
    return index;
}

std::string KestCAMTextEntity::getLine(int index) const
{
    return inRange(index, m_fragments) ? m_fragments[index].text : Fragment().text;
}

std::string KestCAMTextEntity::getFontName(int index) const
{
    // Out of range, the name is the struct's own default, not the one given to
    // setDefaultFontName().
    return inRange(index, m_fragments) ? m_fragments[index].fontName : Fragment().fontName;
}

void KestCAMTextEntity::setLines(std::string_view text, const Vector3d& refExtents,
                                 const Vector3d& alignmentPoint)
{
    std::vector<std::string_view> lines = Support::split(text, '\n');
    // Drops the empty piece after a final line feed, so "a\nb\n" makes two lines. Only one goes:
    // "a\n\n" keeps an empty second line.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    setLines({lines.begin(), lines.end()});
    for (Fragment& fragment : m_fragments) {
        fragment.position = getPosition();
        fragment.refExtents = refExtents;
        fragment.alignmentPoint = alignmentPoint;
        fragment.madeBySetLines = true;
    }
}

void KestCAMTextEntity::setLines(const std::vector<std::string>& lines)
{
    m_fragments.clear();
    for (const std::string& line : lines)
        setLine(-1, line);
}

void KestCAMTextEntity::setWidthScale(double scale)
{
    m_widthScale = scale;
    m_default.widthScale = static_cast<float>(scale);
}

HorizJustification KestCAMTextEntity::lineJustification() const
{
    // The paragraph values stand one higher because None takes 0: Center is 2 there and 1 in the
    // result.
    const bool byParagraph = m_paragraph != enKestCAMTextParaJustifications::None;
    return static_cast<HorizJustification>(byParagraph ? static_cast<int>(m_paragraph) - 1
                                                       : static_cast<int>(m_horizontal));
}

Vector3d KestCAMTextEntity::topLeftOf(const Fragment& fragment, double leftEdge) const
{
    // First along the turned baseline, to the corner that the lines are aligned on; then, since the stored
    // point belongs to the unturned block, along the axes.
    const double halfWidth = fragment.refExtents.x / 2.0;
    const int column = static_cast<int>(lineJustification());
    // For a block 100 wide, justified Center with paragraph Right, this is (2 - 1) * 50 = 50 along
    // the baseline, to the right edge. The return below then takes 2 * 50 off x, which for
    // unturned text is the left edge.
    double along = (column - static_cast<int>(m_horizontal)) * halfWidth;
    if (fragment.madeBySetLines)
        along += leftEdge;
    const Vector3d corner =
        fragment.alignmentPoint + Vector3d(std::cos(m_zRotation), std::sin(m_zRotation)) * along;
    const int row = static_cast<int>(blockJustification(m_vertical));
    // The number of the vertical justification serves as a count of half heights up to the top, so
    // the enum's values matter here.
    return corner + Vector3d(-column * halfWidth, row * fragment.refExtents.y / 2.0);
}

Text KestCAMTextEntity::toText() const
{
    const Vector3d shift = getPositionOffset() + getPlacement().position;
    Text text;
    // Each pass adds one entry to each list, so an index means the same line in all of them;
    // addToDocument() relies on that.
    for (const Fragment& fragment : m_fragments) {
        TextFragment line = lineOf(fragment);
        line.color = getColor();
        const LineMeasure measure = measureLine(line);
        text.addFragment(line);
        text.textExtents.push_back(measure.extents);
        text.refExtents.push_back(fragment.refExtents);
        text.alignmentPoints.push_back(topLeftOf(fragment, measure.offset));
    }
    moveText(text, shift);
    text.horizJustification = lineJustification();
    text.vertJustification = blockJustification(m_vertical);

    const Geometry::Rotation& turn = getPlacement().rotation;
    text.rotationAxis = axisCodeOf(turn.axis());
    // The placement's turn replaces m_zRotation and is not added to it.
    text.rotation = std::abs(turn.angle()) < kTurnTolerance ? m_zRotation : turn.angle();
    return text;
}

std::vector<Geometry::BoundBox3d> KestCAMTextEntity::GetTextBounds(double rotation) const
{
    std::vector<Geometry::BoundBox3d> boxes;
    for (const Fragment& fragment : m_fragments) {
        TextFragment line = lineOf(fragment);
        // Only the start is turned back; the outline is made from the line as it stands. In a text
        // turned by 90°, a second line at (10, 0) from the first goes to (0, -10), below it.
        // Without fragments, front() is never reached.
        line.position = turnedAbout(line.position, m_fragments.front().position, -rotation);
        boxes.push_back(outlineFragment(line).box);
    }
    return boxes;
}

Geometry::BoundBox3d KestCAMTextEntity::GetBounds(const std::vector<gp_Pnt>& points)
{
    Geometry::BoundBox3d box;
    for (const gp_Pnt& point : points)
        box.add(Vector3d(point.X(), point.Y(), point.Z()));
    return box;
}

void KestCAMTextEntity::RotateVertices(std::vector<gp_Pnt>& points, const gp_Pnt& centre, double radians,
                                       int axisCode)
{
    // Any other code would give gp_Dir a zero vector, for which it throws.
    if (axisCode < 0 || axisCode > 2)
        return;
    const gp_Ax1 axis(centre, gp_Dir(axisCode == 0 ? 1 : 0, axisCode == 1 ? 1 : 0, axisCode == 2 ? 1 : 0));
    for (gp_Pnt& point : points)
        point.Rotate(axis, radians);
}

void KestCAMTextEntity::addToDocument(const Host::Document& document)
{
    if (!document)
        return;
    try {
        // An object in another document is left there; only the handle to it is replaced.
        if (m_object && m_object.document() == document)
            m_object.remove();
        const Text text = toText();
        for (std::size_t i = 0; i < m_fragments.size(); ++i)
            m_fragments[i].textExtents = text.textExtents[i];
        m_object = TextObject::create(document, "Text", text);
        m_object.view().setVisible(isVisible());
        if (getGroup())
            getGroup().addMember(m_object);
    } catch (...) {
        // The failure ends here, so the caller gets no sign of it beyond the console. The former
        // object may be gone by then.
        Host::Console::error("Can't add Text entity to document. Error: " + Host::currentErrorText() + "\n");
    }
}

void KestCAMTextEntity::updateEntity()
{
    if (!isText(m_object))
        return;
    m_object.write(toText());
    m_object.view().setVisible(isVisible());
}

void KestCAMTextEntity::setPosition(const Vector3d& position)
{
    // The shift needs the old position, so the object moves before the base class stores the new
    // one. From x = 10 to x = 15 it moves by 5.
    if (isText(m_object))
        m_object.move(position - getPosition());
    KestCAMEntity::setPosition(position);
}

} // namespace Cindral
