// The arithmetic of step and repeat.
// Each rule is written for one direction; a tube differs from a sheet in which borders count.
#include "Gui/Panels/Job/StepRepeat.h"

#include "App/Project/JobSettings.h"
#include "Gui/DocData/JobMath.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace CindralGui::StepRepeat {
namespace {

using Cindral::JobSettings;
using Geometry::BoundBox3d;

/// Millimetres by which a length may fall short of whole copies through floating-point error alone: far below
/// what a machine resolves, far above the error of adding and dividing lengths of a few metres.
constexpr double kLengthNoise = 1e-6;
/// Millimetres. With typed counts, no copy may pass the end of the bed by more than this.
constexpr double kLargestOverhang = 0.1;
/// Copies closer than this would be cut over one another.
constexpr double kSmallestPitch = 0.01;

/// How many pitches go into a length; 0 for a pitch that does not advance.
int pitchesIn(double length, double pitch)
{
    const double count = length / pitch;
    if (!(pitch > kSmallestPitch) || !(count > 0.0))
        return 0;
    return static_cast<int>(std::min<double>(count, std::numeric_limits<int>::max()));
}

bool hasExtent(const BoundBox3d& job)
{
    return job.isValid() && job.lengthX() + job.lengthY() > 0.0;
}

BoundBox3d orPoint(const BoundBox3d& job, double x, double y)
{
    return hasExtent(job) ? job : BoundBox3d::spanning({x, y}, {x, y});
}

void match(Column& column, double extent, bool byGap)
{
    if (byGap)
        column.offset = extent + column.gap;
    else
        column.gap = column.offset - extent;
}

/// Lays the copies out in one direction.
class Direction {
public:
    Direction(Column& column, const Entries& entries, double limit)
        : m_column(column), m_entries(entries), m_limit(limit), m_border(column.border)
    {}

    double border() const { return m_border; }
    void dropBorder() { m_border = 0.0; }
    void fixCount(int count) { m_fixedCount = count; }

    void centerOnSheet(double jobSize)
    {
        limitSheet();
        double sheet = m_column.sheet;
        int count = copiesFitting(sheet, typedPitch(), typedGap());
        if (count < 1) {
            count = 1;
            sheet = jobSize + 2 * m_border;
            growSheet(sheet);
        }
        center(count, sheet);
    }

    void centerOnTube()
    {
        limitSheet();
        center(std::max(1, copiesFitting(m_column.sheet, typedPitch(), typedGap())), m_column.sheet);
    }

    /// With the far side of the job, once that lies at the border.
    void measure(double jobEnd)
    {
        m_extent = jobEnd - m_border;
        match(m_column, m_extent, m_entries.byGap);
    }

    void fill()
    {
        limitSheet();
        const int fitting = copiesFitting(m_column.sheet, m_column.offset, m_column.gap);
        m_column.count = std::min(m_fixedCount.value_or(fitting), fitting);
        if (m_column.count < 1) {
            m_column.count = 1;
            growSheet(m_extent + 2 * m_border);
        }
    }

    /// The stock is the one that the operator typed: no more copies than fit it, and at least one.
    /// Returns whether fewer fit than were asked for.
    bool keepSheet(double sheet)
    {
        m_column.sheet = sheet;
        const int asked = std::max(1, m_column.count);
        m_column.count = std::clamp(copiesFitting(sheet, m_column.offset, m_column.gap), 1, asked);
        return m_column.count < asked;
    }

    /// The stock follows the copies, up to what the bed or the longest tube holds. Returns whether fewer
    /// fit there than were asked for; a count that the job fixes itself is no such case.
    bool sizeSheet()
    {
        const int asked = std::max(1, m_column.count);
        const int most = std::min(m_fixedCount.value_or(pitchesIn(m_limit, m_column.offset)),
                                  copiesEndingBefore(m_limit, m_column.offset, m_column.gap));
        m_column.count = std::max(1, std::min(m_column.count, most));
        setSheet(m_column.count * m_column.offset - m_column.gap + 2 * m_border);
        return !m_fixedCount && m_column.count < asked;
    }

private:
    double typedGap() const { return m_entries.byGap ? m_column.gap : m_column.offset - m_column.part; }
    double typedPitch() const { return m_column.part + typedGap(); }

    /// The first copy starts at the border, and the last ends before the border at the far side. Centring
    /// only spreads these copies, so it never changes their count.
    int copiesFitting(double sheet, double pitch, double gap) const
    {
        return pitchesIn(sheet - 2 * m_border + gap + kLengthNoise, pitch);
    }

    /// The first copy starts at the border.
    int copiesEndingBefore(double end, double pitch, double gap) const
    {
        return pitchesIn(end + kLargestOverhang - m_border + gap, pitch);
    }

