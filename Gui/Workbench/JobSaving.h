// Puts the machine's job into a project whenever a document whose job flag is set is saved.
// The entries, in order: "hmifile", <document>.qvj, "process.qvj" and <document>.raw.
#pragma once

#include "Gui/DocData/EditModes.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Host/Events.h"

#include <QtCore/QDateTime>

#include <map>
#include <optional>

namespace CindralGui {

/// Listens for as long as it lives. Make it before the job data connects its own save handler:
/// writing the job refreshes the job time, which "ToolPaths.txt" stores.
///
/// With step and repeat on, the job is made with the parts at the border. The project always stores them
/// unshifted, so that it never gains the border twice; after the save they are back where the user saw them.
class JobSaving {
public:
    JobSaving();
    JobSaving(const JobSaving&) = delete;
    JobSaving& operator=(const JobSaving&) = delete;

private:
    /// What is left to do once the host has written the file.
    struct RunningSave {
        bool wasShifted = false;
        /// The job was asked for, and written whole.
        std::optional<bool> jobWritten;
        bool fileWritten = false;
        /// The document's own file as it was: a copy saved elsewhere leaves it so.
        std::string path;
        QDateTime written;
        JobMessages messages;
        /// What the 3D view showed of the tool paths, shown again once the file is written.
        enToolPathEditMode shownMode = enToolPathEditMode::None;
    };

    void slotSaveDocument(const Host::Document& document, Host::ArchiveEntries& archive);
    void slotSaveFinished(const Host::Document& document);

    std::map<Host::Document, RunningSave> m_running;
    Host::Connection m_saveStarted;
    Host::Connection m_saveWritten;
    Host::Connection m_saveFinished;
};

} // namespace CindralGui
