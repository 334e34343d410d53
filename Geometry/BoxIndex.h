// Finds the boxes near a place among thousands, in the plan.
// Answers come in the order of the ids, so a search through the index meets them as a plain loop would.
#pragma once

#include "Geometry/BoundBox.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Geometry {

class BoxIndex {
public:
    BoxIndex();
    /// Each box gets its position in the list as its id. Here and in insert(), empty boxes are left out.
    explicit BoxIndex(const std::vector<BoundBox2d>& boxes);
    BoxIndex(BoxIndex&&) noexcept;
    BoxIndex& operator=(BoxIndex&&) noexcept;
    ~BoxIndex();

    void insert(std::size_t id, const BoundBox2d& box);
    /// The box must be the one that the id was entered with.
    void remove(std::size_t id, const BoundBox2d& box);

    /// The ids of the boxes that overlap or touch this one, ascending, each once.
    std::vector<std::size_t> intersecting(const BoundBox2d& box) const;
    /// The same for the square that reaches `reach` from the point in x and in y.
    std::vector<std::size_t> around(const Vector3d& point, double reach) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

} // namespace Geometry
