// The "Job" panel: the preview, step and repeat, the summary, and the buttons that finish a job.
// It shows and collects; the arithmetic is in StepRepeat.h and the preview in Gui/Preview.
#pragma once

#include "Gui/Panels/Job/StepRepeat.h"
#include "Gui/Panels/KestTabBase.h"
#include "Gui/Preview/JobPreview.h"

#include <memory>

namespace CindralGui {

class DocData;
class JobPanelForm;

/// It works on the document that it was last filled from, and on none while another tab is in front. Only
/// then does that job lie shifted by its border. A change by the user clears the document's file name, so
/// that an outdated project is never sent; filling the panel does not.
class KestTabJob : public KestTabBase {
    Q_OBJECT

public:
    explicit KestTabJob(QWidget* parent = nullptr);
    ~KestTabJob() override;

    /// When the panel comes to the front: fills it, and applies the job's step and repeat.
    void refresh(const Host::Document& document);
    /// When it leaves the front, or its document does: takes the preview, the grid and the shift away.
    void leave();

    bool isPreviewShown() const { return m_preview.isShown(); }
    /// Also rebuilds a preview that is shown. Tells the user when the job cannot be made.
    void showJobPreview();
    void hideJobPreview();
    void updateStepRepeatPreview();
    void setStepRepeatPreviewHidden(bool hide);
    void updateJobSummary();

    /// Forgets the document without touching it.
    void slotDeleteDocument(const Host::Document& document);
    /// Before the job is written, and after.
    void slotSaveDocument(const Host::Document& document);
    void reapplyBorderShift(const Host::Document& document);

public Q_SLOTS:
    void buttonMakeQVJReleased();
    void buttonMakeServiceJobReleased();
    void buttonSendReleased();
    void buttonMakeHMIReleased();
    /// Shows an upload's progress in the status bar.
    void progressUpdate(qint64 sent, qint64 total);

    void buttonPreviewQVJReleased();
    void buttonRotateTubeReleased();
    void checkBoxPreviewSlewsChanged(bool state);
    void checkBoxShowModelChanged(bool state);

    void buttonStepRepeatApplyReleased();
    void buttonStepRepeatDeleteReleased();
    void groupBoxStepRepeatGroupChanged(bool state);
    void radioButtonStepRepeatGapChanged(bool state);
    void radioButtonStepRepeatOffsetChanged(bool state);
    void checkBoxStepRepeatAutoFillChanged(bool state);
    void checkBoxStepRepeatCenterChanged(bool state);
    void checkBoxStepRepeatAvoidCutPartsChanged(bool state);
    void checkBoxStepRepeatTubeCommonLineChanged(bool state);

private:
    using LayoutChange = std::function<void(DocData&, StepRepeat::Entries&)>;

    void connectWidgets();
    /// Null while the panel has no document, or the settings take no changes.
    DocData* settings() const;
    void makeAndSave(bool serviceJob);
    void closePreview();
    void showPreviewOff();

    /// Runs a change by the user on the entries, and shows what it has made of them.
    void changeLayout(const LayoutChange& change);
    /// `fitView`: brings the whole stock into the view afterwards.
    void applyStepRepeat(DocData& job, StepRepeat::Entries& entries, bool fitView = true);
    void spacingChosen(bool state);
    void showLayout();

    std::unique_ptr<JobPanelForm> m_form;
    Host::Document m_document;
    JobPreview m_preview;
};

} // namespace CindralGui
