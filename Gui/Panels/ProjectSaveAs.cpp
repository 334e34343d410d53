// Save As for project files.
// Machines and the panels know a project by its ending, so the file always gets it.
#include "Gui/Panels/ProjectSaveAs.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"

#include <QtCore/QFileInfo>

namespace CindralGui {
namespace {

QString tr(const char* text)
{
    return QObject::tr(text);
}

/// Empty when the user gives up.
QString askProjectName(const Host::Document& document)
{
    const QString ending = ".kest";
    QString proposal = QString::fromStdString(document.fileName());
    if (!proposal.endsWith(ending))
        proposal = QString::fromStdString(document.label()).replace('/', '_') + ending;

    QString path = Host::askSaveFileName(tr("Save Cindral Project"), tr("Cindral (*.kest)"), proposal);
    if (path.isEmpty() || path.endsWith(ending))
        return path;

    // The dialog takes the ".v2" of "part.v2" for an ending, and has not looked for the file that we write.
    path += ending;
    const QString question =
        tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    if (QFileInfo::exists(path) &&
        Host::ask(tr("Save Cindral Project"), question, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) != QMessageBox::Yes)
        return {};
    return path;
}

} // namespace

bool saveProjectAs(const Host::Document& document)
{
    const QString path = askProjectName(document);
    if (path.isEmpty())
        return false;
    try {
        const Host::WaitCursor waiting;
        ManagerToolPaths::instance().getDocData(document); // a project always has its settings
        document.saveAsFromWindow(path.toStdString());
        return true;
    } catch (const Host::Error& error) {
        Host::showCritical(tr("Error"), tr("The project was not saved.\n%1").arg(error.what()));
        return false;
    }
}

} // namespace CindralGui
