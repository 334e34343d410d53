// Wraps the clipping library, which knows neither the side of travel nor heights.
// Its positive offset is always outward, and its points are flat.
#include "Gui/Contours/Offset/PolygonOffset.h"

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Offset/MitreLimit.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace CindralGui {

namespace {

constexpr double kScale = 1e6;
using Offset::kMitreLimit;
/// Shorter edges are no edges, as the outlines with arcs read them. The library joins every pair of
/// neighbouring edges, and across an edge whose direction is only noise, such as the micron that
/// truncation can leave between the first and the closing point, it folds the cut back onto the corner.
constexpr double kShortestEdge = 0.001 * kScale;
constexpr double kArcTolerance = 0.005;
/// Millimetres; far inside the library's range, which it enforces by throwing.
constexpr double kLargestCoordinate = 1e9;

bool isInRange(double value)
{
    return std::abs(value) < kLargestCoordinate;
}

bool isNear(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y)) < kShortestEdge;
}

/// Empty when a point is out of range. Closed: the seam is a joint like any other, and the closing point
/// is the first one.
ClipperLib::Path toPath(const Contour& polygon)
{
    ClipperLib::Path path;
    for (const U5_Pnt& vertex : polygon) {
        if (!isInRange(vertex.x) || !isInRange(vertex.y))
            return {};
        const ClipperLib::IntPoint point(static_cast<ClipperLib::cInt>(vertex.x * kScale),
                                         static_cast<ClipperLib::cInt>(vertex.y * kScale));
        if (path.empty() || !isNear(path.back(), point))
            path.push_back(point);
    }
    while (path.size() > 1 && isNear(path.back(), path.front()))
        path.pop_back();
    return path;
}

/// Gives each point the height of the nearest vertex that it can stem from.
void restoreHeights(Contour& result, const Contour& polygon, double reach)
{
    const double level = polygon.front().z;
    for (U5_Pnt& point : result)
        point.z = level;
    if (std::all_of(polygon.begin(), polygon.end(), [&](const U5_Pnt& vertex) { return vertex.z == level; }))
        return;

    std::vector<Geometry::BoundBox2d> places;
    places.reserve(polygon.size());
    for (const U5_Pnt& vertex : polygon)
        places.push_back({vertex.x, vertex.y, vertex.x, vertex.y});
    const Geometry::BoxIndex index(places);
    for (U5_Pnt& point : result) {
        const std::vector<std::size_t> sources = index.around(point.toVector(), reach);
        const auto nearest =
            std::min_element(sources.begin(), sources.end(), [&](std::size_t a, std::size_t b) {
                return point.distanceXY(polygon[a]) < point.distanceXY(polygon[b]);
            });
        if (nearest != sources.end())
            point.z = polygon[*nearest].z;
    }
}

} // namespace

Contour offsetPolygon(const Contour& polygon, double distance)
{
    const ClipperLib::Path path = toPath(polygon);
    if (path.empty() || !isInRange(distance))
        return {};

    ClipperLib::ClipperOffset offsetter(kMitreLimit, kArcTolerance);
    offsetter.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths pieces;
    offsetter.Execute(pieces, (ClipperLib::Orientation(path) ? distance : -distance) * kScale);

    Contour result;
    for (const ClipperLib::Path& piece : pieces) {
        if (piece.empty())
            continue;
        const std::size_t first = result.size();
        for (const ClipperLib::IntPoint& point : piece)
            result.emplace_back(static_cast<double>(point.X) / kScale, static_cast<double>(point.Y) / kScale,
                                0);
        if (!result.back().isEqualXY(result[first], 1e-5))
            result.push_back(result[first]);
        result[first].penUp = first > 0;
    }
    removeDuplicatePoints(result);
    restoreHeights(result, polygon, kMitreLimit * std::abs(distance) + kDuplicateTolerance);
    return result;
}

double largestReversedArea(const Contour& polygon)
{
    const ClipperLib::Path path = toPath(polygon);
    const auto reversed = ClipperLib::Orientation(path) ? ClipperLib::pftNegative : ClipperLib::pftPositive;
    ClipperLib::Clipper clipper;
    ClipperLib::Paths regions;
    if (clipper.AddPath(path, ClipperLib::ptSubject, true))
        clipper.Execute(ClipperLib::ctUnion, regions, reversed, reversed);
    double largest = 0;
    for (const ClipperLib::Path& region : regions)
        largest = std::max(largest, ClipperLib::Area(region));
    return largest / (kScale * kScale);
}

} // namespace CindralGui
