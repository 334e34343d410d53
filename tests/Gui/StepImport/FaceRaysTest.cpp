// Lines through solids: the crossings that the faces made ready for many lines give must be those of
// OpenCASCADE's own intersector of a shape, bit for bit, for the wall tests of the recognition to say what
// they said before the faces were indexed.
#include "Gui/StepImport/FaceRays.h"
#include "Geometry/Units.h"
#include "Gui/StepImport/StepFile.h"
#include "tests/Gui/StepImport/Solids.h"
#include "tests/Harness/Files.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <gp_Lin.hxx>

#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <tuple>

namespace CindralGui {
namespace {

using namespace Testing;
using Crossings = std::vector<FaceRays::Crossing>;

constexpr double kHoleDiameter = 3.0;

/// Rings of ten holes along a tube of 50, as the benchmark drills them; `centres` gets each hole's x and
/// angle.
TopoDS_Shape perforatedTube(double radius, int holes, std::vector<std::pair<double, double>>& centres)
{
    TubeModel tube{"perforated", 50, 50, radius, 2};
    for (int hole = 0; hole < holes; ++hole) {
        const double x = 20.0 + 6.5 * (hole / 10);
        const double angle = (hole % 10 + 0.5) * 2.0 * Geometry::kPi / 10;
        const Vector3d outward(0.0, std::cos(angle), std::sin(angle));
        tube.holes.push_back(drill(Vector3d(x, 0, 0) + 28.0 * outward, outward, kHoleDiameter, 10.0));
        centres.emplace_back(x, angle);
    }
    return tube.solid();
}

Crossings ofShapeIntersector(IntCurvesFace_ShapeIntersector& faces, const gp_Lin& line)
{
    faces.Perform(line, -Precision::Infinite(), Precision::Infinite());
    Crossings found;
    for (int i = 1; i <= faces.NbPnt(); ++i)
        found.push_back({faces.UParameter(i), faces.VParameter(i), faces.WParameter(i)});
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return std::tie(a.w, a.u, a.v) < std::tie(b.w, b.u, b.v); });
    return found;
}

gp_Lin squareToX(double x, double y, double z, double angle)
{
    return {gp_Pnt(x, y, z), gp_Dir(0.0, std::cos(angle), std::sin(angle))};
}

/// The rays of the recognition's wall tests, rays square to X from anywhere near the axis, rays that aim at
/// the middle and at the rim of each hole, and rays askew.
std::vector<gp_Lin> raysThrough(const TopoDS_Shape& solid,
                                const std::vector<std::pair<double, double>>& holes)
{
    const Geometry::BoundBox3d box = Geometry::boundingBox(solid);
    const Vector3d middle = box.center();
    std::vector<gp_Lin> rays;
    for (int direction = 0; direction < 8; ++direction)
        for (int station = 1; station <= 9; ++station)
            rays.push_back(squareToX(box.minX + box.lengthX() * station / 10, middle.y, middle.z,
                                     2.0 * Geometry::kPi * direction / 8));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (int i = 0; i < 200; ++i)
        rays.push_back(squareToX(box.minX - 1.0 + (box.lengthX() + 2.0) * share(random),
                                 middle.y + (i % 2) * 10.0 * (share(random) - 0.5),
                                 middle.z + (i % 2) * 10.0 * (share(random) - 0.5),
                                 2.0 * Geometry::kPi * share(random)));
    // Through the middle of the hole, through its rim from the side and from along the tube, and just inside
    // and outside the rim, where the classifiers disagree.
    const double rim = kHoleDiameter / 2.0;
    for (const auto& [x, angle] : holes) {
        const double across = std::asin(rim / 25.0);
        for (const double offset : {0.0, rim, -rim, rim - 1e-7, rim + 1e-7, rim - 1e-4, rim + 1e-4})
            rays.push_back(squareToX(x + offset, middle.y, middle.z, angle));
        for (const double turn : {across, -across, across - 1e-8, across + 1e-8})
            rays.push_back(squareToX(x, middle.y, middle.z, angle + turn));
    }
    std::normal_distribution<double> normal;
    for (int i = 0; i < 40; ++i) {
        const gp_Pnt through(box.minX + box.lengthX() * share(random),
                             box.minY + box.lengthY() * share(random),
                             box.minZ + box.lengthZ() * share(random));
        rays.emplace_back(through, gp_Dir(normal(random), normal(random), normal(random)));
    }
    return rays;
}

