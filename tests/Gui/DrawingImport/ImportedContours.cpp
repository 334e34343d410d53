// Takes a drawing through conversion, simplifying and joining, and compares the results as shapes.
// Each contour is sampled from the shape that is cut; its segments only check where that shape starts and
// ends.
#include "tests/Gui/DrawingImport/ImportedContours.h"

#include "App/Entities/Arc.h"
#include "Geometry/CurveSampling.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/EntityConversion.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/DrawingImport/Simplify.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace Testing {
namespace {

using namespace Cindral;
using namespace CindralGui;
using Geometry::kTwoPi;
using Geometry::Vector3d;

// Follows an arc by chords, with both ends included; a negative sweep runs clockwise. A chord over
// the angle t strays from a circle of radius r by about r * t^2 / 8, so a stray of 0.001 allows t
// = sqrt(0.008 / r). Radius 10 and a full turn give 6.283 * sqrt(1250) = 222 chords, and the 4
// added keep a tiny arc from shrinking to one line.
void appendArc(const Vector3d& centre, double radius, double start, double sweep,
               std::vector<Vector3d>& points)
{
    const int chords = 4 + static_cast<int>(std::abs(sweep) * std::sqrt(radius / (8 * 0.001)));
    for (int i = 0; i <= chords; ++i)
        points.push_back(pointOnCircle(centre, radius, start + sweep * i / chords));
}

void appendSegment(const Segment& segment, std::vector<Vector3d>& points)
{
    if (!segment.isArc()) {
        points.insert(points.end(), {segment.getStartPoint(), segment.getEndPoint()});
        return;
    }
    // The cross and dot products give the counter-clockwise angle from start to end; a reversed
    // arc covers the rest of the circle the other way. From (5, 0) to (0, 5) about the centre is a
    // sweep of pi/2, or pi/2 - 2 pi = -3 pi/2 when reversed.
    const Vector3d from = segment.getStartPoint() - segment.getCenterPoint();
    const Vector3d to = segment.getEndPoint() - segment.getCenterPoint();
    const double turn = wrappedAngle(std::atan2(from.cross(to).z, from.dot(to)));
    appendArc(segment.getCenterPoint(), segment.getRadius(), std::atan2(from.y, from.x),
              segment.isReversed() ? turn - kTwoPi : turn, points);
}

/// The shape is what is cut, so it is what a drawing is compared by; the entity's own data only tells how
/// near to follow it.
std::vector<Vector3d> pointsOf(const TopoDS_Shape& shape)
{
    constexpr double kDeflection = 0.001;
    std::vector<Vector3d> points;
    const auto follow = [&](const TopoDS_Edge& edge) {
        const BRepAdaptor_Curve curve(edge);
        std::vector<double> parameters =
            Geometry::sampleParameters(curve, curve.FirstParameter(), curve.LastParameter(), kDeflection);
        // The adaptor runs along the underlying curve whatever the edge's orientation. Unturned, a
        // reversed edge would run against its neighbours, and the jumps between them would count
        // as length.
        if (edge.Orientation() == TopAbs_REVERSED)
            std::reverse(parameters.begin(), parameters.end());
        for (const double parameter : parameters) {
            const gp_Pnt point = curve.Value(parameter);
            points.emplace_back(point.X(), point.Y(), point.Z());
        }
    };
    // The wire explorer follows the edges as they connect, while the plain one takes them as they
    // are stored. A lone edge is found by the plain one too.
    if (shape.ShapeType() == TopAbs_WIRE)
        for (BRepTools_WireExplorer edges(TopoDS::Wire(shape)); edges.More(); edges.Next())
            follow(edges.Current());
    else
        for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next())
            follow(TopoDS::Edge(edges.Current()));
    return points;
}

void collect(const EntityList& entities, ImportedContours& contours)
{
    for (const auto& entity : entities) {
        auto* curve = dynamic_cast<KestCAMGeomEntity*>(entity.get());
        if (!curve)
            continue;
        curve->calculateShape();
        // A null shape is recorded as a failure, but the run goes on: the contour then keeps the
        // points of its own segments.
        EXPECT_FALSE(curve->getShape().IsNull());
        // Stays empty for a curve of a kind not handled below, and the comparison of the ends is
        // then skipped.
        std::vector<Vector3d> points;
        if (const auto* circle = dynamic_cast<const KestCAMCircle*>(curve)) {
            appendArc(circle->getCenterPoint(), circle->getRadius(), 0.0, kTwoPi, points);
        } else if (const auto* arc = dynamic_cast<const KestCAMArc*>(curve)) {
            appendArc(arc->getCenterPoint(), arc->getRadius(), arc->getStartAngle(),
                      arc->isReversed() ? -arc->sweep() : arc->sweep(), points);
        } else if (const auto* polyline = dynamic_cast<const KestCAMPolyLine*>(curve)) {
            for (const Segment& segment : polyline->getSegments())
                appendSegment(segment, points);
        }
        if (!curve->getShape().IsNull()) {
            std::vector<Vector3d> cut = pointsOf(curve->getShape());
            // Front is held against front and back against back, so an open shape that runs the
            // other way fails as well.
            EXPECT_TRUE(points.empty() || (isSamePoint(cut.front(), points.front(), 0.001) &&
                                           isSamePoint(cut.back(), points.back(), 0.001)))
                << "the shape of a " << int(curve->getType()) << " runs elsewhere than its segments";
            points = std::move(cut);
        }
        contours.push_back({curve->getGroupId(), curve->isClosed(), std::move(points)});
    }
}

