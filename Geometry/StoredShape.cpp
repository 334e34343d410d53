// Reads a stored shape: tables of locations, curves and surfaces, then the shapes, each after its members.
// A record refers to others by their number in a table, and only to those that have been read.
#include "Geometry/StoredShape.h"

#include "Geometry/Brep/Input.h"
#include "Geometry/Brep/Records.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_PointOnCurve.hxx>
#include <BRep_PointOnCurveOnSurface.hxx>
#include <BRep_PointOnSurface.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_CompSolid.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Geometry {
namespace {

using Brep::require;

/// Members are shared, so a few records can stand for more shapes, or deeper ones, than any walk gets
/// through.
constexpr double kMostVisits = 1e7;
constexpr int kDeepestNesting = 100;
/// The modelling library steps through a periodic range a turn at a time. Not even a long thread has this
/// many.
constexpr double kMostTurns = 1000.0;
/// Of the elementary locations that one location is composed of, each counted as often as it is applied.
constexpr int kMostFactors = 1000;
/// A location turns and moves. One that also scales does so by a change of unit at the most.
constexpr double kSmallestDeterminant = 1e-18;

/// In the order of the modelling library's enumerations, by whose numbers the binary form gives them.
constexpr std::array<std::string_view, 8> kShapeNames{"Co", "CS", "So", "Sh", "Fa", "Wi", "Ed", "Ve"};
// In the order of GeomAbs_Shape, since choice() turns a position into the enumerator.
constexpr std::array<std::string_view, 7> kContinuityNames{"C0", "G1", "C1", "G2", "C2", "C3", "CN"};
// The position of a mark is its TopAbs_Orientation: forward, reversed, internal, external.
constexpr std::string_view kOrientationMarks = "+-ie";

// The enumerators of both records are the codes in the data, so their order must not change.
enum class VertexRecord { End, OnCurve, OnCurveOnSurface, OnSurface };
enum class EdgeRecord { End, Curve, OnSurface, Seam, Continuity, Polygon, OnMesh, MeshSeam };

// A default Location, with no factors, also serves as the end mark in readLocation().
struct Location {
    TopLoc_Location value;
    int factors = 0;
};

// A shape with the cost of walking it, carried along so that a new parent can be judged without
// descending into its members.
struct Node {
    TopoDS_Shape shape;
    double visits = 1.0; ///< What a walk through all its members meets.
    int depth = 0;
};

void requireFewTurns(double period, double first, double last)
{
    require(std::abs(first) <= kMostTurns * period && std::abs(last) <= kMostTurns * period);
}

// Measures the range from the curve's own start: on a circle of period 2π that starts at 0, both
// ends must lie within 2000π of it.
template <typename Curve>
void requireFewTurns(const Curve& curve, double first, double last)
{
    if (curve.IsPeriodic())
        requireFewTurns(curve.Period(), first - curve.FirstParameter(), last - curve.FirstParameter());
}

void requireFewTurns(const TopoDS_Face& face)
{
    TopLoc_Location location;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
    if (surface.IsNull() || !(surface->IsUPeriodic() || surface->IsVPeriodic()))
        return;
    std::array<double, 4> whole{};
    std::array<double, 4> used{};
    surface->Bounds(whole[0], whole[1], whole[2], whole[3]);
    // The used range comes from the curves of the face's edges, so the face must have its wires by
    // now.
    BRepTools::UVBounds(face, used[0], used[1], used[2], used[3]);
    if (surface->IsUPeriodic())
        requireFewTurns(surface->UPeriod(), used[0] - whole[0], used[1] - whole[0]);
    if (surface->IsVPeriodic())
        requireFewTurns(surface->VPeriod(), used[2] - whole[2], used[3] - whole[2]);
}

// Reads once, front to back: every read moves m_input on, so the order of the calls is the format
// itself. Each table only grows, and a record's number is looked up in what the table holds at
// that moment.
class ShapeReader {
public:
    explicit ShapeReader(std::string_view bytes) : m_input(bytes) {}

