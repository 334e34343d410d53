// The progress dialog of an import.
// The event loop is served by the clock, not by the count: entities differ a thousandfold in cost.
#include "Gui/DrawingImport/ImportProgress.h"

#include "Host/Dialogs.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QProgressDialog>

#include <algorithm>
#include <climits>

namespace CindralGui {
namespace {

constexpr int kMinimumWidth = 300;

int toInt(std::size_t value)
{
    // A larger count would not fit into an int: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

} // namespace

ImportProgress::ImportProgress(QWidget* parent) : m_dialog(std::make_unique<QProgressDialog>(parent))
{
    m_dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumWidth(kMinimumWidth);
    m_dialog->setMinimumDuration(0);
    // Without these two the dialog would close or reset itself whenever a step reached its
    // maximum, though another step may follow.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Nothing clears the flag again, so one cancel ends all later steps too. With the dialog as
    // context, the connection ends when the dialog does.
    QObject::connect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(),
                     [this] { m_cancelled = true; });
    // A new QProgressDialog would show itself once its minimum duration is over. The reset stops
    // that, so it appears with the first step.
    m_dialog->reset();
    // Qt keeps override cursors on a stack, so this call needs exactly one restore, which the
    // destructor makes.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

ImportProgress::~ImportProgress()
{
    QGuiApplication::restoreOverrideCursor();
}

void ImportProgress::setCancelText(const QString& text)
{
    m_dialog->setCancelButtonText(text);
}

void ImportProgress::beginStep(const QString& label, std::size_t maximum)
{
    // A maximum of 0 would give the range 0 to 0, which Qt draws as a bar of unknown length.
    if (m_cancelled || maximum == 0)
        return;
    if (!label.isEmpty())
        m_dialog->setLabelText(label);
    m_dialog->setRange(0, toInt(maximum));
    m_dialog->show();
    // Does not ask the pacer whether a refresh is due, so even a short step gets its label
    // painted.
    show(0);
}

bool ImportProgress::keepWaiting(const QString& label)
{
    if (!m_cancelled && !m_dialog->isVisible()) {
        m_dialog->setLabelText(label);
        m_dialog->setRange(0, 0);
        m_dialog->show();
    }
    return !m_cancelled;
}

bool ImportProgress::advance(std::size_t value)
{
    // A click on Cancel is seen only when events are processed, so the calls between two refreshes
    // may still return true.
    if (!m_cancelled && m_pacer.isDue())
        show(value);
    return !m_cancelled;
}

void ImportProgress::show(std::size_t value)
{
    m_pacer.refresh([&] {
        // QProgressBar ignores values beyond its range, so a count that is too high is held at the
        // maximum.
        m_dialog->setValue(std::min(toInt(value), m_dialog->maximum()));
        QCoreApplication::processEvents();
    });
}

void ImportProgress::inform(const QString& title, const QString& text)
{
    Host::showInformation(title, text);
}

void ImportProgress::warn(const QString& title, const QString& text)
{
    Host::showWarning(title, text);
}

std::string formatDuration(long long milliseconds)
{
    const long long seconds = milliseconds / 1000;
    // The fill character comes from the translation, so a language with other digits can supply
    // its own zero.
    const QChar zero = QObject::tr("0").front();
    // Parts of a second are dropped and hours do not wrap: 3,725,900 ms are 3725 s, shown as 01 h
    // : 02 m : 05 s.
    return QObject::tr("%1 h : %2 m : %3 s\n")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero)
        .toStdString();
}

} // namespace CindralGui
