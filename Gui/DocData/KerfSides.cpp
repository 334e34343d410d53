// Holds the side of each kerf against how the contours really nest.
// A box index keeps that fast for a plate with thousands of holes.
#include "Gui/DocData/KerfSides.h"

#include "Geometry/BoxIndex.h"
#include "Gui/Contours/FromShape.h"
#include "Gui/Contours/U5_Polyline.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <map>
#include <optional>

namespace CindralGui {
namespace {

/// Millimetres. Boxes that differ by less are those of a contour and its duplicate.
constexpr double kSameBox = 1e-6;

bool covers(const Geometry::BoundBox3d& outer, const Geometry::BoundBox3d& inner)
{
    return outer.minX - kSameBox <= inner.minX && inner.maxX <= outer.maxX + kSameBox &&
           outer.minY - kSameBox <= inner.minY && inner.maxY <= outer.maxY + kSameBox;
}

class Nesting {
public:
    explicit Nesting(const std::vector<KerfedContour>& contours) : m_contours(contours)
    {
        for (std::size_t i = 0; i < contours.size(); ++i)
            m_index.insert(i, contours[i].box.plan());
    }

    /// Nothing in the box of an open contour. Going by the nearest one around, not by how many there are,
    /// keeps duplicates and overlapping outlines from counting twice.
    std::optional<bool> isHole(std::size_t contour)
    {
        for (const std::size_t outer : boxesAround(contour)) {
            if (!isClosedShape(m_contours[outer].shape))
                return std::nullopt;
            if (!encloses(outer, contour))
                continue;
            const auto [known, isNew] = m_holes.try_emplace(outer);
            if (isNew)
                known->second = isHole(outer);
            const std::optional<bool> inHole = known->second;
            return inHole ? std::optional(!*inHole) : std::nullopt;
        }
        return false;
    }

private:
    /// The narrowest first.
    std::vector<std::size_t> boxesAround(std::size_t contour) const
    {
        const Geometry::BoundBox3d& box = m_contours[contour].box;
        std::vector<std::size_t> around;
        for (const std::size_t other : m_index.intersecting(box.plan()))
            if (covers(m_contours[other].box, box) && !covers(box, m_contours[other].box))
                around.push_back(other);
        std::stable_sort(around.begin(), around.end(), [this](std::size_t a, std::size_t b) {
            return m_contours[a].box.diagonalLength() < m_contours[b].box.diagonalLength();
        });
        return around;
    }

    /// A contour that crosses the other gets the benefit of the doubt: for a hole, one point inside will do.
    bool encloses(std::size_t outer, std::size_t inner)
    {
        if (m_contours[inner].side == KerfSide::Inside) {
            for (TopExp_Explorer vertex(m_contours[inner].shape, TopAbs_VERTEX); vertex.More();
                 vertex.Next()) {
                const U5_Pnt point(BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())));
                if (U5_Polyline::pointInPolygon(point, outline(outer).intPoints()) ==
                    U5_Polyline::Location::Inside)
                    return true;
            }
        }
        return outline(outer).contains(outline(inner));
    }

    const U5_Polyline& outline(std::size_t contour)
    {
        const auto [entry, isNew] = m_outlines.try_emplace(contour);
        if (isNew) {
            Contour points;
            shapeToContours(m_contours[contour].shape, points);
            entry->second = U5_Polyline(std::move(points));
        }
        return entry->second;
    }

    const std::vector<KerfedContour>& m_contours;
    Geometry::BoxIndex m_index;
    std::map<std::size_t, U5_Polyline> m_outlines;
    std::map<std::size_t, std::optional<bool>> m_holes;
};

} // namespace

bool isClosedShape(const TopoDS_Shape& shape)
{
    return !shape.IsNull() &&
           (shape.Closed() || BRep_Tool::IsClosed(shape) || TopExp_Explorer(shape, TopAbs_FACE).More());
}

std::vector<std::size_t> findWrongKerfSides(const std::vector<KerfedContour>& contours)
{
    Nesting nesting(contours);
    std::vector<std::size_t> wrong;
    for (std::size_t i = 0; i < contours.size(); ++i)
        if (contours[i].side != KerfSide::None &&
            nesting.isHole(i) == (contours[i].side == KerfSide::Outside))
            wrong.push_back(i);
    return wrong;
}

} // namespace CindralGui