    TopoDS_Shape read()
    {
        // A location is appended only after it has been read, so a composed one can refer to
        // earlier ones but not to itself.
        section("Locations", [this] { m_locations.push_back(readLocation()); });
        section("Curve2ds", [this] { m_curves2d.push_back(readCurve2d(m_input)); });
        section("Curves", [this] { m_curves.push_back(readCurve(m_input)); });
        // Polygons and meshes are not kept, but have to be stepped over to reach the next section.
        section("Polygon3D", [this] { skipPolygon(); });
        section("PolygonOnTriangulations", [this] { skipPolygonOnMesh(); });
        section("Surfaces", [this] { m_surfaces.push_back(readSurface(m_input)); });
        section("Triangulations", [this] { skipMesh(); });
        // Needed before the first node, because member() counts back from the total.
        m_shapeCount = m_input.section("TShapes");
        for (int i = 0; i < m_shapeCount; ++i)
            m_nodes.push_back(readNode());
        // The text form ends with an ordinary member reference. The binary form instead gives a
        // number in reading order, then the location, then the orientation.
        if (!m_input.isBinary())
            return member().shape;

        // The host ends the binary form in a way of its own.
        const TopoDS_Shape shape = pick(m_nodes).shape.Located(location(), /*theRaiseExc=*/false);
        return shape.Oriented(static_cast<TopAbs_Orientation>(m_input.integer(0, TopAbs_EXTERNAL)));
    }

private:
    template <typename ReadRecord>
    void section(std::string_view name, const ReadRecord& readRecord)
    {
        for (int left = m_input.section(name); left > 0; --left)
            readRecord();
    }

    /// Reads a number, counted from 1.
    template <typename Item>
    const Item& pick(const std::vector<Item>& table)
    {
        return table[m_input.integer(1, static_cast<int>(table.size())) - 1];
    }

    /// The same, where 0 stands for none.
    template <typename Item>
    Item pickOrNone(const std::vector<Item>& table)
    {
        // Returned by value, since for 0 there is no element to refer to.
        const int number = m_input.integer(0, static_cast<int>(table.size()));
        return number == 0 ? Item() : table[number - 1];
    }

    TopLoc_Location location() { return pickOrNone(m_locations).value; }

    template <typename Enum, std::size_t Count>
    Enum choice(const std::array<std::string_view, Count>& names)
    {
        // Both forms end in the same enumerator: "So" is found at position 2, which is
        // TopAbs_SOLID, and the binary form holds the 2 itself.
        if (m_input.isBinary())
            return static_cast<Enum>(m_input.code(0, Count - 1));
        const auto found = std::find(names.begin(), names.end(), m_input.word());
        require(found != names.end());
        return static_cast<Enum>(found - names.begin());
    }

    Location readLocation()
    {
        if (m_input.code(1, 2) == 1)
            return {readMatrix(), 1};
        Location product;
        // Number 0 picks the empty Location, whose zero factors end the list.
        for (Location factor; (factor = pickOrNone(m_locations)).factors != 0;) {
            const int power = m_input.integer(-kMostFactors, kMostFactors);
            product.factors += factor.factors * std::abs(power);
            // Checked before the power is worked out. A factor that itself counts 3, raised to -2,
            // adds 6. As no stored location counts more than 1000 and no power exceeds 1000, the
            // sum cannot overflow an int.
            require(product.factors <= kMostFactors);
            // Each new factor goes on the left, and so acts after those read before it.
            product.value = factor.value.Powered(power) * product.value;
        }
        return product;
    }

