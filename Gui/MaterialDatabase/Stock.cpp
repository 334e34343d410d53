// The stock that a job is cut from, as values:
// its unit, its section, and where the corners of an unwrapped tube lie.
#include "Gui/MaterialDatabase/Stock.h"

#include "Geometry/Units.h"
#include "Gui/MaterialDatabase/Words.h"

#include <algorithm>
#include <cmath>

namespace CindralGui::Materials {

using Geometry::kPi;

double millimetresPer(Unit unit)
{
    return unit == Unit::Inch ? Geometry::kMmPerInch : 1.0;
}

QString unitName(Unit unit)
{
    return unit == Unit::Inch ? "IN" : "MM";
}

TubeShape tubeShapeOf(const QString& word)
{
    if (sameWord(word, Words::tr("Round")))
        return TubeShape::Round;
    return sameWord(word, Words::tr("Rectangle")) ? TubeShape::Rectangle : TubeShape::Square;
}

// A square takes its height from `width` but keeps its corner radius; a round tube loses both.
// Only a rectangle passes unchanged, with `rotated`.
TubeSection TubeSection::normalized() const
{
    if (shape == TubeShape::Rectangle)
        return *this;
    return {shape, width, width, shape == TubeShape::Round ? 0.0 : cornerRadius, false};
}

TubeSection TubeSection::scaled(double factor) const
{
    return {shape, width * factor, height * factor, cornerRadius * factor, rotated};
}

double TubeSection::shortSide() const
{
    return std::min(width, height);
}

double TubeSection::cornerArc() const
{
    return cornerRadius * kPi / 2;
}

// Each side loses one radius at both ends, and four quarter arcs replace them. Width 40, height 20
// and radius 5 give 31.42 + 2 * 10 + 2 * 30 = 111.42.
double TubeSection::circumference() const
{
    if (shape == TubeShape::Round)
        return width * kPi;
    return 4 * cornerArc() + 2 * (height - 2 * cornerRadius) + 2 * (width - 2 * cornerRadius);
}

// The seam halves its side, so the first corner comes after half a flat side and half an arc. For
// 40 x 20 with radius 5, not rotated, the flats are 30 and 10 and an arc is 7.85, which puts the
// middles at 18.93, 36.78, 74.63 and 92.49. The last is as far from the end of the circumference
// as the first is from its start.
std::vector<double> TubeSection::cornerPositions() const
{
    if (shape == TubeShape::Round)
        return {};
    const double seamSide = (rotated ? height : width) - 2 * cornerRadius;
    const double otherSide = (rotated ? width : height) - 2 * cornerRadius;
    const double first = seamSide / 2 + cornerArc() / 2;
    const double second = first + otherSide + cornerArc();
    const double third = second + seamSide + cornerArc();
    return {first, second, third, third + otherSide + cornerArc()};
}

std::vector<double> TubeSection::bendZoneEdges() const
{
    std::vector<double> edges;
    for (const double middle : cornerPositions()) {
        // Negative when the radius is more than half the seam's side, as the first arc then
        // reaches back over the seam.
        if (const double begin = middle - cornerArc() / 2; begin >= 0.0)
            edges.push_back(begin);
        if (const double end = middle + cornerArc() / 2; end <= std::abs(circumference()))
            edges.push_back(end);
    }
    return edges;
}

} // namespace CindralGui::Materials
