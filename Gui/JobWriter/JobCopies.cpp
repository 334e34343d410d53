// Step and repeat: copies of a job's body in a grid on the sheet, or in a row along the tube.
// Between copies the head can be led through the gaps, so that it crosses no part already cut loose.
#include "Gui/JobWriter/JobCopies.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobEmitter.h"
#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/JobNumbers.h"
#include "Gui/JobWriter/JobScanner.h"
#include "Gui/JobWriter/JobStock.h"

#include <algorithm>
#include <cmath>

namespace CindralGui {

using namespace JobNumbers;
using Geometry::kMmPerInch;

namespace {

using Kind = JobLine::Kind;

/// The tube is never spun by a whole turn to reach a position that it already has.
constexpr double kLongestTurn = 0.99;
/// Millimetres. An end this nearly as close to the lower side as to the left one counts as lying in the
/// corner.
constexpr double kCornerReach = 1.0;

/// Bytes. A project that holds more could not be read again.
constexpr double kLargestJob = 1 << 30;
constexpr std::size_t kBytesOfCopyHeading = 50;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Copy {
    int number = 1;
    int column = 0; ///< counted in the order of cutting, so from the right in odd rows
    int row = 0;
    Point offset;
};

struct Grid {
    Grid(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& box)
        : columns(std::max(1, settings.stepRepeatCountX)),
          rows(settings.tube ? 1 : std::max(1, settings.stepRepeatCountY)),
          border{settings.minBorderX, settings.tube ? 0.0 : settings.minBorderY},
          gap{settings.stepRepeatGapX, settings.stepRepeatGapY},
          pitch{box.maxX - border.x + gap.x, box.maxY - border.y + gap.y}
    {}

    Copy copyAt(int row, int column) const
    {
        const int fromLeft = row % 2 == 0 ? column : columns - 1 - column;
        return {row * columns + column + 1, column, row, {fromLeft * pitch.x, row * pitch.y}};
    }

    int columns;
    int rows;
    Point border;
    Point gap;
    Point pitch;
};

/// The way from the end of one copy to the next: out by the nearest side, then along the middle of the gaps.
class Slews {
public:
    Slews(const Grid& grid, const Geometry::BoundBox3d& box, Point bodyEnd) : m_grid(grid)
    {
        const std::array<double, 4> distances{std::abs(bodyEnd.x - box.minX), std::abs(bodyEnd.x - box.maxX),
                                              std::abs(bodyEnd.y - box.minY), std::abs(bodyEnd.y - box.maxY)};
        m_side = static_cast<Side>(std::min_element(distances.begin(), distances.end()) - distances.begin());
        m_nearerRight = distances[1] <= distances[0];
        m_nearerTop = distances[3] <= distances[2];
        m_inCorner = std::abs(distances[0] - distances[2]) <= kCornerReach;
    }

    /// `end` is where the previous copy ended, in the coordinates of the body.
    std::vector<Point> to(const Copy& copy, Point end) const
    {
        return copy.column == 0 ? toNextRow(copy.offset, end) : alongRow(copy.offset, end, copy.row % 2 == 1);
    }

private:
    enum class Side { Left, Right, Bottom, Top };

    std::vector<Point> toNextRow(Point offset, Point end) const
    {
        const auto& [columns, rows, border, gap, pitch] = m_grid;
        const double left = border.x + offset.x - gap.x / 2;
        const double right = left + pitch.x;
        const double below = border.y + offset.y - gap.y / 2;
        const Point from{end.x + offset.x, end.y + offset.y - pitch.y};
        if (m_side == Side::Top)
            return {{from.x, below}};
        const double lane = m_side == Side::Right || (m_side == Side::Bottom && m_nearerRight) ? right : left;
        if (m_side == Side::Bottom)
            return {{from.x, below - pitch.y}, {lane, below - pitch.y}, {lane, below}};
        return {{lane, from.y}, {lane, below}};
    }

    std::vector<Point> alongRow(Point offset, Point end, bool leftwards) const
    {
        const auto& [columns, rows, border, gap, pitch] = m_grid;
        const double left = border.x + offset.x - gap.x / 2;
        const double below = border.y + offset.y - gap.y / 2;
        const Point from{end.x + offset.x + (leftwards ? pitch.x : -pitch.x), end.y + offset.y};
        if (m_side == Side::Bottom || m_side == Side::Top) {
            const double lane = m_side == Side::Top ? below + pitch.y : below;
            return {{from.x, lane}, {leftwards ? left + pitch.x : left, lane}};
        }
        // An end on the side that faces the next copy has nothing in its way.
        if (leftwards == (m_side == Side::Left))
            return {};

        const double lane = m_nearerTop ? below + pitch.y : below;
        const double arrival = leftwards ? border.x + offset.x + pitch.x - gap.y / 2 : border.x + offset.x;
        if (m_inCorner)
            return {{leftwards ? from.x : from.x + border.x, lane}, {arrival, lane}};
        const double outside = leftwards ? from.x + gap.x / 2 : left - pitch.x;
        return {{outside, from.y}, {outside, lane}, {arrival, lane}};
    }

