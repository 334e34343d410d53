// The fixture of host tests, and the entry point that the host calls.
// A timer watches for modal dialogs and answers them as the test has planned.
#include "tests/Harness/HostTest.h"

#include "App/Preferences.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace Testing {
namespace {

struct Expectation {
    std::string description;
    std::function<void(QDialog&)> handler;
};

std::deque<Expectation> expectations;
std::function<void(QDialog&)> otherDialogs;

std::string describe(const QDialog& dialog)
{
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return (dialog.windowTitle() + ": " + (box != nullptr ? box->text() : dialog.metaObject()->className()))
        .toStdString();
}

void dismiss(QDialog& dialog)
{
    dialog.done(QDialog::Rejected);
}

void answer(const QPointer<QDialog>& dialog, const Expectation& expectation)
{
    try {
        expectation.handler(*dialog);
    } catch (...) {
        ADD_FAILURE() << "While answering " << expectation.description << ": " << Host::currentErrorText();
        if (!dialog.isNull())
            dismiss(*dialog);
    }
}

/// Each look arms the next before it answers, since a handler may open a further dialog.
void watchForDialogs()
{
    QTimer::singleShot(10, watchForDialogs);
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    constexpr const char* kSeen = "seenByTest";
    if (dialog.isNull() || qobject_cast<QProgressDialog*>(dialog) != nullptr ||
        dialog->property(kSeen).toBool())
        return;
    dialog->setProperty(kSeen, true);
    QObject::connect(dialog, &QDialog::finished, [dialog] { dialog->setProperty(kSeen, false); });
    if (expectations.empty() && otherDialogs)
        return answer(dialog, {describe(*dialog), otherDialogs});
    if (expectations.empty()) {
        ADD_FAILURE() << "Unexpected dialog. " << describe(*dialog);
        dismiss(*dialog);
        return;
    }
    const Expectation next = expectations.front();
    expectations.pop_front();
    answer(dialog, next);
}

QTextEdit& reportView()
{
    return *Host::mainWindow()->findChild<QDockWidget*>("Report view")->findChild<QTextEdit*>();
}

void closeEverything()
{
    settle();
    Host::TaskPanel::closeDialog();
    for (const Host::Document& document : Host::Document::all())
        document.close();
    settle();
}

} // namespace

void HostTest::SetUp()
{
    namespace Preferences = Cindral::Preferences;
    for (const Host::Parameters& group :
         {Preferences::kWorkbench, Preferences::kMachine, Preferences::kMaterialDatabase,
          Preferences::kDeleteDialog, Preferences::kDxfImport, Preferences::kMotion})
        group.clear();
    takeConsoleText();
}

void HostTest::TearDown()
{
    closeEverything();
    otherDialogs = nullptr;
    for (const Expectation& missed : std::exchange(expectations, {}))
        ADD_FAILURE() << "Never opened: " << missed.description;
    const std::string console = consoleText();
    for (const char* sign : {"Cindral could not finish an operation", "Unhandled"})
        if (const auto at = console.find(sign); at != std::string::npos)
            ADD_FAILURE() << console.substr(at, console.find('\n', at) - at);
}

void HostTest::expectMessage(const QString& text, const QString& button)
{
    expectations.push_back(
        {"a message with \"" + text.toStdString() + '"', [text, button](QDialog& dialog) {
             const auto* box = qobject_cast<QMessageBox*>(&dialog);
             if (box == nullptr || !box->text().contains(text))
                 throw std::runtime_error("got " + describe(dialog));
             // The caption of this one depends on the desktop.
             QAbstractButton* chosen = button == "Discard" ? box->button(QMessageBox::Discard) : nullptr;
             if (chosen == nullptr)
                 for (QAbstractButton* named : box->buttons())
                     if (named->text().remove('&').startsWith(button + ' '))
                         chosen = named; // a caption that goes on to say what the button acts on
             (chosen != nullptr ? chosen : findButton(button, &dialog))->click();
         }});
}

