// Builds the jobs and shapes of the preview's tests,
// and runs screen scripts under three.js.
#include "tests/Gui/Preview/Fixtures.h"

#include "Geometry/Shapes.h"
#include "tests/Harness/Files.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <numeric>

namespace Testing {

using CindralGui::JobCommand;
using Geometry::BoundBox3d;
using Geometry::Vector3d;

JobCommand toolChange(float tool)
{
    return {'T', {}, {tool}};
}

// In these tests ports 4010 and 4011 carry the lower and upper extent on axis 0, 1 or 2; port 231
// and axis 3 are sent to see that they change nothing.
JobCommand port(float number, float axis, float inches)
{
    return {'S', {}, {number, axis, inches}};
}

JobCommand cutTo(double x, double y, double z)
{
    return {'U', {x, y, z}};
}

JobCommand slewTo(double x, double y, double z)
{
    return {'W', {x, y, z}};
}

JobCommand picture(int width, int height, float dpi, const Vector3d& inches, float turns)
{
    const CindralGui::JobPoint job{float(inches.x), float(inches.y), float(inches.z), turns};
    const Vector3d model = CindralGui::jobPointToModel(job);
    JobCommand command{'P'};
    // The order is fixed: model point and turns at 0 to 3, pixel counts at 4 and 5, the resolution
    // twice at 6 and 7, and the job point in inches at 8 to 10.
    command.values = {
        float(model.x), float(model.y), float(model.z), turns, float(width), float(height), dpi, dpi,
        job.x,          job.y,          job.z};
    command.pixels.resize(std::size_t(width) * std::size_t(height));
    // The start value is a std::uint8_t, so the count wraps from 255 to 0 by itself: pixel 302
    // gets 46.
    std::iota(command.pixels.begin(), command.pixels.end(), std::uint8_t{0});
    return command;
}

// Leaves the height and length of the tube at their defaults; a test that depends on them sets
// them on the result.
Cindral::JobSettings tube(const std::string& shape, double width, double cornerRadius, double wall)
{
    Cindral::JobSettings settings;
    settings.tube = true;
    settings.tubeShape = shape;
    settings.tubeWidth = width;
    settings.cornerRadius = cornerRadius;
    settings.thickness = wall;
    return settings;
}

// Close() adds the edge back to the first corner, so a closed outline must not list that corner
// again at its end.
TopoDS_Shape polygon(const std::vector<Vector3d>& corners, bool closed)
{
    BRepBuilderAPI_MakePolygon maker;
    for (const Vector3d& corner : corners)
        maker.Add(Geometry::toPnt(corner));
    if (closed)
        maker.Close();
    return maker.Wire();
}

TopoDS_Shape circle(const Vector3d& centre, double radius)
{
    const gp_Circ curve(gp_Ax2(Geometry::toPnt(centre), gp::DZ()), radius);
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(curve).Edge()).Wire();
}

double volumeOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

// An edge counts each time it is reached, so one shared by two faces would count twice; the tests
// pass bare edges and wires.
double lengthOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::LinearProperties(shape, properties);
    return properties.Mass();
}

// The tolerance bounds the distance between the points, not each coordinate. A coordinate that is
// not a number fails, because the comparison is then false.
testing::AssertionResult isNear(const Vector3d& actual, const Vector3d& expected, double tolerance)
{
    if (Geometry::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << '(' << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ')';
}

testing::AssertionResult isNear(const BoundBox3d& actual, const BoundBox3d& expected, double tolerance)
{
    const testing::AssertionResult lower = isNear(actual.minimum(), expected.minimum(), tolerance);
    // The upper corner is compared only if the lower one agrees, so a failure names the first
    // corner that differs.
    return lower ? isNear(actual.maximum(), expected.maximum(), tolerance) : lower;
}

QJsonObject viewScript(const std::string& script)
{
    const ProgramResult result = runProgram("node", {sourcePath("tests/Gui/Preview/ViewScript.js")}, script);
    if (result.exitCode != 0)
        throw std::runtime_error("three.js rejects the script: " + result.errors);
    // Output that is not a JSON object becomes an empty object here; only the exit code makes this
    // function throw.
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).object();
}

BoundBox3d boxOf(const QJsonValue& sixNumbers)
{
    // A missing element reads as 0, so an absent box comes out as six zeros rather than as an
    // error.
    const auto at = [&](int index) { return sixNumbers[index].toDouble(); };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

} // namespace Testing