    gp_Trsf readMatrix()
    {
        // Three rows of four: the first three values of a row are the linear part, the fourth is
        // the shift.
        std::array<double, 12> m{};
        for (double& value : m)
            value = m_input.real();
        const gp_Mat linear(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
        // The absolute value lets mirrored matrices through. A uniform scale s has the determinant
        // s³, so the limit lies at a scale of 1e-6. SetValues divides by the scale, which
        // therefore must not vanish.
        require(std::abs(linear.Determinant()) > kSmallestDeterminant);
        gp_Trsf matrix;
        matrix.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        return matrix;
    }

    void skipPolygon()
    {
        const std::size_t nodes = m_input.count();
        const bool hasParameters = m_input.flag();
        // One deflection, then three coordinates for each node and perhaps a parameter: 10 nodes
        // with parameters take 1 + 10 * 4 = 41 values.
        m_input.skip(1 + nodes * (hasParameters ? 4 : 3));
    }

    void skipPolygonOnMesh()
    {
        const std::size_t nodes = m_input.count();
        m_input.skip(nodes, sizeof(int));
        require(m_input.isBinary() || m_input.take('p'));
        m_input.skip(1);
        if (m_input.flag())
            m_input.skip(nodes);
    }

    void skipMesh()
    {
        const std::size_t nodes = m_input.count();
        const std::size_t triangles = m_input.count();
        const bool hasUV = m_input.flag();
        // Older versions have no such flag. The version is tested first so that the flag is not
        // read where there is none.
        const bool hasNormals = m_input.version() >= (m_input.isBinary() ? 4 : 3) && m_input.flag();
        // The deflection, then three coordinates for each node and perhaps two surface parameters.
        m_input.skip(1 + nodes * (hasUV ? 5 : 3));
        m_input.skip(3 * triangles, sizeof(int));
        m_input.skip(hasNormals ? 3 * nodes : 0, sizeof(float));
    }

    Node readNode()
    {
        // What belongs to the type itself comes first, then the flags, then the members.
        Node node{readGeometry(choice<TopAbs_ShapeEnum>(kShapeNames))};
        std::array<bool, 7> flags{};
        for (bool& flag : flags) {
            flag = m_input.take(m_input.isBinary() ? '\1' : '1');
            require(flag || m_input.take(m_input.isBinary() ? '\0' : '0'));
        }
        // The star is neither an orientation mark nor a code from 0 to 3, so it cannot be mistaken
        // for the start of a member.
        while (!m_input.take('*')) {
            const Node inner = member();
            // A shared member counts each time it is used. If each level holds the one below
            // twice, visits run 1, 3, 7 and so on, and pass the limit at depth 23, long before the
            // nesting limit does.
            node.visits += inner.visits;
            node.depth = std::max(node.depth, inner.depth + 1);
            require(node.visits <= kMostVisits && node.depth <= kDeepestNesting);
            m_builder.Add(node.shape, inner.shape);
        }
        // Only now are the wires in place from which the used range is found.
        if (node.shape.ShapeType() == TopAbs_FACE)
            requireFewTurns(TopoDS::Face(node.shape));
        const auto [isFree, modified, checked, orientable, closed, infinite, convex] = flags;
        // The flags wait until all members are in: the builder refuses to add to a shape that is
        // not free, and marks a shape as modified when it adds.
        node.shape.Free(isFree);
        node.shape.Modified(modified);
        // Has to follow Modified(), which clears this flag when it sets its own. The mark is not
        // taken over from version 1.
        node.shape.Checked(checked && m_input.version() > 1);
        node.shape.Orientable(orientable);
        node.shape.Closed(closed);
        node.shape.Infinite(infinite);
        node.shape.Convex(convex);
        return node;
    }

    /// Shapes are numbered from the last one back.
    Node member()
    {
        const TopAbs_Orientation sense = orientation();
        // With 10 shapes of which 4 are read, 6 are unread and the numbers 7 to 10 are allowed: 10
        // is the first one read, 7 the latest. A shape can thus never contain itself.
        const int unread = m_shapeCount - static_cast<int>(m_nodes.size());
        require(!m_nodes.empty());
        // A copy that shares the geometry, so that orientation and location apply to this use
        // alone and the table keeps the plain shape.
        Node node = m_nodes[m_shapeCount - m_input.integer(unread + 1, m_shapeCount)];
        node.shape.Orientation(sense);
        // Without the `false`, the library would raise an exception for a location that scales or
        // mirrors, which readMatrix() lets through.
        node.shape.Location(location(), /*theRaiseExc=*/false);
        return node;
    }

    TopAbs_Orientation orientation()
    {
        if (m_input.isBinary())
            return static_cast<TopAbs_Orientation>(m_input.code(0, TopAbs_EXTERNAL));
        std::size_t index = 0;
        // Tries the marks in turn. After the last one the requirement fails, before the index can
        // leave the string.
        while (!m_input.take(kOrientationMarks[index]))
            require(++index < kOrientationMarks.size());
        return static_cast<TopAbs_Orientation>(index);
    }

    // The shape's type is deduced from the builder method that is passed in.
    template <typename Shape>
    TopoDS_Shape makeEmpty(void (TopoDS_Builder::*make)(Shape&) const) const
    {
        Shape shape;
        (m_builder.*make)(shape);
        return shape;
    }

    TopoDS_Shape readGeometry(TopAbs_ShapeEnum type)
    {
        switch (type) {
        case TopAbs_VERTEX: return readVertex();
        case TopAbs_EDGE: return readEdge();
        case TopAbs_FACE: return readFace();
        case TopAbs_WIRE: return makeEmpty(&TopoDS_Builder::MakeWire);
        case TopAbs_SHELL: return makeEmpty(&TopoDS_Builder::MakeShell);
        case TopAbs_SOLID: return makeEmpty(&TopoDS_Builder::MakeSolid);
        case TopAbs_COMPSOLID: return makeEmpty(&TopoDS_Builder::MakeCompSolid);
        // The names stop at TopAbs_VERTEX, so only TopAbs_COMPOUND is left for this case.
        default: return makeEmpty(&TopoDS_Builder::MakeCompound);
        }
    }

    TopoDS_Vertex readVertex()
    {
        TopoDS_Vertex vertex;
        // Read in a statement of its own, because it precedes the point in the data and the order
        // in which a call's arguments are evaluated is not fixed.
        const double tolerance = m_input.real();
        m_builder.MakeVertex(vertex, readPoint(m_input), tolerance);
        // A reference to the vertex's own list, so what is appended below lands in the vertex
        // directly.
        auto& points = Handle(BRep_TVertex)::DownCast(vertex.TShape())->ChangePoints();
        for (;;) {
            // The text form puts the parameter before the kind, and has one even before the end mark.
            double u = m_input.isBinary() ? 0.0 : m_input.real();
            const auto kind =
                static_cast<VertexRecord>(m_input.code(0, static_cast<int>(VertexRecord::OnSurface)));
            if (kind == VertexRecord::End)
                return vertex;
            if (m_input.isBinary())
                u = m_input.real();
            // The braces matter here and below: they evaluate their arguments from left to right,
            // which is the order of the data. Parentheses would not promise that.
            if (kind == VertexRecord::OnCurve)
                points.Append(new BRep_PointOnCurve{u, pick(m_curves), location()});
            else if (kind == VertexRecord::OnCurveOnSurface)
                points.Append(
                    new BRep_PointOnCurveOnSurface{u, pick(m_curves2d), pick(m_surfaces), location()});
            else
                points.Append(new BRep_PointOnSurface{u, m_input.real(), pick(m_surfaces), location()});
        }
    }

    TopoDS_Edge readEdge()
    {
        TopoDS_Edge edge;
        m_builder.MakeEdge(edge);
        m_builder.UpdateEdge(edge, m_input.real());
        m_builder.SameParameter(edge, m_input.flag());
        m_builder.SameRange(edge, m_input.flag());
        m_builder.Degenerated(edge, m_input.flag());
        for (;;) {
            switch (static_cast<EdgeRecord>(m_input.code(0, static_cast<int>(EdgeRecord::MeshSeam)))) {
            case EdgeRecord::End: return edge;
            case EdgeRecord::Curve: readEdgeCurve(edge); break;
            case EdgeRecord::OnSurface: readEdgeOnSurface(edge, false); break;
            case EdgeRecord::Seam: readEdgeOnSurface(edge, true); break;
            case EdgeRecord::Continuity: readContinuity(edge); break;
            // These three refer to the polygon and mesh tables that were skipped, so their 2, 3 or
            // 4 numbers are passed over as well.
            case EdgeRecord::Polygon: m_input.skip(2, sizeof(int)); break;
            case EdgeRecord::OnMesh: m_input.skip(3, sizeof(int)); break;
            case EdgeRecord::MeshSeam: m_input.skip(4, sizeof(int)); break;
            }
        }
    }

    void readEdgeCurve(const TopoDS_Edge& edge)
    {
        const Handle(Geom_Curve) curve = pick(m_curves);
        // A tolerance given here can only raise the edge's own, so 0.0 leaves the value from
        // readEdge() as it is.
        m_builder.UpdateEdge(edge, curve, location(), 0.0);
        const auto [first, last] = std::array{m_input.real(), m_input.real()};
        requireFewTurns(*curve, first, last);
        // Leaves the ranges of the curves on surfaces alone, as each of those records brings its
        // own.
        m_builder.Range(edge, first, last, /*Only3d=*/true);
    }

    /// A seam has a curve on either side of it.
    void readEdgeOnSurface(const TopoDS_Edge& edge, bool isSeam)
    {
        const Handle(Geom2d_Curve) curve = pick(m_curves2d);
        // Only a seam has a second curve in the data. Otherwise the first stands in, and the check
        // of its range below is merely repeated.
        const Handle(Geom2d_Curve) otherSide = isSeam ? pick(m_curves2d) : curve;
        const auto continuity = isSeam ? choice<GeomAbs_Shape>(kContinuityNames) : GeomAbs_C0;
        const Handle(Geom_Surface) surface = pick(m_surfaces);
        const TopLoc_Location where = location();
        const auto [first, last] = std::array{m_input.real(), m_input.real()};
        requireFewTurns(*curve, first, last);
        requireFewTurns(*otherSide, first, last);
        if (m_input.version() == 2 || (m_input.version() == 3 && m_input.isBinary()))
            m_input.skip(4); // The curve's ends, which setting the range works out again.

        if (isSeam) {
            m_builder.UpdateEdge(edge, curve, otherSide, surface, where, 0.0);
            // A seam joins the surface to itself, hence the same surface and location twice.
            m_builder.Continuity(edge, surface, surface, where, where, continuity);
        } else {
            m_builder.UpdateEdge(edge, curve, surface, where, 0.0);
        }
        // Has to come after UpdateEdge, since the builder looks for the edge's curve on this
        // surface at this location and raises an exception when there is none.
        m_builder.Range(edge, surface, where, first, last);
    }

    void readContinuity(const TopoDS_Edge& edge)
    {
        const auto continuity = choice<GeomAbs_Shape>(kContinuityNames);
        // Braces again, so that the surface's number is read before the location's.
        const auto [surface, where] = std::pair{pick(m_surfaces), location()};
        const auto [otherSurface, otherWhere] = std::pair{pick(m_surfaces), location()};
        m_builder.Continuity(edge, surface, otherSurface, where, otherWhere, continuity);
    }

    TopoDS_Face readFace()
    {
        TopoDS_Face face;
        m_builder.MakeFace(face);
        m_builder.NaturalRestriction(face, m_input.flag());
        const double tolerance = m_input.real();
        // A face may have no surface; requireFewTurns() then has nothing to check.
        const Handle(Geom_Surface) surface = pickOrNone(m_surfaces);
        m_builder.UpdateFace(face, surface, location(), tolerance);
        // The binary form always has a code here, the text form a 2 only when a mesh number
        // follows. What comes next in the text otherwise is a flag, 0 or 1, so the two cannot be
        // confused.
        const bool hasMesh = m_input.isBinary() ? m_input.code(0, 2) == 2 : m_input.take('2');
        m_input.skip(hasMesh ? 1 : 0, sizeof(int));
        return face;
    }

    Brep::Input m_input;
    BRep_Builder m_builder;
    std::vector<Location> m_locations;
    std::vector<Handle(Geom2d_Curve)> m_curves2d;
    std::vector<Handle(Geom_Curve)> m_curves;
    std::vector<Handle(Geom_Surface)> m_surfaces;
    std::vector<Node> m_nodes;
    // All the shapes announced, including those not yet read.
    int m_shapeCount = 0;
};

} // namespace

TopoDS_Shape readStoredShape(std::string_view bytes)
{
    // The library's own refusals, such as a member of a type that its parent cannot hold, end here
    // too and give a null shape. Exceptions of other kinds, such as std::bad_alloc, go on to the
    // caller.
    try {
        return ShapeReader(bytes).read();
    } catch (const Standard_Failure&) {
        return {};
    }
}

} // namespace Geometry
