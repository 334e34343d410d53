// The last look at a job before it is written. The host lets the user move, paste, rename and regroup parts
// at any time, and save without coming past Accept.
#pragma once

namespace CindralGui {

class DocData;
struct JobMessages;

/// Brings kerf and tube wrap up to date with the parts, and warns of shapes that will be left out or cut on
/// the wrong side. Throws, with a text for the user, and clears the job flag when parts that were edited
/// since Accept would not be accepted now.
void reviewJob(DocData& data, JobMessages& messages);

} // namespace CindralGui
