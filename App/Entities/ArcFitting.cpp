// Turns runs of short chords back into arcs.
// An arc grows corner by corner, always through the start of its run and the two newest corners.
#include "App/Entities/ArcFitting.h"

#include "Geometry/Units.h"

#include <algorithm>
#include <vector>

namespace Cindral {

using Geometry::kTwoPi;
using Geometry::Vector3d;

namespace {

constexpr std::size_t kFewestChords = 4;
/// Corners closer than this are one.
constexpr double kSameCorner = 0.0005;
/// A longer line is meant to be straight, and a sharper turn is meant to be a corner.
constexpr double kLongestChord = 3.0;
constexpr double kSharpestTurn = 0.1;
/// How far the start may wander around the centre, in radians, while the circle counts as the same.
constexpr double kSameStartAngle = 0.05;

double angleBetween(double a, double b)
{
    return std::abs(std::remainder(a - b, kTwoPi));
}

class ArcFitter {
public:
    ArcFitter(const std::vector<Vector3d>& corners, double tolerance, std::deque<Segment>& output)
        : m_corners(corners), m_tolerance(tolerance), m_output(output)
    {}

    void run()
    {
        for (std::size_t next = 3; next < m_corners.size(); ++next) {
            std::optional<Segment> longer = extendedTo(next);
            if (!longer)
                endRunAt(next - 1);
            m_arc = longer;
        }
        endRunAt(m_corners.size() - 1);
    }

private:
    std::optional<Segment> extendedTo(std::size_t next) const
    {
        const Vector3d& from = m_corners[next - 1];
        const Vector3d& to = m_corners[next];
        const double heading =
            m_arc ? m_arc->getEndAngle() + (m_arc->isReversed() ? -1.0 : 1.0) * Geometry::kHalfPi
                  : calculateAngle(m_corners[next - 2], from);
        const double turn = angleBetween(heading, calculateAngle(from, to));
        // The chain's first run may be coarse: nothing is known yet of how finely the curve was sampled.
        if (m_runStart > 0 && (distance(from, to) > kLongestChord || turn > kSharpestTurn))
            return std::nullopt;

        const std::optional<Segment> fit = SegmentArc::through(m_corners[m_runStart], from, to);
        if (!fit || (m_arc && !isSameCircle(*fit) && turn * fit->getRadius() >= m_tolerance))
            return std::nullopt;
        return followsRun(*fit, next) ? fit : std::nullopt;
    }

    bool isSameCircle(const Segment& fit) const
    {
        return m_arc && fit.isReversed() == m_arc->isReversed() &&
               std::abs(fit.getRadius() - m_arc->getRadius()) < m_tolerance &&
               angleBetween(fit.getStartAngle(), m_arc->getStartAngle()) < kSameStartAngle;
    }

    bool followsRun(const Segment& fit, std::size_t last) const
    {
        const auto isNear = [&](const Vector3d& point) {
            const Vector3d spoke = point - fit.getCenterPoint();
            return std::abs(spoke.length() - fit.getRadius()) <= m_tolerance &&
                   fit.contains(fit.getCenterPoint() + spoke.normalized() * fit.getRadius());
        };
        for (std::size_t i = m_runStart + 1; i <= last; ++i) {
            const bool isStraight = distance(m_corners[i - 1], m_corners[i]) > kLongestChord;
            if (!isNear(m_corners[i]) || (isStraight && !isNear((m_corners[i - 1] + m_corners[i]) / 2.0)))
                return false;
        }
        return true;
    }

    void endRunAt(std::size_t last)
    {
        if (m_arc)
            m_output.push_back(*m_arc);
        else
            for (std::size_t i = m_runStart; i < last; ++i)
                m_output.push_back(SegmentLine(m_corners[i], m_corners[i + 1]));
        m_runStart = last;
    }

    const std::vector<Vector3d>& m_corners;
    double m_tolerance;
    std::deque<Segment>& m_output;
    std::size_t m_runStart = 0;
    std::optional<Segment> m_arc;
};

template <typename Iterator>
std::vector<Vector3d> cornersOf(Iterator first, Iterator last)
{
    std::vector<Vector3d> corners{first->getStartPoint()};
    for (Iterator line = first; line != last; ++line)
        if (corners.size() == 1 || distance(corners.back(), line->getEndPoint()) > kSameCorner)
            corners.push_back(line->getEndPoint());
    corners.back() = std::prev(last)->getEndPoint();
    return corners;
}

} // namespace

std::deque<Segment> fitArcs(const std::deque<Segment>& chain, double tolerance)
{
    std::deque<Segment> output;
    for (auto first = chain.begin(); first != chain.end();) {
        const auto last =
            std::find_if(first, chain.end(), [](const Segment& segment) { return segment.isArc(); });
        if (static_cast<std::size_t>(last - first) >= kFewestChords) {
            const std::vector<Vector3d> corners = cornersOf(first, last);
            ArcFitter(corners, tolerance, output).run();
            first = last;
        } else {
            output.push_back(*first++);
        }
    }
    return output;
}

} // namespace Cindral
