// Tells from a solid's extents what stock it is cut from.
// Extents alone cannot tell a short tube from one that stands on end, so a tube must also be open along X.
#include "Gui/StepImport/SolidAnalysis.h"

#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/Contours/FromShape.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/StepImport/FaceRays.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepIntCurveSurface_Inter.hxx>
#include <Bnd_OBB.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Quaternion.hxx>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace CindralGui {

using Geometry::BoundBox3d;
using Geometry::kHalfPi;
using Geometry::Placement;
using Geometry::Rotation;
using Geometry::Vector3d;

namespace {

constexpr double kNarrowestSheet = 25.4;
/// Sizes this close are the same size of stock.
constexpr double kSameStock = 0.05;
/// Extents this close were modelled equal.
constexpr double kSameExtent = 0.0001;
/// The boxes of turned shapes are good to this, which must not decide at the limits of a sheet.
constexpr double kBoxNoise = 1e-6;

constexpr Vector3d kX{1.0, 0.0, 0.0};
constexpr Vector3d kY{0.0, 1.0, 0.0};
constexpr Vector3d kZ{0.0, 0.0, 1.0};

Placement turnAbout(const Vector3d& axis, double radians)
{
    return {{}, Rotation::about(axis, radians)};
}

BoundBox3d boxTurnedBy(const TopoDS_Shape& solid, double degrees)
{
    return Geometry::boundingBox(Geometry::moved(solid, turnAbout(kX, Geometry::toRadians(degrees))));
}

Rotation rotationBetween(const Vector3d& from, const Vector3d& to)
{
    const gp_Quaternion q(gp_Vec(from.x, from.y, from.z), gp_Vec(to.x, to.y, to.z));
    return Rotation::fromQuaternion(q.X(), q.Y(), q.Z(), q.W());
}

Placement orientationOf(const gp_Cylinder& cylinder)
{
    constexpr double kSquareAngle = 0.001;
    const gp_Dir axis = cylinder.Axis().Direction();
    const double toX = axis.AngleWithRef(gp::DX(), gp::DZ());
    const double toY = axis.AngleWithRef(gp::DY(), gp::DZ());
    const double toZ = axis.Angle(gp::DZ());
    const auto rest = [](double angle) { return std::abs(std::fmod(angle, kHalfPi)); };
    const auto isSquare = [&](double angle) { return rest(angle) < kSquareAngle; };

    Rotation rotation = Rotation::about(kZ, toX) * Rotation::about(kY, toZ) * Rotation::about(kX, toY);
    if (!isSquare(toX) || !isSquare(toY) || !isSquare(toZ)) {
        if (isSquare(toZ))
            rotation = Rotation::about(kZ, toX);
        else if (isSquare(toY))
            rotation = Rotation::about(kY, toX);
        else if (isSquare(toX) && std::abs(rest(toZ) - rest(toY)) > kSquareAngle)
            rotation = Rotation::about(kX, toX);
    }
    return {Geometry::toVector(cylinder.Location()), rotation};
}

double areaInPlan(const TopoDS_Shape& face)
{
    Contour points;
    shapeToContours(face, points);
    double twice = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        twice += points[i - 1].x * points[i].y - points[i].x * points[i - 1].y;
    return std::abs(twice) / 2.0;
}

using Triangle = std::array<Vector3d, 3>;

Triangle cornersOfOrientedBox(const TopoDS_Shape& shape)
{
    Bnd_OBB box;
    BRepBndLib::AddOBB(shape, box, /*theIsTriangulationUsed=*/true, /*theIsOptimal=*/false);
    const Vector3d x = Geometry::toVector(box.XDirection()) * box.XHSize();
    const Vector3d y = Geometry::toVector(box.YDirection()) * box.YHSize();
    const Vector3d z = Geometry::toVector(box.ZDirection()) * box.ZHSize();
    const Vector3d corner = Geometry::toVector(box.Center()) - x - y - z;
    return {corner, corner + 2.0 * y, corner + 2.0 * (y + z)};
}

/// Brings the first corner to the origin, the second onto +Y and the third into the plan.
Placement layingFlat(const Triangle& corners)
{
    const auto& [a, b, c] = corners;
    const Rotation ontoY = rotationBetween((b - a).normalized(), kY);
    const Vector3d normal = ontoY.apply((b - a).cross(c - a));
    return turnAbout(kY, std::atan2(normal.x, -normal.z)) * Placement{-ontoY.apply(a), ontoY};
}

/// Whether one can look through the middle of the solid along X.
bool isOpenAlongX(const TopoDS_Shape& solid, const Vector3d& middle)
{
    BRepIntCurveSurface_Inter crossings;
    crossings.Init(solid, gp_Lin(Geometry::toPnt(middle), gp::DX()), Precision::Confusion());
    return !crossings.More();
}

constexpr int kStations = 9;
constexpr int kDirections = 8;

/// Looks out from the axis of a solid placed along X and centred on the origin, in each of the directions
/// and at each of the stations along it where the tests of its wall look. A ray that several tests ask for
/// is cast once, against faces made ready once for all rays.
class WallRays {
public:
    WallRays(const TopoDS_Shape& placed, const BoundBox3d& box)
        : m_faces(placed, Precision::Confusion()), m_box(box)
    {}

