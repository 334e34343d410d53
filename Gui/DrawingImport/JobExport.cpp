// Saves a job text as a DXF drawing.
// The whole text is read before the first file is written, and the drawing is written last.
#include "Gui/DrawingImport/JobExport.h"

#include "Drawing/Curves.h"
#include "Drawing/Writer.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobCommand.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/RasterBlock.h"
#include "Support/Files.h"
#include "Support/Strings.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <charconv>
#include <utility>

namespace CindralGui {
namespace {

using Drawing::Point;
using Warn = std::function<void(const std::string&)>;

/// The job rounds to five decimals, so an arc's end as worked out from its centre and radius misses the
/// neighbouring move by up to this many inches. Left in, such a step can point backwards, and the contour
/// would overlap itself.
constexpr double kRounding = 5e-5;
/// Radians by which the rounded angles of a full circle may fall short of a turn.
constexpr double kWholeTurn = 1e-5;

/// The decimal that the job text showed: 0.1, and not 0.10000000149.
double asWritten(float value)
{
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float, which fits easily into 32 characters; read as a double, that text gives the decimal.
    char digits[32];
    double decimal = 0.0;
    std::from_chars(digits, std::to_chars(digits, digits + sizeof digits, value).ptr, decimal);
    return decimal;
}

// Whole dots only: 300500 gives 300. Anything below 1000 would give 0, and the callers divide by
// the result or size a picture with it, so the fallback steps in.
int dotsPerInch(std::uint32_t milliDpi)
{
    constexpr int kFallback = 10;
    return milliDpi < 1000 ? kFallback : static_cast<int>(milliDpi / 1000);
}

/// Pixels of value 0 are opaque black, and all others transparent. Empty on failure.
std::string encodePng(const RasterPicture& picture)
{
    constexpr double kMetresPerInch = 0.0254;
    const int columns = static_cast<int>(picture.stride);
    // The image starts out on the picture's own bytes, so the picture must outlive it. The line
    // length is passed because QImage otherwise expects lines padded to four bytes.
    QImage image(picture.pixels.data(), columns, static_cast<int>(picture.height), columns,
                 QImage::Format_Indexed8);
    // Each of the 256 byte values needs an entry, as a pixel is an index into this table.
    QVector<QRgb> colours{qRgba(0, 0, 0, 255)};
    for (int value = 1; value < 256; ++value)
        colours.push_back(qRgba(0, 0, value, 0));
    image.setColorTable(colours);
    // 300 dots per inch become 11811 per metre. The same whole number sizes the picture in
    // addPicture, so the PNG and the drawing agree.
    image.setDotsPerMeterX(static_cast<int>(dotsPerInch(picture.milliDpiX) / kMetresPerInch));
    image.setDotsPerMeterY(static_cast<int>(dotsPerInch(picture.milliDpiY) / kMetresPerInch));
    QBuffer buffer;
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? buffer.data().toStdString()
                                                                           : std::string();
}

// Gathers the drawing in memory and writes no file. Tool, copy offset, pen-up position and the
// vertices of the unfinished contour carry over from line to line, so the lines must come in job
// order, and model() and pictures() are complete only after trace().
class JobTracer {
public:
    JobTracer(std::string drawingPath, Warn warn)
        : m_drawingPath(std::move(drawingPath)), m_warn(std::move(warn))
    {}

    const Drawing::Model& model() const { return m_model; }
    /// Paths and bytes.
    const std::vector<std::pair<std::string, std::string>>& pictures() const { return m_pictures; }