void HostTest::expectQuestion(const Question& question, const QString& answer, const std::string& shot,
                              std::function<void(QDialog&)> first)
{
    const auto check = [question, answer, shot, first](QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        QString text = box != nullptr ? box->text() : QString();
        if (box == nullptr)
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                text += label->text() + '\n';
        if (!text.contains(question.text))
            throw std::runtime_error("got " + describe(dialog));
        EXPECT_EQ(dialog.windowTitle().toStdString(), question.title.toStdString());
        std::vector<QPushButton*> buttons;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(), [&dialog](const QWidget* a, const QWidget* b) {
            return a->mapTo(&dialog, QPoint()).x() < b->mapTo(&dialog, QPoint()).x();
        });
        std::vector<std::string> captions;
        std::string byReturn;
        for (const QPushButton* button : buttons) {
            captions.push_back(button->text().remove('&').toStdString());
            if (button->isDefault())
                byReturn = captions.back();
        }
        std::vector<std::string> wanted;
        for (const QString& caption : question.buttons)
            wanted.push_back(caption.toStdString());
        EXPECT_EQ(captions, wanted) << question.title.toStdString();
        EXPECT_EQ(byReturn, question.safe.toStdString())
            << question.title.toStdString() << ": Return presses it";
        if (box != nullptr) {
            const QAbstractButton* escape = box->escapeButton();
            EXPECT_EQ(escape != nullptr ? escape->text().remove('&').toStdString() : std::string(),
                      question.safe.toStdString())
                << question.title.toStdString() << ": Escape presses it";
        }
        screenshot(shot, &dialog);
        if (first)
            first(dialog);
        if (answer == "Return" || answer == "Escape") {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && dialog.isAncestorOf(focus) ? focus : &dialog,
                            answer == "Return" ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        QAbstractButton* pressed = findButton(answer, &dialog);
        QTest::mouseClick(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
    };
    expectations.push_back({"the question \"" + question.title.toStdString() + '"', check});
}

void HostTest::expectFileDialog(const std::string& path)
{
    expectations.push_back(
        {"a file dialog for \"" + path + '"', [path](QDialog& dialog) {
             if (qobject_cast<QFileDialog*>(&dialog) == nullptr)
                 throw std::runtime_error("got " + describe(dialog));
             if (path.empty())
                 return dialog.reject();
             // A proposed file that exists is selected in the list, and would win over the text.
             find<QListView>("listView", &dialog)->clearSelection();
             find<QLineEdit>("fileNameEdit", &dialog)->setText(QString::fromStdString(path));
             dialog.accept();
         }});
}

void HostTest::expectDialog(std::function<void(QDialog&)> handler)
{
    expectations.push_back({"a dialog", std::move(handler)});
}

void HostTest::answerOtherDialogs(std::function<void(QDialog&)> handler)
{
    otherDialogs = std::move(handler);
}

void settle(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

bool waitUntil(const std::function<bool()>& condition, int timeLimitMs)
{
    QElapsedTimer clock;
    for (clock.start();; QThread::msleep(2)) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition())
            return true;
        if (clock.elapsed() >= timeLimitMs)
            return false;
    }
}

std::string consoleText()
{
    settle();
    return reportView().toPlainText().toStdString();
}

std::string takeConsoleText()
{
    std::string text = consoleText();
    reportView().clear();
    return text;
}

} // namespace Testing

extern "C" int cindralRunTests()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock();
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    // The report view would otherwise pop up and move the 3D view from under a test's mouse.
    const Host::Parameters report("OutputWindow");
    report.setBool("checkShowReportViewOnWarning", false);
    report.setBool("checkShowReportViewOnError", false);
    // The tree would activate a selected object's document a tenth of a second later, wherever a test is by
    // then.
    Host::Parameters("TreeView").setBool("SyncView", false);
    Host::mainWindow()->showNormal();
    Host::mainWindow()->setGeometry(0, 0, 1600, 1000);
    QApplication::setActiveWindow(Host::mainWindow());

    Testing::watchForDialogs();
    const int failed = RUN_ALL_TESTS();
    return testing::UnitTest::GetInstance()->test_to_run_count() == 0 ? 1 : failed;
}
