// What we add to the host's user interface:
// commands, dialogs in its task panel, and the box of commands that the idle task panel shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialogButtonBox;
class QWidget;

namespace Host {

struct Command {
    std::string name;
    std::string menuText;
    std::string toolTip;
    std::string pixmap;
    std::function<void()> activate;
};

void addCommand(Command command);
void runCommand(const std::string& name);
/// The host sets the state of its own commands again within a second.
void setCommandEnabled(const std::string& name, bool enabled);
/// Asks `mayRun` each time the user starts one of the host's own commands from its menu item, tool-bar button
/// or shortcut, all of which trigger one action; the command runs only when it returns true. Since the host
/// enables its commands again by itself, this is what holds. False, and nothing changed, while the host has
/// not made the command's action yet or when the action is not wired as expected. Calling it again for the
/// same command does nothing more.
bool guardCommand(const std::string& name, const std::function<bool()>& mayRun);

class TaskDialog {
public:
    virtual ~TaskDialog() = default;

    /// The content, whose window title and icon head the box. The host takes it over and deletes it after
    /// the dialog has closed.
    virtual QWidget* form() = 0;
    /// OK and Cancel; true lets the dialog close.
    virtual bool accept() = 0;
    virtual bool reject() = 0;
    virtual void modifyStandardButtons(QDialogButtonBox& /*buttons*/) {}
};

namespace TaskPanel {

bool hasDialog();
/// Throws while another dialog is open.
void showDialog(std::unique_ptr<TaskDialog> dialog);
/// Closes the open dialog, if any, without accepting or rejecting. It is destroyed before this returns.
void closeDialog();
/// The same, but leaves a dialog of another workbench open.
void closeOwnDialog();

/// Offers these commands in the idle task panel whenever a document is active.
void showWatcher(const std::string& title, const std::string& icon, const std::vector<std::string>& commands);
void clearWatchers();

} // namespace TaskPanel
} // namespace Host
