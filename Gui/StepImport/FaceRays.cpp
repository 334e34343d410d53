// Where straight lines cross the faces of a shape, for many lines against one shape.
// For a face of a plane, cylinder, cone, sphere or torus, OpenCASCADE's intersector of a face crosses the
// line with the surface and asks its classifiers, in the face's parameters, whether each crossing lies on the
// face; that is done here in the same steps, so that it answers as the intersector does. Any other face keeps
// the intersector itself, which first meets the line with a polyhedron of its surface.
#include "Gui/StepImport/FaceRays.h"

#include "Geometry/BoundBox.h"
#include "Geometry/BoxIndex.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTopAdaptor_TopolTool.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Line.hxx>
#include <IntCurveSurface_HInter.hxx>
#include <IntCurveSurface_IntersectionPoint.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace CindralGui {

using Geometry::BoundBox3d;

namespace {

/// A crossing found is on the face's surface within the parameter bounds of the face, and is told to lie on
/// the face at most the tolerances of its edges outside them: far less than this beyond the face's box.
constexpr double kBeyondBox = 0.01;
constexpr double kBeyondBoxShare = 1e-6;

/// Whether the line passes through the box, however far out.
bool reaches(const gp_Lin& line, const BoundBox3d& box)
{
    const gp_Pnt& from = line.Location();
    const gp_Dir& along = line.Direction();
    double nearest = -Geometry::kLargest;
    double farthest = Geometry::kLargest;
    const std::tuple<double, double, double, double> axes[] = {{from.X(), along.X(), box.minX, box.maxX},
                                                               {from.Y(), along.Y(), box.minY, box.maxY},
                                                               {from.Z(), along.Z(), box.minZ, box.maxZ}};
    for (const auto& [start, step, low, high] : axes) {
        if (step == 0.0) {
            if (start < low || start > high)
                return false;
            continue;
        }
        const double a = (low - start) / step;
        const double b = (high - start) / step;
        nearest = std::max(nearest, std::min(a, b));
        farthest = std::min(farthest, std::max(a, b));
    }
    return nearest <= farthest;
}

/// The larger, taken as the intersector takes it: the second of equals.
double larger(double a, double b)
{
    return a > b ? a : b;
}

} // namespace

struct FaceRays::Face {
    TopoDS_Face face;
    Handle(BRepAdaptor_Surface) surface;
    /// For a surface that is met through a polyhedron.
    std::unique_ptr<IntCurvesFace_Intersector> ownIntersector;
    /// A crossing lies on the face where the strict classifier says so, or else where the lenient one, of the
    /// loosest edge tolerance, does, and, if it has it on the boundary, an edge passes within that tolerance.
    Handle(BRepTopAdaptor_TopolTool) strict;
    Handle(BRepTopAdaptor_TopolTool) lenient;
    double strictTolerance = 0.0;
    double lenientTolerance = 0.0;
    double loosestEdge = 0.0;
    /// Empty where the face has no finite box, so that every line is tried on it.
    BoundBox3d box;

    Face(const TopoDS_Face& shape, double tolerance) : face(shape)
    {
        surface = new BRepAdaptor_Surface(face, Standard_True);
        if (surface->GetType() > GeomAbs_Torus) {
            ownIntersector =
                std::make_unique<IntCurvesFace_Intersector>(face, tolerance, Standard_True, Standard_True);
            setBox(ownIntersector->Bounding());
            return;
        }
        strict = new BRepTopAdaptor_TopolTool(surface);
        // The intersector's tolerances, in its own order of operations.
        double tightest = BRep_Tool::Tolerance(face);
        loosestEdge = tightest;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            const double edgeTolerance = BRep_Tool::Tolerance(TopoDS::Edge(edges.Current()));
            tightest = tightest <= edgeTolerance ? tightest : edgeTolerance;
            loosestEdge = edgeTolerance <= loosestEdge ? loosestEdge : edgeTolerance;
        }
        const double tight = larger(surface->VResolution(tightest), surface->UResolution(tightest));
        const double loose = larger(surface->VResolution(loosestEdge), surface->UResolution(loosestEdge));
        strictTolerance = tolerance <= tight ? tight : tolerance;
        lenientTolerance = tolerance > loose ? tolerance : loose;
        // A face whose box cannot be had is tried on every line.
        Bnd_Box bounds;
        try {
            BRepBndLib::Add(face, bounds, /*useTriangulation=*/false);
        } catch (const Standard_Failure&) {
            return;
        }
        setBox(bounds);
    }

    void setBox(const Bnd_Box& bounds)
    {
        if (bounds.IsVoid() || bounds.IsOpen())
            return;
        double x0, y0, z0, x1, y1, z1;
        bounds.Get(x0, y0, z0, x1, y1, z1);
        const BoundBox3d exact{x0, y0, z0, x1, y1, z1};
        if (!exact.isValid() || !std::isfinite(exact.diagonalLength()))
            return;
        box = exact.enlarged(2.0 * loosestEdge + kBeyondBox + kBeyondBoxShare * exact.diagonalLength());
    }
};

struct FaceRays::Candidate {
    std::size_t face = 0;
    IntCurveSurface_IntersectionPoint point;
    /// Crossings that a face's own intersector found are known to lie on it.
    bool known = false;
};

