// Folds the flat layout of a four-sided tube back into a wireframe: the material beyond
// each bend line, which runs along X, makes a quarter turn about it.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace CindralGui {

/// Lengths are millimetres. An input that is not an edge where one is needed throws Standard_Failure.
class TubeFolder {
public:
    using Edges = std::vector<TopoDS_Shape>;

    /// `bendEdges` lie on the bend lines, one edge or several collinear pieces for each; `partEdges` are any
    /// shapes.
    TubeFolder(Edges bendEdges, Edges partEdges);

    /// The folded bend edges, then the folded pieces of the parts. With fewer than four bend lines nothing is
    /// turned; of more than four, the lowest four are the tube's corners.
    Edges fold();

    // The steps of fold(). foldBends() comes first: foldPieces() turns about the lines that it finds.
    void foldBends();
    [[nodiscard]] Edges foldPartEdges(const Edges& shapes) const;
    /// The straight pieces of `shape`, cut where they come within 1 mm of a bend edge.
    [[nodiscard]] Edges splitAtBends(const TopoDS_Shape& shape) const;
    [[nodiscard]] Edges foldPieces(const Edges& pieces) const;
    /// Removes the first two pieces that lie on each other: the two sides of the seam.
    static void removeCoincidentPair(Edges& pieces);

    /// Splits edges sorted by `lowerInY` into runs whose lower ends have exactly the same y.
    static std::vector<Edges> groupByY(const Edges& sorted);
    /// Straight edges between the ends of `edges`, after a quarter turn about the line along X through
    /// `pivot`.
    static Edges rotateEdges(const Edges& edges, const gp_Pnt& pivot);
    /// The end with the smaller y; the first end if they are level.
    static gp_Pnt lowerEndPoint(const TopoDS_Shape& edge);
    static float firstEndY(const TopoDS_Shape& edge);

    /// Orderings by the lower end point. `lowerInY` is false where either shape is no edge.
    static bool lowerInY(const TopoDS_Shape& left, const TopoDS_Shape& right);
    static bool lowerInX(const TopoDS_Shape& left, const TopoDS_Shape& right);

    /// Within 0.2 mm in single precision; for points, in every coordinate.
    static bool isNear(double left, double right);
    static bool isNear(const gp_Pnt& left, const gp_Pnt& right);
    /// Whether the edges come within 1 mm of each other.
    static bool comeClose(const TopoDS_Shape& left, const TopoDS_Shape& right);
    /// The point of `edge` that is nearest to `other`.
    static gp_Pnt nearestPoint(const TopoDS_Shape& edge, const TopoDS_Shape& other);

private:
    void foldSingleBendEdges();
    void foldBendGroups();
    void splitPiece(const TopoDS_Shape& piece, Edges& pieces) const;

    Edges m_bendEdges;
    Edges m_partEdges;
    Edges m_foldedBendEdges;
    Edges m_flatBendLines;   ///< One line for each of the four corners, flat...
    Edges m_foldedBendLines; ///< ...and the same line folded.
};

} // namespace CindralGui
