// First stage: reads a contour as a closed chain of elements.
// Real drawings repeat points and miss their joints by a little; neither may become an edge to offset.
#include "Gui/Contours/Angles.h"
#include "Gui/Contours/Offset/Stages.h"

namespace CindralGui::Offset {

using Geometry::Vector3d;

namespace {

/// A segment that ends this far short of, or beyond, the start of an arc is meant to end there.
constexpr double kOvershoot = 0.05;

void dropDegenerateVertices(Contour& contour, double tolerance)
{
    U5_Pnt position = startOf(contour.front());
    // A first point comes last, as the end of the move that closes the contour.
    const std::size_t first = contour.front().isArc() ? 0 : 1;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        U5_Pnt& vertex = contour[(first + i) % contour.size()];
        if (vertex.isArc())
            vertex.drop = vertex.radius * std::abs(vertex.endAngle - vertex.startAngle) <= tolerance;
        else
            vertex.drop = !vertex.isPoint() || vertex.isEqualXY(position, tolerance);
        if (!vertex.drop)
            position = endOf(vertex);
    }
}

bool canEndAt(const Element& line, const Vector3d& point, double negligible)
{
    const double gap = Geometry::distance(line.to, point);
    const double sideways = std::abs(line.tangentAt(1).cross(point - line.to).z);
    return gap < std::min(kOvershoot, line.length()) && sideways <= negligible;
}

} // namespace

std::size_t nextVertex(const Contour& contour, std::size_t index)
{
    std::size_t next = (index + 1) % contour.size();
    while (next != index && contour[next].drop)
        next = (next + 1) % contour.size();
    return next;
}

std::size_t prevVertex(const Contour& contour, std::size_t index)
{
    std::size_t prev = (index + contour.size() - 1) % contour.size();
    while (prev != index && contour[prev].drop)
        prev = (prev + contour.size() - 1) % contour.size();
    return prev;
}

Outline::Outline(Contour contour, double tolerance)
{
    if (contour.empty())
        return;
    dropDegenerateVertices(contour, tolerance);
    const std::size_t first = nextVertex(contour, contour.front().isArc() ? contour.size() - 1 : 0);
    if (contour[first].drop)
        return;
    std::size_t index = first;
    do {
        const Element element =
            Element::into(contour[index], endOf(contour[prevVertex(contour, index)]).toPoint2d());
        if (element.length() > 0)
            m_elements.push_back(element);
        index = nextVertex(contour, index);
    } while (index != first);
    closeGaps(1.5 * tolerance); // the same as a distance, with room to spare

    std::vector<Geometry::BoundBox2d> boxes;
    boxes.reserve(m_elements.size());
    for (const Element& element : m_elements)
        boxes.push_back(element.box());
    m_index = Geometry::BoxIndex(boxes);
}

/// A segment starts wherever the path stands, so only the start of an arc can leave a gap.
void Outline::closeGaps(double negligible)
{
    std::vector<Element> chain;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        chain.push_back(m_elements[i]);
        const Vector3d end = m_elements[i].to;
        const Vector3d start = m_elements[after(i)].from;
        const double gap = Geometry::distance(end, start);
        if (!chain.back().isArc() && canEndAt(chain.back(), start, negligible))
            chain.back().to = start;
        else if (gap > negligible)
            chain.push_back(Element::line(end, start));
        else
            m_slack = std::max(m_slack, gap);
    }
    m_elements = std::move(chain);
}

double Outline::clearance(const Vector3d& p, double reach) const
{
    double least = reach;
    for (const std::size_t id : m_index.around(p, reach))
        least = std::min(least, m_elements[id].distanceTo(p));
    return least;
}

} // namespace CindralGui::Offset
