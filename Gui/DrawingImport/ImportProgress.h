// The progress dialog of an import, and its message boxes.
// It is shown, with the wait cursor, for as long as this object lives.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"
#include "Support/Pacer.h"

class QProgressDialog;
class QWidget;

namespace CindralGui {

class ImportProgress : public ImportFeedback {
public:
    /// The dialog is modal, so that nothing can change the document in the middle of a run. The parent must
    /// outlive this object.
    explicit ImportProgress(QWidget* parent);
    ~ImportProgress() override;

    void setCancelText(const QString& text);

    void beginStep(const QString& label, std::size_t maximum) override;
    /// For work that tells nothing of its progress, while someone else serves the event loop: shows the
    /// label over a moving bar on the first call. False once the user has cancelled.
    bool keepWaiting(const QString& label);
    bool advance(std::size_t value) override;
    bool isCancelled() const override { return m_cancelled; }
    void inform(const QString& title, const QString& text) override;
    void warn(const QString& title, const QString& text) override;

private:
    void show(std::size_t value);

    std::unique_ptr<QProgressDialog> m_dialog;
    Support::Pacer m_pacer;
    bool m_cancelled = false;
};

/// "00 h : 01 m : 05 s" and a line end, for the console.
std::string formatDuration(long long milliseconds);

} // namespace CindralGui
