// The Job panel: switching the preview and its options,
// and the summary of the job.
#include "App/Preferences.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Panels/Job/JobPanelForm.h"
#include "Gui/Panels/Job/KestTabJob.h"
#include "Gui/Preview/JobSummary.h"
#include "Gui/Preview/ReadJob.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/View.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace CindralGui {

// Toggles by the present state of the preview. Hiding also refreshes the panel through
// hideJobPreview(), and only after that is the grid drawn again.
void KestTabJob::buttonPreviewQVJReleased()
{
    if (isPreviewShown()) {
        hideJobPreview();
        updateStepRepeatPreview();
    } else {
        showJobPreview();
        updateJobSummary();
    }
    // The preview shows all the copies and the stock, where the view was looking at the part alone.
    if (m_document.exists())
        Host::View(m_document).fitAll();
}

// Serves both the first showing and the rebuild that showLayout() asks for. Without a job that is
// ready nothing happens, and when show() returns false the button and the options stay as they
// were.
void KestTabJob::showJobPreview()
{
    const DocData* job = settings();
    if (job == nullptr)
        return;
    try {
        // Lives inside the try block, so the wait cursor is already gone when the warning below
        // opens.
        const Host::WaitCursor waiting;
        if (!m_preview.show(m_document))
            return;
    } catch (...) {
        const QString reason = QString::fromStdString(Host::currentErrorText());
        hideJobPreview(); // What it shows is no longer this job.
        Host::showWarning(tr("Warning"), tr("The job could not be made.\n%1").arg(reason));
        return;
    }
    m_form->preview->setText(tr("Hide Job Preview"));
    m_form->showSlews->setEnabled(true);
    // The tick outlives a preview, so the choice has to be handed to each one that is built.
    m_preview.setSlewLinesHidden(!m_form->showSlews->isChecked());
    m_form->rotatePreview->setEnabled(job->tube);
    m_form->offerStepModel(job->tube && job->sourceType == "STEP");
    if (job->tube)
        Host::View(m_document).viewAxometric();
}

void KestTabJob::hideJobPreview()
{
    // Saving a document also comes through here. Without a shown preview the panel is not filled
    // again.
    if (!isPreviewShown())
        return;
    closePreview();
    ManagerToolPaths::instance().panels().refreshCurrentPanel();
}

// Touches widgets only and no document, so slotDeleteDocument() can use it for a document that is
// going away.
void KestTabJob::showPreviewOff()
{
    m_form->preview->setText(tr("Show Job preview"));
    m_form->showSlews->setEnabled(false);
    m_form->rotatePreview->setEnabled(false);
    m_form->offerStepModel(false);
}

void KestTabJob::closePreview()
{
    if (!isPreviewShown())
        return;
    showPreviewOff();
    // Read before hide(), so that turning the view back does not depend on what the preview still
    // holds afterwards.
    const Host::Document document = m_preview.document();
    m_preview.hide();
    if (document.exists())
        Host::View(document).viewTop();
}

void KestTabJob::checkBoxPreviewSlewsChanged(bool state)
{
    m_preview.setSlewLinesHidden(!state);
}

void KestTabJob::checkBoxShowModelChanged(bool state)
{
    m_preview.setStepModelHidden(!state);
}

void KestTabJob::buttonRotateTubeReleased()
{
    m_preview.rotateTube();
}

void KestTabJob::updateJobSummary()
{
    // Without a job that is ready, the last text stays in the panel.
    DocData* job = settings();
    if (job == nullptr)
        return;
    const QString text =
        jobSummary(*job, {getTrueJobBoundBox(m_document), tubeWaste(), Cindral::Preferences::showsInches()});
    m_form->jobInfo->setPlainText(text);
    job->jobSummary = text.toStdString();
}

} // namespace CindralGui
