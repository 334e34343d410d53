// Writes the texts of a job from its value form. Needs no host.
// The same job always gives the same bytes: nothing is kept from one run to the next.
#pragma once

#include <string>
#include <vector>

namespace CindralGui {

struct Job;

/// What there is to tell about a job that was written all the same.
struct JobMessages {
    std::vector<std::string> warnings; ///< for a message box; each text once
    std::vector<std::string> notes;    ///< for the console, each with its line end

    void warn(const std::string& text);
};

struct JobTexts {
    std::string plot;
    std::string header;
};

enum class JobForm {
    Machine,  ///< what the machine runs: kerf, tabs and lead-ins, wrapped round the tube
    Outlines, ///< for a drawing: flat, cut parts as drawn, raster shapes and texts as their outlines
};

/// Both texts are empty for a job without a part group.
/// Throws, with a text for the user, if the job cannot be written whole.
JobTexts writeJob(const Job& job, JobForm form, JobMessages& messages);

/// The raw copy, from which the machine can lay the job out anew: one flat text with its header inside,
/// the parts once and as drawn, and their tabs, kerf side and step and repeat as comments.
/// Empty, and throws, like `writeJob`.
std::string writeRawJob(const Job& job, JobMessages& messages);

struct SavedJob {
    JobTexts machine;
    std::string raw;
};

/// Both of the above, for the price of rendering the job's pictures once.
SavedJob writeSavedJob(const Job& job, JobMessages& messages);

} // namespace CindralGui
