// Decides which ends join where more than two ends of open pieces meet.
// The pieces are the edges of a graph whose nodes are the meeting points. Pieces that hang loose and pieces
// that only link two loops are taken away first, and are open; of what is left, the outer boundary of each
// connected part is a closed loop, split where it passes a point twice. That is repeated until nothing is
// left, so a hole that touches its outline at a corner is a loop of its own, too.
#include "Gui/DrawingImport/BranchPoints.h"

#include "App/Entities/PolyLine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace CindralGui {

using namespace Cindral;
using Geometry::Vector3d;

namespace {

constexpr double kFullTurn = 2.0 * Geometry::kPi;
/// Directions that differ by less are the same, and the way the pieces bend decides.
constexpr double kSameDirection = 1e-9;

/// How a piece leaves a meeting point: its direction there, and how it bends away from it, left positive.
struct Leaving {
    double angle = 0.0;
    double bend = 0.0;
    double length = 0.0;
    Vector3d far;
};

std::optional<Segment> endSegment(const KestCAMGeomEntity& curve, bool atStart)
{
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve)) {
        if (chain->getSegments().empty())
            return std::nullopt;
        return atStart ? chain->getSegments().front() : chain->getSegments().back().flipped();
    }
    const std::optional<Segment> only = singleSegmentOf(curve);
    if (!only)
        return std::nullopt;
    return atStart ? *only : only->flipped();
}

double segmentLength(const Segment& s)
{
    return s.isArc() ? s.getRadius() * s.sweep() : distanceXY(s.getStartPoint(), s.getEndPoint());
}

/// Twice the area that the piece sweeps about the origin, travelled from its start.
double twiceSweptArea(const KestCAMGeomEntity& curve)
{
    const auto ofSegment = [](const Segment& s) {
        double twice = s.getStartPoint().cross(s.getEndPoint()).z;
        if (s.isArc())
            twice += (s.isReversed() ? -1.0 : 1.0) * s.getRadius() * s.getRadius() *
                     (s.sweep() - std::sin(s.sweep()));
        return twice;
    };
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve)) {
        double twice = 0.0;
        for (const Segment& s : chain->getSegments())
            twice += ofSegment(s);
        return twice;
    }
    const std::optional<Segment> only = singleSegmentOf(curve);
    return only ? ofSegment(*only) : 0.0;
}

double curveLength(const KestCAMGeomEntity& curve)
{
    if (const auto* chain = dynamic_cast<const KestCAMPolyLine*>(&curve)) {
        double length = 0.0;
        for (const Segment& s : chain->getSegments())
            length += segmentLength(s);
        return length;
    }
    const std::optional<Segment> only = singleSegmentOf(curve);
    return only ? segmentLength(*only) : 0.0;
}

Leaving leavingAlong(const Segment& s, double length, const Vector3d& far)
{
    Leaving leaving{0.0, 0.0, length, far};
    if (!s.isArc()) {
        leaving.angle = calculateAngle(s.getStartPoint(), s.getEndPoint());
    } else {
        const double radial = calculateAngle(s.getCenterPoint(), s.getStartPoint());
        const double turn = s.isReversed() ? -1.0 : 1.0;
        leaving.angle = wrappedAngle(radial + turn * Geometry::kPi / 2.0);
        leaving.bend = s.getRadius() > 0.0 ? turn / s.getRadius() : 0.0;
    }
    if (leaving.angle > kFullTurn - kSameDirection)
        leaving.angle = 0.0;
    return leaving;
}

/// Counter-clockwise from the east; pieces that set off the same way follow the way they bend. What is left
/// is settled by the pieces' own size and place, never by their order in the file.
bool isBefore(const Leaving& a, const Leaving& b)
{
    if (std::abs(a.angle - b.angle) > kSameDirection)
        return a.angle < b.angle;
    if (a.bend != b.bend)
        return a.bend < b.bend;
    if (a.length != b.length)
        return a.length < b.length;
    if (a.far.x != b.far.x)
        return a.far.x < b.far.x;
    return a.far.y < b.far.y;
}

