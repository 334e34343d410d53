// The dialog in which the user picks one of the servers found on the network.
// It keeps looking at the table, since the system's browse goes on while it is open.
#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace CindralGui {

class FoundServers;

class SelectKestserverDialog : public QDialog {
    Q_OBJECT

public:
    SelectKestserverDialog(const FoundServers& found, QWidget* parent);

    /// The position of the chosen server in the table, which only ever grows; -1 until there is one.
    int selectedIndex() const { return m_selectedIndex; }

    void selectKestServerForAdd(const QListWidgetItem* item);
    void updateKestServerList();

private:
    const FoundServers& m_found;
    QListWidget* m_list;
    QLabel* m_hint;
    int m_selectedIndex = -1;
};

} // namespace CindralGui
