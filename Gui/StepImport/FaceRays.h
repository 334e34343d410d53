// Where straight lines cross the faces of a shape, for many lines against one shape.
// Needs no host. OpenCASCADE's exceptions pass to the caller.
#pragma once

#include <memory>
#include <vector>

class TopoDS_Shape;
class gp_Lin;

namespace CindralGui {

/// The crossings of a line with the faces of a shape, exactly as OpenCASCADE's IntCurvesFace_ShapeIntersector
/// finds them over the whole line with the same tolerance: the same points, parameters and states, bit for
/// bit. Each face is made ready once for all lines. A line meets only the faces whose boxes it reaches: along
/// a line square to X, found through an index of the boxes. A crossing of a face's surface is told to lie on
/// the face by the face's own classifiers, made once, where the intersector makes its lenient one anew for
/// each line and face: on the wall of a perforated tube that is one classifier of all its holes per line.
class FaceRays {
public:
    struct Crossing {
        double u = 0.0; ///< On the face's surface.
        double v = 0.0;
        double w = 0.0; ///< Along the line.
        bool operator==(const Crossing& other) const { return u == other.u && v == other.v && w == other.w; }
    };

    FaceRays(const TopoDS_Shape& shape, double tolerance);
    FaceRays(FaceRays&&) noexcept;
    FaceRays& operator=(FaceRays&&) noexcept;
    ~FaceRays();

    /// All crossings, in the order of their parameter along the line and then on the surface.
    std::vector<Crossing> crossings(const gp_Lin& line);

    /// The largest parameter of a crossing ahead of the line's origin; 0 where none lies ahead. Crossings are
    /// told to lie on their faces from the farthest inwards, up to the first that does.
    double farthestAhead(const gp_Lin& line);

private:
    struct Face;
    struct Candidate;
    std::vector<Candidate> candidates(const gp_Lin& line);
    bool liesOnItsFace(const Candidate& candidate);

    struct Faces;
    std::unique_ptr<Faces> m_faces;
};

} // namespace CindralGui
