// What the send dialog does: choose, add, delete and manage servers.
// Its widgets are built in SendDialogForm.cpp.
#include "Gui/Servers/SendDialog.h"

#include "Gui/Servers/SelectKestserverDialog.h"
#include "Gui/Servers/ServerList.h"
#include "Gui/Servers/ServerUrl.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace CindralGui {
namespace {

// Keeps three things in step: the rows on screen, m_servers behind them, and the saved
// preferences. Selecting a row leads to selectKestServer(), which sets the name and URL that
// serverName() and entries() hand out later, and saves that server as the default. Adding and
// deleting change m_servers; storeServers() then saves it and rebuilds the rows from what was
// saved, so a row pointer must not be used after that call. Servers are told apart by name alone.
QIcon rowIcon(bool isDefault)
{
    return QIcon(isDefault ? ":/icons/Document.svg" : ":/icons/Document-unchecked.png");
}

// The predicate holds its own copy of the name, so it can be made from a temporary such as
// row->text().
auto isNamed(const QString& name)
{
    return [name](const KestServer& server) { return QString::fromStdString(server.name) == name; };
}

void warn(const QString& text)
{
    Host::showWarning(SendDialog::tr("Warning"), text);
}

/// A search runs the event loop, and no button may start another from inside it.
auto disableForScope(QWidget* widget)
{
    widget->setEnabled(false);
    // The caller must keep the result in a named variable. Its destruction enables the widget
    // again, on early returns too.
    return Support::ScopeExit([widget] { widget->setEnabled(true); });
}

} // namespace

void SendDialog::setJob(const QString& label, const QString& summary)
{
    m_file->setText(label);
    m_jobInformation->setPlainText(summary);
}

void SendDialog::setEntries(const UploadRequest& entries)
{
    // With a default server on record the remembered URL is ignored, and m_url stays as it is
    // until a row is selected.
    if (defaultKestServer().empty())
        setDestination(entries.url.host(), entries.url);
    m_username->setText(entries.username);
    m_password->setText(entries.password);
    m_folder->setText(entries.folder);
    m_subFolder->setText(entries.subFolder);
    (entries.username.isEmpty() ? m_username : m_password)->setFocus();
}

UploadRequest SendDialog::entries() const
{
    // Follows the order of UploadRequest's members. The last two, filePath and overwrite, are left
    // out and keep their defaults, empty and false.
    return {m_url,         m_username->text(), m_password->text(), m_folder->text(), m_subFolder->text(),
            m_file->text()};
}

QString SendDialog::serverName() const
{
    return m_server->text();
}

// Runs on each edit of a field that is part of the path. "Ann", an empty folder, "Op1" and
// "Bracket" give "/ann/Bracket.kest": levels are put in lower case, and the empty folder also
// drops the sub folder.
void SendDialog::dirPathUpdate()
{
    m_path->setText(
        tr("Path: %1")
            .arg(pathOnServer(m_username->text(), m_folder->text(), m_subFolder->text(), m_file->text())));
}

void SendDialog::selectDefaultServer()
{
    const auto rows = m_list->findItems(QString::fromStdString(defaultKestServer()), Qt::MatchExactly);
    // Making the row current also selects it, and the selection signal then calls
    // selectKestServer(). A default that was deleted has no row, so no destination is set.
    if (!rows.isEmpty())
        m_list->setCurrentItem(rows.last());
}

void SendDialog::selectKestServer(QListWidgetItem* item)
{
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setIcon(rowIcon(false));
    const KestServer* server = serverNamed(item->text());
    if (server == nullptr)
        return;
    // The URL comes out empty if the record has no usable host or port. askForOrder() then asks
    // for another server instead of sending.
    setDestination(item->text(), serverUrl(*server, "/upload"));
    // Saved at once, so the choice stays even if the dialog is cancelled.
    setDefaultKestServer(server->name);
    item->setIcon(rowIcon(true));
}

