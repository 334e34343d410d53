// Saving a project, under its own name or under one asked for.
// Machines and the panels know a project by its ending, so the file always gets it. The job entries are
// written only while the job is accepted, and a project that held one is worth a question before it is
// replaced by one that does not.
#include "Gui/Panels/ProjectSaveAs.h"

#include "App/Groups.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/Archive.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/Strings.h"

#include <QtCore/QFileInfo>

namespace CindralGui {
namespace {

// Writes a document to a project file, in place, under a new name or as a copy, and asks first
// when the target holds a job that the save would leave out. The saves follow one order: settle
// the path, test that file with wouldDropJob(), ask if needed, then write, so a refusal at any
// question leaves the disk untouched. A Host::Error during the write is shown to the user and
// becomes a false result. Nothing is remembered between calls; whether a job is accepted is read
// from the document's settings each time.
constexpr const char* kEnding = ".kest";

QString tr(const char* text)
{
    return QObject::tr(text);
}

// "hmifile" has to match as a whole name, the other two only as endings: "a.qvj" is a job entry,
// "hmifile.bak" is not.
bool isJobEntry(const std::string& name)
{
    return name == "hmifile" || Support::endsWith(name, ".qvj") || Support::endsWith(name, ".raw");
}

/// Only a project can hold a job; another document's file is not read at all.
bool holdsJob(const std::string& path)
{
    // An empty path fails the ending test, so a document that was never saved holds no job on
    // disk. A new file name fails isFile(), so saving to it raises no question about a job.
    if (!Support::endsWithNoCase(path, kEnding) || !QFileInfo(QString::fromStdString(path)).isFile())
        return false;
    bool found = false;
    try {
        // Only the names are looked at: no entry is unpacked.
        Host::readArchive(Support::readFile(path), [&](const std::string& name) {
            // Once set, found stays set, whatever entries follow.
            found = found || isJobEntry(name);
            return false;
        });
    } catch (const std::exception&) {
        // If a job entry was named before the archive turned out unreadable, the answer is still
        // true.
        return found; // What cannot be read cannot be lost either.
    }
    return found;
}

QString fileNameOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName();
}

/// Empty when the user gives up.
QString askProjectName(const Host::Document& document, const QString& caption = tr("Save Cindral Project"))
{
    QString proposal = QString::fromStdString(document.fileName());
    // A document without a project file is proposed by its label. The slash is replaced because it
    // would read as a folder: "A/B" becomes "A_B.kest".
    if (!proposal.endsWith(kEnding))
        proposal = QString::fromStdString(document.label()).replace('/', '_') + kEnding;

    QString path = Host::askSaveFileName(caption, tr("Cindral (*.kest)"), proposal);
    if (path.isEmpty() || path.endsWith(kEnding))
        return path;

    // The dialog takes the ".v2" of "part.v2" for an ending, and has not looked for the file that we write.
    path += kEnding;
    const QString question =
        tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    // Declining gives the same empty path as leaving the dialog, so callers have one case to test.
    // No is the default button.
    if (QFileInfo::exists(path) &&
        Host::ask(caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return {};
    return path;
}

bool saveUnder(const Host::Document& document, const QString& path)
{
    try {
        // Lives inside the try block, so it is destroyed before the handler opens its message box.
        const Host::WaitCursor waiting;
        ManagerToolPaths::instance().getDocData(document); // a project always has its settings
        document.saveAsFromWindow(path.toStdString());
        // Only Host::Error becomes false; another kind of exception passes on to the caller.
        return true;
    } catch (const Host::Error& error) {
        Host::showCritical(tr("Error"), tr("The project was not saved.\n%1").arg(error.what()));
        return false;
    }
}

// Only the relabelled Save button counts as consent. Cancel is the default button, and any other
// answer keeps the file.
bool askToDropJob(const QStringList& files)
{
    return Host::ask(tr("Save Cindral Project"), droppedJobsText(files) + tr("\n\nSave without the job?"),
                     QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Question,
                     {{QMessageBox::Save, tr("Save Without the Job")}}) == QMessageBox::Save;
}

} // namespace

bool isProject(const Host::Document& document)
{
    const std::string path = document.fileName();
    // Once there is a file, its ending alone decides, even if the document holds job groups.
    if (!path.empty())
        return Support::endsWithNoCase(path, kEnding);
    for (const Host::Object& group : document.objectsOfType(Host::Type::kGroup))
        if (Cindral::isJobGroup(Cindral::groupKind(group.name())))
            return true;
    return false;
}

bool wouldDropJob(const Host::Document& document, const std::string& path)
{
    if (!document.exists())
        return false;
    const DocData* settings = ManagerToolPaths::instance().findDocData(document);
    // A document without settings counts as not accepted. The settings are tested first, so the
    // archive is read only when the job would not be written anyway.
    return (settings == nullptr || !settings->makeJob) && holdsJob(path.empty() ? document.fileName() : path);
}

QString droppedJobsText(const QStringList& files)
{
    return tr("%1 holds a job for the machine, but the job is no longer accepted: the stock or the parts "
              "have "
              "changed since it was made.\n\n"
              "Saving now replaces the project with one that holds no job, and the machine cannot run it "
              "until you press Accept on the Properties panel and save again.")
        .arg(files.join(", "));
}

// Collects the names so that several documents lead to a single question. Each is tested against
// its own file, and with nothing to lose the answer is true without asking.
bool mayDropJobs(const std::vector<Host::Document>& documents)
{
    QStringList files;
    for (const Host::Document& document : documents)
        if (wouldDropJob(document))
            files << fileNameOf(document.fileName());
    if (files.isEmpty())
        return true;
    return askToDropJob(files);
}

bool saveProjectAs(const Host::Document& document)
{
    const QString path = askProjectName(document);
    if (path.isEmpty())
        return false;
    // Tests the chosen file, not the document's own: saving a.kest over b.kest asks about the job
    // in b.kest.
    if (wouldDropJob(document, path.toStdString()) && !askToDropJob({QFileInfo(path).fileName()}))
        return false;
    return saveUnder(document, path);
}

bool saveProjectCopy(const Host::Document& document)
{
    const QString path = askProjectName(document, tr("Save a Copy of the Cindral Project"));
    if (path.isEmpty())
        return false;
    // Only the target matters here, since the document's own file is not written.
    if (wouldDropJob(document, path.toStdString()) && !askToDropJob({QFileInfo(path).fileName()}))
        return false;
    try {
        const Host::WaitCursor waiting;
        ManagerToolPaths::instance().getDocData(document); // a project always has its settings
        document.saveCopy(path.toStdString());
        return true;
    } catch (const Host::Error& error) {
        Host::showCritical(tr("Error"), tr("The copy was not saved.\n%1").arg(error.what()));
        return false;
    }
}

bool saveProject(const Host::Document& document, bool jobMayBeDropped)
{
    const std::string path = document.fileName();
    // Ignores case, so "PART.KEST" is saved in place and not sent through the name dialog.
    if (!Support::endsWithNoCase(path, kEnding))
        return saveProjectAs(document);
    // With jobMayBeDropped set, the file is not even looked at, which spares the user a second
    // question.
    if (!jobMayBeDropped && !mayDropJobs({document}))
        return false;
    return saveUnder(document, QString::fromStdString(path));
}

QString shownName(const Host::Document& document)
{
    const std::string path = document.fileName();
    return path.empty() ? QString::fromStdString(document.label()) : fileNameOf(path);
}

UnsavedChanges askAboutUnsavedChanges(const Host::Document& document, const QString& title)
{
    // Asked once, so that the text and the button's label cannot disagree.
    const bool drops = wouldDropJob(document);
    const QString name = shownName(document);
    QString text = tr("%1 has changes that are not saved.").arg(name) + "\n\n";
    text += drops ? droppedJobsText({name}) +
                        tr("\n\nClosing it without saving keeps the project as it was, with its job, and "
                           "loses the changes.")
                  : tr("Save them before it is closed?");
    // The first two cases cannot both hold: without a file name, wouldDropJob() finds no job to
    // lose.
    const QString save = drops                         ? tr("Save Without the Job")
                         : document.fileName().empty() ? tr("Save As Project...")
                                                       : tr("Save");
    switch (Host::ask(title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                      QMessageBox::Cancel, QMessageBox::Question,
                      {{QMessageBox::Save, save}, {QMessageBox::Discard, tr("Close Without Saving")}})) {
    // After the warning about the job, this answer is already the consent that saveProject() takes
    // as jobMayBeDropped.
    case QMessageBox::Save: return UnsavedChanges::Save;
    case QMessageBox::Discard: return UnsavedChanges::Discard;
    default: return UnsavedChanges::Cancel;
    }
}

} // namespace CindralGui
