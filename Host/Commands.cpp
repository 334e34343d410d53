// Commands, task dialogs and the task watcher.
// Each is a Python record whose attributes call back into C++.
#include "Host/Python/Bridge.h"

#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMainWindow>

namespace Host {

using namespace Python;
using namespace pybind11::literals;

void addCommand(Command command)
{
    call([&] {
        const py::object record = makeRecord();
        record.attr("GetResources") = py::cpp_function([command] {
            return py::dict("MenuText"_a = command.menuText, "ToolTip"_a = command.toolTip,
                            "StatusTip"_a = command.toolTip, "WhatsThis"_a = command.name,
                            "Pixmap"_a = command.pixmap);
        });
        record.attr("Activated") = py::cpp_function(guarded(std::move(command.activate)));
        gui().attr("addCommand")(command.name, record);
    });
}

void runCommand(const std::string& name)
{
    call([&] { gui().attr("runCommand")(name); });
}

void setCommandEnabled(const std::string& name, bool enabled)
{
    if (const QMainWindow* window = mainWindow())
        for (QAction* action : window->findChildren<QAction*>(QString::fromStdString(name)))
            action->setEnabled(enabled);
}

bool guardCommand(const std::string& name, const std::function<bool()>& mayRun)
{
    constexpr const char* kGuarded = "cindralGuarded";
    const QMainWindow* window = mainWindow();
    const QList<QAction*> actions =
        window != nullptr ? window->findChildren<QAction*>(QString::fromStdString(name)) : QList<QAction*>();
    bool all = !actions.isEmpty();
    for (QAction* action : actions) {
        if (action->property(kGuarded).toBool())
            continue;
        // The host's action object owns the QAction and runs the command from its slot onActivated().
        QObject* owner = action->parent();
        if (owner == nullptr || owner->metaObject()->indexOfSlot("onActivated()") < 0 ||
            !QObject::disconnect(action, &QAction::triggered, owner, nullptr)) {
            all = false;
            continue;
        }
        QObject::connect(action, &QAction::triggered, owner, Host::guarded([owner, mayRun] {
                             if (mayRun())
                                 QMetaObject::invokeMethod(owner, "onActivated");
                         }));
        action->setProperty(kGuarded, true);
    }
    return all;
}

namespace TaskPanel {
namespace {

py::object control()
{
    return gui().attr("Control");
}

/// Expired unless the open dialog is ours.
std::weak_ptr<TaskDialog> ownDialog;

/// A dialog that fails on OK or Cancel still closes, or the user could never leave it.
py::cpp_function closing(const std::shared_ptr<TaskDialog>& dialog, bool (TaskDialog::*button)())
{
    return py::cpp_function([dialog, button] {
        bool closes = true;
        runGuarded([&] { closes = (*dialog.*button)(); });
        return closes;
    });
}

} // namespace

bool hasDialog()
{
    return call([] { return py::bool_(control().attr("activeDialog")()).cast<bool>(); });
}

void showDialog(std::unique_ptr<TaskDialog> dialog)
{
    if (hasDialog())
        throw Error("Another dialog is open in the task panel");
    // The host would leave it open until its window is half destroyed.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, dialog->form(),
                     guarded(closeOwnDialog));
    call([shared = std::shared_ptr<TaskDialog>(std::move(dialog))] {
        ownDialog = shared;
        const py::object record = makeRecord();
        record.attr("form") = wrapWidget(shared->form());
        record.attr("accept") = closing(shared, &TaskDialog::accept);
        record.attr("reject") = closing(shared, &TaskDialog::reject);
        record.attr("modifyStandardButtons") = py::cpp_function([shared](py::handle buttons) {
            runGuarded([&] {
                shared->modifyStandardButtons(*static_cast<QDialogButtonBox*>(unwrapWidget(buttons)));
            });
        });
        control().attr("showDialog")(record);
    });
}

void closeDialog()
{
    call([] { control().attr("closeDialog")(); });
}

void closeOwnDialog()
{
    if (!ownDialog.expired())
        closeDialog();
}

void showWatcher(const std::string& title, const std::string& icon, const std::vector<std::string>& commands)
{
    call([&] {
        const py::object record = makeRecord();
        record.attr("title") = title;
        record.attr("icon") = icon;
        record.attr("commands") = toPython(commands);
        record.attr("shouldShow") = py::cpp_function([] { return static_cast<bool>(Document::active()); });
        py::list watchers;
        watchers.append(record);
        control().attr("addTaskWatcher")(watchers);
    });
}

void clearWatchers()
{
    call([] { control().attr("clearTaskWatcher")(); });
}

} // namespace TaskPanel
} // namespace Host