    void center(int count, double sheet)
    {
        m_fixedCount = count;
        m_border = std::max(m_border, (sheet - (count * typedPitch() - typedGap())) / 2);
    }

    void setSheet(double size)
    {
        m_column.sheet = std::round(size / m_entries.unit * 1000.0) / 1000.0 * m_entries.unit;
    }

    void limitSheet()
    {
        if (m_column.sheet > m_limit)
            setSheet(m_limit);
    }

    void growSheet(double size)
    {
        if (size > m_column.sheet)
            setSheet(size);
    }

    Column& m_column;
    const Entries& m_entries;
    double m_limit;
    /// The typed one, or the one that centres the copies.
    double m_border;
    double m_extent = 0.0;
    std::optional<int> m_fixedCount;
};

void storeGaps(const Entries& entries, JobSettings& settings)
{
    settings.stepRepeatGapX = entries.x.gap;
    settings.stepRepeatGapY = entries.y.gap;
}

void storeCounts(const Entries& entries, JobSettings& settings)
{
    settings.stepRepeatCountX = entries.x.count;
    settings.stepRepeatCountY = entries.y.count;
}

void store(const Entries& entries, JobSettings& settings)
{
    storeGaps(entries, settings);
    storeCounts(entries, settings);
    settings.stepRepeatBorderX = entries.x.border;
    settings.stepRepeatBorderY = settings.tube ? 0.0 : entries.y.border;
    settings.stepRepeatCenter = entries.center;
    settings.stepRepeatAutoFill = entries.autoFill;
    // Filling needs a fixed stock, so that is the one on the panel from now on. Counts alone never make a
    // typed stock follow the copies.
    if (entries.autoFill)
        settings.autoSize = false;
    if (settings.tube) {
        settings.tubeLength = roundToHundredths(entries.x.sheet);
    } else {
        settings.sheetSizeX = entries.x.sheet;
        settings.sheetSizeY = entries.y.sheet;
    }
    settings.stepRepeat = true;
}

} // namespace

Entries entriesOf(const JobSettings& settings, const BoundBox3d& job, double unit)
{
    const BoundBox3d box = orPoint(job, 0.0, 0.0);
    const auto column = [&](double part, double sheet, int count, double gap, double border) {
        return Column{part, settings.autoSize ? part : sheet, count, part + gap, gap, border};
    };
    Entries entries;
    entries.x = column(box.maxX, settings.sheetSizeX, settings.stepRepeatCountX, settings.stepRepeatGapX,
                       settings.stepRepeatBorderX);
    entries.y = column(box.maxY, settings.sheetSizeY, settings.stepRepeatCountY, settings.stepRepeatGapY,
                       settings.stepRepeatBorderY);
    if (settings.tube) {
        entries.x.sheet = settings.tubeLength;
        entries.y.sheet = 0.0;
    }
    entries.autoFill = settings.stepRepeatAutoFill;
    entries.center = settings.stepRepeatCenter;
    entries.unit = unit;
    return entries;
}

bool apply(Entries& entries, JobSettings& settings, const BoundBox3d& job, const MachineLimits& limits,
           const PlaceJob& placeJob)
{
    const bool tube = settings.tube;
    Direction x(entries.x, entries, tube ? limits.tubeLength : limits.bedX);
    Direction y(entries.y, entries, limits.bedY);
    if (tube)
        y.dropBorder();

    if (!hasExtent(job)) {
        x.fixCount(1);
        y.fixCount(1);
    } else if (entries.autoFill && entries.center && tube) {
        x.centerOnTube();
        y.fixCount(1);
    } else if (entries.autoFill && entries.center) {
        x.centerOnSheet(job.lengthX());
        y.centerOnSheet(job.lengthY());
    }

    const BoundBox3d placed = orPoint(placeJob(x.border(), y.border()), x.border(), y.border());
    settings.minBorderX = x.border();
    settings.minBorderY = y.border();
    x.measure(placed.maxX);
    y.measure(placed.maxY);

    bool fewerFit = false;
    if (entries.autoFill) {
        x.fill();
        y.fill();
    } else if (!settings.autoSize) {
        fewerFit = x.keepSheet(tube ? settings.tubeLength : settings.sheetSizeX);
        if (tube)
            y.sizeSheet();
        else
            fewerFit = y.keepSheet(settings.sheetSizeY) || fewerFit;
    } else {
        fewerFit = x.sizeSheet();
        fewerFit = y.sizeSheet() || fewerFit;
    }
    store(entries, settings);
    return fewerFit;
}

