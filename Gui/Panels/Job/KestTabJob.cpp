// The Job panel: coming to the front and leaving it,
// and the buttons that make and save the job.
#include "Gui/Panels/Job/KestTabJob.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Panels/Job/JobPanelForm.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Gui/Panels/ProjectSaveAs.h"
#include "Gui/Preview/HMIExporter.h"
#include "Gui/Servers/SendProject.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace CindralGui {

KestTabJob::KestTabJob(QWidget* parent) : KestTabBase(parent), m_form(std::make_unique<JobPanelForm>(this))
{
    connectWidgets();
}

// The panel goes with the host's window, when every document is closed and no shift is left to take back.
KestTabJob::~KestTabJob() = default;

void KestTabJob::connectWidgets()
{
    const JobPanelForm& form = *m_form;
    onRelease(form.makeJob, this, &KestTabJob::buttonMakeQVJReleased);
    onRelease(form.send, this, &KestTabJob::buttonSendReleased);
    onRelease(form.makeServiceJob, this, &KestTabJob::buttonMakeServiceJobReleased);

    onRelease(form.preview, this, &KestTabJob::buttonPreviewQVJReleased);
    onRelease(form.rotatePreview, this, &KestTabJob::buttonRotateTubeReleased);
    onToggle(form.showSlews, this, &KestTabJob::checkBoxPreviewSlewsChanged);
    onToggle(form.showStepModel, this, &KestTabJob::checkBoxShowModelChanged);

    connect(form.stepRepeat, &QGroupBox::toggled, this,
            Host::guarded<bool>([this](bool state) { groupBoxStepRepeatGroupChanged(state); }));
    onRelease(form.apply, this, &KestTabJob::buttonStepRepeatApplyReleased);
    onRelease(form.deleteCopies, this, &KestTabJob::buttonStepRepeatDeleteReleased);
    onToggle(form.byGap, this, &KestTabJob::radioButtonStepRepeatGapChanged);
    onToggle(form.byOffset, this, &KestTabJob::radioButtonStepRepeatOffsetChanged);
    onToggle(form.autoFill, this, &KestTabJob::checkBoxStepRepeatAutoFillChanged);
    onToggle(form.center, this, &KestTabJob::checkBoxStepRepeatCenterChanged);
    onToggle(form.avoidCutParts, this, &KestTabJob::checkBoxStepRepeatAvoidCutPartsChanged);
    onToggle(form.commonLine, this, &KestTabJob::checkBoxStepRepeatTubeCommonLineChanged);
}

DocData* KestTabJob::settings() const
{
    DocData* job = ManagerToolPaths::instance().findDocData(m_document);
    return job != nullptr && job->ready ? job : nullptr;
}

void KestTabJob::refresh(const Host::Document& document)
{
    m_document = document;
    DocData& job = ManagerToolPaths::instance().getDocData(document);
    // The part's size is its far side seen from the stock's corner, where the job lies unshifted.
    shiftByMinBorder(document, false);
    StepRepeat::Entries entries = StepRepeat::entriesOf(job, getTrueJobBoundBox(document), displayFactor());

    m_form->showStockType(job.tube);
    m_form->showStored(entries);
    checkSilently(m_form->commonLine, job.tubeCommonLine);
    checkSilently(m_form->avoidCutParts, job.avoidCutParts);
    {
        const QSignalBlocker silent(m_form->stepRepeat);
        m_form->stepRepeat->setChecked(job.stepRepeat);
    }
    m_form->enableEntries();

    setStepRepeatPreviewHidden(false);
    if (job.stepRepeat && job.ready) {
        // By the stored gaps, also while offsets are typed: those would add their rounding at every visit.
        const JobSettings before = job.settings();
        applyStepRepeat(job, entries, /*fitView=*/false);
        m_form->showResults(entries);
        // A project laid out by an earlier version may have had a copy in the border. Then what it holds is
        // no longer what the panel shows, and must not be sent.
        if (!StepRepeat::placesSameCopies(before, job))
            job.outdateSavedJob();
    } else {
        updateJobSummary();
    }
}

void KestTabJob::leave()
{
    closePreview();
    if (m_document.exists()) {
        shiftByMinBorder(m_document, false);
        setStepRepeatPreviewHidden(true);
    }
    m_document = {};
}

void KestTabJob::slotDeleteDocument(const Host::Document& document)
{
    if (document != m_document)
        return;
    if (isPreviewShown())
        showPreviewOff();
    m_preview = {};
    m_document = {};
}

void KestTabJob::slotSaveDocument(const Host::Document& document)
{
    if (m_preview.document() == document)
        hideJobPreview();
}

void KestTabJob::reapplyBorderShift(const Host::Document& document)
{
    if (const DocData* job = settings(); job != nullptr && document == m_document) {
        shiftByMinBorder(document, job->stepRepeat);
        updateJobSummary();
    }
}

void KestTabJob::buttonMakeQVJReleased()
{
    makeAndSave(false);
}

void KestTabJob::buttonMakeServiceJobReleased()
{
    makeAndSave(true);
}

void KestTabJob::makeAndSave(bool serviceJob)
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    // A project that was saved without a job may hold parts that have had no kerf yet.
    if (!job->makeJob) {
        ManagerToolPaths::instance().rebuildOffsets(m_document);
        job->setToolPathMode(enToolPathEditMode::None);
    }
    job->setMakeJob(true);
    job->setServiceJob(serviceJob);
    saveProjectAs(job->document);
}

void KestTabJob::buttonMakeHMIReleased()
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    const QString title = QObject::tr("Export HMI");
    const QString path = Host::askSaveFileName(title, QObject::tr("JS Files (*.js)"), QObject::tr("hmifile"));
    if (path.isEmpty())
        return;
    try {
        Support::writeFile(path.toStdString(), HMIExporter(document).exportDocument(true));
    } catch (...) {
        Host::showWarning(title,
                          tr("The HMI file was not written.\n%1").arg(Host::currentErrorText().c_str()));
    }
}

void KestTabJob::buttonSendReleased()
{
    const Support::ScopeExit enable([this] { m_form->send->setEnabled(true); });
    m_form->send->setEnabled(false);
    sendProject(Host::Document::active(), this,
                {[this](qint64 sent, qint64 total) { progressUpdate(sent, total); }});
}

void KestTabJob::progressUpdate(qint64 sent, qint64 total)
{
    // Qt reports a total of 0 when there is nothing to send, and of -1 when it is not known.
    if (QProgressBar* bar = Host::progressBar(); bar != nullptr && total > 0)
        bar->setValue(static_cast<int>(static_cast<double>(sent) / static_cast<double>(total) * 100.0));
}

} // namespace CindralGui
