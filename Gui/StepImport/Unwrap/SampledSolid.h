// The edges of a solid as lists of points, and which of them bound a given surface.
// Edges that meet share their end point exactly, however roughly the file has fitted their curves.
#pragma once

#include "Geometry/BoundBox.h"
#include "Gui/Contours/U5_Pnt.h"

#include <functional>

class TopoDS_Shape;

namespace CindralGui {

/// Points of a pattern that are no farther apart are one point.
constexpr double kSamePatternPoint = 0.00001;
/// A pattern that falls short of its solid by less is of its size.
constexpr double kSameLength = 0.05;

class SampledSolid {
public:
    /// Throws std::runtime_error when an edge cannot be sampled: a part without it would be another part.
    explicit SampledSolid(const TopoDS_Shape& solid);

    /// Within 0.01 of the curves. An edge without length, such as the tip of a cone, has no points.
    ContourList edges;

    Geometry::BoundBox3d box() const;

    using Surface = std::function<bool(const U5_Pnt&)>;

    /// The edges at which the solid leaves a surface. Those that merely part two faces of it, or close a
    /// cylinder, are not among them.
    ContourList rimOf(const Surface& surface) const;

    /// Whether the solid leaves one surface somewhere without getting through to the other.
    bool hasRecess(const Surface& from, const Surface& towards) const;

    /// Whether each edge lies between two faces, and the edges meet at their ends.
    bool isSound() const;

private:
    struct Face {
        /// A point of the face's surface, amid its edges.
        U5_Pnt middle;
        std::vector<std::size_t> edges;
    };
    bool liesOn(const Face& face, const Surface& surface) const;

    std::vector<Face> m_faces;
    /// How far OpenCASCADE had to stretch a vertex to reach its edges.
    double m_widestGap = 0.0;
};

} // namespace CindralGui
