// Sending a saved project to a server, and keeping the list of servers.
// The password lives only as long as one send.
#include "Gui/Servers/SendProject.h"

#include "App/Preferences.h"
#include "Gui/DocData/DocData.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Servers/SendDialog.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Document.h"
#include "Host/MainWindow.h"
#include "Support/ScopeGuard.h"

#include <QtWidgets/QMainWindow>

#include <optional>

namespace CindralGui {
namespace {

using Cindral::Preferences::kWorkbench;

// Takes a document from its first checks to the server's answer. sendProject() refuses a file that
// is missing or outdated, askForOrder() repeats the dialog until the entries are complete, and
// deliver() uploads, asking before it replaces a file. Entries pass between the steps as an
// UploadRequest, whose file path is filled in only after the dialog. The dialog and the upload
// both run the event loop, so the document is checked again between them and a second send is
// turned away.
void warn(const QString& text)
{
    Host::showWarning(SendDialog::tr("Warning"), text);
}

UploadRequest rememberedEntries()
{
    const auto read = [](const char* key) { return QString::fromStdString(kWorkbench.getString(key)); };
    // Follows the order of UploadRequest's members: "KS_customer" fills folder and "KS_jobnumber"
    // fills subFolder. The label, the file path and the overwrite flag keep their defaults.
    return {QUrl(read("KS_url"), QUrl::TolerantMode), read("KS_username"), read("KS_password"),
            read("KS_customer"), read("KS_jobnumber")};
}

void remember(const UploadRequest& entries)
{
    kWorkbench.setString("KS_url", entries.url.toString(QUrl::RemovePassword).toStdString());
    kWorkbench.setString("KS_username", entries.username.toStdString());
    // Overwrites whatever is stored under this key, so the next dialog starts with an empty
    // password field.
    kWorkbench.setString("KS_password", "");
    kWorkbench.setString("KS_customer", entries.folder.toStdString());
    kWorkbench.setString("KS_jobnumber", entries.subFolder.toStdString());
}

struct Order {
    UploadRequest request;
    QString serverName;
};

/// Offers the dialog until it is complete or cancelled.
std::optional<Order> askForOrder(const QString& label, const QString& jobSummary, QWidget* parent)
{
    SendDialog dialog(parent);
    dialog.setJob(label, jobSummary);
    // Comes before the default is selected, so that the selected server's URL is the one that
    // counts. The remembered URL is used only while no default has been saved.
    dialog.setEntries(rememberedEntries());
    dialog.selectDefaultServer();
    // The same dialog is shown again after a warning, so the entries, the password included, need
    // not be typed twice.
    while (dialog.exec() == QDialog::Accepted) {
        const UploadRequest request = dialog.entries();
        // Done before the checks, so even incomplete entries are there next time.
        remember(request);
        // toDisplayString() leaves out a password contained in the URL.
        Host::Console::message("URL: " + request.url.toDisplayString().toStdString() + '\n');
        if (request.url.isEmpty())
            warn(SendDialog::tr("Please select a KestServer."));
        else if (request.username.isEmpty())
            warn(SendDialog::tr("Please fill in Username."));
        else
            return Order{request, dialog.serverName()};
    }
    return std::nullopt;
}

UploadResult uploadWithProgress(const UploadRequest& request, const UploadOptions& options)
{
    // Lives until the function returns, so the progress bar covers one upload and is not there
    // while the user is asked about overwriting.
    const Host::StatusProgress bar;
    UploadResult result = upload(request, options);
    // Logs the error and the server's raw reply, whichever of them has any text.
    for (const QString& text : {result.error, QString::fromUtf8(result.reply)})
        if (!text.isEmpty())
            Host::Console::message(text.trimmed().toStdString() + '\n');
    return result;
}

bool userWantsOverwrite()
{
    return Host::ask({}, SendDialog::tr("Do you wish to overwrite the file on the server?"),
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

/// Names the server, and says whether it can have got anything.
QString failureText(const Order& order, const UploadResult& result)
{
    const QString server =
        order.serverName.isEmpty() ? order.request.url.toDisplayString() : order.serverName;
    // 80 is used only if the URL names no port, as that is where plain HTTP then connects.
    const QString address = order.request.url.host() + ':' + QString::number(order.request.url.port(80));
    if (result.nothingSent)
        return SendDialog::tr(
                   "Nothing was sent to %1 (%2).\n\n%3\n\nCheck that the server is switched on and "
                   "on the network, then press Send again.")
            .arg(server, address, result.error);
    return SendDialog::tr("Sending %1 to %2 (%3) failed.\n\n%4")
        .arg(order.request.label, server, address, result.error);
}

void deliver(Order order, const UploadOptions& options)
{
    for (;; order.request.overwrite = true) {
        const UploadResult result = uploadWithProgress(order.request, options);
        if (result.outcome == UploadResult::Outcome::Stored)
            return Host::showInformation(
                SendDialog::tr("Send"),
                SendDialog::tr("%1 sent successfully to %2").arg(order.request.label, order.serverName));
        if (result.outcome == UploadResult::Outcome::Failed)
            return warn(failureText(order, result));
        if (!userWantsOverwrite())
            return;
    }
}

} // namespace

void sendProject(const Host::Document& document, QWidget* dialogParent, const UploadOptions& options)
{
    // The host stays usable during an upload, so we can be called from inside one.
    static bool sending = false;
    if (!document || sending)
        return;
    const Support::ScopedValue guard(sending, true);

    DocData& data = ManagerToolPaths::instance().getDocData(document);
    data.setServiceJob(false);
    if (document.fileName().empty())
        return warn(SendDialog::tr("Please Make and Save file before Sending."));
    if (data.savedJobOutdated)
        return warn(SendDialog::tr("Please Make and Save file before Sending.\n\n"
                                   "The job has changed since it was saved, so the saved file would not cut "
                                   "what you see. Nothing was sent."));

    std::optional<Order> order = askForOrder(QString::fromStdString(document.label()),
                                             QString::fromStdString(data.jobSummary), dialogParent);
    if (!order || !document.exists())
        return;
    order->request.filePath = QString::fromStdString(document.fileName());
    deliver(std::move(*order), options);
}

void manageKestServers()
{
    SendDialog dialog(Host::mainWindow());
    dialog.setManageMode(true);
    dialog.exec();
}

} // namespace CindralGui
