// The curves and surfaces of a stored shape. Their constructors check radii, weights and knots.
// Arguments that are read stand in braces throughout, since only braces fix the order of evaluation.
#include "Geometry/Brep/Records.h"

#include "Geometry/Brep/Input.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <array>

namespace Geometry::Brep {
namespace {

/// A trimmed offset of a trimmed curve is about as deep as real records go.
constexpr int kDeepestNesting = 8;

// The values are the codes stored in the records, so the order must not change. Offset has to stay
// last in both enumerations, because readKind() takes it as the highest code: 9 for curves, 11 for
// surfaces.
enum class CurveKind { Line = 1, Circle, Ellipse, Parabola, Hyperbola, Bezier, BSpline, Trimmed, Offset };
enum class SurfaceKind {
    Plane = 1,
    Cylinder,
    Cone,
    Sphere,
    Torus,
    Extrusion,
    Revolution,
    Bezier,
    BSpline,
    Trimmed,
    Offset
};

// The depth counts the trimmed and offset records around this one. Depths 0 to 7 pass and 8
// throws, which bounds a recursion that the stored bytes would otherwise control.
template <typename Kind>
Kind readKind(Input& input, int depth)
{
    require(depth < kDeepestNesting);
    return static_cast<Kind>(input.code(1, static_cast<int>(Kind::Offset)));
}

template <std::size_t Count>
std::array<double, Count> readReals(Input& input)
{
    std::array<double, Count> values{};
    for (double& value : values)
        value = input.real();
    return values;
}

// InPlane and InSpace offer the same names, so the templates below read plane and space curves
// with one body. A name added to one for use there is needed in the other as well.
struct InPlane {
    using Point = gp_Pnt2d;
    using Curve = Handle(Geom2d_Curve);
    using Line = Geom2d_Line;
    using Circle = Geom2d_Circle;
    using Ellipse = Geom2d_Ellipse;
    using Parabola = Geom2d_Parabola;
    using Hyperbola = Geom2d_Hyperbola;
    using Bezier = Geom2d_BezierCurve;
    using BSpline = Geom2d_BSplineCurve;
    using Trimmed = Geom2d_TrimmedCurve;

    static Point point(Input& input) { return {input.real(), input.real()}; }
    static gp_Dir2d direction(Input& input) { return {input.real(), input.real()}; }
    // Both directions go to the constructor, so a left-handed frame keeps its sense, and with it
    // the direction in which a circle runs.
    static gp_Ax22d axes(Input& input) { return {point(input), direction(input), direction(input)}; }
};

struct InSpace {
    using Point = gp_Pnt;
    using Curve = Handle(Geom_Curve);
    using Line = Geom_Line;
    using Circle = Geom_Circle;
    using Ellipse = Geom_Ellipse;
    using Parabola = Geom_Parabola;
    using Hyperbola = Geom_Hyperbola;
    using Bezier = Geom_BezierCurve;
    using BSpline = Geom_BSplineCurve;
    using Trimmed = Geom_TrimmedCurve;

    static Point point(Input& input) { return readPoint(input); }
    static gp_Dir direction(Input& input) { return {input.real(), input.real(), input.real()}; }
    // The record holds the origin, the normal, the x direction and the y direction. The last must
    // be read although its value is dropped, or the next read would start in the middle of the
    // frame.
    static gp_Ax2 axes(Input& input)
    {
        const gp_Ax2 frame{point(input), direction(input), direction(input)};
        direction(input); // The y direction, which follows from the others.
        return frame;
    }
};

/// Those of a surface may be left-handed.
gp_Ax3 readSurfaceAxes(Input& input)
{
    // The frame is first built right-handed, then its y direction is compared with the stored one.
    // With z (0, 0, 1) and x (1, 0, 0) it gets y (0, 1, 0); a stored y of (0, -1, 0) gives a
    // product of -1, so y is reversed.
    gp_Ax3 frame{readPoint(input), InSpace::direction(input), InSpace::direction(input)};
    if (InSpace::direction(input).Dot(frame.YDirection()) < 0.0)
        frame.YReverse();
    return frame;
}

// Poles and weights in arrays that count from 1, filled in the order of the record. A weight
// follows its pole only in a rational record; otherwise it is 1.0, so one constructor call serves
// both cases, as equal weights make a curve non-rational.
template <typename Space>
struct Poles {
    Poles(Input& input, int count, bool rational) : points(1, count), weights(1, count)
    {
        for (int i = 1; i <= count; ++i) {
            points(i) = Space::point(input);
            weights(i) = rational ? input.real() : 1.0;
        }
    }