    /// How far out the farthest crossing of this ray lies; 0 where it meets nothing ahead.
    double farthest(int direction, int station)
    {
        std::optional<double>& known =
            m_farthest[static_cast<std::size_t>(direction * kStations + station - 1)];
        if (!known) {
            const double angle = 2.0 * Geometry::kPi * direction / kDirections;
            const double x = m_box.minX + m_box.lengthX() * station / (kStations + 1);
            known = m_faces.farthestAhead(
                gp_Lin(gp_Pnt(x, 0.0, 0.0), gp_Dir(0.0, std::cos(angle), std::sin(angle))));
        }
        return *known;
    }

private:
    FaceRays m_faces;
    BoundBox3d m_box;
    std::array<std::optional<double>, kDirections * kStations> m_farthest;
};

/// Whether the solid has its wall all round the axis, as a tube has, and not only on some sides, as a bent
/// bracket or a channel of the same extents has. Every direction must meet the wall at a third of the
/// stations at least: holes, slots and cut ends leave gaps only here and there.
bool enclosesAxis(WallRays& rays)
{
    constexpr int kLeastWalled = 3;
    for (int direction = 0; direction < kDirections; ++direction) {
        int walled = 0;
        // The count matters only up to the least.
        for (int station = 1; station <= kStations && walled < kLeastWalled; ++station)
            if (rays.farthest(direction, station) > 0.0)
                ++walled;
        if (walled < kLeastWalled)
            return false;
    }
    return true;
}

/// Whether the solid, walled all round its axis, keeps one section along it. The outside of the wall must
/// lie equally far in each direction at two thirds of the stations where it is met at all: holes and cut
/// ends change it only here and there, a reducer's cone all along.
bool keepsItsSection(WallRays& rays)
{
    for (int direction = 0; direction < kDirections; ++direction) {
        std::vector<double> outside;
        for (int station = 1; station <= kStations; ++station)
            if (const double farthest = rays.farthest(direction, station); farthest > 0.0)
                outside.push_back(farthest);
        if (outside.empty())
            continue;
        std::nth_element(outside.begin(), outside.begin() + outside.size() / 2, outside.end());
        const double middle = outside[outside.size() / 2];
        const auto same = std::count_if(outside.begin(), outside.end(), [&](double distance) {
            return isNear(distance, middle, kSameStock);
        });
        if (3 * same < 2 * static_cast<long>(outside.size()))
            return false;
    }
    return true;
}

/// Whether less of the sheet reaches its underside than its top, as when its pockets open downwards.
bool isUpsideDown(const TopoDS_Shape& sheet, const BoundBox3d& box)
{
    constexpr double kOnLevel = 0.005;
    constexpr double kSameArea = 0.01;
    double moreOnTop = 0.0;
    for (TopExp_Explorer faces(sheet, TopAbs_FACE); faces.More(); faces.Next()) {
        const BoundBox3d face = Geometry::boundingBox(faces.Current());
        const bool onTop = face.minZ > box.maxZ - kOnLevel;
        if (!onTop && face.maxZ > box.minZ + kOnLevel)
            continue;
        GProp_GProps area;
        BRepGProp::SurfaceProperties(faces.Current(), area, /*Eps=*/1e-9);
        moreOnTop += onTop ? area.Mass() : -area.Mass();
    }
    return moreOnTop > kSameArea;
}

/// Each gives the next pose to try from the one before.
std::vector<std::function<Placement(const Placement&)>> posesFor(const TopoDS_Shape& solid)
{
    const Placement own = Geometry::toPlacement(solid.Location().Transformation());
    const auto instead = [undo = own.inverse()](const Placement& pose) { return pose * undo; };
    return {
        [](const Placement&) { return Placement(); },
        [=](const Placement&) { return instead(turnAbout(kZ, kHalfPi)); },
        [=](const Placement&) { return instead(turnAbout(kY, kHalfPi)); },
        [=](const Placement&) { return instead(findOrientation(solid.Located({}))); },
        [](const Placement& last) { return turnAbout(kZ, kHalfPi) * last; },
        [](const Placement& last) { return turnAbout(kY, kHalfPi) * last; },
        // The axis of a drilled plate's first hole has now come to lie along Y.
        [](const Placement& last) { return turnAbout(kX, kHalfPi) * last; },
    };
}

} // namespace