class UnionFind {
public:
    explicit UnionFind(std::size_t size) : m_parent(size) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    std::size_t root(std::size_t a)
    {
        while (m_parent[a] != a)
            a = m_parent[a] = m_parent[m_parent[a]];
        return a;
    }
    void unite(std::size_t a, std::size_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<std::size_t> m_parent;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool hasSegments(const KestCAMGeomEntity* curve)
{
    return curve != nullptr && endSegment(*curve, true).has_value();
}

Vector3d pointOfEnd(const std::vector<const KestCAMGeomEntity*>& curves, std::size_t e)
{
    return e % 2 == 0 ? curves[e / 2]->getStartPoint() : curves[e / 2]->getEndPoint();
}

/// For each end, the number of its meeting point, or kNone; and how many counted ends meet at each.
struct Meetings {
    std::vector<std::size_t> nodeOf;
    std::vector<int> degree;
};

Meetings findMeetings(const std::vector<const KestCAMGeomEntity*>& curves, const std::vector<bool>& counts,
                      const Geometry::BoxIndex& index, double tolerance)
{
    const std::size_t ends = 2 * curves.size();
    std::vector<bool> isPiece(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i)
        isPiece[i] = hasSegments(curves[i]);
    // Pieces shorter than the tolerance meet only their neighbours, not the neighbours' other ends.
    const auto reach = [&](std::size_t e) {
        return std::min(tolerance, distanceXY(pointOfEnd(curves, e), pointOfEnd(curves, e ^ 1U)) / 2.0);
    };
    const auto isAlike = [&](std::size_t a, std::size_t b) {
        return curves[a]->getLayerName() == curves[b]->getLayerName() &&
               curves[a]->getLineStyle() == curves[b]->getLineStyle();
    };
    // An end meets the nearest others within the tolerance, so that a rounded corner whose arc is shorter
    // than the tolerance stays two meetings, one at each end of the arc.
    std::vector<std::vector<std::pair<std::size_t, double>>> near(ends);
    std::vector<double> nearest(ends, HUGE_VAL);
    for (std::size_t e = 0; e < ends; ++e) {
        if (!isPiece[e / 2])
            continue;
        const Vector3d point = pointOfEnd(curves, e);
        for (const std::size_t other : index.around(point, tolerance)) {
            if (other / 2 == e / 2 || !isPiece[other / 2] || !isAlike(e / 2, other / 2))
                continue;
            const double gap = distanceXY(point, pointOfEnd(curves, other));
            nearest[e] = std::min(nearest[e], gap);
            if (gap <= std::min(reach(e), reach(other)))
                near[e].emplace_back(other, gap);
        }
    }
    UnionFind meetings(ends);
    for (std::size_t e = 0; e < ends; ++e)
        for (const auto& [other, gap] : near[e])
            if (gap <= nearest[e] + kOnCurve || gap <= nearest[other] + kOnCurve)
                meetings.unite(e, other);

    Meetings found{std::vector<std::size_t>(ends, kNone), {}};
    std::vector<std::size_t> nodeOfRoot(ends, kNone);
    for (std::size_t e = 0; e < ends; ++e) {
        if (!isPiece[e / 2])
            continue;
        std::size_t& node = nodeOfRoot[meetings.root(e)];
        if (node == kNone) {
            node = found.degree.size();
            found.degree.push_back(0);
        }
        found.nodeOf[e] = node;
        if (counts[e / 2])
            ++found.degree[node];
    }
    return found;
}

/// The pieces as a graph: end e of piece e / 2 lies at node m_node[e].
class Graph {
public:
    Graph(const std::vector<const KestCAMGeomEntity*>& curves, const std::vector<bool>& counts,
          const Meetings& meetings)
        : m_curves(curves),
          m_node(meetings.nodeOf),
          m_leaving(2 * curves.size()),
          m_area(curves.size(), 0.0),
          m_active(curves.size(), false),
          m_nodes(meetings.degree.size())
    {
        for (std::size_t e = 0; e < 2 * curves.size(); ++e) {
            if (m_node[e] == kNone)
                continue;
            Node& node = m_nodes[m_node[e]];
            const Vector3d point = endPoint(e);
            if (node.ends.empty() || point.x < node.point.x ||
                (point.x == node.point.x && point.y < node.point.y))
                node.point = point;
            node.ends.push_back(e);
            node.degree = meetings.degree[m_node[e]];
        }

        for (std::size_t i = 0; i < curves.size(); ++i) {
            if (!isPiece(i))
                continue;
            const double length = curveLength(*curves[i]);
            for (const bool atStart : {true, false}) {
                const std::optional<Segment> s = endSegment(*curves[i], atStart);
                const std::size_t e = 2 * i + (atStart ? 0 : 1);
                m_leaving[e] = leavingAlong(*s, length, endPoint(e ^ 1U));
            }
            m_area[i] = twiceSweptArea(*curves[i]);
            m_active[i] = counts[i];
        }
        for (Node& node : m_nodes)
            std::sort(node.ends.begin(), node.ends.end(),
                      [this](std::size_t a, std::size_t b) { return isBefore(m_leaving[a], m_leaving[b]); });
    }

    struct Node {
        Vector3d point;
        /// Counter-clockwise.
        std::vector<std::size_t> ends;
        int degree = 0;
    };

    bool isPiece(std::size_t i) const { return m_node[2 * i] != kNone; }
    Vector3d endPoint(std::size_t e) const { return pointOfEnd(m_curves, e); }

    std::vector<Node>& nodes() { return m_nodes; }
    std::size_t nodeOf(std::size_t e) const { return m_node[e]; }
    bool isActive(std::size_t i) const { return m_active[i]; }
    void retire(std::size_t i) { m_active[i] = false; }
    /// Twice the area swept by the piece, travelled from this end.
    double twiceAreaFrom(std::size_t e) const { return e % 2 == 0 ? m_area[e / 2] : -m_area[e / 2]; }
    std::size_t pieces() const { return m_curves.size(); }

private:
    const std::vector<const KestCAMGeomEntity*>& m_curves;
    std::vector<std::size_t> m_node;
    std::vector<Leaving> m_leaving;
    std::vector<double> m_area;
    std::vector<bool> m_active;
    std::vector<Node> m_nodes;
};

class Decomposition {
public:
    explicit Decomposition(Graph& graph) : m_graph(graph), m_partner(2 * graph.pieces(), kNone) {}

    /// Pairs the ends of each closed loop, and those of open pieces where exactly two of them end.
    std::vector<std::size_t> run()
    {
        for (std::size_t i = 0; i < m_graph.pieces(); ++i)
            if (m_graph.isActive(i) && m_graph.nodeOf(2 * i) == m_graph.nodeOf(2 * i + 1)) {
                pair(2 * i, 2 * i + 1);
                m_graph.retire(i);
            }
        std::vector<std::size_t> open;
        for (;;) {
            pruneLoose(open);
            if (!removeLinks(open))
                break;
            pruneLoose(open);
            if (!takeOuterLoops(open))
                break;
        }
        pairOpenEnds(open);
        return m_partner;
    }

private:
    std::vector<std::size_t> activeEnds(std::size_t node) const
    {
        std::vector<std::size_t> ends;
        for (const std::size_t e : m_graph.nodes()[node].ends)
            if (m_graph.isActive(e / 2))
                ends.push_back(e);
        return ends;
    }

    void pair(std::size_t a, std::size_t b)
    {
        m_partner[a] = b;
        m_partner[b] = a;
    }

    /// Pieces with an end that meets no other are open, and may leave another one loose.
    void pruneLoose(std::vector<std::size_t>& open)
    {
        std::vector<std::size_t> loose;
        for (std::size_t node = 0; node < m_graph.nodes().size(); ++node)
            if (activeEnds(node).size() == 1)
                loose.push_back(node);
        while (!loose.empty()) {
            const std::size_t node = loose.back();
            loose.pop_back();
            const std::vector<std::size_t> ends = activeEnds(node);
            if (ends.size() != 1)
                continue;
            m_graph.retire(ends[0] / 2);
            open.push_back(ends[0] / 2);
            const std::size_t other = m_graph.nodeOf(ends[0] ^ 1U);
            if (activeEnds(other).size() == 1)
                loose.push_back(other);
        }
    }

    /// Pieces that lie on no loop, found as the bridges of the graph. False when no piece is left.
    bool removeLinks(std::vector<std::size_t>& open)
    {
        const std::size_t count = m_graph.nodes().size();
        std::vector<int> found(count, -1);
        std::vector<int> low(count, 0);
        int clock = 0;
        bool anyLeft = false;
        struct Frame {
            std::size_t node;
            std::size_t viaEnd; ///< The end by which the node was reached, or kNone.
            std::vector<std::size_t> ends;
            std::size_t next = 0;
        };
        std::vector<std::size_t> links;
        for (std::size_t start = 0; start < count; ++start) {
            if (found[start] >= 0 || activeEnds(start).empty())
                continue;
            anyLeft = true;
            std::vector<Frame> stack{{start, kNone, activeEnds(start)}};
            found[start] = low[start] = clock++;
            while (!stack.empty()) {
                Frame& frame = stack.back();
                if (frame.next < frame.ends.size()) {
                    const std::size_t e = frame.ends[frame.next++];
                    if (frame.viaEnd != kNone && e == frame.viaEnd)
                        continue;
                    const std::size_t to = m_graph.nodeOf(e ^ 1U);
                    if (found[to] < 0) {
                        found[to] = low[to] = clock++;
                        stack.push_back({to, e ^ 1U, activeEnds(to)});
                    } else {
                        low[frame.node] = std::min(low[frame.node], found[to]);
                    }
                    continue;
                }
                const Frame done = std::move(stack.back());
                stack.pop_back();
                if (stack.empty())
                    break;
                Frame& parent = stack.back();
                low[parent.node] = std::min(low[parent.node], low[done.node]);
                if (low[done.node] > found[parent.node])
                    links.push_back(done.viaEnd / 2);
            }
        }
        for (const std::size_t piece : links) {
            m_graph.retire(piece);
            open.push_back(piece);
        }
        return anyLeft;
    }

    /// The end by which a walk that arrived by `arriving` leaves its node: the next piece counter-clockwise
    /// from the one it came by, the sharpest turn to the right, so that the walk keeps the outside on its
    /// right. Round the outer boundary such a walk runs counter-clockwise, and round every inner face the
    /// other way.
    std::size_t nextEnd(std::size_t arriving) const
    {
        const std::vector<std::size_t> ends = activeEnds(m_graph.nodeOf(arriving));
        const auto at = std::find(ends.begin(), ends.end(), arriving);
        return ends[(static_cast<std::size_t>(at - ends.begin()) + 1) % ends.size()];
    }

    /// For each connected part, the walk round it with the greatest area is its outer boundary. Each loop of
    /// that walk is closed. False when nothing was left to take.
    bool takeOuterLoops(std::vector<std::size_t>& open)
    {
        const std::size_t ends = 2 * m_graph.pieces();
        std::vector<bool> walked(ends, false);
        std::map<std::size_t, std::pair<double, std::vector<std::size_t>>> outerOfPart;
        const std::vector<std::size_t> partOf = parts();
        for (std::size_t first = 0; first < ends; ++first) {
            if (walked[first] || !m_graph.isActive(first / 2))
                continue;
            std::vector<std::size_t> walk;
            double twiceArea = 0.0;
            for (std::size_t e = first; !walked[e]; e = nextEnd(e ^ 1U)) {
                walked[e] = true;
                walk.push_back(e);
                twiceArea += m_graph.twiceAreaFrom(e);
            }
            const auto [entry, isNew] = outerOfPart.try_emplace(partOf[first / 2], twiceArea, walk);
            if (!isNew && twiceArea > entry->second.first)
                entry->second = {twiceArea, std::move(walk)};
        }
        if (outerOfPart.empty())
            return false;
        for (auto& [part, outer] : outerOfPart)
            if (!takeLoopsOf(outer.second))
                for (std::size_t i = 0; i < m_graph.pieces(); ++i)
                    if (m_graph.isActive(i) && partOf[i] == part) {
                        m_graph.retire(i);
                        open.push_back(i);
                    }
        return true;
    }

    std::vector<std::size_t> parts() const
    {
        UnionFind joined(m_graph.nodes().size());
        for (std::size_t i = 0; i < m_graph.pieces(); ++i)
            if (m_graph.isActive(i))
                joined.unite(m_graph.nodeOf(2 * i), m_graph.nodeOf(2 * i + 1));
        std::vector<std::size_t> part(m_graph.pieces(), kNone);
        for (std::size_t i = 0; i < m_graph.pieces(); ++i)
            if (m_graph.isActive(i))
                part[i] = joined.root(m_graph.nodeOf(2 * i));
        return part;
    }

    /// Splits the walk where it comes back to a node. False when that gives no loop.
    bool takeLoopsOf(const std::vector<std::size_t>& walk)
    {
        std::vector<std::size_t> path;
        std::map<std::size_t, std::size_t> leftAt{{m_graph.nodeOf(walk.front()), 0}};
        bool tookAny = false;
        for (const std::size_t e : walk) {
            path.push_back(e);
            const std::size_t arrived = m_graph.nodeOf(e ^ 1U);
            const auto back = leftAt.find(arrived);
            if (back == leftAt.end()) {
                leftAt[arrived] = path.size();
                continue;
            }
            const std::vector<std::size_t> loop(path.begin() + static_cast<std::ptrdiff_t>(back->second),
                                                path.end());
            path.resize(back->second);
            for (const std::size_t left : loop)
                leftAt.erase(m_graph.nodeOf(left));
            leftAt[arrived] = path.size();
            // There and back along one piece is no loop.
            if (loop.size() == 2 && loop[0] / 2 == loop[1] / 2)
                continue;
            for (std::size_t k = 0; k < loop.size(); ++k) {
                pair(loop[k] ^ 1U, loop[(k + 1) % loop.size()]);
                m_graph.retire(loop[k] / 2);
            }
            tookAny = true;
        }
        return tookAny;
    }

    void pairOpenEnds(const std::vector<std::size_t>& open)
    {
        std::map<std::size_t, std::vector<std::size_t>> openEnds;
        for (const std::size_t piece : open)
            for (const std::size_t e : {2 * piece, 2 * piece + 1})
                openEnds[m_graph.nodeOf(e)].push_back(e);
        for (const auto& [node, ends] : openEnds)
            if (ends.size() == 2 && ends[0] / 2 != ends[1] / 2)
                pair(ends[0], ends[1]);
    }

    Graph& m_graph;
    std::vector<std::size_t> m_partner;
};

} // namespace

BranchPoints::BranchPoints(const std::vector<const KestCAMGeomEntity*>& curves,
                           const std::vector<bool>& copies, const Geometry::BoxIndex& ends, double tolerance)
{
    std::vector<bool> counts(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i)
        counts[i] = curves[i] != nullptr && !copies[i];
    const Meetings meetings = findMeetings(curves, counts, ends, tolerance);
    if (std::none_of(meetings.degree.begin(), meetings.degree.end(), [](int degree) { return degree > 2; }))
        return;
    Graph graph(curves, counts, meetings);

    const std::vector<std::size_t> partner = Decomposition(graph).run();
    m_partner.assign(2 * curves.size(), kFree);
    for (const Graph::Node& node : graph.nodes()) {
        if (node.degree <= 2)
            continue;
        m_points.push_back(node.point);
        for (const std::size_t e : node.ends)
            m_partner[e] = partner[e] == kNone ? kNoPartner : partner[e];
    }
    std::sort(m_points.begin(), m_points.end(),
              [](const Vector3d& a, const Vector3d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

bool BranchPoints::mayJoin(std::size_t end, std::size_t other) const
{
    if (m_partner.empty())
        return true;
    if (m_partner[end] != kFree)
        return m_partner[end] == other;
    if (m_partner[other] != kFree)
        return m_partner[other] == end;
    return true;
}

} // namespace CindralGui