    NCollection_Array1<typename Space::Point> points;
    TColStd_Array1OfReal weights;
};

// The same for a surface. Rows run along u and columns along v, and the poles of one row are
// stored together, so swapping the loops would transpose the grid.
struct PoleGrid {
    PoleGrid(Input& input, int rows, int columns, bool rational)
        : points(1, rows, 1, columns), weights(1, rows, 1, columns)
    {
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                points(row, column) = readPoint(input);
                weights(row, column) = rational ? input.real() : 1.0;
            }
        }
    }

    TColgp_Array2OfPnt points;
    TColStd_Array2OfReal weights;
};

// Each knot value is followed by its multiplicity. That is at most degree + 1, as at the ends of a
// clamped curve: 4 for a cubic. Whether the values ascend and the multiplicities fit the number of
// poles is left to the constructor of the curve or surface.
struct Knots {
    Knots(Input& input, int count, int degree) : values(1, count), multiplicities(1, count)
    {
        for (int i = 1; i <= count; ++i) {
            values(i) = input.real();
            multiplicities(i) = input.integer(1, degree + 1);
        }
    }

    TColStd_Array1OfReal values;
    TColStd_Array1OfInteger multiplicities;
};

// No pole count is stored, since it follows from the degree: a cubic has 4 poles. The flag comes
// before the degree in the record, so it is read in a statement of its own.
template <typename Space>
typename Space::Curve readBezier(Input& input)
{
    const bool rational = input.flag();
    const Poles<Space> poles(input, input.degree() + 1, rational);
    return new typename Space::Bezier(poles.points, poles.weights);
}

// Both counts precede the poles, and the knots come last. For a clamped cubic with 4 poles and the
// knots 0 and 1, each of multiplicity 4, the sum 8 equals poles + degree + 1, as a non-periodic
// curve requires.
template <typename Space>
typename Space::Curve readBSpline(Input& input)
{
    const bool rational = input.flag();
    const bool periodic = input.flag();
    const int degree = input.degree();
    const int poleCount = input.count(2);
    const int knotCount = input.count(2);
    const Poles<Space> poles(input, poleCount, rational);
    const Knots knots(input, knotCount, degree);
    return new typename Space::BSpline(poles.points, poles.weights, knots.values, knots.multiplicities,
                                       degree, periodic);
}

// Reads one curve and, for a trimmed or offset one, the basis curve nested in it. The new object
// passes straight into a handle, which counts references and so owns it.
template <typename Space>
typename Space::Curve readCurveIn(Input& input, int depth)
{
    switch (readKind<CurveKind>(input, depth)) {
    case CurveKind::Line: return new typename Space::Line{Space::point(input), Space::direction(input)};
    case CurveKind::Circle: return new typename Space::Circle{Space::axes(input), input.real()};
    case CurveKind::Ellipse:
        return new typename Space::Ellipse{Space::axes(input), input.real(), input.real()};
    case CurveKind::Parabola: return new typename Space::Parabola{Space::axes(input), input.real()};
    case CurveKind::Hyperbola:
        return new typename Space::Hyperbola{Space::axes(input), input.real(), input.real()};
    case CurveKind::Bezier: return readBezier<Space>(input);
    case CurveKind::BSpline: return readBSpline<Space>(input);
    case CurveKind::Trimmed: {
        // The range is stored before the basis curve, so it must be read before the recursive
        // call.
        const auto [first, last] = readReals<2>(input);
        return new typename Space::Trimmed(readCurveIn<Space>(input, depth + 1), first, last);
    }
    // readKind() lets no other code through, so what follows the switch handles offset curves
    // alone.
    case CurveKind::Offset: break;
    }
    const double offset = input.real();
    if constexpr (std::is_same_v<Space, InPlane>) {
        return new Geom2d_OffsetCurve(readCurveIn<Space>(input, depth + 1), offset);
    } else {
        // Only the record in space has a normal, and it stands between the offset and the basis
        // curve. Reading it in the branch for the plane would eat the start of the nested record.
        const gp_Dir normal = Space::direction(input);
        return new Geom_OffsetCurve(readCurveIn<Space>(input, depth + 1), offset, normal);
    }
}

/// A surface that is rational in either direction has a weight for each pole.
bool readIsRational(Input& input)
{
    const bool alongU = input.flag();
    // The read stands on the left so that it takes place whatever the first flag was. With the
    // operands swapped, a true first flag would leave the second unread and shift the values after
    // it.
    return input.flag() || alongU;
}

