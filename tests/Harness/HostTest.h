// The fixture of tests that run inside the real FreeCAD, with the workbench active,
// and the means to act there as a user would.
#pragma once

#include "Host/Document.h"
#include "Host/Object.h"
#include "tests/Harness/Files.h"

#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// A question as the operator sees it: its title, a part of its text, its buttons from left to right, and the
/// safe one, which Return and Escape press.
struct Question {
    QString title;
    QString text;
    QStringList buttons;
    QString safe;
};

/// Each test starts with no document and with our preference groups empty. It fails if a modal dialog opens
/// that it did not expect, if an expected one never opens, or if an exception reaches the event loop.
class HostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Expectations are met in order. This one wants a message box whose text holds `text`, and presses the
    /// button with that caption ("OK", "Yes", "No", "Cancel", "Save", "Discard", ...), or with a caption that
    /// goes on after it ("Add" for "Add to plate.kest").
    void expectMessage(const QString& text, const QString& button = "OK");
    /// Wants this question and photographs it as screenshots/<shot>.png. The answer is a button's caption,
    /// pressed by a mouse click, or the key "Return" or "Escape"; `first` acts on the question before it.
    void expectQuestion(const Question& question, const QString& answer, const std::string& shot,
                        std::function<void(QDialog&)> first = nullptr);
    /// Wants a file dialog and chooses this path in it; an empty path cancels.
    void expectFileDialog(const std::string& path);
    /// Wants any modal dialog, other than a progress dialog. The handler must close it.
    void expectDialog(std::function<void(QDialog&)> handler);
    /// For a test that cannot foresee its dialogs: the handler gets every one that is not expected.
    void answerOtherDialogs(std::function<void(QDialog&)> handler);

    TempDir temp;
};

/// Lets the event loop run: once, or for that long.
void settle(int milliseconds = 0);
/// Runs the event loop until the condition holds. False if it still does not after the time limit.
bool waitUntil(const std::function<bool()>& condition, int timeLimitMs = 20000);

/// Runs Python statements in the host, where App and Gui are known, or gives str() of an expression there.
/// A Python error throws Host::Error, whose text starts with the error's type.
void python(const std::string& statements);
std::string pythonValue(const std::string& expression);

/// All that was written to the host's console since the test started.
std::string consoleText();
/// The same, and forgets it: for a test that provokes an error on purpose.
std::string takeConsoleText();

/// The names of an archive's entries in order, and one entry's bytes, as Python's zipfile reads them.
std::vector<std::string> archiveNames(const std::string& path);
std::string archiveEntry(const std::string& path, const std::string& name);

/// The widget with this object name below `parent`, or in the main window. Throws when there is none.
QWidget* findWidget(const QString& objectName, QWidget* parent = nullptr);
template <typename Widget>
Widget* find(const QString& objectName, QWidget* parent = nullptr)
{
    return &dynamic_cast<Widget&>(*findWidget(objectName, parent));
}
/// The button with this caption, ignoring "&"; a visible one if there are several. Throws when there is none.
QAbstractButton* findButton(const QString& caption, QWidget* parent = nullptr);

/// A real press and release. Fails the test if the button is disabled.
void click(QAbstractButton* button);
/// Real mouse events in the document's 3D view, aimed at a point of the model.
void clickInView(const Host::Document& document, const Geometry::Vector3d& point);
void dragInView(const Host::Document& document, const Geometry::Vector3d& from, const Geometry::Vector3d& to);
void moveInView(const Host::Document& document, const Geometry::Vector3d& point);

/// Writes screenshots/<name>.png in the build folder: of a widget, or of the whole screen with its 3D view.
void screenshot(const std::string& name, QWidget* widget = nullptr);

} // namespace Testing
