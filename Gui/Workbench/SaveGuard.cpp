// The host's Save, Save As, Save a Copy, Save All and closing, held back where they would drop the job
// from a project.
// A project that has never been saved gets our dialog, which offers only the project's ending.
#include "Gui/Workbench/SaveGuard.h"

#include "Gui/Panels/ProjectSaveAs.h"
#include "Host/Closing.h"
#include "Host/Commands.h"

#include <QtCore/QObject>

#include <utility>

namespace CindralGui {
namespace {

bool isUnnamedProject(const Host::Document& document)
{
    return document.fileName().empty() && isProject(document);
}

/// The host would offer its own ending to those.
bool nameUnnamedProjects(const std::vector<Host::Document>& documents)
{
    for (const Host::Document& document : documents)
        if (isUnnamedProject(document) && !saveProjectAs(document))
            return false;
    return true;
}

/// The host asks its own question about the others.
Host::ClosingAnswer answerClosing(const std::vector<Host::Document>& documents)
{
    Host::ClosingAnswer answer;
    for (const Host::Document& document : documents) {
        if (!document.exists() || !document.isModified() ||
            (!wouldDropJob(document) && !isUnnamedProject(document)))
            continue;
        switch (askAboutUnsavedChanges(document, QObject::tr("Close Cindral Project"))) {
        case UnsavedChanges::Save:
            if (!saveProject(document, /*jobMayBeDropped=*/true))
                answer.cancel = true;
            break;
        case UnsavedChanges::Discard: answer.discard.push_back(document); break;
        case UnsavedChanges::Cancel: answer.cancel = true; break;
        }
        if (answer.cancel)
            break;
    }
    return answer;
}

} // namespace

void guardSaveCommands()
{
    Host::guardCommand("Std_Save", [] {
        const Host::Document active = Host::Document::active();
        if (active && isUnnamedProject(active)) {
            saveProjectAs(active);
            return false;
        }
        return !active || mayDropJobs({active});
    });
    // The host's own dialog would offer only its own ending for a project.
    for (const auto& [command, save] :
         {std::pair{"Std_SaveAs", &saveProjectAs}, {"Std_SaveCopy", &saveProjectCopy}})
        Host::guardCommand(command, [save = save] {
            const Host::Document active = Host::Document::active();
            if (!active || !isProject(active))
                return true;
            save(active);
            return false;
        });
    Host::guardCommand("Std_SaveAll", [] {
        const std::vector<Host::Document> all = Host::Document::all();
        return nameUnnamedProjects(all) && mayDropJobs(all);
    });
    Host::guardClosing(answerClosing);
}

} // namespace CindralGui