void matchGapAndOffset(Entries& entries, JobSettings& settings, const BoundBox3d& job)
{
    const BoundBox3d box = orPoint(job, settings.minBorderX, settings.minBorderY);
    match(entries.x, box.maxX - settings.minBorderX, entries.byGap);
    match(entries.y, box.maxY - settings.minBorderY, entries.byGap);
    storeGaps(entries, settings);
}

void estimateFill(Entries& entries, JobSettings& settings, const BoundBox3d& job, double tubeWaste)
{
    const BoundBox3d box = orPoint(job, 0.0, 0.0);
    const auto estimate = [&](Column& column, double jobEnd, double gap, double spare) {
        const double pitch = jobEnd + gap;
        if (entries.autoFill)
            column.count = pitchesIn(std::max(column.sheet, pitch) + spare, pitch);
        column.count = std::max(column.count, 1);
        if (!entries.autoFill)
            column.sheet = pitch * column.count - gap;
    };
    const double gapX = settings.stepRepeatGapX;
    const double gapY = settings.stepRepeatGapY;
    estimate(entries.x, box.maxX, gapX, gapX - 2 * (settings.tube ? tubeWaste : settings.minBorderX));
    estimate(entries.y, box.maxY, gapY, settings.tube ? 0.0 : gapY - 2 * settings.minBorderY);
    storeCounts(entries, settings);
}

bool borderPushesJobOff(const JobSettings& settings, const BoundBox3d& job, const MachineLimits& limits)
{
    const auto pushesOff = [](double border, double start, double end, double limit) {
        return (border < 0.0 && start < -kLargestOverhang) ||
               (border > 0.0 && end > limit + kLargestOverhang);
    };
    return settings.stepRepeat && hasExtent(job) &&
           (pushesOff(settings.minBorderX, job.minX, job.maxX,
                      settings.tube ? limits.tubeLength : limits.bedX) ||
            pushesOff(settings.minBorderY, job.minY, job.maxY, limits.bedY));
}

double cutBeyondStock(const JobSettings& settings, const BoundBox3d& job)
{
    // The ends of a tube are cut off with the parts anyway.
    if (!settings.stepRepeat || settings.tube || !hasExtent(job))
        return 0.0;
    const double halfKerf = settings.kerfCompensation ? std::max(0.0, settings.kerfOffset) / 2 : 0.0;
    // The copies are stepped by the pitch of the job writer: from the start of one to the start of the next.
    const auto beyond = [halfKerf](double start, double end, double border, double gap, int count,
                                   double sheet) {
        const double lastEnd = end + (std::max(count, 1) - 1) * (end - border + gap);
        return std::max(halfKerf - start, lastEnd + halfKerf - sheet);
    };
    const double most = std::max(beyond(job.minX, job.maxX, settings.minBorderX, settings.stepRepeatGapX,
                                        settings.stepRepeatCountX, settings.sheetSizeX),
                                 beyond(job.minY, job.maxY, settings.minBorderY, settings.stepRepeatGapY,
                                        settings.stepRepeatCountY, settings.sheetSizeY));
    return most > kLengthNoise ? most : 0.0;
}

bool isSameLayout(const JobSettings& a, const JobSettings& b)
{
    const auto choices = [](const JobSettings& s) {
        return std::tie(s.stepRepeat, s.stepRepeatCountX, s.stepRepeatCountY, s.stepRepeatAutoFill,
                        s.stepRepeatCenter, s.avoidCutParts, s.tubeCommonLine);
    };
    const auto lengths = {
        &JobSettings::stepRepeatGapX,    &JobSettings::stepRepeatGapY, &JobSettings::stepRepeatBorderX,
        &JobSettings::stepRepeatBorderY, &JobSettings::minBorderX,     &JobSettings::minBorderY,
        &JobSettings::sheetSizeX,        &JobSettings::sheetSizeY,     &JobSettings::tubeLength};
    constexpr double kRoundingNoise = 1e-9;
    return choices(a) == choices(b) && std::all_of(lengths.begin(), lengths.end(), [&](auto length) {
               return isNear(a.*length, b.*length, kRoundingNoise);
           });
}

bool placesSameCopies(const JobSettings& a, const JobSettings& b)
{
    const auto counts = [](const JobSettings& s) {
        return std::tie(s.stepRepeat, s.stepRepeatCountX, s.stepRepeatCountY);
    };
    const auto lengths = {&JobSettings::stepRepeatGapX, &JobSettings::stepRepeatGapY,
                          &JobSettings::minBorderX, &JobSettings::minBorderY};
    constexpr double kMicrometre = 0.001;
    return counts(a) == counts(b) && std::all_of(lengths.begin(), lengths.end(), [&](auto length) {
               return isNear(a.*length, b.*length, kMicrometre);
           });
}

} // namespace CindralGui::StepRepeat