    const Grid& m_grid;
    Side m_side = Side::Left;
    bool m_nearerRight = false;
    bool m_nearerTop = false;
    bool m_inCorner = false;
};

/// The value of a tube end-cut line, or 0 for any other line.
float endCutOf(const JobLine& line)
{
    if (line.kind != Kind::Port)
        return 0.0F;
    const auto words = line.words();
    return words.size() > 2 && words[2] == "168" ? numberIn(words[0]).value_or(0.0F) : 0.0F;
}

class BodyCopier {
public:
    BodyCopier(std::string& plot, const JobEmitter& body)
        : m_plot(plot),
          m_body(body.text()),
          m_wrap(body.wrap()),
          m_end{body.lastPoint().x, body.lastPoint().y},
          m_u(body.lastPoint().u)
    {}

    /// With a common line, the previous copy's second end cut is this one's first, which is left out.
    void stepAndRepeat(Point offset, bool commonLine)
    {
        const Point inches{offset.x / kMmPerInch, offset.y / kMmPerInch};
        m_wholeTurns = 0.0F;
        bool inFirstEndCut = false;
        JobScanner scanner(m_body);
        while (const auto line = scanner.next()) {
            const float endCut = commonLine ? endCutOf(*line) : 0.0F;
            if (endCut == 1.0F || endCut == 2.0F) {
                inFirstEndCut = endCut == 1.0F;
                m_skippedMoves = true;
            } else if (!inFirstEndCut) {
                copy(*line, inches);
            }
        }
    }

    Point end() const { return m_end; }

private:
    void copy(const JobLine& line, Point offset)
    {
        const auto& n = line.numbers;
        const auto x = [&] { return formatNumber(n[0] + offset.x); };
        const auto y = [&] { return formatNumber(n[1] + offset.y); };
        switch (line.kind) {
        case Kind::MoveXY: appendJobLine(m_plot, {x(), y(), "AC"}); break;
        case Kind::MoveXYZ: appendJobLine(m_plot, {x(), y(), formatNumber(n[2]), "U"}); break;
        case Kind::MoveXYZU: copyTubeMove({n[0] + offset.x, n[1] + offset.y}, n[2], n[3]); break;
        case Kind::Arc:
            return appendJobLine(m_plot,
                                 {x(), y(), formatNumber(n[2]), formatNumber(n[3]), formatNumber(n[4]), "R"});
        case Kind::Malformed: return;
        default: m_plot += line.source; return;
        }
        m_end = {n[0] * kMmPerInch, n[1] * kMmPerInch};
    }

    void copyTubeMove(Point to, double z, float u)
    {
        const double before = m_u;
        const double after = continued(u);
        // The end cut that was left out would have turned the tube to here. Now its corners must pass the
        // head.
        if (std::exchange(m_skippedMoves, false) && m_wrap.hasCorners() &&
            std::abs(after - before) > kLongestLowTurn) {
            const double height = travelHeight(m_wrap) / kMmPerInch;
            writeTubeMove(m_head, height, before);
            writeTubeMove(to, height, after);
        }
        writeTubeMove(to, z, after);
    }

    void writeTubeMove(Point to, double z, double u)
    {
        appendJobLine(m_plot,
                      {formatNumber(to.x), formatNumber(to.y), formatNumber(z), formatTurns(u), "0.0 U5"});
        m_head = to;
    }

    /// `u` plus the whole turns that bring it near the tube's present rotation. The turns carry over to the
    /// next move: chosen afresh, they would make a short step forwards into nearly a whole turn backwards, in
    /// mid-cut.
    float continued(float u)
    {
        while (u + m_wholeTurns - m_u > kLongestTurn)
            m_wholeTurns -= 1.0F;
        while (m_u - (u + m_wholeTurns) > kLongestTurn)
            m_wholeTurns += 1.0F;
        m_u = u + m_wholeTurns;
        return u + m_wholeTurns;
    }

    std::string& m_plot;
    std::string_view m_body;
    const WrapQVJ& m_wrap;
    Point m_head; ///< after the last move on a tube, in inches
    Point m_end;  ///< of the last straight move, in the coordinates of the body
    double m_u;
    float m_wholeTurns = 0.0F;
    bool m_skippedMoves = false;
};

} // namespace

bool hasCopies(const Cindral::JobSettings& settings)
{
    return settings.stepRepeat && (settings.stepRepeatCountX > 1 || settings.stepRepeatCountY > 1);
}

Geometry::Vector3d writeCopies(std::string& plot, const JobEmitter& body,
                               const Cindral::JobSettings& settings, const Geometry::BoundBox3d& box)
{
    const Grid grid(settings, box);
    const auto bytesOfCopy = static_cast<double>(body.text().size() + kBytesOfCopyHeading);
    if (bytesOfCopy * grid.columns * grid.rows > kLargestJob)
        throw JobError("The job is too large: step and repeat asks for too many copies.");
    BodyCopier copier(plot, body);
    const Slews slews(grid, box, copier.end());
    const bool onTube = body.wrap().isTube();

    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const Copy copy = grid.copyAt(row, column);
            appendPortLine(plot, std::to_string(copy.number), "0.0", 232, "Part Number");
            appendCommentLine(plot, "Part " + std::to_string(copy.number));
            if (!onTube && settings.avoidCutParts && copy.number > 1) {
                for (const Point& point : slews.to(copy, copier.end()))
                    appendJobLine(plot, {formatFixedInch(point.x), formatFixedInch(point.y), "AC"});
            }
            copier.stepAndRepeat(copy.offset, onTube && settings.tubeCommonLine && copy.number > 1);
        }
    }
    return {(grid.columns - 1) * grid.pitch.x, (grid.rows - 1) * grid.pitch.y, 0.0};
}

} // namespace CindralGui
