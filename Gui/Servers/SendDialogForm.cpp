// The widgets of the send dialog, and their connections.
// What the slots do is in SendDialog.cpp.
#include "Gui/Servers/SendDialog.h"

#include "Gui/Preview/JobSummaryView.h"
#include "Gui/Servers/DialogFrame.h"
#include "Host/Error.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace CindralGui {
namespace {

// Builds the dialog from top to bottom, server list, job fields, job information and buttons, and
// then fills the list. Button clicks and list signals reach the dialog's methods through
// Host::guarded(), while edits of the path's fields call dirPathUpdate() directly. The build
// methods also collect in m_sendWidgets what setManageMode() hides, so one form serves both for
// sending and for managing servers. The widgets must all exist before the list is loaded and the
// default marked, because those steps write to them.
QPushButton* addButton(QHBoxLayout& row, const QString& caption, SendDialog* dialog,
                       void (SendDialog::*slot)())
{
    auto* button = new QPushButton(caption);
    // Push buttons in a dialog are auto-default, so Enter could press Add or Delete while one of
    // them has the focus. Only Send is made the default, in buildButtons().
    button->setAutoDefault(false);
    row.addWidget(button);
    QObject::connect(button, &QPushButton::clicked, dialog,
                     Host::guarded([dialog, slot] { (dialog->*slot)(); }));
    return button;
}

QLineEdit* addField(QFormLayout& form, const QString& label, const char* objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    form.addRow(label, field);
    return field;
}

} // namespace

SendDialog::SendDialog(QWidget* parent) : QDialog(parent, kServerDialogFlags)
{
    QVBoxLayout& layout = *addDialogFrame(*this);
    // Holds the dialog's content. Searches disable this frame and not the dialog itself.
    m_frame = layout.parentWidget();
    buildServerBox(layout);
    buildJobBox(layout);
    buildJobInformationBox(layout);
    buildButtons(layout);
    // Needs m_sendWidgets filled, so it follows the build methods. manageKestServers() switches
    // the mode afterwards.
    setManageMode(false);

    loadServers();
    // Needs the rows from loadServers() and the server field from buildJobBox().
    markDefaultServer();
    m_frame->setFocus(); // With the focus, the list would make its first row look selected.
}

void SendDialog::buildServerBox(QVBoxLayout& layout)
{
    QVBoxLayout* box = addGroupBox(layout, tr("KestServer"), "KestServers", "groupboxKestServers");
    m_list = new QListWidget;
    m_list->setObjectName("serverList");
    m_list->setMinimumWidth(360);
    box->addWidget(m_list);
    // Pressing a row that is already selected does not change the selection, so this signal is
    // needed as well. A press on a new row can call selectKestServer() twice, which does no harm:
    // the second call sets the same values.
    connect(m_list, &QListWidget::itemPressed, this,
            Host::guarded<QListWidgetItem*>([this](QListWidgetItem* item) { selectKestServer(item); }));
    // The arrow keys too, so that the highlighted row is always the one that gets the file.
    connect(m_list, &QListWidget::itemSelectionChanged, this, Host::guarded([this] {
                // The selection is empty after loadServers() clears it. The destination then stays
                // as it was.
                if (QListWidgetItem* row = selectedRow())
                    selectKestServer(row);
            }));

    auto* row = new QHBoxLayout;
    box->addLayout(row);
    addButton(*row, tr("Add"), this, &SendDialog::addKestServer);
    addButton(*row, tr("Delete"), this, &SendDialog::deleteKestServer);
    addButton(*row, tr("Manage"), this, &SendDialog::manageKestServer);
}

void SendDialog::buildJobBox(QVBoxLayout& layout)
{
    QVBoxLayout* box = addGroupBox(layout, tr("Job"), "Job");
    // The layout's parent is the group box, so hiding it hides the title and all the fields
    // together.
    m_sendWidgets.push_back(box->parentWidget());

    auto* form = new QFormLayout;
    box->addLayout(form);
    m_server = addField(*form, tr("Server:"), "serverField");
    m_username = addField(*form, tr("Username:"), "usernameField");
    m_password = addField(*form, tr("Password:"), "passwordField");
    m_file = addField(*form, tr("File:"), "fileField");
    m_folder = addField(*form, tr("Folder:"), "folderField");
    m_subFolder = addField(*form, tr("Sub Folder:"), "subFolderField");
    m_server->setReadOnly(true); // A typed name would not change where the file goes.
    m_file->setReadOnly(true);
    m_password->setEchoMode(QLineEdit::Password);
    // The server and the password are no part of the path, so their fields are not connected.
    for (QLineEdit* field : {m_file, m_username, m_folder, m_subFolder})
        connect(field, &QLineEdit::textChanged, this, &SendDialog::dirPathUpdate);

    // dirPathUpdate() writes to this label, so no connected field may change its text before the
    // label exists.
    m_path = new QLabel;
    m_path->setObjectName("pathLabel");
    // The path contains typed text and the document's label. As plain text, something like "<b>"
    // is shown as it is and not taken for markup.
    m_path->setTextFormat(Qt::PlainText);
    box->addWidget(m_path);
}

void SendDialog::buildJobInformationBox(QVBoxLayout& layout)
{
    QVBoxLayout* box = addGroupBox(layout, tr("Job Information"), "JobInformation", "groupboxKestServers");
    m_sendWidgets.push_back(box->parentWidget());

    m_jobInformation = makeJobSummaryView();
    box->addWidget(m_jobInformation);
}

void SendDialog::buildButtons(QVBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    QPushButton* send = addButton(*row, tr("Send"), this, &SendDialog::accept);
    // Enter in one of the fields therefore sends.
    send->setDefault(true);
    m_sendWidgets.push_back(send);
    m_sendWidgets.push_back(addButton(*row, tr("Cancel"), this, &SendDialog::reject));
}

// Can be called again at any time after construction, as it sets both the visibility and the title
// for either mode.
void SendDialog::setManageMode(bool manage)
{
    for (QWidget* widget : m_sendWidgets)
        widget->setHidden(manage);
    setWindowTitle(manage ? tr("Manage KestServers") : tr("Send to Cindral"));
}

} // namespace CindralGui
