// Angle arithmetic and arc sampling for the contour steps.
// Nothing here loops on its input, so a huge or non-finite value cannot hang a job.
#pragma once

#include "Geometry/Units.h"
#include "Gui/Contours/U5_Pnt.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {

/// The same direction in [0, 2 pi).
inline double withinTurn(double angle)
{
    const double reduced = angle - Geometry::kTwoPi * std::floor(angle / Geometry::kTwoPi);
    return reduced < Geometry::kTwoPi ? reduced : 0;
}

/// The angle plus as many whole turns as it takes not to lie below `least`.
inline double raisedTo(double angle, double least)
{
    return angle < least ? angle + Geometry::kTwoPi * std::ceil((least - angle) / Geometry::kTwoPi) : angle;
}

inline double opposite(double angle)
{
    return angle >= Geometry::kPi ? angle - Geometry::kPi : angle + Geometry::kPi;
}

/// Where the move into a vertex ends. Unlike getEndPoint, it keeps a point's other fields.
inline U5_Pnt endOf(const U5_Pnt& vertex)
{
    return vertex.isArc() ? vertex.getEndPoint() : vertex;
}

inline U5_Pnt startOf(const U5_Pnt& vertex)
{
    return vertex.isArc() ? vertex.getStartPoint() : vertex;
}

/// Visits the points of an arc, `step` radians apart, from its start for as long as they lie on it.
/// The end point is the caller's to add. `Real` is the precision of the running angle.
template <class Real = double, class Visit>
void forEachSample(const U5_Pnt& arc, double step, const Visit& visit)
{
    constexpr int kMaxSamples = 1'000'000;
    const double span = std::abs(arc.endAngle - arc.startAngle);
    if (!std::isfinite(span) || std::isnan(step))
        return;
    const double direction = arc.isCounterClockwise() ? 1 : -1;
    const double stride = direction * std::max(std::abs(step), span / kMaxSamples);
    auto angle = static_cast<Real>(arc.startAngle);
    for (int count = 0; count <= kMaxSamples; ++count) {
        visit(U5_Pnt(arc.x + arc.radius * std::cos(angle), arc.y + arc.radius * std::sin(angle), arc.z));
        angle = static_cast<Real>(angle + stride);
        if (span == 0 || direction * (arc.endAngle - angle) < 0)
            return;
    }
}

/// forEachSample in single precision, in which the machine's tube paths are sampled. On large radii and
/// tiny steps that would leave the circle or stop advancing, so those get double precision.
template <class Visit>
void forEachFloatSample(const U5_Pnt& arc, double step, const Visit& visit)
{
    constexpr double kLargestRadius = 1000;
    constexpr double kSmallestStep = 1e-5;
    constexpr double kLargestAngle = 4 * Geometry::kTwoPi;
    if (arc.radius <= kLargestRadius && step >= kSmallestStep && std::abs(arc.startAngle) <= kLargestAngle)
        forEachSample<float>(arc, step, visit);
    else
        forEachSample<double>(arc, step, visit);
}

} // namespace CindralGui
