// Puts the machine's job into a project whenever a document whose job flag is set is saved.
// The job goes in whole or not at all, and the user hears of any trouble once the file is written.
#include "Gui/Workbench/JobSaving.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/JobFromDocument.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Gui/Preview/HMIExporter.h"
#include "Gui/Workbench/CutReview.h"
#include "Gui/Workbench/JobReview.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Support/Environment.h"
#include "Support/Files.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace CindralGui {
namespace {

bool isSameFile(const std::string& one, const std::string& other)
{
    return QFileInfo(QString::fromStdString(one)).absoluteFilePath() ==
           QFileInfo(QString::fromStdString(other)).absoluteFilePath();
}

/// Asks for a ready-made plot that takes the place of the document's own. The next save does not ask again.
std::optional<std::string> askServiceJob(DocData& data, JobMessages& messages)
{
    data.setServiceJob(false);
    const QString path =
        Host::askOpenFileName(QObject::tr("Select QVJ Service Job"), QObject::tr("QVJ Service Job (*.qvj)"));
    if (path.isEmpty())
        return std::nullopt;
    try {
        return Support::readFile(QDir::fromNativeSeparators(path).toStdString());
    } catch (const Support::FileError& error) {
        messages.warn(
            std::string("The service job could not be read, so the project holds the normal cutting job.\n") +
            error.what());
        return std::nullopt;
    }
}

/// The machine can run a job that its screen cannot show.
void addScreenScript(const Host::Document& document, const std::string& jobText,
                     Host::ArchiveEntries& archive, JobMessages& messages)
{
    try {
        archive.addKestFile("hmifile", HMIExporter(document).exportJob(jobText, true));
    } catch (...) {
        messages.warn("The picture of the job for the machine's screen could not be made.\n" +
                      Host::currentErrorText());
    }
}

/// Adds nothing if it throws.
void addJob(DocData& data, Host::ArchiveEntries& archive, JobMessages& messages)
{
    const Host::Document& document = data.document;
    reviewJob(data, messages);
    const std::optional<std::string> process = Support::environment("ORVANE_PROCESS");
    std::optional<std::string> serviceJob;
    if (!process && data.serviceJob)
        serviceJob = askServiceJob(data, messages);

    shiftByMinBorder(document, data.stepRepeat);
    const Job job = jobOf(document);
    reviewCuts(document, job, messages);
    auto [texts, raw] = writeSavedJob(job, messages);
    std::string combined = texts.header + texts.plot;

    addScreenScript(document, combined, archive, messages);
    if (process == "ONE_FILE") {
        archive.addKestFile(document.name() + ".qvj", std::move(combined));
    } else {
        archive.addKestFile(document.name() + ".qvj", std::move(serviceJob ? *serviceJob : texts.plot));
        archive.addKestFile("process.qvj", std::move(texts.header));
    }
    archive.addKestFile(document.name() + ".raw", std::move(raw));
}

} // namespace

JobSaving::JobSaving()
    : m_saveStarted(
          Host::Events::onSaveStarted([this](const Host::Document& document, Host::ArchiveEntries& archive) {
              slotSaveDocument(document, archive);
          })),
      m_saveWritten(Host::Events::onSaveWritten([this](const Host::Document& document) {
          if (const auto running = m_running.find(document); running != m_running.end())
              running->second.fileWritten = true;
      })),
      m_saveFinished(Host::Events::onSaveFinished(
          [this](const Host::Document& document) { slotSaveFinished(document); }))
{}

void JobSaving::slotSaveDocument(const Host::Document& document, Host::ArchiveEntries& archive)
{
    DocData& data = ManagerToolPaths::instance().getDocData(document);
    const std::string path = document.fileName();
    RunningSave& save = m_running[document] = {isShiftedByMinBorder(document),
                                               {},
                                               false,
                                               path,
                                               QFileInfo(QString::fromStdString(path)).lastModified(),
                                               {}};
    // The kerf and tab displays are saved hidden: the host draws each display that a project holds shown
    // while it reads the project, before the panel can hide it. Showing and hiding them changes nothing of
    // the project. A copy keeps them as they are shown, as it always has.
    save.shownMode = data.toolPathMode();
    if (isSameFile(archive.file(), path))
        data.setToolPathMode(enToolPathEditMode::None);
    try {
        if (data.makeJob) {
            save.jobWritten = false;
            addJob(data, archive, save.messages);
            save.jobWritten = true;
        } else if (data.hasLostAcceptance())
            Host::Console::warning("The project holds no job until Accept is pressed again.\n");
    } catch (...) {
        save.messages.warn("The job could not be written, so the project holds no job.\n" +
                           Host::currentErrorText());
    }
    shiftByMinBorder(document, false);
}

void JobSaving::slotSaveFinished(const Host::Document& document)
{
    const auto finished = m_running.extract(document);
    if (!finished || !document.exists())
        return;
    // A file without the job asked for holds none, and a failed save has left the earlier file as it was.
    // Nothing can be known of the job of a file that was saved without one: it had none to lose.
    const RunningSave& save = finished.mapped();
    const bool ownFile = save.path == document.fileName() &&
                         QFileInfo(QString::fromStdString(save.path)).lastModified() != save.written;
    if (save.fileWritten && ownFile && save.jobWritten)
        if (DocData* data = ManagerToolPaths::instance().findDocData(document))
            data->savedJobOutdated = !*save.jobWritten;
    shiftByMinBorder(document, finished.mapped().wasShifted);
    if (DocData* data = ManagerToolPaths::instance().findDocData(document))
        data->setToolPathMode(save.shownMode);
    showJobMessages(finished.mapped().messages);
}

} // namespace CindralGui
