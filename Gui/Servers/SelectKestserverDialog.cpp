// The dialog in which the user picks one of the servers found on the network.
// One press on a row chooses it and closes the dialog.
#include "Gui/Servers/SelectKestserverDialog.h"

#include "Gui/Servers/DialogFrame.h"
#include "Gui/Servers/Discovery/FoundServers.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace CindralGui {

// Shows the names in the table as a list and turns the pressed row into a position in that table.
// The constructor fills the list once, then a timer owned by the dialog calls
// updateKestServerList() every two seconds to add newcomers. A press goes to
// selectKestServerForAdd(), which sets the index and accepts; Cancel rejects and leaves it at -1.
SelectKestserverDialog::SelectKestserverDialog(const FoundServers& found, QWidget* parent)
    : QDialog(parent, kServerDialogFlags), m_found(found), m_list(new QListWidget), m_hint(new QLabel)
{
    setWindowTitle(tr("Select KestServer to Add"));
    m_list->setObjectName("foundServerList");
    m_list->setMinimumWidth(300);
    m_hint->setObjectName("foundServersHint");
    m_hint->setWordWrap(true);
    QVBoxLayout* frame = addDialogFrame(*this);
    QVBoxLayout* box = addGroupBox(*frame, tr("KestServers"), "KestServers", "groupboxKestServers");
    box->addWidget(m_hint);
    box->addWidget(m_list);
    // The list may stay empty, and closing the window is not the only way out.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    frame->addWidget(buttons);
    updateKestServerList();

    auto* refresh = new QTimer(this);
    refresh->start(std::chrono::seconds(2));
    connect(refresh, &QTimer::timeout, this, &SelectKestserverDialog::updateKestServerList);
    connect(m_list, &QListWidget::itemPressed, this, &SelectKestserverDialog::selectKestServerForAdd);
}

void SelectKestserverDialog::selectKestServerForAdd(const QListWidgetItem* item)
{
    // One copy serves the whole search: each call of all() returns a new vector, and iterators of
    // two vectors must not be mixed.
    const std::vector<KestServer> servers = m_found.all();
    // Searched by name, since row and position can differ: append() admits repeated names, but the
    // list shows each once. With A, A, B in the table, B is row 1 but position 2.
    const auto chosen = std::find_if(servers.begin(), servers.end(), [item](const KestServer& server) {
        return QString::fromStdString(server.name) == item->text();
    });
    // Without a match the index stays -1 although the dialog is accepted, so the caller has to
    // test it.
    if (chosen != servers.end())
        m_selectedIndex = static_cast<int>(chosen - servers.begin());
    accept();
}

void SelectKestserverDialog::updateKestServerList()
{
    for (const KestServer& server : m_found.all()) {
        const QString name = QString::fromStdString(server.name);
        // Adds only missing names and never clears the list, so rows keep their place under the
        // pointer during a refresh.
        if (m_list->findItems(name, Qt::MatchExactly).isEmpty())
            m_list->addItem(new QListWidgetItem(QIcon(":/icons/list-add.png"), name));
    }
    m_hint->setText(m_list->count() == 0
                        ? tr("No KestServer has been found on the network yet. The list fills as servers "
                             "answer; press Cancel to stop looking.")
                        : tr("Click a server to add it to the list."));
}

} // namespace CindralGui
