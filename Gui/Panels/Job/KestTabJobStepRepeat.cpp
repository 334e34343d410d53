// The Job panel: what the controls of the "Step & Repeat" group do
// to the job's settings, its place on the stock and the defaults of later jobs.
#include "Geometry/Units.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/Job/JobPanelForm.h"
#include "Gui/Panels/Job/KestTabJob.h"
#include "Gui/Panels/Job/StepRepeatGrid.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Gui/Preview/ReadJob.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Host/View.h"
#include "Support/ScopeGuard.h"

#include <QtWidgets/QCheckBox>

namespace CindralGui {
namespace {

using StepRepeat::Entries;

/// A job that is narrower or lower gives its sheet no size.
constexpr double kSmallestJob = 0.001;

// The limits are stored in inches while the layout is reckoned in millimetres: a bed of 60 in
// becomes 1524 mm.
StepRepeat::MachineLimits storedMachineLimits()
{
    using Geometry::kMmPerInch;
    const Materials::MachineLimits inches = Materials::readMachineLimits();
    return {inches.bedSizeX * kMmPerInch, inches.bedSizeY * kMmPerInch, inches.maxTubeLength * kMmPerInch};
}

// Offsets and counts are not kept. QString::number writes six significant digits, so a gap of
// 12.345678 is remembered as 12.3457. Since applyStepRepeat() calls this, filling the panel for a
// job with step and repeat writes the defaults too.
void rememberAsDefaults(const Entries& entries)
{
    KestTabBase::setParameter("StepRepeatCenter", entries.center ? "TRUE" : "FALSE");
    KestTabBase::setParameter("StepRepeatGapX", QString::number(entries.x.gap));
    KestTabBase::setParameter("StepRepeatGapY", QString::number(entries.y.gap));
    KestTabBase::setParameter("StepRepeatAutoFill", entries.autoFill ? "TRUE" : "FALSE");
    KestTabBase::setParameter("StepRepeatEnabled", "TRUE");
}

/// The stock was typed on the Properties panel, and the copies stay on it.
QString fewerCopiesNotice(const DocData& job)
{
    // Lengths in the job are millimetres, and dividing by this factor gives the shown unit: with
    // inches, a tube of 3048 mm reads as 120.
    const double unit = displayFactor();
    const QString unitName = unit == 1.0 ? KestTabJob::tr("mm") : KestTabJob::tr("in");
    const auto length = [unit](double millimetres) { return Materials::shortNumber(millimetres / unit); };
    if (job.tube)
        return KestTabJob::tr(
                   "The tube of %1 %2 that was typed on the Properties panel holds no more than %3 of "
                   "these copies.\nFor more copies, type a longer tube there.")
            .arg(length(job.tubeLength), unitName)
            .arg(job.stepRepeatCountX);
    return KestTabJob::tr("The sheet of %1 x %2 %3 that was typed on the Properties panel holds no more than "
                          "%4 x %5 of these copies inside its Min Border.\nFor more copies, type a larger "
                          "sheet there, or tick Auto Sheet Size.")
        .arg(length(job.sheetSizeX), length(job.sheetSizeY), unitName)
        .arg(job.stepRepeatCountX)
        .arg(job.stepRepeatCountY);
}

} // namespace

// The frame around each change by the user: it reads the entries, lets the change work on them and
// on the job, shows the result, then warns if the cut no longer lies well. The fields are enabled
// and checked first, so that a refused text has been replaced by its value before entries() reads
// it.
void KestTabJob::changeLayout(const LayoutChange& change)
{
    m_form->enableEntries();
    m_form->checkEntries(); // an edit that has not ended yet
    DocData* job = settings();
    if (job == nullptr)
        return;
    // A copy, since the change writes to the job itself and the comparisons below need the former
    // state.
    const JobSettings before = job->settings();
    // Runs on every way out, also when the change throws, because the job may be half changed by
    // then. A change that leaves the layout the same keeps the saved job valid. The call is
    // guarded because this runs in a destructor, which must not let an exception out.
    const Support::ScopeExit outdate([&] {
        if (!StepRepeat::isSameLayout(before, *job))
            Host::runGuarded([&] { job->outdateSavedJob(); });
    });
    Entries entries = m_form->entries();
    change(*job, entries);
    m_form->showResults(entries);

    // Limits the first warning to changes that can have moved the job, so that it does not come
    // back at each click. Step and repeat having been off before counts as moved.
    const bool moved =
        !before.stepRepeat || before.minBorderX != job->minBorderX || before.minBorderY != job->minBorderY;
    // Measured after the change, which may have shifted the job. At most one of the two warnings
    // appears, and being off the cutting area goes first. Four decimals keep a small excess
    // visible in inches: 0.1 mm shows as 0.0039.
    const Geometry::BoundBox3d placed = getTrueJobBoundBox(job->document);
    if (moved && StepRepeat::borderPushesJobOff(*job, placed, storedMachineLimits()))
        Host::showWarning(tr("Warning"), tr("With this Min Border the part lies outside the cutting area."));
    else if (const double beyond = StepRepeat::cutBeyondStock(*job, placed);
             beyond > 0.0 && !StepRepeat::isSameLayout(before, *job))
        Host::showWarning(tr("Warning"),
                          tr("With this Min Border the cut reaches %1 %2 beyond the edge of the sheet.\n"
                             "Make the Min Border at least half the kerf, or the sheet larger.")
                              .arg(QString::number(beyond / displayFactor(), 'f', 4),
                                   displayFactor() == 1.0 ? tr("mm") : tr("in")));
}

// StepRepeat::apply() does the arithmetic and calls back to have the job placed at a border and
// measured there. The job has to be in its new place before the grid, the preview and the summary
// are made from it.
void KestTabJob::applyStepRepeat(DocData& job, Entries& entries, bool fitView)
{
    const Host::WaitCursor waiting;
    const Host::Document& document = job.document;
    const bool fewerFit = StepRepeat::apply(entries, job, getTrueJobBoundBox(document), storedMachineLimits(),
                                            [&](double x, double y) {
                                                // shiftByMinBorder() is told only whether to shift,
                                                // not how far, so the old shift comes off before the
                                                // new border is stored. Going from 5 to 10, the job
                                                // is taken back, 10 is stored, and the job is
                                                // shifted again and measured.
                                                if (x != job.minBorderX || y != job.minBorderY)
                                                    shiftByMinBorder(document, false);
                                                job.setMinBorder(x, y);
                                                shiftByMinBorder(document, true);
                                                return getTrueJobBoundBox(document);
                                            });
    // Comes after apply(), so the defaults are the entries as the layout left them.
    rememberAsDefaults(entries);
    showLayout();
    if (fewerFit)
        Host::showWarning(tr("Warning"), fewerCopiesNotice(job));
    // A sheet of copies is many times the part that the view was looking at.
    if (fitView)
        Host::View(document).fitAll();
}

// For use once the job's settings and place are final, since all three views are made from them. A
// preview is rebuilt only if it is already shown.
void KestTabJob::showLayout()
{
    updateStepRepeatPreview();
    if (isPreviewShown())
        showJobPreview();
    updateJobSummary();
}

void KestTabJob::updateStepRepeatPreview()
{
    if (m_document.exists())
        drawStepRepeatGrid(m_document);
}

// Does not check the document itself: refresh() calls it just after taking one over, and leave()
// only while it exists.
void KestTabJob::setStepRepeatPreviewHidden(bool hide)
{
    setStepRepeatGridVisible(m_document, !hide);
}

void KestTabJob::buttonStepRepeatApplyReleased()
{
    changeLayout([this](DocData& job, Entries& entries) { applyStepRepeat(job, entries); });
}

void KestTabJob::buttonStepRepeatDeleteReleased()
{
    // Must come before changeLayout() reads the entries, or the single copy would be applied with
    // auto fill still on. Done silently, so that the box's own handler does not lay out the copies
    // first.
    checkSilently(m_form->autoFill, false);
    changeLayout([this](DocData& job, Entries& entries) {
        // One by one leaves the part alone, while step and repeat itself stays on.
        entries.x.count = entries.y.count = 1;
        applyStepRepeat(job, entries);
    });
}

void KestTabJob::groupBoxStepRepeatGroupChanged(bool state)
{
    changeLayout([this, state](DocData& job, Entries& entries) {
        if (state) {
            // Does the whole job, showLayout() included, so nothing below is needed when switching
            // on.
            applyStepRepeat(job, entries);
            return;
        }
        job.setStepRepeat(false);
        // Has to precede the measuring below, or the border would be counted into the size of the
        // stock.
        shiftByMinBorder(job.document, false);
        // A stock that followed the copies follows the one part again, and its fields say so. A stock that
        // was typed stays as it was typed.
        if (const Geometry::BoundBox3d box = getJobBoundBox(job.document);
            job.autoSize && box.lengthX() > kSmallestJob && box.lengthY() > kSmallestJob) {
            // The far side counts, not the length: a part from 10 to 110 needs 110 of stock. For a
            // tube the sign is dropped, so a far side at -300 gives a length of 300. A job no
            // larger than kSmallestJob in either direction leaves the stock as it was.
            if (job.tube)
                job.setTubeLength(std::abs(box.maxX));
            else
                job.setSheetSize(box.maxX, box.maxY);
            // changeLayout() shows these entries afterwards; without this the fields would keep
            // the size that held all the copies.
            entries.x.sheet = job.tube ? job.tubeLength : job.sheetSizeX;
            entries.y.sheet = job.tube ? 0.0 : job.sheetSizeY;
        }
        showLayout();
    });
}

void KestTabJob::radioButtonStepRepeatGapChanged(bool state)
{
    spacingChosen(state);
}

void KestTabJob::radioButtonStepRepeatOffsetChanged(bool state)
{
    spacingChosen(state);
}

// Choosing one radio button clears the other, so both handlers run. Only the one that was switched
// on acts, which keeps it to one change. The values are matched in the fields, but the copies are
// not laid out here.
void KestTabJob::spacingChosen(bool state)
{
    if (state)
        changeLayout([](DocData& job, Entries& entries) {
            StepRepeat::matchGapAndOffset(entries, job, getTrueJobBoundBox(job.document));
        });
}

void KestTabJob::checkBoxStepRepeatAutoFillChanged(bool state)
{
    changeLayout([this, state](DocData& job, Entries& entries) {
        // Estimated before applying, so that the layout starts from the new entries. A job that
        // already has this state gets the estimate but no new layout.
        StepRepeat::estimateFill(entries, job, getTrueJobBoundBox(job.document), tubeWaste());
        if (job.stepRepeatAutoFill != state)
            applyStepRepeat(job, entries);
    });
}

void KestTabJob::checkBoxStepRepeatCenterChanged(bool state)
{
    changeLayout([this, state](DocData& job, Entries& entries) {
        // Nothing is laid out again when the job already has this state.
        if (job.stepRepeatCenter != state)
            applyStepRepeat(job, entries);
    });
}

void KestTabJob::checkBoxStepRepeatAvoidCutPartsChanged(bool state)
{
    // Only the setting is stored; the entries stay unused and the copies where they are.
    changeLayout([state](DocData& job, Entries&) { job.setAvoidCutParts(state); });
}

void KestTabJob::checkBoxStepRepeatTubeCommonLineChanged(bool state)
{
    changeLayout([this, state](DocData& job, Entries& entries) {
        // Stored in both directions, but switching off ends here and leaves the gap as it is. With
        // a kerf of 0.3, each path lies 0.15 outside its part, so a gap of 0.3 brings the two
        // together.
        job.setTubeCommonLine(state);
        if (!state)
            return;
        // Each end is offset by half the kerf, so at this gap the two paths coincide.
        entries.x.gap = entries.y.gap = job.kerfOffset;
        // The gap has just been set, so it must be the leading value when matchGapAndOffset()
        // brings the two into line.
        entries.byGap = true;
        StepRepeat::matchGapAndOffset(entries, job, getTrueJobBoundBox(job.document));
        showLayout();
    });
}

} // namespace CindralGui
