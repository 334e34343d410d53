// Message boxes and file dialogs over the host's main window.
// Texts are shown plain, never as markup, and the wait cursor is away while a dialog is open.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMessageBox>

#include <utility>
#include <vector>

namespace Host {

void showInformation(const QString& title, const QString& text);
void showWarning(const QString& title, const QString& text);
void showCritical(const QString& title, const QString& text);

/// Captions of their own name what the standard buttons do, which keep their roles, icons and keys.
using Captions = std::vector<std::pair<QMessageBox::StandardButton, QString>>;

QMessageBox::StandardButton ask(const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                QMessageBox::Icon icon = QMessageBox::Question,
                                const Captions& captions = {});

/// A question whose buttons say what each does, from left to right in the order given. Returns the index of
/// the one pressed. The one at `escape` is the safe choice: Return, Escape and closing the box press it.
int choose(const QString& title, const QString& text, const QStringList& buttons, int escape,
           QMessageBox::Icon icon = QMessageBox::Question);

/// Both start in the folder last used, and give an empty text when cancelled.
QString askOpenFileName(const QString& caption, const QString& filter);
/// A name typed without an ending gets the filter's, before the question about overwriting.
QString askSaveFileName(const QString& caption, const QString& filter, const QString& proposedName = {},
                        QString* selectedFilter = nullptr);

} // namespace Host