    void trace(std::string_view plotText)
    {
        JobScanner scanner(plotText);
        while (const std::optional<JobLine> line = scanner.next())
            obey(*line);
        // The text may end without lifting the pen, and the last contour would then be lost.
        endContour();
    }

private:
    void obey(const JobLine& line)
    {
        using Kind = JobLine::Kind;
        // For an arc this is the centre. With a copy offset of (5, 0), a move to (1, 2) lands on
        // (6, 2).
        const Point target = Point(asWritten(line.numbers[0]), asWritten(line.numbers[1])) + m_offset;
        switch (line.kind) {
        case Kind::PenUp: return endContour();
        case Kind::ToolChange: return changeTool(line);
        case Kind::Raster:
            if (line.block)
                addPicture(*line.block);
            return endContour();
        // Replaces the offset before it and is not added to it: (5, 0) followed by (10, 0) gives
        // 10, not 15.
        case Kind::CopyOffset: m_offset = {asWritten(line.numbers[0]), asWritten(line.numbers[1])}; return;
        case Kind::MoveXY:
        case Kind::MoveXYZ:
        case Kind::MoveXYZU:
        case Kind::Arc: return move(line, target);
        default: return;
        }
    }

    void changeTool(const JobLine& line)
    {
        constexpr float kBeyondAnyTool = 1000.0F;
        const std::optional<float> number = numberIn(line.words().front());
        if (!number)
            throw JobError("The job has a tool change without a tool.");
        // Converting a float that no int can hold is undefined, so the size is checked first. A
        // small number that is no known tool passes, and layerOfTool puts it on layer 0.
        m_tool = std::abs(*number) < kBeyondAnyTool ? static_cast<JobTool>(static_cast<int>(*number))
                                                    : JobTool::None;
    }

    void move(const JobLine& line, const Point& target)
    {
        const auto& numbers = line.numbers;
        // A move with the pen up adds no vertex and does not end the contour.
        if (!line.penDown) {
            m_approach = target;
        } else if (line.kind == JobLine::Kind::Arc) {
            // The angles are in degrees, and the sign of their difference is the direction: from
            // 90 to 0 sweeps a quarter turn clockwise.
            const double start = Geometry::toRadians(asWritten(numbers[3]));
            addArc(target, asWritten(numbers[2]), start, Geometry::toRadians(asWritten(numbers[4])) - start);
        } else if (line.kind == JobLine::Kind::MoveXYZU) {
            // The point where it lies when the tube has turned, seen from above, in the drawing's inches.
            const Point onTube = jobPointToModel(
                {static_cast<float>(target.x), static_cast<float>(target.y), numbers[2], numbers[3]});
            addVertex(Point(onTube.x, onTube.y) / Geometry::kMmPerInch, 0.0);
        } else {
            addVertex(target, 0.0);
        }
    }

    void addArc(const Point& centre, double radius, double start, double sweep)
    {
        // A full turn has no usable bulge, since tan(sweep / 4) grows without bound towards it, so
        // it becomes an entity of its own.
        if (std::abs(sweep) > Geometry::kTwoPi - kWholeTurn) {
            if (!m_vertices.empty())
                m_vertices.pop_back(); // The move to the circle's start.
            add(Drawing::Circle{centre, radius});
            return;
        }
        const Drawing::Arc circle{centre, radius};
        // A bulge belongs to the segment that leaves its vertex, hence 0 at the arc's end. A
        // quarter turn gives 0.414, a half turn 1, and clockwise arcs are negative.
        addVertex(pointAt(circle, start), std::tan(sweep / 4.0));
        addVertex(pointAt(circle, start + sweep), 0.0);
    }

    void addVertex(const Point& point, double bulge)
    {
        // A near repeat takes the earlier position but is still stored, because its bulge starts
        // the next segment. After a line to (1, 0), an arc worked out to start at (0.99997, 0)
        // starts at (1, 0).
        const bool repeats = !m_vertices.empty() && distance(point, m_vertices.back().point) < kRounding;
        m_vertices.push_back({repeats ? m_vertices.back().point : point, bulge});
    }

    void endContour()
    {
        if (m_vertices.empty())
            return;
        const Point start = m_vertices.front().point;
        // Moves the whole run of final vertices near the start exactly onto it, since the end may
        // be stored more than once. The first vertex farther away stops the walk.
        for (auto last = m_vertices.rbegin();
             last != m_vertices.rend() && distance(last->point, start) < kRounding; ++last)
            last->point = start;
        // The exchange leaves the list empty, ready for the next contour.
        add(Drawing::Polyline{
            Drawing::Polyline::Kind::Lightweight, std::exchange(m_vertices, {}), false, {}});
    }

