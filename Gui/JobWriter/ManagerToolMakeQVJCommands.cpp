// The job writer as the rest of the workbench sees it: documents in, job texts out, and back again.
// Messages are shown once a run is over, so no event loop runs while a document is being read.
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/JobFromDocument.h"
#include "Gui/JobWriter/JobReader.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"

#include <algorithm>
#include <limits>

namespace CindralGui {

ManagerToolMakeQVJCommands& ManagerToolMakeQVJCommands::instance()
{
    static ManagerToolMakeQVJCommands writer;
    return writer;
}

JobTexts ManagerToolMakeQVJCommands::makeJob(const Host::Document& document, JobForm form) const
{
    Job job = jobOf(document);
    // A drawing is exported from any tab. Where the parts have not been shifted, their pitch includes no
    // border.
    if (form == JobForm::Outlines && document && !isShiftedByMinBorder(document))
        job.settings.minBorderX = job.settings.minBorderY = 0.0;
    JobMessages messages;
    JobTexts texts = writeJob(job, form, messages);
    showJobMessages(messages);
    return texts;
}

std::string ManagerToolMakeQVJCommands::makeRasterJob(const Host::Document& document) const
{
    JobMessages messages;
    std::string text = writeRawJob(jobOf(document), messages);
    showJobMessages(messages);
    return text;
}

JobCommandGroups ManagerToolMakeQVJCommands::parseJob(const Host::Document& document, std::string_view text,
                                                      double angleStep, JobMotion& estimator)
{
    DocData& data = ManagerToolPaths::instance().getDocData(document);
    JobReading reading = CindralGui::parseJob(text, data.settings(), angleStep, estimator);
    m_timeEstimate = reading.seconds > 0.0 ? reading.seconds : 0.0;
    // A job that the estimator cannot time (a feed, a speed limit or an acceleration of 0) has no time: the
    // last job's must not pass for its own. Saved, 0 shows no time line.
    data.jobTime = static_cast<int>(std::min<double>(m_timeEstimate, std::numeric_limits<int>::max()));

    JobMessages messages;
    for (const std::string& warning : reading.warnings)
        messages.warn(warning);
    showJobMessages(messages);
    return std::move(reading.groups);
}

void showJobMessages(const JobMessages& messages)
{
    // More would push the box's button off the screen. The console has them all.
    constexpr int kMostWarningsShown = 12;

    for (const std::string& note : messages.notes)
        Host::Console::message(note);
    QStringList lines;
    for (const std::string& warning : messages.warnings) {
        Host::Console::warning(warning + "\n");
        if (lines.size() < kMostWarningsShown)
            lines << QObject::tr(warning.c_str());
    }
    if (messages.warnings.size() > kMostWarningsShown)
        lines << QObject::tr("More warnings are in the report view.");
    if (!lines.isEmpty())
        Host::showWarning(QObject::tr("Warning"), lines.join('\n'));
}

} // namespace CindralGui
