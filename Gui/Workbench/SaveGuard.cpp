// The host's Save and Save All, held back where they would drop the job from a project.
// The job entries are written only while the job is accepted, and a project that held one is worth a
// question before it is replaced by one that does not.
#include "Gui/Workbench/SaveGuard.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/Archive.h"
#include "Host/Commands.h"
#include "Host/Dialogs.h"
#include "Support/Files.h"
#include "Support/Strings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QObject>

namespace CindralGui {
namespace {

bool isJobEntry(const std::string& name)
{
    return name == "hmifile" || Support::endsWith(name, ".qvj") || Support::endsWith(name, ".raw");
}

/// Only a project can hold a job; another document's file is not read at all.
bool holdsJob(const std::string& path)
{
    if (!Support::endsWithNoCase(path, ".kest") || !QFileInfo(QString::fromStdString(path)).isFile())
        return false;
    bool found = false;
    try {
        // Only the names are looked at: no entry is unpacked.
        Host::readArchive(Support::readFile(path), [&](const std::string& name) {
            found = found || isJobEntry(name);
            return false;
        });
    } catch (const std::exception&) {
        return found; // What cannot be read cannot be lost either.
    }
    return found;
}

bool mayDropJobs(const std::vector<Host::Document>& documents)
{
    QStringList files;
    for (const Host::Document& document : documents)
        if (wouldDropJob(document))
            files << QFileInfo(QString::fromStdString(document.fileName())).fileName();
    if (files.isEmpty())
        return true;
    const QString question =
        QObject::tr("%1 holds a job for the machine, but the job is no longer accepted: the stock or the "
                    "parts have changed since it was made.\n\n"
                    "Saving now replaces the project with one that holds no job, and the machine cannot run "
                    "it until you press Accept on the Properties panel and save again.\n\n"
                    "Save without the job?")
            .arg(files.join(", "));
    return Host::ask(QObject::tr("Save Cindral Project"), question, QMessageBox::Save | QMessageBox::Cancel,
                     QMessageBox::Cancel) == QMessageBox::Save;
}

} // namespace

bool wouldDropJob(const Host::Document& document)
{
    if (!document.exists())
        return false;
    const DocData* settings = ManagerToolPaths::instance().findDocData(document);
    return (settings == nullptr || !settings->makeJob) && holdsJob(document.fileName());
}

void guardSaveCommands()
{
    Host::guardCommand("Std_Save", [] {
        const Host::Document active = Host::Document::active();
        return !active || mayDropJobs({active});
    });
    Host::guardCommand("Std_SaveAll", [] { return mayDropJobs(Host::Document::all()); });
}

} // namespace CindralGui
