// The order in which to cut the contours of a sheet.
// Three stages: nest the contours into parts, split off the parts that lie in holes, sweep the sheet.
#include "Geometry/CutOrder.h"

#include "Geometry/BoxIndex.h"
#include "Geometry/TwoOpt.h"

#include <map>
#include <numeric>
#include <optional>
#include <utility>

namespace Geometry {
namespace {

using Indices = std::vector<std::size_t>;

constexpr int kBands = 10;
constexpr int kCells = 50;
constexpr int kFirstDepth = -3;
/// A contour that touches its outline from inside may leave its box by the rounding of the inside test.
constexpr double kBoxMargin = 0.001;

/// An outermost contour with all that lies inside it, at any depth, in the order of the input.
struct Nest {
    /// Missing when contours enclose each other, or when nesting was stopped.
    std::optional<std::size_t> outline;
    Indices inner;
};

class CutOrderer {
public:
    explicit CutOrderer(const CutOrderInput& input) : m_input(input), m_entries(input.contours.size())
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].contour = i;
    }

    std::vector<CutOrderEntry> run()
    {
        Indices all(m_entries.size());
        std::iota(all.begin(), all.end(), 0);
        addParts(sortInsideOutside(all));
        splitOffIslands();
        sweep();
        for (const CutOrderEntry& entry : m_entries)
            if (!entry.swept)
                m_order.push_back(entry);
        renumber();
        return m_order;
    }

private:
    /// Groups the contours by the outermost one that holds them. The keys are new ids.
    std::map<int, Nest> sortInsideOutside(const Indices& contours)
    {
        std::vector<BoundBox2d> boxes;
        for (const std::size_t contour : contours)
            boxes.push_back(m_input.contours[contour].box);
        const BoxIndex index(boxes);

        std::vector<int> nestOf(contours.size(), 0);
        std::vector<bool> isInner(contours.size(), false);
        std::map<int, Indices> members;
        for (std::size_t outer = 0; outer < contours.size() && proceed(); ++outer) {
            if (nestOf[outer] == 0) {
                nestOf[outer] = m_nextId++;
                members[nestOf[outer]].push_back(outer);
            }
            const BoundBox2d& box = boxes[outer];
            for (const std::size_t inner :
                 index.intersecting({box.minX - kBoxMargin, box.minY - kBoxMargin, box.maxX + kBoxMargin,
                                     box.maxY + kBoxMargin})) {
                if (inner == outer || isInner[inner] || !m_input.encloses(contours[outer], contours[inner]))
                    continue;
                isInner[inner] = true;
                if (nestOf[inner] == nestOf[outer])
                    continue;
                const Indices moved =
                    nestOf[inner] == 0 ? Indices{inner} : members.extract(nestOf[inner]).mapped();
                for (const std::size_t member : moved) {
                    nestOf[member] = nestOf[outer];
                    members[nestOf[outer]].push_back(member);
                }
            }
        }

        std::map<int, Nest> nests;
        for (std::size_t i = 0; i < contours.size(); ++i) {
            if (isInner[i])
                nests[nestOf[i]].inner.push_back(contours[i]);
            else if (nestOf[i] != 0)
                nests[nestOf[i]].outline = contours[i];
        }
        return nests;
    }

    bool proceed()
    {
        m_stopped =
            m_stopped || (m_input.proceed && !m_input.proceed(std::min(m_nested++, m_entries.size())));
        return !m_stopped;
    }

    void addParts(const std::map<int, Nest>& nests)
    {
        for (const auto& [id, part] : nests) {
            if (part.outline) {
                m_entries[*part.outline].part = id;
                m_entries[*part.outline].item = 0;
            }
            for (const std::size_t inner : part.inner) {
                m_entries[inner].part = id;
                m_entries[inner].item = 1;
            }
            m_parts[id] = part;
        }
    }

    /// What lies inside an inner contour is a part of its own. New parts get higher ids, so the loop reaches
    /// them too, and any depth is resolved.
    void splitOffIslands()
    {
        int depth = kFirstDepth;
        for (auto& [id, part] : m_parts) {
            if (!part.outline)
                continue;
            bool holdsAny = false;
            for (const auto& [holeId, hole] : sortInsideOutside(part.inner)) {
                holdsAny = holdsAny || !hole.inner.empty();
                if (hole.outline)
                    splitOffIslandsIn(holeId, *hole.outline, hole.inner, depth);
            }
            const auto hasLeft = [this, own = id](std::size_t inner) { return m_entries[inner].part != own; };
            part.inner.erase(std::remove_if(part.inner.begin(), part.inner.end(), hasLeft), part.inner.end());
            if (holdsAny)
                --depth;
        }
    }

