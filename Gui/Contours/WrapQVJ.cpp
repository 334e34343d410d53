// The tube's perimeter, the places on it where moves are split, and the walk round a rectangular section.
// That walk starts in the middle of a width side and passes four corners and four flats.
#include "Gui/Contours/WrapQVJ.h"

#include "Geometry/Units.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace CindralGui {

using Geometry::kHalfPi;
using Geometry::kTwoPi;

namespace {

/// No machine holds such a tube; the limit keeps the list of wrap positions finite.
constexpr double kLargestPerimeter = 100'000;
constexpr double kRoundStep = 0.2;

void checkSize(bool isSound)
{
    if (!isSound)
        throw std::invalid_argument(
            "The tube size is not valid. Check the stock's width, height and corner radius.");
}

/// Covers each corner from three steps before its arc to about three steps after it.
void sampleCorners(WrapQVJ& wrap)
{
    const double a = wrap.halfFlatWidth;
    const double b = wrap.halfFlatHeight;
    const double c = wrap.cornerLength;
    const double step = std::max(0.1, wrap.cornerRadius / 200);
    const std::array starts = {a,
                               a + c + 2 * b,
                               3 * a + 2 * c + 2 * b,
                               3 * a + 3 * c + 4 * b,
                               5 * a + 4 * c + 4 * b,
                               5 * a + 5 * c + 6 * b};
    constexpr double kUnbounded = std::numeric_limits<float>::max();
    std::vector<double>& positions = wrap.wrapPositions;
    for (const double start : starts) {
        if (positions.empty() || start - 3 * step > positions.back())
            positions.push_back(start - 3 * step);
        const double first = positions.back();
        double along = step;
        while (along <= c + 6 * step) {
            positions.push_back(first + along);
            along += step;
        }
        wrap.cornerZones.push_back(
            {-kUnbounded, first, -kUnbounded, kUnbounded, positions.back(), kUnbounded});
    }
}

/// Sets y, z, u and the corner radius for the position s along a rectangular section.
void placeOnSection(const WrapQVJ& wrap, double s, U5_Pnt& point)
{
    const double r = wrap.cornerRadius;
    double middle = 0; // of the flat, along the perimeter
    for (int side = 0;; ++side) {
        const bool isWidthSide = side % 2 == 0;
        const double across = (isWidthSide ? wrap.width : wrap.height) / 2;
        const double up = (isWidthSide ? wrap.height : wrap.width) / 2;
        const double cornerStart = middle + (isWidthSide ? wrap.halfFlatWidth : wrap.halfFlatHeight);
        point.u = -0.5 + 0.25 * side;
        if (s < cornerStart || side == 4) {
            point.y = s - middle;
            point.z = up;
            return;
        }
        if (s < cornerStart + wrap.cornerLength) {
            const double turned = (s - cornerStart) / r;
            const double y = across - r + r * std::sin(turned);
            const double z = up - r + r * std::cos(turned);
            point.y = y * std::cos(turned) - z * std::sin(turned);
            point.z = y * std::sin(turned) + z * std::cos(turned);
            point.u += turned / kTwoPi;
            point.cornerRadius = r;
            return;
        }
        middle = cornerStart + wrap.cornerLength + (isWidthSide ? wrap.halfFlatHeight : wrap.halfFlatWidth);
    }
}

} // namespace

WrapQVJ::WrapQVJ(StockType type, double length, double stockWidth, double stockHeight, double radius,
                 const WrapSettings& settings)
    : stockType(type)
{
    if (!isTube())
        return;
    measuredLength = length;
    width = settings.rotateTube ? stockHeight : stockWidth;
    height = settings.rotateTube ? stockWidth : stockHeight;
    cornerPositions = settings.cornerPositions;
    tubeWrapTol = settings.tubeWrapTol;

    if (hasCorners()) {
        checkSize(width >= 0 && height >= 0 && radius >= 0);
        cornerRadius = radius;
        cornerLength = radius * kHalfPi;
        halfFlatWidth = std::max(0.0, (width - 2 * radius) / 2);
        halfFlatHeight = std::max(0.0, (height - 2 * radius) / 2);
        perimeter = 4 * halfFlatWidth + 4 * halfFlatHeight + 4 * cornerLength;
        sweptDiameter = std::sqrt(2.0) * width - (std::sqrt(8.0) - 2) * radius;
    } else {
        cornerRadius = stockWidth / 2;
        perimeter = kTwoPi * cornerRadius;
    }
    checkSize(perimeter > 0 && perimeter <= kLargestPerimeter);

    // A drawing may go more than once round a round tube.
    const double mismatch = hasCorners() ? std::abs(perimeter - length) : perimeter - length;
    withinTolerance = mismatch <= tubeWrapTol;
    halfMismatch = withinTolerance ? std::max(0.0, mismatch / 2) : 0;

    if (hasCorners()) {
        sampleCorners(*this);
        return;
    }
    double position = kRoundStep;
    while (position <= 2 * perimeter) {
        wrapPositions.push_back(position);
        position += kRoundStep;
    }
}

U5_Pnt WrapQVJ::wrapRound(const U5_Pnt& p) const
{
    if (stockType != StockType::Round)
        return p;
    U5_Pnt point = p;
    point.y = cornerRadius * std::sin(kTwoPi * p.y / perimeter);
    point.z = cornerRadius;
    point.endCut = 0;
    point.cornerRadius = 0;
    return point;
}

U5_Pnt WrapQVJ::wrapRectangle(const U5_Pnt& p) const
{
    if (!isTube())
        return p;
    U5_Pnt point = p;
    point.endCut = 0;
    point.cornerRadius = 0;
    const double along = p.y + halfMismatch;
    if (!hasCorners()) {
        point.y = 0;
        point.z = cornerRadius;
        point.u = along / perimeter;
        return point;
    }
    placeOnSection(*this, std::fmod(along, perimeter), point);
    if (along > perimeter)
        point.u += 1;
    return point;
}

} // namespace CindralGui