void SendDialog::addKestServer()
{
    const auto busy = disableForScope(m_frame);
    // A range of 0 to 0 shows a busy bar without a percentage, and the null text leaves out the
    // cancel button.
    QProgressDialog progress(tr("Searching..."), QString(), 0, 0, this);
    progress.setWindowTitle(windowTitle());
    progress.setMinimumDuration(0);
    progress.setValue(1);
    progress.show();
    // Lets the progress window appear before the search starts.
    QCoreApplication::processEvents();

    // A failed search only warns. The selection dialog still opens, with whatever
    // foundKestServers() holds.
    if (!m_finder.discover([&progress](int pass) { progress.setValue(pass); }))
        warn(tr("DNS Service is not running, so no new KestServer can be found on the network.\n\n"
                "Start the service that finds them (Avahi, or Bonjour on older Windows) and press Add again. "
                "The servers already in the list can still be used."));
    if (!isVisible()) // Closed during the search.
        return;

    SelectKestserverDialog selection(foundKestServers(), this);
    if (selection.exec() != QDialog::Accepted)
        return;
    if (selection.selectedIndex() >= 0) {
        const KestServer chosen =
            m_finder.updateKestServerIP(foundKestServers().all().at(selection.selectedIndex()));
        // A name already in the list is not added again, and its saved record stays unchanged.
        if (serverNamed(QString::fromStdString(chosen.name)) == nullptr)
            m_servers.push_back(chosen);
    }
    storeServers();
}

void SendDialog::deleteKestServer()
{
    if (requireSelectedRow() != nullptr)
        deleteItem();
}

void SendDialog::deleteItem()
{
    const QListWidgetItem* row = selectedRow();
    if (row == nullptr)
        return;
    // Without this, the dialog could still send to the server just deleted. The saved default
    // keeps its name, which then matches no row.
    if (row->text() == serverName())
        setDestination({}, {});
    m_servers.erase(std::remove_if(m_servers.begin(), m_servers.end(), isNamed(row->text())),
                    m_servers.end());
    // Comes last because it deletes the list's items, and `row` is one of them.
    storeServers();
}

void SendDialog::showContextMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.addAction(tr("Delete"), this, Host::guarded([this] { deleteItem(); }));
    menu.exec(m_list->mapToGlobal(position));
}

void SendDialog::manageKestServer()
{
    const QListWidgetItem* row = requireSelectedRow();
    if (row == nullptr)
        return;
    const QString name = row->text();
    const auto busy = disableForScope(m_frame);
    const Host::WaitCursor cursor;
    for (const KestServer& server : m_servers) {
        if (!isNamed(name)(server))
            continue;
        // The address is looked up afresh for this page only; the record in m_servers is not
        // changed.
        const QUrl page = serverUrl(m_finder.updateKestServerIP(server), "/");
        if (page.isEmpty())
            warn(tr("%1 has no valid address.").arg(name));
        else if (!QDesktopServices::openUrl(page))
            warn(tr("Could not open %1 in a browser.").arg(page.toString()));
    }
}

void SendDialog::loadServers()
{
    m_list->clearSelection(); // Or the selection would move on as the rows go.
    m_list->clear();
    m_servers = loadKestServers();
    for (const KestServer& server : m_servers)
        m_list->addItem(new QListWidgetItem(rowIcon(false), QString::fromStdString(server.name)));
}

void SendDialog::storeServers()
{
    // Must come before loadServers(), which replaces m_servers with what the preferences hold.
    saveKestServers(m_servers);
    loadServers();
}

// Shows the default's name and icon but leaves m_url empty. The server becomes the destination
// only once its row is selected.
void SendDialog::markDefaultServer()
{
    for (QListWidgetItem* row :
         m_list->findItems(QString::fromStdString(defaultKestServer()), Qt::MatchExactly)) {
        row->setIcon(rowIcon(true));
        m_server->setText(row->text());
    }
}

void SendDialog::setDestination(const QString& name, const QUrl& url)
{
    m_server->setText(name);
    m_url = url;
}

// The pointer leads into m_servers and is invalid once that vector is changed or reloaded.
const KestServer* SendDialog::serverNamed(const QString& name) const
{
    const auto server = std::find_if(m_servers.begin(), m_servers.end(), isNamed(name));
    return server != m_servers.end() ? &*server : nullptr;
}

QListWidgetItem* SendDialog::selectedRow() const
{
    // Not the current row: Qt makes the first one current, unseen, as soon as the list has the focus.
    return m_list->selectedItems().value(0);
}

QListWidgetItem* SendDialog::requireSelectedRow() const
{
    QListWidgetItem* row = selectedRow();
    if (row == nullptr)
        warn(tr("No KestServer selected."));
    return row;
}

} // namespace CindralGui
