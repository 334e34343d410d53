// The wording and the number formats
// of the job summary.
#include "Gui/Preview/JobSummary.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/JobWriter/JobNumbers.h"
#include "Support/Strings.h"

#include <QtCore/QCoreApplication>

namespace CindralGui {
namespace {

// Puts a job's settings into tabbed lines of text: the time, then the sheet or tube, then the
// kerf. All lengths come in millimetres and go through length(). Stock sizes take their unit from
// the job's own units, while layout sizes and the kerf follow showsInches, so one summary can show
// both inches and millimetres. Summary keeps references only, so the settings and the input must
// outlive it.
constexpr int kStockDecimals = 5;
constexpr int kLayoutDecimals = 3;
constexpr int kKerfDecimals = 4;

QString jobTimeLine(int seconds)
{
    // A job without a time gets no line at all, not even an empty one.
    if (seconds <= 0)
        return {};
    const int hours = seconds / 3600;
    // Whole minutes less the full hours: 3725 seconds are 62 minutes, which leaves 2, and the line
    // reads 1:02:05. Only the leading number goes without a padding zero.
    const int minutes = seconds / 60 % 60;
    if (hours > 0)
        return QString::asprintf("Job Time:\t%d:%02d:%02d hrs\n", hours, minutes, seconds % 60);
    if (minutes > 0)
        return QString::asprintf("Job Time:\t%d:%02d mins\n", minutes, seconds % 60);
    return QString::asprintf("Job Time:\t%d secs\n", seconds);
}

class Summary {
    // The context under which tr() looks up its texts. Translations are filed under this name, so
    // changing it would lose them.
    Q_DECLARE_TR_FUNCTIONS(CindralGui::KestTabJob)

public:
    Summary(const Cindral::JobSettings& settings, const JobSummaryInput& input)
        : m_job(settings), m_input(input)
    {}

    QString text() const
    {
        QString lines = jobTimeLine(m_job.jobTime) + (m_job.tube ? tubeLines() : sheetLines());
        // Brings its own line breaks, since the sheet and tube lines end without one.
        if (m_job.kerfCompensation)
            lines +=
                tr("\n\nKerf Comp value:\t") + length(m_job.kerfOffset, m_input.showsInches, kKerfDecimals);
        return lines;
    }

private:
    QString sheetLines() const
    {
        QString lines = tr("Material:\t") + stockSize(m_job.thickness) + ' ' + material() + '\n';
        if (m_job.stepRepeat) {
            // Widened before multiplying, so that large counts do not overflow: 100000 x 50000
            // gives 5000000000.
            const qint64 countX = m_job.stepRepeatCountX;
            const qint64 countY = m_job.stepRepeatCountY;
            lines += partCountCaption() + tr("%1 x %2 = %3").arg(countX).arg(countY).arg(countX * countY);
        }
        lines += tr("\n\nPart Size:\t") + layoutSize(partSize().x) + tr(" x ") + layoutSize(partSize().y);
        return lines + tr("\nMin Sheet Size:\t") + layoutSize(m_job.sheetSizeX) + tr(" x ") +
               layoutSize(m_job.sheetSizeY);
    }

    QString tubeLines() const
    {
        QString lines = tr("Material:\t") + material() + tubeSection() + '\n';
        if (m_job.stepRepeat)
            lines += partCountCaption() + QString::number(m_job.stepRepeatCountX);
        lines += tr("\nPart Length:\t") + layoutSize(partSize().x);
        // The waste counts twice: with a waste of 50 and a tube length of 1000 the stock is 1100
        // mm.
        return lines + tr("\nMin Stock Length:\t") + layoutSize(2.0 * m_input.tubeWaste + m_job.tubeLength);
    }

    QString tubeSection() const
    {
        const QString width = stockSize(m_job.tubeWidth);
        const QString radius = stockSize(m_job.cornerRadius);
        const QString wall = stockSize(m_job.thickness);
        // A round tube has its diameter in tubeWidth. The shapes are compared without regard to
        // case, and one that matches none of the three adds no text.
        if (Support::equalsNoCase(m_job.tubeShape, "round"))
            return tr("\nRound tube\t%1 diameter,\n\t%2 wall").arg(width, wall);
        if (Support::equalsNoCase(m_job.tubeShape, "square"))
            return tr("\nSquare tube\t%1,\n\t%2 radius,\n\t%3(C) wall").arg(width, radius, wall);
        if (Support::equalsNoCase(m_job.tubeShape, "rectangle")) {
            return tr("\nRectangle Tube\t%1(A) x %2(B),\n\t%3 radius,\n\t%4(C) wall")
                .arg(width, stockSize(m_job.tubeHeight), radius, wall);
        }
        return {};
    }

    QString material() const
    {
        const QString type =
            m_job.materialType.empty() ? tr("TYPICAL") : QString::fromStdString(m_job.materialType);
        // Spans two lines: the name completes the caller's "Material:" line, and the type starts
        // its own.
        return QString::fromStdString(m_job.material) + tr("\nMaterial Type:\t") + type;
    }

    static QString partCountCaption() { return tr("\nStep & Repeat:\tEnabled") + tr("\nPart Count:\t"); }

    /// Nothing for a job without parts.
    Geometry::Vector3d partSize() const
    {
        if (!m_input.jobBox.isValid())
            return {};
        const Geometry::Vector3d border(m_job.minBorderX, m_job.minBorderY);
        // The size is the far corner of the box, not its length, so it counts from the origin.
        // With step and repeat the border comes off: 210 with a border of 10 gives 200.
        return m_job.stepRepeat ? m_input.jobBox.maximum() - border : m_input.jobBox.maximum();
    }

    QString stockSize(double millimetres) const
    {
        // Units that are not set count as inches.
        return length(millimetres, m_job.units.empty() || Support::equalsNoCase(m_job.units, "IN"),
                      kStockDecimals);
    }

    QString layoutSize(double millimetres) const
    {
        return length(millimetres, m_input.showsInches, kLayoutDecimals);
    }

    static QString length(double millimetres, bool inInches, int decimals)
    {
        // Converted before formatting, so the decimals apply to the unit shown: 50.8 mm becomes 2
        // inches.
        const double value = inInches ? millimetres / Geometry::kMmPerInch : millimetres;
        return QString::fromStdString(JobNumbers::formatNumber(value, decimals)) +
               (inInches ? tr("\"") : tr("mm"));
    }

    const Cindral::JobSettings& m_job;
    const JobSummaryInput& m_input;
};

} // namespace

QString jobSummary(const Cindral::JobSettings& settings, const JobSummaryInput& input)
{
    return Summary(settings, input).text();
}

} // namespace CindralGui
