// The text box that shows a job's summary,
// in the Job panel and in the send dialog.
#pragma once

class QTextEdit;

namespace CindralGui {

/// Read-only, and named "previewJobInfo". For a layout to own.
QTextEdit* makeJobSummaryView();

} // namespace CindralGui
