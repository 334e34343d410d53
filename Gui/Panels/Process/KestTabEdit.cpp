// The Process panel: its construction, and its values with their limits.
// Each value goes into the job's settings and, as the default of later jobs, into the preferences.
#include "Gui/Panels/Process/KestTabEdit.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Support/Strings.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace CindralGui {
namespace {

using Cindral::Preferences::showsInches;
using Geometry::kMmPerInch;

constexpr double kWidestKerf = 0.254;
constexpr double kLongestLeadIn = 2.54;

/// In the unit shown.
struct TabLimits {
    double shortest;
    double longest;
};

constexpr TabLimits kMillimetreTabs{0.025, 2.54};
constexpr TabLimits kInchTabs{0.001, 0.1};

struct TypedLength {
    double number;
    /// Millimetres per unit.
    double scale;
};

/// The text may name its unit: "in", an inch mark, or "mm", which wins.
std::optional<TypedLength> typedLength(QString text)
{
    double scale = displayFactor();
    for (const auto& [unit, millimetres] :
         {std::pair(KestTabEdit::tr("in"), kMmPerInch), std::pair(KestTabEdit::tr("\""), kMmPerInch),
          std::pair(KestTabEdit::tr("mm"), 1.0)}) {
        if (text.contains(unit, Qt::CaseInsensitive)) {
            text.remove(unit, Qt::CaseInsensitive);
            scale = millimetres;
        }
    }
    const std::optional<double> number = typedNumber(text);
    return number ? std::optional(TypedLength{*number, scale}) : std::nullopt;
}

std::optional<double> typedMillimetres(const QString& text)
{
    const std::optional<TypedLength> typed = typedLength(text);
    return typed ? std::optional(typed->number * typed->scale) : std::nullopt;
}

/// The field's length in millimetres. Nothing for a text that is no length, or one out of its range, which
/// its guard has refused.
std::optional<double> takeLength(LengthField& field)
{
    if (const std::optional<double> shown = field.shownLength())
        return *shown;
    return typedMillimetres(field.text());
}

} // namespace

KestTabEdit::KestTabEdit(QWidget* parent) : KestTabBase(parent), m_form(this)
{
    connectWidgets();
}

