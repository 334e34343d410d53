// Chooses how a contour is offset: by its radius, as a polygon, or element by element.
// The signed distance is positive to the right of the direction of travel.
#include "Gui/Contours/KerfOffset.h"

#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Offset/ArcOffset.h"
#include "Gui/Contours/Offset/PolygonOffset.h"
#include "Gui/Contours/Resampling.h"

#include <algorithm>

namespace CindralGui {

namespace {

/// The arcs as chords that stay within 0.001 of them, and no point twice.
Contour polygonOf(const Contour& contour)
{
    std::vector<Geometry::Vector3d> points;
    contourToPoints(contour, points);
    Contour polygon;
    polygon.reserve(points.size());
    for (const Geometry::Vector3d& point : points)
        polygon.emplace_back(point.x, point.y, point.z);
    return polygon;
}

void offsetCircle(Contour& contour, double growth)
{
    U5_Pnt& circle = contour[1];
    circle.radius += growth;
    if (!(circle.radius > 0)) {
        contour.clear();
        return;
    }
    contour[0].x = circle.getEndPoint().x;
    contour[0].y = circle.getEndPoint().y;
}

} // namespace

bool offsetContour(Contour& contour, const KerfOffset& kerf, bool clockwise)
{
    const double halfKerf = kerf.offset / 2;
    if (contour.size() == 2 && contour[1].isFullCircle()) {
        offsetCircle(contour, kerf.inside ? -std::abs(halfKerf) : std::abs(halfKerf));
        return true;
    }
    if (contour.size() == 2 && contour[0].isPoint() && contour[1].isPoint())
        return false;

    const double distance = kerf.inside == clockwise ? halfKerf : -halfKerf;
    if (std::any_of(contour.begin(), contour.end(), [](const U5_Pnt& vertex) { return vertex.isArc(); })) {
        if (std::optional<Contour> result = offsetKeepingArcs(contour, distance)) {
            contour = std::move(*result);
            return true;
        }
    }
    // Arcs get here when the outline crosses itself: better cut as chords than not at all.
    contour = offsetPolygon(polygonOf(contour), distance);
    return true;
}

bool hasReversedLobe(const Contour& contour)
{
    constexpr double kSagitta = 0.005;
    constexpr double kSmallestLobe = 1; // square millimetres
    if (contour.size() < 3)
        return false;
    Contour polygon;
    for (const U5_Pnt& vertex : contour) {
        if (vertex.isArc())
            forEachSample(vertex, std::sqrt(8 * kSagitta / vertex.radius),
                          [&](const U5_Pnt& p) { polygon.push_back(p); });
        polygon.push_back(endOf(vertex));
    }
    return largestReversedArea(polygon) > kSmallestLobe;
}

} // namespace CindralGui
