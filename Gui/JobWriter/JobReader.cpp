// Reads a job text back into commands, and hands its motions to a receiver on the way.
// Positions are kept in single precision, as the controller keeps them.
#include "Gui/JobWriter/JobReader.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobMotion.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/JobStock.h"
#include "Gui/JobWriter/JobTool.h"
#include "Gui/JobWriter/RasterBlock.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {

namespace {

using Kind = JobLine::Kind;

/// A pen-up turn of the tube is drawn as points this many turns apart.
constexpr double kTurnStep = 0.008;
/// No job spins the tube this often in one move, and drawing it would take points without end.
constexpr double kLongestTurn = 100.0;
/// Radians. A finer step would vanish in the single-precision angle of an arc.
constexpr double kFinestAngleStep = 0.001;
/// Inches above the surface, at the start of a tube job and over a raster picture.
constexpr float kStartClearance = 0.2F;
constexpr float kRasterClearance = 0.1F;

float requireNumber(std::string_view word, const JobLine& line)
{
    if (const auto number = numberIn(word))
        return *number;
    throw JobError("The job text has a line without its number: " +
                   line.text.substr(0, line.text.find('\r')));
}

/// For whole numbers read as floats, of which a damaged text may hold any.
int toSmallInt(float value)
{
    return static_cast<int>(std::clamp(value, -1e6F, 1e6F));
}

class Reader {
public:
    Reader(const Cindral::JobSettings& settings, double angleStep, JobMotion& motion)
        : m_settings(settings), m_angleStep(std::max(kFinestAngleStep, angleStep)), m_motion(motion)
    {
        m_stock = stockTypeOf(settings);
        const bool onItsSide = settings.rotateTube && m_stock != StockType::Round;
        m_halfWidth = (onItsSide ? settings.tubeHeight : settings.tubeWidth) * 0.5 / Geometry::kMmPerInch;
        if (m_stock != StockType::Sheet)
            m_current.z = m_head.z = static_cast<float>(m_halfWidth + kStartClearance);
        m_result.groups.reserve(1000);
    }

    JobReading read(std::string_view text) &&
    {
        JobScanner scanner(text);
        while (const auto line = scanner.next())
            obey(*line);
        const double seconds = m_motion.finish();
        m_result.seconds = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
        return std::move(m_result);
    }

private:
    void obey(const JobLine& line)
    {
        m_penDown = line.penDown;
        const auto& n = line.numbers;
        const float x = n[0] + m_offsetX;
        const float y = n[1] + m_offsetY;
        switch (line.kind) {
        case Kind::PenUp: m_result.groups.emplace_back(); return m_motion.flushMotion();
        case Kind::PenDown: return m_motion.addPierceTime();
        case Kind::Raster: return raster(line);
        case Kind::ToolChange: return toolChange(line);
        case Kind::Port: return port(line);
        case Kind::CopyOffset:
            m_offsetX = n[0];
            m_offsetY = n[1];
            return;
        case Kind::PenUpHeight: return m_motion.setPenUpHeight(n[0]);
        case Kind::MoveXY: moveTo({x, y, m_current.z, m_current.u}); return m_motion.moveXY(x, y);
        case Kind::MoveXYZ: moveTo({x, y, n[2], m_current.u}); return m_motion.moveXYZ(x, y, n[2]);
        case Kind::MoveXYZU: return tubeMove({x, y, n[2], n[3]});
        case Kind::Arc: return arc(x, y, n[2], n[3], n[4]);
        case Kind::Other: return freeLine(line);
        case Kind::Comment:
        case Kind::Malformed: return;
        }
    }

    void append(JobCommand command)
    {
        if (m_result.groups.empty())
            m_result.groups.emplace_back();
        m_result.groups.back().push_back(std::move(command));
    }

    void appendPoint(JobPoint point)
    {
        append(
            {m_penDown ? JobCommand::kPenDownMove : JobCommand::kPenUpMove, jobPointToModel(point), {}, {}});
    }

    void moveTo(JobPoint target)
    {
        appendPoint(target);
        m_current = target;
        if (!m_penDown)
            m_head = target;
    }

    void tubeMove(JobPoint target)
    {
        const double turn = std::abs(target.u - m_current.u);
        if (!m_penDown && turn <= kLongestTurn) {
            for (double done = kTurnStep; done < turn; done += kTurnStep) {
                const auto between = [&](double from, double to) {
                    return static_cast<float>(from - (from - to) * done / turn);
                };
                appendPoint({between(m_current.x, target.x), between(m_current.y, target.y),
                             between(m_current.z, target.z), between(m_current.u, target.u)});
            }
        }
        moveTo(target);
        m_motion.moveXYZU(target.x, target.y, target.z, target.u);
    }

    void arc(float centreX, float centreY, float radius, float startDegrees, float endDegrees)
    {
        m_motion.moveArc(centreX, centreY, radius, startDegrees, endDegrees);
        const auto pointAt = [&](float angle) {
            return JobPoint{radius * std::cos(angle) + centreX, radius * std::sin(angle) + centreY,
                            m_current.z, m_current.u};
        };
        auto angle = static_cast<float>(Geometry::toRadians(startDegrees));
        const auto end = static_cast<float>(Geometry::toRadians(endDegrees));
        const bool rising = end > angle;
        while (rising ? angle <= end : angle >= end) {
            appendPoint(pointAt(angle));
            angle = static_cast<float>(rising ? angle + m_angleStep : angle - m_angleStep);
        }
        m_current = pointAt(end);
        appendPoint(m_current);
    }