KestTabEdit::~KestTabEdit()
{
    // A field that is destroyed while it has the focus signals once more.
    for (const QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void KestTabEdit::connectWidgets()
{
    const auto onChoice = [this](QButtonGroup* group, void (KestTabEdit::*slot)(int)) {
        connect(group, &QButtonGroup::idReleased, this,
                Host::guarded<int>([this, slot](int id) { (this->*slot)(id); }));
    };
    onChoice(m_form.entryButtons, &KestTabEdit::buttonGrAddReleased);
    for (const auto& [modes, slot] :
         {std::pair(m_form.tabs.modes, &KestTabEdit::buttonGroupModeClicked),
          std::pair(m_form.leadIns.modes, &KestTabEdit::buttonGroupLeadInModeClicked),
          std::pair(m_form.offsets.modes, &KestTabEdit::buttonGroupOffsetModeClicked),
          std::pair(m_form.cut2D.modes, &KestTabEdit::buttonGroupCut2DModeClicked)}) {
        // Clicked, not released: a press that slides off a button releases it without checking it.
        connect(modes, &QButtonGroup::idClicked, this,
                Host::guarded<int>([this, slot = slot](int id) { (this->*slot)(id); }));
        (this->*slot)(modes->checkedId());
    }

    // Before anything that reads them.
    // Read in millimetres, whatever unit was typed; said in the unit shown.
    const auto millimetres = [](double highest) {
        return [highest] {
            const NumberRange range = between(0.0, highest, tr("mm"));
            return showsInches() ? saidIn(range, tr("in"), kMmPerInch) : range;
        };
    };
    guardNumberField(m_form.kerf, tr("Kerf"), typedMillimetres, millimetres(kWidestKerf));
    guardNumberField(m_form.tabLength, tr("Tab length"), NumberKind::Decimal, [this] { return tabRange(); });
    guardNumberField(m_form.leadInLength, tr("Lead-in length"), typedMillimetres,
                     millimetres(kLongestLeadIn));
    const auto onEntry = [this](QLineEdit* field, void (KestTabEdit::*slot)()) {
        connect(field, &QLineEdit::editingFinished, this, Host::guarded([this, slot] { (this->*slot)(); }));
    };
    onEntry(m_form.kerf, &KestTabEdit::lineEditKerfOffsetEditingFinished);
    onEntry(m_form.tabLength, &KestTabEdit::lengthTabEditingFinished);
    onEntry(m_form.leadInLength, &KestTabEdit::lineEditLeadInLengthEditingFinished);
    // Qt signals Return before the end of the editing, when the new length would come too late for the tabs.
    connect(m_form.tabLength, &QLineEdit::returnPressed, this, Host::guarded([this] {
                lengthTabEditingFinished();
                buttonDoneTabsReleased();
            }));

    onToggle(m_form.kerfOn, this, &KestTabEdit::checkBoxKerfCompOn);
    onToggle(m_form.threeTabs, this, &KestTabEdit::radioButtonThreeTabsChanged);
    onRelease(m_form.deleteAll, this, &KestTabEdit::buttonDeleteAllReleased);
    onRelease(m_form.resetTabs, this, &KestTabEdit::buttonResetTabsReleased);
    onRelease(m_form.tabs.done, this, &KestTabEdit::buttonDoneTabsReleased);
    onRelease(m_form.tabs.cancel, this, &KestTabEdit::buttonCancelTabsReleased);
    onRelease(m_form.leadIns.done, this, &KestTabEdit::buttonDoneLeadInReleased);
    onRelease(m_form.leadIns.cancel, this, &KestTabEdit::buttonCancelTabsReleased);
    onRelease(m_form.offsets.done, this, &KestTabEdit::buttonDoneOffsetReleased);
    onRelease(m_form.cut2D.done, this, &KestTabEdit::buttonDoneCut2DReleased);
}

DocData* KestTabEdit::settings() const
{
    return m_document ? ManagerToolPaths::instance().findDocData(m_document) : nullptr;
}

void KestTabEdit::outdateProject() const
{
    if (DocData* job = m_document.exists() ? settings() : nullptr)
        job->outdateSavedJob();
}

void KestTabEdit::outdateIfChanged(const double& value, const std::function<void()>& change) const
{
    // A field also reports the end of an edit when the focus merely passes through it. The saved project
    // still matches then, and must stay ready to be sent.
    const double before = value;
    change();
    if (value != before)
        outdateProject();
}

void KestTabEdit::refresh(const Host::Document& document)
{
    m_document = document;
    const DocData& job = ManagerToolPaths::instance().getDocData(document);

    const bool round = job.tube && Support::equalsNoCase(job.tubeShape, "Round");
    m_form.roundTubeOptions->setVisible(round);
    m_form.roundTubeOptions->setEnabled(round);
    m_form.cut2D.modes->button(static_cast<int>(Cut2DMode::Select))->setChecked(true);
    buttonGroupCut2DModeClicked(static_cast<int>(round ? Cut2DMode::Select : Cut2DMode::None));

    const bool inches = showsInches();
    const double factor = displayFactor();
    m_form.showUnit(inches);
    checkSilently(m_form.kerfOn, job.kerfCompensation);
    m_form.showKerfEnabled(job.kerfCompensation);
    m_form.kerf->showLength(job.kerfOffset, QString::number(job.kerfOffset / factor, 'f', inches ? 4 : 3));
    m_form.tabLength->showLength(job.tabLength, QString::number(job.tabLength / factor));
    m_form.leadInLength->showLength(job.leadInLength,
                                    QString::number(job.leadInLength / factor, 'f', inches ? 3 : 2));

    m_form.automaticTabs->setVisible(job.tube);
    const QSignalBlocker silent(m_form.threeTabs);
    (job.numAutoTabs == 3 ? m_form.threeTabs : m_form.fourTabs)->setChecked(true);
    setPage(m_page);
}

double KestTabEdit::getTabLength()
{
    if (const Host::Document document = Host::Document::active())
        return ManagerToolPaths::instance().getDocData(document).tabLength;
    return showsInches() ? 0.254 : 0.3;
}

double KestTabEdit::getLeadInLength()
{
    const Host::Document document = Host::Document::active();
    return document ? ManagerToolPaths::instance().getDocData(document).leadInLength : 0.0;
}

NumberRange KestTabEdit::tabRange() const
{
    // In the unit shown. On a sheet, any length from 0 up to the longest is taken.
    const bool inches = showsInches();
    const TabLimits limits = inches ? kInchTabs : kMillimetreTabs;
    const DocData* job = settings();
    return between(job != nullptr && job->tube ? limits.shortest : 0.0, limits.longest,
                   inches ? tr("in") : tr("mm"));
}

void KestTabEdit::lengthTabEditingFinished()
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    const std::optional<double> number = m_form.tabLength->number();
    if (!number || !tabRange().holds(*number))
        return; // refused by its guard
    m_modified = true;
    const double length = *number * displayFactor();
    setParameter("DefaultTabLength", QString::number(length));
    outdateIfChanged(job->tabLength, [&] { job->setTabLength(length); });
}

void KestTabEdit::lineEditLeadInLengthEditingFinished()
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    const std::optional<double> taken = takeLength(*m_form.leadInLength);
    if (!taken)
        return;
    const double length = *taken;
    outdateIfChanged(job->leadInLength, [&] { job->setLeadInLength(length); });
    setParameter("DefaultLeadInLength", QString::number(length));
}

