// The dialog in which the user picks a server and the details of an upload.
// In manage mode it shows the list of servers alone.
#pragma once

#include "Gui/Servers/Discovery/ServerFinder.h"
#include "Gui/Servers/KestServer.h"
#include "Gui/Servers/Upload.h"

#include <QtWidgets/QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class QVBoxLayout;

namespace CindralGui {

class SendDialog : public QDialog {
    Q_OBJECT

public:
    /// Shows the saved list with the default server marked, but not selected.
    explicit SendDialog(QWidget* parent);

    void setManageMode(bool manage);
    void setJob(const QString& label, const QString& summary);
    /// Fills in what was entered last time. The URL counts only if no server has ever been selected, and so
    /// was set by hand: any other is that of the default server, which may be gone.
    void setEntries(const UploadRequest& entries);
    void selectDefaultServer();

    /// All but the file's path. The URL is empty while no server is chosen.
    UploadRequest entries() const;
    QString serverName() const;

    /// Makes the row's server the destination, and the default.
    void selectKestServer(QListWidgetItem* item);
    void addKestServer();
    void deleteKestServer();
    /// Opens the selected server's web page in the desktop's browser.
    void manageKestServer();
    void dirPathUpdate();
    /// Offers deleteItem() at a position in the list. Not connected: the list has no menu in use.
    void showContextMenu(const QPoint& position);
    /// As deleteKestServer(), but silent when no row is selected.
    void deleteItem();

private:
    void buildServerBox(QVBoxLayout& layout);
    void buildJobBox(QVBoxLayout& layout);
    void buildJobInformationBox(QVBoxLayout& layout);
    void buildButtons(QVBoxLayout& layout);

    void loadServers();
    void storeServers();
    void markDefaultServer();
    void setDestination(const QString& name, const QUrl& url);
    const KestServer* serverNamed(const QString& name) const;
    QListWidgetItem* selectedRow() const;
    /// The same, with a warning when there is none.
    QListWidgetItem* requireSelectedRow() const;

    std::vector<KestServer> m_servers; ///< In the order of the rows.
    ServerFinder m_finder;
    QUrl m_url;

    QWidget* m_frame = nullptr;
    std::vector<QWidget*> m_sendWidgets; ///< Hidden in manage mode.
    QListWidget* m_list = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_subFolder = nullptr;
    QLabel* m_path = nullptr;
    QTextEdit* m_jobInformation = nullptr;
};

} // namespace CindralGui