/// All are lengths, so that one tolerance fits them.
std::vector<double> measuresOf(const ImportedContour& contour)
{
    // Needs at least one point and some length, since the sums start here and are divided by the
    // length. Measuring the area from the contour's own start makes an open contour count the area
    // between it and the chord that joins its ends, the same in either direction.
    const Vector3d origin = contour.points.front();
    Geometry::BoundBox3d box = Geometry::BoundBox3d::spanning(origin, origin);
    Vector3d moment;
    double length = 0.0;
    double area = 0.0;
    for (std::size_t i = 1; i < contour.points.size(); ++i) {
        const Vector3d& a = contour.points[i - 1];
        const Vector3d& b = contour.points[i];
        box.add(b);
        length += distance(a, b);
        // Midpoints weighted by length give a centre that does not depend on how the curve is
        // split into chords.
        moment += (a + b) * (distance(a, b) / 2.0);
        area += (a - origin).cross(b - origin).z / 2.0;
    }
    // A circle of radius 10 about (50, 50) gives about 10, 5, 50, 50, 40, 40, 60, 60. The area
    // loses its sign, which only tells the direction.
    return {length / kTwoPi,   std::abs(area) / length,
            moment.x / length, moment.y / length,
            box.minX,          box.minY,
            box.maxX,          box.maxY};
}

} // namespace

ImportedContours importContours(const Drawing::Model& model, double joinTolerance, bool convertSplines)
{
    ImportSettings settings;
    settings.joinTol = joinTolerance;
    settings.splineConvert = convertSplines;
    settings.unit = model.units == Drawing::Units::Millimetres   ? DrawingUnit::Millimetre
                    : model.units == Drawing::Units::Centimetres ? DrawingUnit::Centimetre
                                                                 : DrawingUnit::Inch;
    ImportFeedback silent;
    ImportRun run(settings, silent);
    for (const Drawing::Entity& entity : model.entities)
        importEntity(entity, run);
    run.putLargestFirst();
    simplifyLines(run);
    joinPolylines(run);

    // Pieces still waiting in the work list and those in the error group are gathered too, so a
    // contour that got stuck on the way shows up in a comparison.
    ImportedContours contours;
    collect(run.workEntities, contours);
    for (const enKestCAMGroups group : ImportRun::kJobGroups)
        collect(run.entitiesOf(group), contours);
    collect(run.entitiesOf(enKestCAMGroups::Error), contours);
    return contours;
}

testing::AssertionResult sameShapes(const ImportedContours& expected, const ImportedContours& actual,
                                    double tolerance)
{
    // Matched contours are taken out of this copy, so that two equal circles need two twins and
    // whatever remains at the end is one too many.
    ImportedContours unmatched = actual;
    for (const ImportedContour& contour : expected) {
        const std::vector<double> wanted = measuresOf(contour);
        const auto match =
            std::find_if(unmatched.begin(), unmatched.end(), [&](const ImportedContour& other) {
                // Group and closedness come first and spare the measuring of most misfits. The
                // measured vector is a temporary, but it lives until the whole return expression
                // is done, so its iterator stays valid.
                return other.group == contour.group && other.closed == contour.closed &&
                       std::equal(wanted.begin(), wanted.end(), measuresOf(other).begin(),
                                  [tolerance](double a, double b) { return std::abs(a - b) <= tolerance; });
            });
        if (match == unmatched.end())
            return testing::AssertionFailure()
                   << "no twin for the " << groupName(contour.group) << " contour with "
                   << testing::PrintToString(wanted) << " among " << actual.size();
        unmatched.erase(match);
    }
    if (!unmatched.empty())
        return testing::AssertionFailure()
               << "a further contour with " << testing::PrintToString(measuresOf(unmatched[0]));
    return testing::AssertionSuccess();
}

} // namespace Testing
