// Turns raster shapes, raster texts and image files into 8-bit pictures at the job's resolution.
// A picture can cover the whole bed, so no step keeps a copy that it does not need.
#include "Gui/JobWriter/RasterRendering.h"

#include "Geometry/Units.h"
#include "Gui/Contours/Contour.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobStock.h"
#include "Gui/JobWriter/RasterBlock.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <iterator>
#include <list>

namespace CindralGui {

using Geometry::BoundBox3d;
using Geometry::kMmPerInch;

namespace {

/// Millimetres. Outlines closer than this share a picture.
constexpr double kClusterReach = 25.4;
/// Millimetres. Outlines this close in height lie on one surface.
constexpr double kSameLevel = 0.001;
/// Radians. What rounding leaves of a turn there and back.
constexpr double kUpright = 1e-9;
/// QPainter paints nothing beyond pixel 32767, so a larger picture is painted in tiles.
constexpr int kTileSize = 32000;
/// Pixels along one side: more than any bed at any resolution, and few enough for a 32-bit row length.
constexpr double kLongestSide = 1e7;

[[noreturn]] void failTooLarge()
{
    throw JobError(
        "A raster image is too large for the memory. Make it smaller, or lower the raster resolution.");
}

QImage allocated(QImage image)
{
    if (image.isNull())
        failTooLarge();
    return image;
}

/// The dots, with their fraction, that `length` takes.
double dotsIn(double length, int dpi)
{
    if (dpi < 1)
        throw JobError("The raster resolution must be at least 1 dot per inch.");
    const double dots = length / kMmPerInch * dpi;
    if (!(std::abs(dots) < kLongestSide))
        failTooLarge();
    return dots;
}

template <class Paint>
void paintInTiles(QImage& canvas, Paint paint)
{
    for (int top = 0; top < canvas.height(); top += kTileSize) {
        for (int left = 0; left < canvas.width(); left += kTileSize) {
            QImage tile(canvas.scanLine(top) + std::ptrdiff_t{left} * canvas.depth() / 8,
                        std::min(kTileSize, canvas.width() - left),
                        std::min(kTileSize, canvas.height() - top), canvas.bytesPerLine(), canvas.format());
            QPainter painter(&tile);
            painter.translate(-left, -top);
            paint(painter);
        }
    }
}

/// Gives an outline on a flat side of the tube that side's number, 1 to 5, as its height.
void tagSide(BoundBox3d& box, const WrapQVJ& wrap)
{
    constexpr double kOnTheLayout = 0.2; // millimetres above the flat layout
    constexpr double kOnASide = 0.001;   // turns from a quarter
    constexpr float kTurnSlack = 0.0001F;

    const Geometry::Vector3d centre = box.center();
    if (centre.z >= kOnTheLayout)
        return;
    auto u = static_cast<float>(wrap.wrapRectangle(U5_Pnt(centre.x, centre.y, 0.0)).u);
    if (u > 1.0F + kTurnSlack)
        u -= 1.0F;
    else if (u < -kTurnSlack)
        u += 1.0F;
    const double quarters = std::round(u * 4.0);
    if (std::abs(u - quarters / 4.0) < kOnASide)
        box.minZ = box.maxZ = quarters + 1.0;
}

bool belongTogether(const BoundBox3d& cluster, const BoundBox3d& outline)
{
    return cluster.enlarged(kClusterReach).plan().intersects(outline.plan()) &&
           std::abs(outline.maxZ - cluster.maxZ) < kSameLevel;
}

void addContourToPath(QPainterPath& path, const Contour& contour, const BoundBox3d& box,
                      const RasterOptions& options)
{
    const double height = static_cast<float>(box.lengthY());
    const auto pixelOf = [&](double x, double y) {
        return QPointF((x - box.minX) / kMmPerInch * options.dpiX,
                       (height - (y - box.minY)) / kMmPerInch * options.dpiY);
    };

    QPainterPath outline;
    const U5_Pnt start = contour.front().getStartPoint();
    outline.moveTo(pixelOf(start.x, start.y));
    for (const U5_Pnt& vertex : contour) {
        if (vertex.isArc()) {
            const double r = vertex.radius;
            const QRectF bounds(pixelOf(vertex.x - r, vertex.y + r), pixelOf(vertex.x + r, vertex.y - r));
            outline.arcTo(bounds, Geometry::toDegrees(vertex.startAngle),
                          Geometry::toDegrees(vertex.endAngle - vertex.startAngle));
        } else if (vertex.isPoint()) {
            outline.lineTo(pixelOf(vertex.x, vertex.y));
        }
    }
    outline.closeSubpath();
    path.addPath(outline);
}

/// Inverts the colours, and lets what is transparent fade to 0.
QImage toBurnLevels(QImage image)
{
    if (image.colorCount() > 0) {
        // `invertPixels` would invert the indices, which says nothing about their colours.
        QVector<QRgb> palette = image.colorTable();
        for (QRgb& colour : palette)
            colour = qPremultiply(colour ^ RGB_MASK) | ~RGB_MASK;
        image.setColorTable(palette);
    } else {
        image.invertPixels();
        if (image.hasAlphaChannel()) {
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
            image.reinterpretAsFormat(QImage::Format_RGB32);
        }
    }
    return allocated(std::move(image).convertToFormat(QImage::Format_Grayscale8));
}

/// Nearest-neighbour scaling of a grey picture. `QImage::scaled` has the painter's limit on size, so this
/// picks the pixels as the painter picks them for an opaque picture: in 16.16 fixed point, from the middle of
/// the first target pixel on. Exact arithmetic would pick the other neighbour wherever a middle falls on a
/// pixel's edge, and then the block would not be the one that the machine's other software makes.
QImage scaledTo(const QImage& source, int width, int height)
{
    const auto nearest = [](int index, int from, int to) {
        const auto step = static_cast<qint64>(static_cast<int>(0x10000 / (static_cast<double>(to) / from)));
        const auto first = static_cast<qint64>(std::ceil(0.5 * static_cast<double>(step))) - 1;
        return std::min<qint64>((first + index * step) >> 16, from - 1);
    };
    QImage result = allocated(QImage(width, height, QImage::Format_Grayscale8));
    std::vector<qint64> columns;
    columns.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns.push_back(nearest(x, source.width(), width));
    for (int y = 0; y < height; ++y) {
        const uchar* row = source.constScanLine(static_cast<int>(nearest(y, source.height(), height)));
        std::transform(columns.begin(), columns.end(), result.scanLine(y),
                       [row](qint64 x) { return row[x]; });
    }
    return result;
}

/// The same for a turned image. What it leaves free of its patch is not burnt.
QImage turnedTo(const QImage& source, const JobImage& image, int width, int height)
{
    QImage result = allocated(QImage(width, height, QImage::Format_Grayscale8));
    const Geometry::Vector3d patch = image.patchSize();
    const double cosine = std::cos(image.angle);
    const double sine = std::sin(image.angle);
    for (int row = 0; row < height; ++row) {
        uchar* dots = result.scanLine(row);
        const double y = (0.5 - (row + 0.5) / height) * patch.y;
        for (int column = 0; column < width; ++column) {
            const double x = ((column + 0.5) / width - 0.5) * patch.x;
            const double across = (0.5 + (x * cosine + y * sine) / image.width) * source.width();
            const double down = (0.5 - (y * cosine - x * sine) / image.height) * source.height();
            const bool inside =
                across >= 0.0 && across < source.width() && down >= 0.0 && down < source.height();
            dots[column] =
                inside ? source.constScanLine(static_cast<int>(down))[static_cast<int>(across)] : 0;
        }
    }
    return result;
}

} // namespace

std::vector<RasterCluster> clusterOutlines(std::vector<ContourList> entries, const WrapQVJ& wrap)
{
    std::list<std::pair<BoundBox3d, ContourList>> waiting;
    for (ContourList& entry : entries) {
        BoundBox3d box;
        for (const Contour& outline : entry)
            box.add(contourBoundBox(outline));
        if (!box.isValid())
            continue;
        if (wrap.hasCorners())
            tagSide(box, wrap);
        waiting.emplace_back(box, std::move(entry));
    }

    std::vector<RasterCluster> clusters;
    while (!waiting.empty()) {
        RasterCluster cluster{waiting.front().first, std::move(waiting.front().second)};
        waiting.pop_front();
        // Each outline that joins widens the reach, so go round until none does.
        for (bool grown = true; grown;) {
            grown = false;
            for (auto entry = waiting.begin(); entry != waiting.end();) {
                if (!belongTogether(cluster.box, entry->first)) {
                    ++entry;
                    continue;
                }
                cluster.box.add(entry->first);
                cluster.outlines.insert(cluster.outlines.end(),
                                        std::make_move_iterator(entry->second.begin()),
                                        std::make_move_iterator(entry->second.end()));
                entry = waiting.erase(entry);
                grown = true;
            }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

QImage renderCluster(const RasterCluster& cluster, const RasterOptions& options)
{
    const BoundBox3d& box = cluster.box;
    const auto width = std::lround(dotsIn(static_cast<float>(box.lengthX()), options.dpiX));
    const auto height = std::lround(dotsIn(static_cast<float>(box.lengthY()), options.dpiY));

    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Contour& outline : cluster.outlines)
        addContourToPath(path, outline, box, options);
    if (path.isEmpty())
        return {};

    QImage canvas =
        allocated(QImage(static_cast<int>(width + 1), static_cast<int>(height + 1), QImage::Format_ARGB32));
    canvas.fill(Qt::black);
    paintInTiles(canvas, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::white);
        painter.setPen(Qt::white);
        painter.drawPath(path);
    });
    // From a format with alpha Qt always maps to its colour cube, in which black is 0 and white 215.
    // From one without, it would number the colours as they come, and a white first pixel would invert the
    // picture.
    return allocated(canvas.convertToFormat(QImage::Format_Indexed8));
}

QImage prepareImage(QImage source, const JobImage& image, const RasterOptions& options)
{
    const auto columns = static_cast<int>(dotsIn(image.patchSize().x, options.dpiX));
    const auto rows = static_cast<int>(dotsIn(image.patchSize().y, options.dpiY));
    if (source.isNull() || columns < 1 || rows < 1)
        return {};
    const QImage levels = toBurnLevels(std::move(source));
    return std::abs(image.angle) < kUpright ? scaledTo(levels, columns, rows)
                                            : turnedTo(levels, image, columns, rows);
}

} // namespace CindralGui
