// The host's main window and the pieces of it that we share: the Combo View and the status bar.
// Everything is null, or does nothing, while the host has no window.
#pragma once

#include "Support/Pacer.h"

#include <QtCore/QString>

class QIcon;
class QMainWindow;
class QProgressBar;
class QTabWidget;
class QWidget;

namespace Host {

QMainWindow* mainWindow();

/// The tabs of the Combo View: the host's own two, then our panels.
enum class ComboTab { Model = 0, Tasks = 1, Properties = 2, Process = 3, Job = 4 };

/// Both exist once a workbench has been activated.
QWidget* comboView();
QTabWidget* comboTabs();
void setTabEnabled(ComboTab tab, bool enabled);
bool isTabEnabled(ComboTab tab);
void setCurrentTab(ComboTab tab);
bool isCurrentTab(ComboTab tab);

/// An icon of the host or of one of its workbenches, such as "Draft_Move".
QIcon icon(const char* name);

/// The progress bar in the status bar.
QProgressBar* progressBar();

/// Shows the status bar's progress bar, and a text if one is given, for as long as it lives.
class [[nodiscard]] StatusProgress {
public:
    explicit StatusProgress(const QString& text = {}, int maximum = 100);
    ~StatusProgress();
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    void setMaximum(int maximum);
    /// Cheap enough to call for every step: the bar follows some times a second.
    void setValue(int value);

private:
    bool m_hasText;
    Support::Pacer m_pacer;
};

/// Shows the wait cursor for as long as it lives.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace Host