namespace {

/// The solid's box as it lies is known.
QVJShapeType analyzeShape(const TopoDS_Shape& solid, const BoundBox3d& box)
{
    if (!box.isValid() || !std::isfinite(box.diagonalLength()))
        throw std::runtime_error("The solid has no extent.");
    const double depth = box.lengthY();
    const double height = box.lengthZ();

    QVJShapeType type;
    if (height <= kThickestSheet + kBoxNoise && depth >= kNarrowestSheet - kBoxNoise) {
        type.thickness = height;
        type.width = box.lengthX();
        type.height = depth;
        return type;
    }

    const auto keepsExtents = [&](const BoundBox3d& turned) {
        return std::abs(turned.lengthY() - depth) <= kSameStock &&
               std::abs(turned.lengthZ() - height) <= kSameStock;
    };
    // A quarter turn only exchanges the extents, and so needs no box of its own.
    const BoundBox3d onEdge = boxTurnedBy(solid, 45.0);
    bool round = std::abs(depth - height) <= kSameStock && keepsExtents(onEdge);
    for (const double degrees : {15.0, 30.0, 60.0, 75.0})
        round = round && keepsExtents(boxTurnedBy(solid, degrees));

    type.width = height;
    type.height = depth;
    if (round) {
        type.shape = StockType::Round;
        type.roundness = std::max(std::abs(height - depth), kSameExtent);
        return type;
    }
    const bool square =
        isNear(depth, height, kSameExtent) && isNear(onEdge.lengthY(), onEdge.lengthZ(), kSameStock);
    type.shape = square ? StockType::Square : StockType::Rectangle;
    if (!square)
        std::swap(type.width, type.height);
    type.diagonal = onEdge.lengthY();
    type.cornerRadius = std::max(cornerRadiusFromDiagonal(type.diagonal, type.width, type.height), 0.0);
    return type;
}

/// The box of the solid in the pose is known.
void centreStock(QVJShapeType& type, const Placement& pose, const BoundBox3d& box)
{
    type.placement = pose.moved(-box.center());
    type.transform = Geometry::toTrsf(type.placement);
    type.box = box.moved(-box.center());
    type.centre = {};
}

} // namespace

QVJShapeType analyzeShape(const TopoDS_Shape& solid)
{
    return analyzeShape(solid, Geometry::boundingBox(solid));
}

bool lookupMaterialDatabase(const QVJShapeType& type, const TubeCatalog& catalog)
{
    const auto same = [](double a, double b) { return isNear(a, b, kSameStock); };
    const auto matches = [&](const MaterialProperty& entry) {
        switch (type.shape) {
        case StockType::Round:
            return entry.shapeCode == MaterialProperty::kRound && same(type.width, entry.diameter);
        case StockType::Square:
            return entry.shapeCode == MaterialProperty::kSquare && same(type.width, entry.width);
        default:
            return entry.shapeCode == MaterialProperty::kRectangle &&
                   ((same(type.width, entry.width) && same(type.height, entry.height)) ||
                    (same(type.height, entry.width) && same(type.width, entry.height)));
        }
    };
    return !type.isTube() || std::any_of(catalog.begin(), catalog.end(), matches);
}

