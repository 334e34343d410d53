// Turns the polylines of a drawing into chains of straight and circular segments.
// Decisions are made in drawing units; only the finished segments are scaled.
#include "Gui/DrawingImport/PolylineConversion.h"

#include "Drawing/Curves.h"
#include "Host/Console.h"

#include <QtCore/QObject>

namespace CindralGui {

using namespace Cindral;
using Drawing::Point;

namespace {

/// Follows a polyline from point to point.
class ChainBuilder {
public:
    /// When thinning out, a run of collinear lines keeps only the last of its inner points, and none if it
    /// ends the polyline.
    ChainBuilder(KestCAMPolyLine& chain, const Point& start, double scale, bool thinOut)
        : m_chain(chain),
          m_scale(scale),
          m_thinOut(thinOut),
          m_written(start),
          m_lastInner(start),
          m_pen(start)
    {}

    bool overlaps() const { return m_overlaps; }

    void drawTo(const Point& point, double bulge)
    {
        // A step without length has no direction to compare, so it is dropped together with its
        // bulge.
        if (isSamePoint(m_pen, point))
            return;
        if (std::abs(bulge) > Drawing::kStraightBulge) {
            // The held back run must be written first, because the arc starts at its end.
            endRun();
            const Drawing::Arc arc = Drawing::arcOfBulge(m_pen, point, bulge);
            m_chain.addSegment(SegmentArc(arc.centre * m_scale, arc.radius * m_scale, m_pen * m_scale,
                                          point * m_scale, bulge < 0.0));
            // Nothing is held back after an arc, so the next run starts at its end.
            m_written = m_lastInner = point;
        } else if (!m_thinOut || !inLineWithRun(point)) {
            endRun();
        } else if ((point - m_pen).dot(m_pen - m_written) < 0.0) {
            // The point lies on the line of the run but behind the pen: after 0 and 5 comes 3. The
            // line to 5 is written so that the turning point is kept. This is reached only when
            // thinning out.
            m_overlaps = true;
            writeLineTo(m_pen);
        } else {
            m_lastInner = m_pen;
        }
        m_pen = point;
    }

    void finish() { writeLineTo(m_pen); }

private:
    // The cross product divided by the length of the run is the distance of the point from the
    // run's line, so the tolerance is a distance and not an angle. Multiplying instead avoids the
    // division. A run without length has no direction, and nothing is in line with it.
    bool inLineWithRun(const Point& point) const
    {
        const Point run = m_pen - m_written;
        return !isSamePoint(m_pen, m_written) &&
               run.cross(point - m_pen).length() <= kSamePoint * run.length();
    }

    // A run without inner points has m_lastInner at its start, and the first of the two lines then
    // has no length.
    void endRun()
    {
        writeLineTo(m_lastInner);
        writeLineTo(m_pen);
    }

    void writeLineTo(Point point)
    {
        m_chain.addSegment(SegmentLine(m_written * m_scale, point * m_scale));
        m_written = m_lastInner = point;
    }

    KestCAMPolyLine& m_chain;
    double m_scale;
    bool m_thinOut;
    bool m_overlaps = false;
    Point m_written;   ///< Where the chain ends, and the straight run that is held back starts.
    Point m_lastInner; ///< Of that run; its start while it has none.
    // The last point taken, which may be ahead of what has been written.
    Point m_pen;
};

void fileOverlapping(Owned<KestCAMPolyLine> polyline, ImportRun& run)
{
    Host::Console::error("LWPolyline overlaps itself.\n");
    polyline->error = 1;
    polyline->setItemNum(1);
    polyline->setGroupId(enKestCAMGroups::Error);
    run.informOnce(
        QObject::tr("Polyline Overlap"),
        QObject::tr("One or more polyline appears to overlap on itself.\nThis could cause joining issues.\n"
                    "Please check your file for overlapping polylines."));
    run.fileInGroup(std::move(polyline));
}

} // namespace

void convertPolyline(const Drawing::Polyline& source, const ConversionContext& context)
{
    // The tolerance is meant for scaled geometry, so it is divided by the scale to apply in
    // drawing units.
    const std::vector<Drawing::Vertex> vertices =
        withoutEllipticSegments(source, kCurveTolerance / context.scale()).vertices;
    if (vertices.empty())
        return;
    const bool lightweight = source.kind == Drawing::Polyline::Kind::Lightweight;
    const Point& start = vertices.front().point;
    const Point& end = source.closed ? start : vertices.back().point;

    auto polyline = std::make_unique<KestCAMPolyLine>(context.scaled(start), context.scaled(end));
    ChainBuilder builder(*polyline, start, context.scale(), lightweight);
    // A bulge belongs to the segment that leaves its vertex, hence the one of the vertex before.
    for (std::size_t i = 1; i < vertices.size(); ++i)
        builder.drawTo(vertices[i].point, vertices[i - 1].bulge);
    // This is the closing segment of a closed polyline. For an open one, or one that repeats its
    // first point, the pen is already there and nothing is drawn.
    builder.drawTo(end, vertices.back().bulge);
    builder.finish();
    if (polyline->getSegments().empty())
        return;
    // The ends decide and not the flag of the source, so an open polyline that returns to its
    // start is closed too.
    polyline->setClosed(isSamePoint(start, end));
    context.labelCurve(*polyline, polyline->isClosed());

    ImportRun& run = context.run();
    if (builder.overlaps()) {
        fileOverlapping(std::move(polyline), run);
    } else if (context.onBendLayer()) {
        ConversionContext::markAsBend(*polyline);
        polyline->setBendLine(source.kind == Drawing::Polyline::Kind::TwoD);
        run.fileInGroup(std::move(polyline));
    } else {
        // Asked before filing, so that the polyline is not found as its own duplicate. It is filed
        // all the same; the user is only told.
        if (lightweight && run.settings.join && run.hasDuplicate(*polyline))
            run.informOnce(QObject::tr("Polyline Duplicate"),
                           QObject::tr("One or more polylines appears to have a duplicate.\n"
                                       "Please check your file for duplicate polylines."));
        run.fileForJoining(std::move(polyline));
    }
}

// There must be at least one point. The closed flag adds no segment, and the points are neither
// thinned out nor checked for overlaps.
Owned<KestCAMPolyLine> polylineThrough(const std::vector<Point>& points, bool closed,
                                       const ConversionContext& context)
{
    auto polyline =
        std::make_unique<KestCAMPolyLine>(context.scaled(points.front()), context.scaled(points.back()));
    for (std::size_t i = 1; i < points.size(); ++i)
        polyline->addSegment(SegmentLine(context.scaled(points[i - 1]), context.scaled(points[i])));
    polyline->setClosed(closed);
    context.labelCurve(*polyline, closed);
    return polyline;
}

} // namespace CindralGui
