// The job writer as the rest of the workbench sees it: documents in, job texts out, and back again.
// It leaves the work to the host-free writer and reader, and tells the user what they have to say.
#pragma once

#include "Gui/JobWriter/JobCommand.h"
#include "Gui/JobWriter/JobTexts.h"

#include <string_view>

namespace Host {
class Document;
}

namespace CindralGui {

class JobMotion;

class ManagerToolMakeQVJCommands {
public:
    static ManagerToolMakeQVJCommands& instance();

    /// The job of the parts where they now lie; with step and repeat on, that should be at the border.
    /// Empty texts without a document or a part group. Throws, with a text for the user, if it cannot be
    /// written whole.
    JobTexts makeJob(const Host::Document& document, JobForm form = JobForm::Machine) const;

    /// The raw copy (see `writeRawJob`). Empty, and throws, like `makeJob`.
    std::string makeRasterJob(const Host::Document& document) const;

    /// Reads a job of `document` back, with arcs as points `angleStep` radians apart, and drives `estimator`
    /// over it. An estimate becomes the document's job time. Throws `JobError` for a text with a damaged tool
    /// or port line.
    JobCommandGroups parseJob(const Host::Document& document, std::string_view text, double angleStep,
                              JobMotion& estimator);

    /// Seconds, from the last `parseJob`; 0 if it gave no estimate.
    double timeEstimate() const { return m_timeEstimate; }

private:
    ManagerToolMakeQVJCommands() = default;

    double m_timeEstimate = 0.0;
};

/// Writes the notes to the console, and shows the warnings in one message box.
void showJobMessages(const JobMessages& messages);

} // namespace CindralGui
