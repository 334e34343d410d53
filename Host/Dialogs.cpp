// Message boxes and file dialogs over the host's main window.
// The folder last used is the one that the host's own file dialogs remember.
#include "Host/Dialogs.h"

#include "Host/Console.h"
#include "Host/MainWindow.h"
#include "Host/Parameters.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <vector>

namespace Host {
namespace {

const Parameters kGeneral("General");
constexpr const char* kLastFolder = "FileOpenSavePath";

int execWithArrowCursor(QDialog& dialog)
{
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return result;
}

QString lastFolder()
{
    return QString::fromStdString(kGeneral.getString(kLastFolder, QDir::homePath().toStdString()));
}

QString chooseFile(QFileDialog& dialog)
{
    if (execWithArrowCursor(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    kGeneral.setString(kLastFolder, QFileInfo(path).absolutePath().toStdString());
    return path;
}

} // namespace

QMessageBox::StandardButton ask(const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon,
                                const Captions& captions)
{
    if (mainWindow() == nullptr) {
        Console::warning((title + ": " + text + '\n').toStdString());
        return QMessageBox::NoButton;
    }
    QMessageBox box(icon, title, text, buttons, mainWindow());
    box.setTextFormat(Qt::PlainText);
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(caption);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(execWithArrowCursor(box));
}

int choose(const QString& title, const QString& text, const QStringList& buttons, int escape,
           QMessageBox::Icon icon)
{
    if (mainWindow() == nullptr) {
        Console::warning((title + ": " + text + '\n').toStdString());
        return escape;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, mainWindow());
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> pressed;
    for (const QString& caption : buttons)
        // One role for all keeps them in the given order, whatever the desktop's rule for roles.
        pressed.push_back(box.addButton(caption, QMessageBox::ActionRole));
    if (escape >= 0 && escape < static_cast<int>(pressed.size())) {
        box.setEscapeButton(pressed[static_cast<std::size_t>(escape)]);
        box.setDefaultButton(pressed[static_cast<std::size_t>(escape)]);
    }
    execWithArrowCursor(box);
    const auto chosen = std::find(pressed.begin(), pressed.end(), box.clickedButton());
    return chosen == pressed.end() ? escape : static_cast<int>(chosen - pressed.begin());
}

void showInformation(const QString& title, const QString& text)
{
    ask(title, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information);
}

void showWarning(const QString& title, const QString& text)
{
    ask(title, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
}

void showCritical(const QString& title, const QString& text)
{
    ask(title, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical);
}

QString askOpenFileName(const QString& caption, const QString& filter)
{
    QFileDialog dialog(mainWindow(), caption, lastFolder(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chooseFile(dialog);
}

QString askSaveFileName(const QString& caption, const QString& filter, const QString& proposedName,
                        QString* selectedFilter)
{
    QFileDialog dialog(mainWindow(), caption, lastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1));
    if (selectedFilter != nullptr && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    QString path = chooseFile(dialog);
    if (selectedFilter != nullptr)
        *selectedFilter = dialog.selectedNameFilter();
    return path;
}

} // namespace Host