struct FaceRays::Faces {
    std::vector<Face> all;
    /// By their extent in X, which is all that tells them apart for a line square to X.
    Geometry::BoxIndex alongX;
    std::vector<std::size_t> unbounded;
};

FaceRays::FaceRays(const TopoDS_Shape& shape, double tolerance) : m_faces(std::make_unique<Faces>())
{
    std::vector<Geometry::BoundBox2d> extents;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const Face& face = m_faces->all.emplace_back(TopoDS::Face(faces.Current()), tolerance);
        if (!face.box.isValid())
            m_faces->unbounded.push_back(m_faces->all.size() - 1);
        extents.push_back({face.box.minX, 0.0, face.box.maxX, 0.0});
    }
    m_faces->alongX = Geometry::BoxIndex(extents);
}

FaceRays::FaceRays(FaceRays&&) noexcept = default;
FaceRays& FaceRays::operator=(FaceRays&&) noexcept = default;
FaceRays::~FaceRays() = default;

std::vector<FaceRays::Candidate> FaceRays::candidates(const gp_Lin& line)
{
    std::vector<std::size_t> near;
    if (line.Direction().X() == 0.0) {
        const double x = line.Location().X();
        near = m_faces->alongX.intersecting({x, 0.0, x, 0.0});
        near.insert(near.end(), m_faces->unbounded.begin(), m_faces->unbounded.end());
    } else {
        near.resize(m_faces->all.size());
        for (std::size_t i = 0; i < near.size(); ++i)
            near[i] = i;
    }

    std::vector<Candidate> found;
    for (const std::size_t index : near) {
        Face& face = m_faces->all[index];
        if (face.box.isValid() && !reaches(line, face.box))
            continue;
        if (face.ownIntersector) {
            face.ownIntersector->Perform(line, -Precision::Infinite(), Precision::Infinite());
            for (int i = 1; i <= face.ownIntersector->NbPnt(); ++i)
                found.push_back({index,
                                 {face.ownIntersector->Pnt(i), face.ownIntersector->UParameter(i),
                                  face.ownIntersector->VParameter(i), face.ownIntersector->WParameter(i),
                                  face.ownIntersector->Transition(i)},
                                 true});
            continue;
        }
        IntCurveSurface_HInter crossings;
        const Handle(Geom_Line) geometry = new Geom_Line(line);
        const Handle(GeomAdaptor_Curve) curve = new GeomAdaptor_Curve(geometry);
        crossings.Perform(curve, face.surface);
        if (!crossings.IsDone())
            continue;
        for (int i = crossings.NbPoints(); i >= 1; --i)
            found.push_back({index, crossings.Point(i), false});
    }
    return found;
}

bool FaceRays::liesOnItsFace(const Candidate& candidate)
{
    const IntCurveSurface_IntersectionPoint& point = candidate.point;
    if (!candidate.known) {
        Face& face = m_faces->all[candidate.face];
        const gp_Pnt2d onSurface(point.U(), point.V());
        TopAbs_State state = face.strict->Classify(onSurface, face.strictTolerance, Standard_True);
        if (state == TopAbs_OUT && face.lenientTolerance > face.strictTolerance) {
            if (face.lenient.IsNull())
                face.lenient = new BRepTopAdaptor_TopolTool(face.surface);
            state = face.lenient->Classify(onSurface, face.lenientTolerance, Standard_True);
            if (state == TopAbs_ON) {
                // On the lenient boundary only where an edge passes within its tolerance.
                state = TopAbs_OUT;
                for (TopExp_Explorer edges(face.face, TopAbs_EDGE); edges.More(); edges.Next()) {
                    double first = 0.0;
                    double last = 0.0;
                    const Handle(Geom_Curve) edge =
                        BRep_Tool::Curve(TopoDS::Edge(edges.Current()), first, last);
                    GeomAPI_ProjectPointOnCurve projection(point.Pnt(), edge, first, last);
                    if (projection.NbPoints() > 0 && projection.LowerDistance() <= face.loosestEdge) {
                        state = TopAbs_ON;
                        break;
                    }
                }
            }
        }
        if (state != TopAbs_IN && state != TopAbs_ON)
            return false;
    }
    return point.W() >= -Precision::Infinite() && point.W() <= Precision::Infinite();
}

std::vector<FaceRays::Crossing> FaceRays::crossings(const gp_Lin& line)
{
    std::vector<Crossing> lying;
    for (const Candidate& candidate : candidates(line))
        if (liesOnItsFace(candidate))
            lying.push_back({candidate.point.U(), candidate.point.V(), candidate.point.W()});
    std::sort(lying.begin(), lying.end(), [](const Crossing& a, const Crossing& b) {
        return std::tie(a.w, a.u, a.v) < std::tie(b.w, b.u, b.v);
    });
    return lying;
}

double FaceRays::farthestAhead(const gp_Lin& line)
{
    std::vector<Candidate> ahead = candidates(line);
    ahead.erase(std::remove_if(ahead.begin(), ahead.end(),
                               [](const Candidate& candidate) { return !(candidate.point.W() > 0.0); }),
                ahead.end());
    std::sort(ahead.begin(), ahead.end(),
              [](const Candidate& a, const Candidate& b) { return a.point.W() > b.point.W(); });
    for (const Candidate& candidate : ahead)
        if (liesOnItsFace(candidate))
            return candidate.point.W();
    return 0.0;
}

} // namespace CindralGui
