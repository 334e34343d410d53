// Two conversions from the job's forms of a point into geometry.
// The first vertex of a list only says where it starts.
#include "Gui/StepImport/PointConversions.h"

#include "Gui/DrawingImport/ImportRun.h"
#include "Gui/JobWriter/JobCommand.h"

namespace CindralGui {

using Geometry::Vector3d;

namespace {

/// Whether the way from the line's end to the point goes straight on. A way back does not: it is a move too.
bool continues(const Cindral::Segment& line, const Vector3d& point)
{
    constexpr double kParallel = 1e-10;
    const Vector3d along = (line.getEndPoint() - line.getStartPoint()).normalized();
    const Vector3d onward = (point - line.getEndPoint()).normalized();
    return !line.isArc() && along.dot(onward) > 0.0 && along.cross(onward).length() <= kParallel;
}

Cindral::SegmentArc toSegment(const U5_Pnt& arc)
{
    Cindral::SegmentArc segment(arc.radius, arc.toVector());
    segment.setStartPoint(arc.getStartPoint().toVector());
    segment.setEndPoint(arc.getEndPoint().toVector());
    segment.setRange(arc.startAngle, arc.endAngle);
    segment.setReversed(!arc.isCounterClockwise());
    return segment;
}

} // namespace

Vector3d recalculateU5(const std::vector<float>& move)
{
    return jobPointToModel({move.at(0), move.at(1), move.at(2), move.at(3)});
}

void verticesToKestCAM(const Contour& vertices, ImportRun& run)
{
    if (vertices.size() < 2)
        return;
    Vector3d position = vertices.front().toVector();
    auto polyline = std::make_unique<Cindral::KestCAMPolyLine>(position, vertices.back().toVector());
    for (auto vertex = vertices.begin() + 1; vertex != vertices.end(); ++vertex) {
        if (vertex->isArc() && vertices.size() > 2) {
            polyline->addSegmentToEnd(toSegment(*vertex));
            position = vertex->getEndPoint().toVector();
        } else if (vertex->isPoint() || vertices.size() == 2) {
            const Vector3d point = vertex->toVector();
            if (Cindral::Segment* last = polyline->getLastSegment(); last && continues(*last, point))
                last->setEndPoint(point);
            else
                polyline->addSegmentToEnd(Cindral::SegmentLine(position, point));
            position = point;
        }
    }
    polyline->setClosed(false);
    polyline->setLineStyle(Cindral::enKestCamLineStyle::Solid);
    run.fileForJoining(std::move(polyline));
}

} // namespace CindralGui
