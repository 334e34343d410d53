// The host's main window and the pieces of it that we share.
// They are plain Qt widgets, found by their class and object names.
#include "Host/MainWindow.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>

namespace Host {

// Reaches the window's widgets by searching down from one top-level window, so these lookups give
// null and the actions on them do nothing while it is missing. The window and the tab widget are
// kept in guarded pointers, which turn null when Qt deletes the widget, and the next call then
// searches again; the other widgets are looked up at every call. The scope classes undo in their
// destructor what their constructor did.
QMainWindow* mainWindow()
{
    static QPointer<QMainWindow> window;
    if (window.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("Gui::MainWindow"))
                window = qobject_cast<QMainWindow*>(widget);
    return window;
}

QWidget* comboView()
{
    const auto* dock =
        mainWindow() != nullptr ? mainWindow()->findChild<QDockWidget*>("Combo View") : nullptr;
    return dock != nullptr ? dock->widget() : nullptr;
}

QTabWidget* comboTabs()
{
    static QPointer<QTabWidget> tabs;
    if (tabs.isNull() && comboView() != nullptr)
        tabs = comboView()->findChild<QTabWidget*>("combiTab");
    return tabs;
}

void setTabEnabled(ComboTab tab, bool enabled)
{
    // The enum's value is the tab's index, so ComboTab must list the tabs in the order in which
    // the widget holds them.
    if (QTabWidget* tabs = comboTabs())
        tabs->setTabEnabled(static_cast<int>(tab), enabled);
}

bool isTabEnabled(ComboTab tab)
{
    return comboTabs() != nullptr && comboTabs()->isTabEnabled(static_cast<int>(tab));
}

void setCurrentTab(ComboTab tab)
{
    if (QTabWidget* tabs = comboTabs())
        tabs->setCurrentIndex(static_cast<int>(tab));
}

bool isCurrentTab(ComboTab tab)
{
    return comboTabs() != nullptr && comboTabs()->currentIndex() == static_cast<int>(tab);
}

QIcon icon(const char* name)
{
    // The first resource that exists wins: "Draft_Move" is tried bare, then with .svg, then with
    // .png.
    for (const char* pattern : {":/icons/%1", ":/icons/%1.svg", ":/icons/%1.png"})
        if (const QString path = QString(pattern).arg(name); QFile::exists(path))
            return QIcon(path);
    return {};
}

QProgressBar* progressBar()
{
    return mainWindow() != nullptr ? mainWindow()->statusBar()->findChild<QProgressBar*>() : nullptr;
}

StatusProgress::StatusProgress(const QString& text, int maximum) : m_hasText(!text.isEmpty())
{
    if (QProgressBar* bar = progressBar()) {
        if (m_hasText)
            mainWindow()->statusBar()->showMessage(text);
        // With a maximum of 0, Qt shows a busy indicator instead of a percentage.
        bar->setRange(0, maximum);
        bar->setValue(0);
        bar->show();
    }
}

StatusProgress::~StatusProgress()
{
    if (QProgressBar* bar = progressBar()) {
        bar->reset();
        bar->hide();
        if (m_hasText)
            mainWindow()->statusBar()->clearMessage();
    }
}

void StatusProgress::setMaximum(int maximum)
{
    if (QProgressBar* bar = progressBar())
        bar->setMaximum(maximum);
}

void StatusProgress::setValue(int value)
{
    // isDue() is asked first, so a step that is not due costs no widget search; its value is
    // dropped, not shown later.
    if (QProgressBar* bar = m_pacer.isDue() ? progressBar() : nullptr)
        m_pacer.refresh([&] { bar->setValue(value); });
}

WaitCursor::WaitCursor()
{
    // Qt stacks override cursors, so nested objects each take off one.
    if (mainWindow() != nullptr)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (mainWindow() != nullptr)
        QApplication::restoreOverrideCursor();
}

} // namespace Host