    void toolChange(const JobLine& line)
    {
        const float number = requireNumber(line.words().front(), line);
        append({JobCommand::kToolChange, {}, {number}, {}});
        // A tool is one of the three only by its exact number: 1.5 is none of them.
        const auto is = [number](JobTool tool) { return number == static_cast<float>(tool); };
        const Cindral::JobSettings& s = m_settings;
        if (is(JobTool::Cut))
            m_motion.setMotionMode(1, s.cutFeedrate, s.cutAcceleration, s.cutPierceDuration);
        else if (is(JobTool::Engrave))
            m_motion.setMotionMode(2, s.engraveFeedrate, s.engraveAcceleration, 0);
        else if (is(JobTool::Raster))
            m_motion.setMotionMode(16, s.rasterFeedrate, s.rasterAcceleration, 0);
    }

    void port(const JobLine& line)
    {
        const auto words = line.words();
        if (words.size() < 4)
            return;
        const auto value = [&](std::size_t index) { return requireNumber(words[index], line); };
        if (words[2] == "4010" || words[2] == "4011" || words[2] == "231")
            append({JobCommand::kPortValue, {}, {value(2), value(0), value(1)}, {}});
        else if (words[2] == "169")
            m_motion.setTubeCorner(toSmallInt(value(0)), value(1));
    }

    /// Numbers and a word that is none of ours. Other software writes moves in this way.
    void freeLine(const JobLine& line)
    {
        std::vector<float> numbers;
        std::string_view command;
        for (const std::string_view word : line.words()) {
            if (word == "`")
                break;
            if (word.find_first_not_of("0123456789.-") != std::string_view::npos)
                command = word;
            else if (const auto number = numberIn(word))
                numbers.push_back(*number);
        }
        if (numbers.empty() || command.empty())
            return;
        if (command.find('U') == std::string_view::npos || numbers.size() < 3) {
            if (m_penDown)
                append({JobCommand::kPenDownMove, {}, numbers, {}});
            return;
        }
        numbers.push_back(m_current.u);
        const JobPoint target{numbers[0] + m_offsetX, numbers[1] + m_offsetY, numbers[2], numbers[3]};
        if (m_penDown)
            moveTo(target);
        else
            m_head = target;
        m_motion.moveXYZ(target.x, target.y, target.z);
    }

    void raster(const JobLine& line)
    {
        if (auto picture = decode(line)) {
            sweep(*picture);
            appendPicture(std::move(*picture));
        }
        m_result.groups.emplace_back();
    }

    std::optional<RasterPicture> decode(const JobLine& line)
    {
        try {
            if (line.block)
                return decodeRasterBlock(*line.block);
        } catch (const JobError& error) {
            m_result.warnings.emplace_back(error.what());
        }
        return std::nullopt;
    }

    void sweep(const RasterPicture& picture)
    {
        m_motion.beginRaster();
        if (picture.milliDpiY > 0) {
            const double dpi = picture.milliDpiY / 1000.0;
            const double low = m_head.y;
            const double high = low + static_cast<double>(picture.height) / dpi;
            for (const RasterScanLine& scanLine : picture.scanLines) {
                const double lead = static_cast<double>(scanLine.lead) / dpi;
                const double tail = static_cast<double>(scanLine.tail) / dpi;
                if (scanLine.index % 2 == 1)
                    m_motion.addRasterLine(low, high, lead, tail);
                else
                    m_motion.addRasterLine(high, low, tail, lead);
            }
        }
        m_motion.endRaster();
    }

    void appendPicture(RasterPicture picture)
    {
        if (m_stock == StockType::Sheet)
            m_head.z = 0.0F;
        else if (m_stock == StockType::Round)
            m_head.z = static_cast<float>(m_halfWidth);
        else
            m_head.z -= kRasterClearance;

        const auto single = [](auto value) { return static_cast<float>(value); };
        const Geometry::Vector3d centre = jobPointToModel(m_head);
        append({JobCommand::kPicture,
                {},
                {single(centre.x), single(centre.y), single(centre.z), m_head.u, single(picture.stride),
                 single(picture.height), single(picture.milliDpiX / 1000), single(picture.milliDpiY / 1000),
                 m_head.x, m_head.y, m_head.z},
                std::move(picture.pixels)});
    }

    const Cindral::JobSettings& m_settings;
    double m_angleStep;
    JobMotion& m_motion;
    StockType m_stock = StockType::Sheet;
    double m_halfWidth = 0.0; ///< inches

    JobReading m_result;
    JobPoint m_current;
    JobPoint m_head; ///< where the last straight pen-up move ended; a raster block is centred there
    float m_offsetX = 0.0F;
    float m_offsetY = 0.0F;
    bool m_penDown = false;
};

} // namespace

JobReading parseJob(std::string_view text, const Cindral::JobSettings& settings, double angleStep,
                    JobMotion& motion)
{
    return Reader(settings, angleStep, motion).read(text);
}

} // namespace CindralGui
