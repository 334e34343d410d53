// Keeps track of the lines and arcs that are drawn twice.
// Twins have the same middle, so they are looked for there.
#include "Gui/DrawingImport/Twins.h"

#include "App/Entities/PolyLine.h"
#include "Geometry/BoxIndex.h"

#include <algorithm>

namespace CindralGui {

using namespace Cindral;

namespace {

/// A shorter piece could pass for the twin of its own neighbour.
constexpr double kShortestTwin = 10.0 * kOnCurve;

// The ends may match in either direction, as a copy may be drawn backwards. Ends alone do not tell
// a line from an arc, or two arcs that bulge to opposite sides, so the constructor compares the
// middles before it asks.
bool haveSameEnds(const KestCAMGeomEntity& a, const KestCAMGeomEntity& b)
{
    const auto runs = [&a](const Geometry::Vector3d& from, const Geometry::Vector3d& to) {
        return isSamePoint(a.getStartPoint(), from, kOnCurve) && isSamePoint(a.getEndPoint(), to, kOnCurve);
    };
    return runs(b.getStartPoint(), b.getEndPoint()) || runs(b.getEndPoint(), b.getStartPoint());
}

} // namespace

Twins::Twins(const std::vector<const KestCAMGeomEntity*>& curves)
    : m_pieces(curves.size()), m_copies(curves.size(), false)
{
    std::vector<Geometry::BoundBox2d> middles(curves.size());
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::optional<Segment> piece = curves[i] ? singleSegmentOf(*curves[i]) : std::nullopt;
        // Measured straight from end to end, so an arc whose ends nearly meet is passed over too,
        // however long it is.
        if (piece && distance(piece->getStartPoint(), piece->getEndPoint()) > kShortestTwin) {
            const Geometry::Vector3d middle = piece->midPoint();
            middles[i] = {middle.x, middle.y, middle.x, middle.y};
            pieces.push_back(i);
        }
    }

    const Geometry::BoxIndex index(middles);
    for (const std::size_t i : pieces) {
        const std::vector<std::size_t> near = index.around({middles[i].minX, middles[i].minY}, kOnCurve);
        // Looking only at earlier curves makes the later one of a pair the copy. If 2 and 5 are
        // twins, both sets get a 2, but only 5 is marked.
        const auto first = std::find_if(near.begin(), near.end(), [&](std::size_t k) {
            return k < i && curves[k]->getLayerName() == curves[i]->getLayerName() &&
                   haveSameEnds(*curves[k], *curves[i]);
        });
        if (first != near.end()) {
            m_pieces[i].insert(*first);
            m_pieces[*first].insert(*first);
            m_copies[i] = true;
            m_any = true;
        }
    }
}

bool Twins::overlap(std::size_t a, std::size_t b) const
{
    // Walks through the smaller set and looks up in the larger: 3 pieces against 500 take at most
    // 3 lookups.
    if (m_pieces[a].size() > m_pieces[b].size())
        std::swap(a, b);
    return std::any_of(m_pieces[a].begin(), m_pieces[a].end(),
                       [&](std::size_t piece) { return m_pieces[b].count(piece) != 0; });
}

// The swap makes sure that the smaller set is moved into the larger. `taken` is left with just the
// numbers that both sets had, so its set no longer describes that curve.
void Twins::merge(std::size_t chain, std::size_t taken)
{
    if (m_pieces[chain].size() < m_pieces[taken].size())
        m_pieces[chain].swap(m_pieces[taken]);
    m_pieces[chain].merge(m_pieces[taken]);
}

} // namespace CindralGui
