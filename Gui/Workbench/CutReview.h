// The look at a job's cuts just before it is written: what it would cut otherwise than drawn is told,
// and a job that does not lie on its stock is refused.
#pragma once

namespace Host {
class Document;
}

namespace CindralGui {

struct Job;
struct JobMessages;

/// `job` is read from the document as it is about to be written, shifted to the border for step and repeat.
/// Throws, with a text for the user, when the job does not fit its stock.
void reviewCuts(const Host::Document& document, const Job& job, JobMessages& messages);

} // namespace CindralGui
