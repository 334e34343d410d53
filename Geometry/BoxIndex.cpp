// Finds the boxes near a place among thousands.
// The only file that pays for compiling Boost.Geometry.
#include "Geometry/BoxIndex.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

namespace Geometry {
namespace {

namespace bg = boost::geometry;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::size_t>;

// Clamping keeps the order of coordinates, so boxes that overlap still overlap afterwards. With
// both sides at most 2e100 long an area stays below 1e201, while the widest valid BoundBox2d would
// overflow. Callers check isValid() first, which also keeps a NaN away from the clamp.
Box toBox(const BoundBox2d& box)
{
    // The tree compares areas, which must stay finite.
    constexpr double kLimit = 1e100;
    const auto bounded = [&](double value) { return std::clamp(value, -kLimit, kLimit); };
    return {{bounded(box.minX), bounded(box.minY)}, {bounded(box.maxX), bounded(box.maxY)}};
}

} // namespace

struct BoxIndex::Tree {
    bg::index::rtree<Entry, bg::index::quadratic<16>> entries;
};

BoxIndex::BoxIndex() : m_tree(std::make_unique<Tree>()) {}

BoxIndex::BoxIndex(const std::vector<BoundBox2d>& boxes) : BoxIndex()
{
    std::vector<Entry> entries;
    entries.reserve(boxes.size());
    // The id is the position in the list, not in the tree: if the second of three boxes is empty,
    // the tree holds ids 0 and 2.
    for (std::size_t id = 0; id < boxes.size(); ++id)
        if (boxes[id].isValid())
            entries.emplace_back(toBox(boxes[id]), id);
    // Building the tree from the whole range packs it, which is faster than inserting the entries
    // one by one.
    m_tree->entries = {entries.begin(), entries.end()};
}

// The moves and the destructor are defined here because Tree is incomplete in the header. A
// moved-from index has no tree, so assign to it before using it again.
BoxIndex::BoxIndex(BoxIndex&&) noexcept = default;
BoxIndex& BoxIndex::operator=(BoxIndex&&) noexcept = default;
BoxIndex::~BoxIndex() = default;

void BoxIndex::insert(std::size_t id, const BoundBox2d& box)
{
    if (box.isValid())
        m_tree->entries.insert({toBox(box), id});
}

// An entry goes only if both box and id match. The box passes through the same clamp as on
// insertion, so the original box finds its entry; a box that matches nothing changes nothing.
void BoxIndex::remove(std::size_t id, const BoundBox2d& box)
{
    if (box.isValid())
        m_tree->entries.remove({toBox(box), id});
}

std::vector<std::size_t> BoxIndex::intersecting(const BoundBox2d& box) const
{
    if (!box.isValid())
        return {};
    std::vector<Entry> found;
    m_tree->entries.query(bg::index::intersects(toBox(box)), std::back_inserter(found));
    std::vector<std::size_t> ids(found.size());
    std::transform(found.begin(), found.end(), ids.begin(), [](const Entry& entry) { return entry.second; });
    // The tree reports matches in its own order. Sorting gives the promised ascending ids and
    // brings equal ones together for unique(), since an id may have been inserted with several
    // boxes.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// The z of the point plays no part. Around (10, 5) a reach of 2 asks for x 8 to 12 and y 3 to 7; a
// negative reach gives an invalid box and so no ids.
std::vector<std::size_t> BoxIndex::around(const Vector3d& point, double reach) const
{
    return intersecting({point.x - reach, point.y - reach, point.x + reach, point.y + reach});
}

} // namespace Geometry
