// Leads the head along a prepared contour, or to a raster block.
// A tube turns only under a lifted head, since its corners sweep higher than its sides.
#include "Gui/JobWriter/ContourWriter.h"

#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobStock.h"

#include <cmath>

namespace CindralGui {

namespace {

/// Turns. Below this the tube counts as standing still.
constexpr double kSameRotation = 0.001;

U5_Pnt atHeight(U5_Pnt point, double z)
{
    point.z = z;
    return point;
}

U5_Pnt raised(const U5_Pnt& point, double by)
{
    return atHeight(point, point.z + by);
}

/// Where the head must be for `vertex`: an arc vertex holds its centre, which is not on the path.
U5_Pnt startOf(U5_Pnt vertex)
{
    if (vertex.isArc()) {
        const U5_Pnt start = vertex.getStartPoint();
        vertex.x = start.x;
        vertex.y = start.y;
        vertex.kind = VertexKind::Point;
    }
    return vertex;
}

bool mustTurn(const JobEmitter& out, const U5_Pnt& target)
{
    return std::abs(target.u - out.lastPoint().u) > kSameRotation;
}

double hopOf(const JobEmitter& out)
{
    return out.currentTool() == JobTool::Engrave ? kShortHop : kHop;
}

/// Raises the pen by `penHeight` and the head to `z`.
void lift(JobEmitter& out, double penHeight, double z)
{
    const U5_Pnt lifted = atHeight(out.lastPoint(), z);
    out.writeSPU(penHeight);
    const int heldBackEndCut = out.penUp();
    out.moveTo(lifted);
    out.writeTubeEndCut(heldBackEndCut);
}

void liftAndTurn(JobEmitter& out, double height, double u)
{
    U5_Pnt turned = atHeight(out.lastPoint(), height);
    lift(out, height, height);
    turned.u = u;
    turned.penUp = true;
    out.moveTo(turned);
}

class ContourWalk {
public:
    explicit ContourWalk(JobEmitter& out) : m_out(out), m_wrap(out.wrap()), m_plunge(hopOf(out)) {}

    /// Gets the head away from the previous contour.
    void leaveFor(const U5_Pnt& first)
    {
        if (m_wrap.isTube() && mustTurn(m_out, first)) {
            liftAndTurn(m_out, travelHeight(m_wrap), first.u);
        } else if (m_wrap.isTube() && !m_wrap.hasCorners()) {
            lift(m_out, kHop, first.z + kHop);
            if (first.penUp)
                m_out.moveTo(raised(startOf(first), kHop));
        } else {
            m_out.writeSPU(hopOf(m_out));
            if (const int heldBackEndCut = m_out.penUp()) {
                m_out.moveTo(atHeight(m_out.lastPoint(), first.z + kHop));
                m_out.writeTubeEndCut(heldBackEndCut);
            }
            if (!m_wrap.isTube() && first.isArc() && first.penUp) {
                U5_Pnt above = atHeight(startOf(m_out.lastPoint()), hopOf(m_out));
                above.penUp = true;
                m_out.moveTo(above);
                m_out.moveTo(atHeight(startOf(first), above.z));
            }
        }
    }

    /// Travels to `start` and pierces there.
    void pierceAt(const U5_Pnt& start)
    {
        const double approach = m_wrap.isTube() ? start.z + kHop : hopOf(m_out);
        const bool cornerPasses = m_wrap.hasCorners() && mustTurn(m_out, start);
        U5_Pnt above = atHeight(m_out.lastPoint(), cornerPasses ? travelHeight(m_wrap) : approach);
        m_out.moveTo(above);
        if (m_wrap.isTube()) {
            above.u = start.u;
            m_out.moveTo(above);
        }
        m_out.moveTo(atHeight(start, approach));
        m_out.penDown();
        m_out.moveTo(start);
    }

    void follow(const U5_Pnt& vertex, bool isLast)
    {
        if (vertex.kind == VertexKind::EndCut)
            m_out.writeTubeEndCut(vertex.endCut);
        else if (vertex.penUp)
            travel(vertex);
        else
            cut(vertex, isLast);
    }

private:
    void travel(const U5_Pnt& vertex)
    {
        m_plunge = vertex.marker == Marker::kGap ? kShortHop : hopOf(m_out);
        const bool travelling = m_out.lastPoint().penUp;
        // Within a gap the head follows the surface in small steps; from a gap to another cut it does not.
        const bool swings =
            std::abs(vertex.u - m_out.lastPoint().u) > (travelling ? kLongestLowTurn : kSameRotation);
        if (m_wrap.hasCorners() && swings) {
            liftAndTurn(m_out, static_cast<float>(travelHeight(m_wrap)), vertex.u);
            m_plunge = kHop;
            m_out.moveTo(raised(startOf(vertex), m_plunge));
        } else if (!travelling) {
            lift(m_out, m_plunge, m_out.lastPoint().z + m_plunge);
        }
        draw(raised(vertex, m_plunge), false);
    }

    void cut(const U5_Pnt& vertex, bool isLast)
    {
        if (m_out.penIsUp()) {
            m_out.penDown();
            m_out.moveTo(raised(m_out.lastPoint(), -m_plunge));
        }
        // The last move closes the contour, however short it is.
        draw(vertex, isLast);
    }

    void draw(const U5_Pnt& vertex, bool force)
    {
        if (vertex.isArc())
            m_out.writeArc(vertex);
        else if (vertex.isPoint())
            m_out.moveTo(vertex, force);
    }

    JobEmitter& m_out;
    const WrapQVJ& m_wrap;
    double m_plunge; ///< how far above the surface the head travels, and so how far it comes down again
};

} // namespace

void writeContour(JobEmitter& out, const Contour& contour, JobTool tool)
{
    if (contour.empty())
        return;
    out.startAt(startOf(contour.front()));
    out.toolChange(tool);

    auto vertex = contour.begin();
    if (vertex->kind == VertexKind::EndCut)
        out.writeTubeEndCut((vertex++)->endCut);
    if (vertex == contour.end())
        return;

    ContourWalk walk(out);
    if (!out.penIsUp() || vertex->penUp)
        walk.leaveFor(*vertex);
    if (!vertex->penUp) {
        walk.pierceAt(startOf(*vertex));
        if (!vertex->isArc())
            ++vertex;
    }
    for (; vertex != contour.end(); ++vertex)
        walk.follow(*vertex, vertex + 1 == contour.end());
}

void writePicture(JobEmitter& out, std::string_view block, const U5_Pnt& centre)
{
    const WrapQVJ& wrap = out.wrap();
    const U5_Pnt start = wrap.isTube() ? wrap.wrapRectangle(centre) : atHeight(centre, 0.0);
    out.startAt(start);
    out.toolChange(JobTool::Raster);
    if (!wrap.isTube())
        lift(out, kShortHop, kShortHop);
    else if (mustTurn(out, start))
        liftAndTurn(out, cornerClearance(wrap), start.u);
    else
        lift(out, out.lastPoint().z + kShortHop, out.lastPoint().z + kShortHop);
    out.moveTo(raised(start, kShortHop));
    out.penDown();
    out.writeBlock(block);
}

void writeFinalLift(JobEmitter& out)
{
    const double height = out.wrap().isTube() ? travelHeight(out.wrap()) : out.lastPoint().z + hopOf(out);
    lift(out, height, height);
}

} // namespace CindralGui