    /// The picture is centred on the last move made with the pen up.
    void addPicture(std::string_view block)
    {
        RasterPicture picture;
        try {
            picture = decodeRasterBlock(block);
        } catch (const JobError& error) {
            m_warn(error.what());
            return;
        }
        if (picture.pixels.empty())
            return;
        // Only the length of the ending is used, so "part.DXF" loses it too, and a path without it
        // is kept whole.
        const std::string_view ending = Support::endsWithNoCase(m_drawingPath, ".dxf") ? ".dxf" : "";
        const std::string file = m_drawingPath.substr(0, m_drawingPath.size() - ending.size()) + "_raster" +
                                 std::to_string(m_pictures.size() + 1) + ".png";
        m_pictures.emplace_back(file, encodePng(picture));
        // Thrown while tracing, so no file has been written yet.
        if (m_pictures.back().second.empty())
            throw Drawing::Error("The picture " + file + " could not be encoded.");

        const int columns = static_cast<int>(picture.stride);
        const int rows = static_cast<int>(picture.height);
        // 600 columns at 300 dots per inch are 2 inches wide. A picture of 2 by 1 inches centred
        // on (5, 5) has its corner at (4, 4.5).
        const Point u(static_cast<double>(columns) / dotsPerInch(picture.milliDpiX), 0.0);
        const Point v(0.0, static_cast<double>(rows) / dotsPerInch(picture.milliDpiY));
        add(Drawing::Image{file, m_approach - (u + v) / 2.0, u, v, columns, rows});
    }

    void add(Drawing::Shape shape)
    {
        // The tool counts at the moment of adding: a polyline gets the layer of the tool in use
        // when its contour ends.
        m_model.entities.push_back({std::move(shape), layerOfTool(m_tool), nullptr, false});
    }

    std::string m_drawingPath;
    Warn m_warn;
    Drawing::Model m_model = emptyJobDrawing();
    std::vector<std::pair<std::string, std::string>> m_pictures;
    std::vector<Drawing::Vertex> m_vertices;
    JobTool m_tool = JobTool::None;
    Point m_offset; ///< Of the step-and-repeat copy being read.
    // Includes the copy offset, as vertices do.
    Point m_approach;
};

} // namespace

Drawing::Model emptyJobDrawing()
{
    constexpr int kRed = 1;
    constexpr int kGreen = 3;
    constexpr int kBlue = 5;
    Drawing::Model model;
    model.units = Drawing::Units::Inches;
    // The names come from the function that add() uses, so entities and layer table cannot drift
    // apart.
    model.layers = {{layerOfTool(JobTool::Cut), kGreen},
                    {layerOfTool(JobTool::Engrave), kRed},
                    {layerOfTool(JobTool::Raster), kBlue}};
    return model;
}

std::string layerOfTool(JobTool tool)
{
    switch (tool) {
    case JobTool::Cut: return "CUT";
    case JobTool::Engrave: return "ENGRAVE";
    case JobTool::Raster: return "RASTER";
    default: return "0";
    }
}

void exportJobDrawing(std::string_view plotText, const std::string& path, Drawing::Version version,
                      const Warn& warn)
{
    JobTracer tracer(path, warn);
    // Damaged tool changes and failed encodings throw here, before the disk is touched.
    tracer.trace(plotText);
    try {
        for (const auto& [file, bytes] : tracer.pictures())
            Support::writeFile(file, bytes);
    } catch (const Support::FileError& error) {
        // Callers thus meet one error type for files that cannot be written.
        throw Drawing::Error(error.what());
    }
    // The drawing names the pictures, which exist by now; had one failed, this line would not be
    // reached.
    saveDxf(tracer.model(), version, path);
}

} // namespace CindralGui