Handle(Geom_Surface) readBezierSurface(Input& input)
{
    const bool rational = readIsRational(input);
    // The braces make sure that the degree along u is read first. Degrees 3 and 1 give 4 rows and
    // 2 columns.
    const PoleGrid poles{input, input.degree() + 1, input.degree() + 1, rational};
    return new Geom_BezierSurface(poles.points, poles.weights);
}

Handle(Geom_Surface) readBSplineSurface(Input& input)
{
    const bool rational = readIsRational(input);
    // The arrays are there for their braces, which read the u value before the v value in each
    // pair.
    const auto [periodicU, periodicV] = std::array{input.flag(), input.flag()};
    const auto [degreeU, degreeV] = std::array{input.degree(), input.degree()};
    const auto [rows, columns] = std::array{input.count(2), input.count(2)};
    const auto [knotCountU, knotCountV] = std::array{input.count(2), input.count(2)};
    // Each count was checked on its own, but not their product, which sizes the grid. The casts
    // come before the multiplication because 50000 rows by 50000 columns make 2.5 billion, more
    // than an int holds.
    require(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) <= input.bytesLeft());
    const PoleGrid poles(input, rows, columns, rational);
    const Knots u(input, knotCountU, degreeU);
    const Knots v(input, knotCountV, degreeV);
    // The constructor takes both lists of knots before both lists of multiplicities, unlike the
    // record, where each knot stands beside its multiplicity.
    return new Geom_BSplineSurface(poles.points, poles.weights, u.values, v.values, u.multiplicities,
                                   v.multiplicities, degreeU, degreeV, periodicU, periodicV);
}

// Trimmed and offset surfaces nest through this function with a growing depth. Extrusions and
// revolutions call readCurve(), which starts again at 0; the total stays bounded, since a curve
// never contains a surface.
Handle(Geom_Surface) readNestedSurface(Input& input, int depth)
{
    switch (readKind<SurfaceKind>(input, depth)) {
    case SurfaceKind::Plane: return new Geom_Plane(readSurfaceAxes(input));
    case SurfaceKind::Cylinder: return new Geom_CylindricalSurface{readSurfaceAxes(input), input.real()};
    case SurfaceKind::Cone: {
        const gp_Ax3 axes = readSurfaceAxes(input);
        // The record stores the radius before the angle, but the constructor wants the angle
        // first. Both are doubles, so the compiler would not notice a mix-up.
        const auto [radius, angle] = readReals<2>(input);
        return new Geom_ConicalSurface(axes, angle, radius);
    }
    case SurfaceKind::Sphere: return new Geom_SphericalSurface{readSurfaceAxes(input), input.real()};
    case SurfaceKind::Torus:
        return new Geom_ToroidalSurface{readSurfaceAxes(input), input.real(), input.real()};
    case SurfaceKind::Extrusion: {
        // The direction precedes the curve in the record, while the constructor takes them the
        // other way round. Hence the separate read; the axis of a revolution is handled alike.
        const gp_Dir direction = InSpace::direction(input);
        return new Geom_SurfaceOfLinearExtrusion(readCurve(input), direction);
    }
    case SurfaceKind::Revolution: {
        const gp_Ax1 axis{readPoint(input), InSpace::direction(input)};
        return new Geom_SurfaceOfRevolution(readCurve(input), axis);
    }
    case SurfaceKind::Bezier: return readBezierSurface(input);
    case SurfaceKind::BSpline: return readBSplineSurface(input);
    case SurfaceKind::Trimmed: {
        // The order is both bounds in u, then both in v, and after them the basis surface.
        const auto [firstU, lastU, firstV, lastV] = readReals<4>(input);
        return new Geom_RectangularTrimmedSurface(readNestedSurface(input, depth + 1), firstU, lastU, firstV,
                                                  lastV);
    }
    case SurfaceKind::Offset: break;
    }
    const double offset = input.real();
    // The last argument turns off the constructor's refusal of a basis surface that is merely C0,
    // so an offset of a surface with creases can still be read.
    return new Geom_OffsetSurface(readNestedSurface(input, depth + 1), offset, /*isNotCheckC0=*/true);
}

} // namespace

gp_Pnt readPoint(Input& input)
{
    return {input.real(), input.real(), input.real()};
}

// The three public readers start at depth 0, so the limit on nesting applies to each record
// separately.
Handle(Geom2d_Curve) readCurve2d(Input& input)
{
    return readCurveIn<InPlane>(input, 0);
}

Handle(Geom_Curve) readCurve(Input& input)
{
    return readCurveIn<InSpace>(input, 0);
}

Handle(Geom_Surface) readSurface(Input& input)
{
    return readNestedSurface(input, 0);
}

} // namespace Geometry::Brep