Placement findOrientation(const TopoDS_Shape& shape)
{
    std::optional<Triangle> corners;
    double largest = 0.0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(faces.Current()));
        if (surface.GetType() == GeomAbs_Cylinder)
            return orientationOf(surface.Cylinder());
        if (surface.GetType() != GeomAbs_Plane)
            continue;
        if (const double area = areaInPlan(faces.Current()); area > largest) {
            largest = area;
            const auto at = [&](double u, double v) { return Geometry::toVector(surface.Value(u, v)); };
            corners = {at(surface.FirstUParameter(), surface.FirstVParameter()),
                       at(surface.FirstUParameter(), surface.LastVParameter()),
                       at(surface.LastUParameter(), surface.FirstVParameter())};
        }
    }
    return layingFlat(corners ? *corners : cornersOfOrientedBox(shape));
}

void centreStock(QVJShapeType& type, const TopoDS_Shape& solid, const Placement& pose)
{
    centreStock(type, pose, Geometry::boundingBox(Geometry::moved(solid, pose)));
}

QVJShapeType recognizeStock(const TopoDS_Shape& solid, const TubeCatalog& catalog)
{
    // For a solid that no pose fits: the first pose in which it is most like a tube (open along X, walled all
    // round, of one section all along), and the pose in which it lies flattest.
    std::optional<QVJShapeType> likeliest;
    int likeliestLikeness = -1;
    Placement flattest;
    double flatHeight = Geometry::kLargest;
    const auto asSheet = [&](QVJShapeType type, const Placement& pose) {
        if (isUpsideDown(Geometry::moved(solid, type.placement), type.box))
            centreStock(type, solid, turnAbout(kX, Geometry::kPi) * pose);
        return type;
    };
    Placement pose;
    for (const auto& nextPose : posesFor(solid)) {
        pose = nextPose(pose);
        // The pose's box serves both the extents and the centring.
        const TopoDS_Shape posed = Geometry::moved(solid, pose);
        const BoundBox3d box = Geometry::boundingBox(posed);
        QVJShapeType type = analyzeShape(posed, box);
        type.found = lookupMaterialDatabase(type, catalog);
        centreStock(type, pose, box);
        if (type.box.lengthZ() < flatHeight) {
            flatHeight = type.box.lengthZ();
            flattest = pose;
        }
        if (!type.isTube())
            return asSheet(type, pose);
        const TopoDS_Shape placed = Geometry::moved(solid, type.placement);
        const bool isOpen = isOpenAlongX(placed, type.centre);
        std::optional<WallRays> rays;
        if (isOpen)
            rays.emplace(placed, type.box);
        const bool enclosed = isOpen && enclosesAxis(*rays);
        const bool oneSection = enclosed && keepsItsSection(*rays);
        type.found = type.found && oneSection;
        if (type.found)
            return type;
        type.notStock = oneSection  ? NotStock::None
                        : !isOpen   ? NotStock::Solid
                        : !enclosed ? NotStock::OpenWall
                                    : NotStock::ChangingSection;
        const int likeness = (isOpen ? 1 : 0) + (enclosed ? 1 : 0) + (oneSection ? 1 : 0);
        if (likeness > likeliestLikeness) {
            likeliest = type;
            likeliestLikeness = likeness;
        }
    }
    // A tube that the catalogue lacks stays one, unless it is a mere slice of one, as a drilled tab is.
    const bool tube = likeliest && likeliest->notStock == NotStock::None;
    const bool slice =
        tube && likeliest->box.lengthX() < std::min(likeliest->box.lengthY(), likeliest->box.lengthZ());
    if (tube && !slice)
        return *likeliest;

    // A sheet where it lies thin enough, else neither; shown lying flat.
    QVJShapeType type;
    centreStock(type, solid, flattest);
    type.width = type.box.lengthX();
    type.height = type.box.lengthY();
    type.thickness = flatHeight;
    if (flatHeight <= kThickestSheet + kBoxNoise) {
        type.found = true;
        return asSheet(type, flattest);
    }
    if (tube)
        return *likeliest;
    type.notStock = likeliest ? likeliest->notStock : NotStock::Solid;
    type.flatHeight = flatHeight;
    return type;
}

} // namespace CindralGui
