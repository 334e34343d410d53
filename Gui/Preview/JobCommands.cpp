// The numbers of job commands by their meaning,
// and raster pictures as PNG files.
#include "Gui/Preview/JobCommands.h"

#include "Geometry/Units.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <array>
#include <stdexcept>

namespace CindralGui {
namespace {

// Gives meaning to the numbers of a command, which are known only by their position. Free
// functions sort out tools, working points and header extents, while JobPicture settles its pixel
// size once in its constructor. After that its accessors index the values without a check, and
// toPng() relies on the size matching the stored pixels.
constexpr float kMinimumPort = 4010.0F;
constexpr float kMaximumPort = 4011.0F;
// The highest index read is 10, in jobCentre(), so this count covers every accessor.
constexpr std::size_t kPictureValues = 11;
/// No side of a picture is longer: beyond this a float no longer counts single pixels.
constexpr float kLongestSide = 16777216.0F;
constexpr double kMetresPerInch = 0.0254;

float usableDpi(float dpi)
{
    // A NaN fails the comparison and becomes 10 as well, so dividing by the result is possible for
    // any input.
    return dpi >= 1.0F ? dpi : 10.0F;
}

int pixelCount(float value)
{
    // The range is tested before the cast, since converting a float that does not fit an int is
    // undefined. NaN gives 0, and 99.9 gives 99.
    return value > 0.0F && value <= kLongestSide ? static_cast<int>(value) : 0;
}

QVector<QRgb> shadesOfBlue()
{
    QVector<QRgb> colours{qRgba(0, 0, 255, 0)};
    for (int shade = 1; shade <= 255; ++shade)
        colours.append(qRgb(0, 0, shade));
    return colours;
}

} // namespace

std::optional<JobTool> toolOf(const JobCommand& toolChange)
{
    for (const JobTool tool : {JobTool::None, JobTool::Cut, JobTool::Engrave, JobTool::Raster}) {
        if (std::trunc(toolChange.values.at(0)) == static_cast<float>(tool))
            return tool;
    }
    return std::nullopt;
}

bool isWorkingPoint(const JobCommand& command)
{
    return command.kind == JobCommand::kPenDownMove && command.values.empty();
}

void applyExtent(const JobCommand& portValue, Geometry::BoundBox3d& box)
{
    const float port = std::trunc(portValue.values.at(0));
    const float axis = std::trunc(portValue.values.at(1));
    // The axis test is written as a negated range so that NaN is turned away too, before the value
    // becomes an index.
    if ((port != kMinimumPort && port != kMaximumPort) || !(axis >= 0.0F && axis <= 2.0F))
        return;
    // Port 4011 with axis 1 and value 2 sets maxY to 50.8.
    const std::array sides = port == kMinimumPort ? std::array{&box.minX, &box.minY, &box.minZ}
                                                  : std::array{&box.maxX, &box.maxY, &box.maxZ};
    // The extents are inches, whatever unit the document shows.
    *sides[static_cast<std::size_t>(axis)] = portValue.values.at(2) * Geometry::kMmPerInch;
}

JobPicture::JobPicture(const JobCommand& command) : m_command(command)
{
    if (command.values.size() < kPictureValues)
        throw std::out_of_range("The job command is no picture");
    const int columns = pixelCount(command.values[4]);
    const int rows = pixelCount(command.values[5]);
    // Multiplied as std::size_t, because two long sides would overflow an int. With too few pixels
    // both sides stay 0, and toPng() then copies nothing.
    if (static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) <= command.pixels.size()) {
        m_width = columns;
        m_height = rows;
    }
}

float JobPicture::dpiX() const
{
    return usableDpi(m_command.values[6]);
}

float JobPicture::dpiY() const
{
    return usableDpi(m_command.values[7]);
}

Geometry::Vector3d JobPicture::modelCentre() const
{
    return {m_command.values[0], m_command.values[1], m_command.values[2]};
}

Geometry::Vector3d JobPicture::jobCentre() const
{
    return {m_command.values[8], m_command.values[9], m_command.values[10]};
}

std::string JobPicture::toPng(int canvasWidth, int canvasHeight) const
{
    QImage image(canvasWidth, canvasHeight, QImage::Format_Indexed8);
    if (image.isNull() || canvasWidth < m_width || canvasHeight < m_height)
        return {};
    image.setColorTable(shadesOfBlue());
    image.setDotsPerMeterX(static_cast<int>(dpiX() / kMetresPerInch));
    image.setDotsPerMeterY(static_cast<int>(dpiY() / kMetresPerInch));
    // A new QImage has undefined pixels; index 0 is the transparent entry of the colour table.
    image.fill(0);
    // The stored rows follow each other without gaps, while the lines of a QImage are padded, so
    // each row is copied by itself.
    for (int row = 0; row < m_height; ++row)
        std::copy_n(m_command.pixels.begin() + std::ptrdiff_t{row} * m_width, m_width, image.scanLine(row));

    QBuffer file;
    return image.save(&file, "PNG") ? file.data().toStdString() : std::string();
}

} // namespace CindralGui