void KestTabEdit::lineEditKerfOffsetEditingFinished()
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    const std::optional<double> taken = takeLength(*m_form.kerf);
    if (!taken)
        return;
    const double kerf = *taken;
    const double before = job->kerfOffset;
    outdateIfChanged(job->kerfOffset, [&] { job->setKerfOffset(kerf); });
    setParameter("DefaultKerfOffset", QString::number(kerf / kMmPerInch));
    showEditedPaths();
    if (before != job->kerfOffset)
        warnOfNoKerf();
}

void KestTabEdit::warnOfNoKerf() const
{
    const DocData* job = settings();
    if (job == nullptr || !job->kerfCompensation || job->kerfOffset > 0.0)
        return;
    // As a stock whose kerf the database does not give is warned of at Accept.
    Host::showWarning(tr("Kerf of 0"),
                      tr("The kerf is 0, and Kerf Comp is on.\nThe cut parts will come out half a kerf too "
                         "small, and their holes half a kerf too large: enter the kerf, or switch Kerf Comp "
                         "off to cut on the drawn lines."));
}

void KestTabEdit::lineEditKerfOffsetReturnPressed()
{
    lineEditKerfOffsetEditingFinished();
}

void KestTabEdit::checkBoxKerfCompOn(bool state)
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    job->setKerfCompensation(state);
    m_form.showKerfEnabled(state);
    outdateProject();
    if (state)
        showEditedPaths();
    else
        job->clearCutOffsets();
    if (state)
        warnOfNoKerf();
}

void KestTabEdit::showEditedPaths() const
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    const Host::WaitCursor waiting;
    ManagerToolPaths& manager = ManagerToolPaths::instance();
    job->setOffsetsOutdated(true);
    manager.rebuildOffsets(m_document);
    // A field also reports when a change of tab takes the focus from it, and the paths must stay hidden then.
    if (!showsOffsets(manager.getToolPathMode()))
        job->setToolPathMode(manager.getToolPathMode());
}

void KestTabEdit::radioButtonThreeTabsChanged(bool state)
{
    DocData* job = settings();
    if (job == nullptr)
        return;
    const int count = state ? 3 : 4;
    setParameter("NumAutoTabs", QString::number(count));
    if (std::exchange(job->numAutoTabs, count) == count || !job->tube)
        return;
    job->removeTabs(TabKind::Automatic, Removal::Deferred);
    ManagerToolPaths::instance().createAutomaticTabs(m_document);
    m_modified = m_editLeftTraces = true;
    outdateProject();
}

} // namespace CindralGui
