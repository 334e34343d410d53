// The look that the server dialogs share:
// light group boxes on the task panel's background.
#pragma once

#include <QtCore/QString>

class QDialog;
class QVBoxLayout;

namespace CindralGui {

/// A title bar with a close button, and no help button.
constexpr Qt::WindowFlags kServerDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

/// Fills the dialog with the background, and gives the layout on it.
QVBoxLayout* addDialogFrame(QDialog& dialog);

/// Appends a box, and gives the layout inside it.
QVBoxLayout* addGroupBox(QVBoxLayout& layout, const QString& title, const QString& objectName,
                         const QString& layoutName = {});

} // namespace CindralGui