    void splitOffIslandsIn(int holeId, std::size_t hole, const Indices& contents, int depth)
    {
        m_entries[hole].link = holeId;
        if (contents.empty())
            return;
        const std::map<int, Nest> islands = sortInsideOutside(contents);
        addParts(islands);
        for (const auto& [id, island] : islands) {
            if (!island.outline)
                continue;
            m_entries[*island.outline].link = -holeId;
            m_entries[*island.outline].depth = depth;
            m_islandsIn[hole].push_back(*island.outline);
        }
        std::sort(m_islandsIn[hole].begin(), m_islandsIn[hole].end());
    }

    void sweep()
    {
        BoundBox3d sheet;
        for (const CutOrderInput::Contour& contour : m_input.contours)
            sheet.add(
                BoundBox3d{contour.box.minX, contour.box.minY, 0.0, contour.box.maxX, contour.box.maxY, 0.0});
        Indices outlines;
        for (const CutOrderEntry& entry : m_entries)
            if (entry.part > 0 && entry.item == 0)
                outlines.push_back(entry.contour);

        bool rightward = true;
        for (int band = 2; band <= kBands; ++band) {
            // The last band ends at the very top, whatever the rounding.
            const double top = band == kBands ? sheet.maxY : sheet.minY + band * (sheet.lengthY() / kBands);
            const Vector3d corner = rightward ? Vector3d(sheet.minX, sheet.minY) : Vector3d(sheet.maxX, top);
            const std::size_t placedBefore = m_order.size();
            for (int cell = 2; cell <= kCells + 1; ++cell) {
                const double reach = cell * (sheet.lengthX() / kCells);
                const BoundBox2d window{rightward ? sheet.minX : sheet.maxX - reach, sheet.minY,
                                        rightward ? sheet.minX + reach : sheet.maxX, top};
                for (const std::size_t outline : outlines)
                    if (!m_entries[outline].swept && window.intersects(m_input.contours[outline].box))
                        placeWithIslands(outline, corner);
            }
            if (m_order.size() > placedBefore)
                rightward = !rightward;
        }
    }

    /// Islands first, the deepest before all others.
    void placeWithIslands(std::size_t outline, const Vector3d& corner)
    {
        while (!m_entries[outline].swept)
            place(findDeepest(outline), corner);
    }

    std::size_t findDeepest(std::size_t outline) const
    {
        // The islands of one part share a depth, so the first that is left is as good as any.
        for (const std::size_t hole : m_parts.at(m_entries[outline].part).inner)
            if (const auto islands = m_islandsIn.find(hole); islands != m_islandsIn.end())
                for (const std::size_t island : islands->second)
                    if (!m_entries[island].swept)
                        return findDeepest(island);
        return outline;
    }

    void place(std::size_t outline, const Vector3d& corner)
    {
        const Indices& inner = m_parts.at(m_entries[outline].part).inner;
        std::vector<Vector3d> starts;
        for (const std::size_t contour : inner)
            starts.push_back(m_input.contours[contour].start);
        Indices tour = TwoOpt(starts);
        if (!tour.empty() && distance(starts[tour.back()], corner) < distance(starts[tour.front()], corner))
            std::reverse(tour.begin(), tour.end());

        int item = 0;
        for (const std::size_t stop : tour)
            append(inner[stop], ++item);
        append(outline, 0);
    }

    void append(std::size_t contour, int item)
    {
        m_entries[contour].item = item;
        m_entries[contour].swept = true;
        m_order.push_back(m_entries[contour]);
    }

    void renumber()
    {
        int number = -1;
        int previous = 0;
        for (CutOrderEntry& entry : m_order) {
            if (entry.part != previous || entry.part == 0)
                ++number;
            previous = std::exchange(entry.part, number);
        }
    }

    const CutOrderInput& m_input;
    /// By contour; until the end, `part` is the key in m_parts.
    std::vector<CutOrderEntry> m_entries;
    std::map<int, Nest> m_parts;
    std::map<std::size_t, Indices> m_islandsIn;
    std::vector<CutOrderEntry> m_order;
    int m_nextId = 1;
    std::size_t m_nested = 0;
    bool m_stopped = false;
};

} // namespace

std::vector<CutOrderEntry> cutOrder(const CutOrderInput& input)
{
    return CutOrderer(input).run();
}

} // namespace Geometry