void expectAsTheShapeIntersector(const std::string& name, const TopoDS_Shape& solid,
                                 const std::vector<std::pair<double, double>>& holes = {})
{
    SCOPED_TRACE(name);
    IntCurvesFace_ShapeIntersector reference;
    reference.Load(solid, Precision::Confusion());
    FaceRays faces(solid, Precision::Confusion());
    int crossed = 0;
    for (const gp_Lin& ray : raysThrough(solid, holes)) {
        const Crossings expected = ofShapeIntersector(reference, ray);
        ASSERT_EQ(faces.crossings(ray), expected)
            << "ray from " << ray.Location().X() << " " << ray.Location().Y() << " " << ray.Location().Z()
            << " along " << ray.Direction().X() << " " << ray.Direction().Y() << " " << ray.Direction().Z();
        double farthest = 0.0;
        for (const FaceRays::Crossing& crossing : expected)
            farthest = std::max(farthest, crossing.w);
        ASSERT_EQ(faces.farthestAhead(ray), farthest);
        crossed += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(crossed, 0);
}

TEST(FaceRays, CrossPerforatedTubesAsOpenCascadeDoes)
{
    for (const double radius : {25.0, 4.0}) {
        std::vector<std::pair<double, double>> holes;
        const TopoDS_Shape tube = perforatedTube(radius, 40, holes);
        expectAsTheShapeIntersector(radius == 25.0 ? "round" : "square", tube, holes);
    }
}

TEST(FaceRays, CrossADrilledWallOfOtherParametersAsOpenCascadeDoes)
{
    // A wall whose parameters run from -180 to 180 degrees, where a tube's own run from 0 to 360, drilled
    // with four rings of five holes; a crossing inside a hole must not count as one on the wall.
    const Handle(Geom_CylindricalSurface) cylinder =
        new Geom_CylindricalSurface(gp_Ax3(gp::Origin(), gp::DX()), 25);
    const TopoDS_Shape wall =
        BRepBuilderAPI_MakeFace(cylinder, -Geometry::kPi, Geometry::kPi, 0, 60, 1e-7).Face();
    std::vector<TopoDS_Shape> drills;
    std::vector<std::pair<double, double>> holes;
    for (int hole = 0; hole < 20; ++hole) {
        const double x = 8.0 + 11.0 * (hole / 5);
        const double angle = (hole % 5 - 2) * 1.1 - 0.3;
        const Vector3d outward(0.0, std::cos(angle), std::sin(angle));
        drills.push_back(drill(Vector3d(x, 0, 0) + 28.0 * outward, outward, kHoleDiameter, 10.0));
        holes.emplace_back(x, angle);
    }
    expectAsTheShapeIntersector("wall", without(wall, drills), holes);
}

TEST(FaceRays, CrossOtherSolidsAsOpenCascadeDoes)
{
    const TopoDS_Shape ball = without(BRepPrimAPI_MakeSphere(gp_Pnt(100, 0, 0), 20).Shape(),
                                      {drill({100, 0, 0}, {0, 0.6, 0.8}, 8)});
    const TopoDS_Shape ring =
        without(BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(100, 0, 0), gp::DX()), 25, 6).Shape(),
                {drill({100, 0, 25}, {0, 0, 1}, 4)});
    const TopoDS_Shape worked = workedTube("square", 40, 40, 4, 2).solid();
    const std::pair<std::string, TopoDS_Shape> solids[] = {
        {"worked round", workedTube("round", 50, 50, 25, 2).solid()},
        {"worked square", worked},
        {"worked flat", workedTube("flat", 40, 20, 2, 2).solid()},
        // Every face a spline surface, which the intersector meets through a polyhedron.
        {"worked square of splines", BRepBuilderAPI_NurbsConvert(worked).Shape()},
        {"bracket", bentBracket()},
        {"channel", uChannel()},
        {"reducer", reducer()},
        {"plate", plate(true)},
        {"drilled ball", ball},
        {"drilled ring", ring}};
    for (const auto& [name, solid] : solids)
        expectAsTheShapeIntersector(name, solid);
}

TEST(FaceRays, CrossOtherPeoplesSolidsAsOpenCascadeDoes)
{
    if (samplesDir().empty())
        GTEST_SKIP();
    int solids = 0;
    for (const auto& file : std::filesystem::directory_iterator(samplesDir() + "/step"))
        for (const TopoDS_Shape& shape : readStepFile(file.path().string()).shapes)
            for (const TopoDS_Shape& solid : solidsOf(shape)) {
                expectAsTheShapeIntersector(file.path().filename().string(), solid);
                ++solids;
            }
    EXPECT_GT(solids, 0);
}

} // namespace
} // namespace CindralGui
