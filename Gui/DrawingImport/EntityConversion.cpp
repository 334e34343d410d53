// Turns the entities of a drawing into CAM entities.
// Lines, circles, arcs, ellipses and images are converted here; polylines, splines and texts have files of
// their own.
#include "Gui/DrawingImport/EntityConversion.h"

#include "App/Entities/Arc.h"
#include "App/Entities/ImageEntity.h"
#include "Drawing/Curves.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/PolylineConversion.h"
#include "Gui/DrawingImport/SplineConversion.h"
#include "Gui/DrawingImport/TextConversion.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>

#include <algorithm>

namespace CindralGui {

using namespace Cindral;

namespace {

void convertLine(const Drawing::Line& source, const ConversionContext& context)
{
    auto line = std::make_unique<KestCAMLine>(context.scaled(source.start), context.scaled(source.end));
    // Compared after scaling, so the tolerance applies to millimetres whatever the drawing's unit
    // is.
    if (isSamePoint(line->getStartPoint(), line->getEndPoint()))
        return;
    context.labelCurve(*line, false);
    // Must follow labelCurve(), whose group and style it replaces. The bend flag also keeps the
    // line from being taken out as a piece on a cut edge.
    if (context.onBendLayer()) {
        ConversionContext::markAsBend(*line);
        line->setBendLine(true);
    }
    context.run().fileLine(std::move(line));
}

void convertCircle(const Drawing::Circle& source, const ConversionContext& context)
{
    if (source.radius < kNoLength)
        return;
    auto circle =
        std::make_unique<KestCAMCircle>(context.scaled(source.centre), source.radius * context.scale());
    context.labelCurve(*circle, true);
    // Asked before filing, which moves the circle away. A duplicate is filed all the same; the
    // user is only told.
    if (context.run().hasDuplicate(*circle))
        context.run().informOnce(QObject::tr("Circle Duplicate"),
                                 QObject::tr("One or more circles appears to have a duplicate.\n"
                                             "Please check your file for duplicate circles."));
    // A circle is complete by itself and goes straight to its group, whereas lines, arcs and
    // polylines may still have to be joined.
    context.run().fileInGroup(std::move(circle));
}

// Serves arcs and round ellipses. The caller says whether the curve is closed, which decides the
// guess for its group; plain arcs are passed as open.
void convertArc(const Drawing::Arc& source, bool closed, const ConversionContext& context)
{
    // Radius times sweep is the length of the arc, so this catches a tiny radius as well as a tiny
    // angle.
    if (source.radius * source.sweep < kNoLength)
        return;
    const double end = source.startAngle + source.sweep;
    auto arc = std::make_unique<KestCAMArc>(context.scaled(pointAt(source, source.startAngle)),
                                            context.scaled(pointAt(source, end)));
    arc->setCenterPoint(context.scaled(source.centre));
    arc->setRadius(source.radius * context.scale());
    // The ends of a very short arc can coincide too, so the sweep has to tell it from a full turn.
    // A full turn keeps its end unwrapped: from 0.5 it runs to about 6.78, while wrapping would
    // bring it back to 0.5 and leave no range. An ordinary arc from 5 with a sweep of 2 ends at 7,
    // wrapped to about 0.72.
    const bool wholeTurn =
        source.sweep > Geometry::kPi && isSamePoint(arc->getStartPoint(), arc->getEndPoint());
    arc->setRange(source.startAngle, wholeTurn ? end : wrappedAngle(end));
    context.labelCurve(*arc, closed);
    context.run().fileForJoining(std::move(arc));
}

/// In drawing units, from the start to the end; `meanRadius` is in millimetres.
std::vector<Drawing::Point> chordPoints(const Drawing::Ellipse& ellipse, double meanRadius)
{
    constexpr double kHalfChord = 0.2;
    constexpr double kSmallestStep = 0.01;
    constexpr double kLargestStep = 0.035;
    constexpr double kShortestChord = 1e-4;
    // The angle whose chord is 0.4 mm on a circle of the mean radius, kept between the two limits.
    // A radius of 20 mm gives 0.02; 5 mm would give 0.08 and is held at 0.035; 100 mm would give
    // 0.004 and is raised to 0.01. The inner limit of 1 keeps asin() defined for tiny radii.
    const double step =
        std::clamp(2.0 * std::asin(std::min(kHalfChord / meanRadius, 1.0)), kSmallestStep, kLargestStep);
    const double sweep = ellipse.endParameter - ellipse.startParameter;

    std::vector<Drawing::Point> points{pointAt(ellipse, ellipse.startParameter)};
    // The sweep may be negative, so steps are counted by size and take its sign only when the
    // point is computed.
    for (int i = 1; i * step < std::abs(sweep); ++i) {
        const Drawing::Point point =
            pointAt(ellipse, ellipse.startParameter + std::copysign(i * step, sweep));
        // Equal steps of the parameter crowd together at the sharp ends of a narrow ellipse;
        // points that nearly coincide are passed over.
        if (!isSamePoint(point, points.back(), kShortestChord))
            points.push_back(point);
    }
    // The end takes the place of a point too near to it, so that a whole ellipse closes exactly.
    const Drawing::Point end = pointAt(ellipse, ellipse.endParameter);
    if (isSamePoint(end, points.back(), kShortestChord))
        points.pop_back();
    points.push_back(end);
    return points;
}

void convertEllipse(const Drawing::Ellipse& source, const ConversionContext& context)
{
    constexpr double kRoundRatio = 1e-5;
    constexpr double kSmallestForArcs = 2.0; // Mean radius in millimetres.
    const bool closed =
        isSamePoint(pointAt(source, source.startParameter), pointAt(source, source.endParameter));
    const double majorRadius = source.majorAxis.length();
    // A round ellipse becomes a true arc. Its angles count from the major axis, so that axis's own
    // angle is added: with the axis along Y and parameters 0 to π, the arc starts at π/2 and
    // sweeps π. Starting at the lesser parameter turns a backward range into a forward one.
    if (std::abs(source.ratio - 1.0) < kRoundRatio) {
        const double axisAngle = std::atan2(source.majorAxis.y, source.majorAxis.x);
        convertArc({source.centre, majorRadius * source.ratio,
                    wrappedAngle(axisAngle + std::min(source.startParameter, source.endParameter)),
                    std::abs(source.endParameter - source.startParameter)},
                   closed, context);
        return;
    }

    // The average of both radii: a major radius of 10 and a ratio of 0.5 give 7.5 units, or 190.5
    // mm in a drawing in inches.
    const double meanRadius = majorRadius * (1.0 + source.ratio) / 2.0 * context.scale();
    Owned<KestCAMPolyLine> polyline = polylineThrough(chordPoints(source, meanRadius), closed, context);
    if (polyline->getSegments().empty())
        return;
    // Smaller ellipses keep their chords.
    if (meanRadius > kSmallestForArcs)
        polyline->convertToArcs(kCurveTolerance);
    context.run().fileForJoining(std::move(polyline));
}

/// A relative path counts from the drawing's folder. A picture that is not where the drawing says is looked
/// for beside the drawing, since both were likely copied here from another machine.
std::string picturePath(const std::string& stored, const std::string& drawing)
{
    const QDir folder = QFileInfo(QString::fromStdString(drawing)).absoluteDir();
    // Backslashes are turned round first, so that a stored Windows path is split into folders. An
    // absolute path passes through absoluteFilePath() unchanged.
    const QString path =
        QDir::cleanPath(folder.absoluteFilePath(QString::fromStdString(stored).replace('\\', '/')));
    const QString beside = folder.absoluteFilePath(QFileInfo(path).fileName());
    // When neither file exists the stored place is kept.
    return (!QFileInfo::exists(path) && QFileInfo::exists(beside) ? beside : path).toStdString();
}

/// An image plane can be turned, but not mirrored or slanted.
bool isOnlyTurned(const Drawing::Image& image)
{
    constexpr double kSquare = 1e-5; // Of the cosine of the angle between the edges.
    // Dividing by both lengths is avoided by scaling the limit instead. The cross product tells
    // mirroring: u (2, 0) with v (0, 1) gives 2 and passes, with v (0, -1) it gives -2 and fails.
    const double lengths = image.u.length() * image.v.length();
    return std::abs(image.u.dot(image.v)) <= kSquare * lengths && image.u.cross(image.v).z > 0.0;
}

void convertImage(const Drawing::Image& source, const ConversionContext& context)
{
    if (source.file.empty() || source.u.length() < kNoLength || source.v.length() < kNoLength)
        return;
    if (!isOnlyTurned(source)) {
        context.run().warnOnce(
            QObject::tr("Picture left out"),
            QObject::tr("File contains a picture that is mirrored or slanted, which cannot be burnt so.\n"
                        "It is left out of the job."));
        return;
    }
    const std::string& drawing = context.run().settings.fileName;
    auto image = std::make_unique<KestCAMImageEntity>();
    image->setImageName(drawing);
    image->setActiveName(picturePath(source.file, drawing));
    image->setXSize(source.u.length() * context.scale());
    image->setYSize(source.v.length() * context.scale());
    image->setRotation(std::atan2(source.u.y, source.u.x));
    // The position is the middle of the picture, half of both edges away from the origin corner:
    // edges (4, 0) and (0, 2) from (0, 0) give (2, 1).
    image->setPosition(context.scaled(source.origin + (source.u + source.v) / 2.0));
    context.label(*image, enKestCAMGroups::Raster);
    context.run().fileInGroup(std::move(image));
}

void fileText(Owned<> text, const ConversionContext& context)
{
    // A text that came to nothing arrives as null and is dropped here, before label() would use
    // it.
    if (!text)
        return;
    context.label(*text, enKestCAMGroups::Engrave);
    context.run().fileInGroup(std::move(text));
}

bool allowedOnBendLayer(const Drawing::Shape& shape)
{
    return std::holds_alternative<Drawing::Line>(shape) || std::holds_alternative<Drawing::Polyline>(shape) ||
           std::holds_alternative<Drawing::Text>(shape);
}

} // namespace

void importEntity(const Drawing::Entity& entity, ImportRun& run)
{
    const ConversionContext context(entity, run);
    const Drawing::Shape& shape = entity.shape;
    // Comes before the warnings, so an entity that is dropped here causes no message about being
    // hidden.
    if (entity.fullyTransparent || (context.onBendLayer() && !allowedOnBendLayer(shape)))
        return;
    context.warnIfShownOtherwise();

    // A shape holds one kind at a time, so at most one branch runs; a kind not listed makes
    // nothing.
    if (const auto* line = std::get_if<Drawing::Line>(&shape))
        convertLine(*line, context);
    else if (const auto* circle = std::get_if<Drawing::Circle>(&shape))
        convertCircle(*circle, context);
    else if (const auto* arc = std::get_if<Drawing::Arc>(&shape))
        convertArc(*arc, false, context);
    else if (const auto* ellipse = std::get_if<Drawing::Ellipse>(&shape))
        convertEllipse(*ellipse, context);
    else if (const auto* polyline = std::get_if<Drawing::Polyline>(&shape))
        convertPolyline(*polyline, context);
    else if (const auto* spline = std::get_if<Drawing::Spline>(&shape))
        convertSpline(*spline, context);
    else if (const auto* image = std::get_if<Drawing::Image>(&shape))
        convertImage(*image, context);
    else if (const auto* text = std::get_if<Drawing::Text>(&shape))
        fileText(convertText(*text, run), context);
    else if (const auto* mtext = std::get_if<Drawing::MText>(&shape))
        fileText(convertText(*mtext, run), context);
}

} // namespace CindralGui
