// The text tool in the host's real task panel:
// edits show at once, and every way of closing leaves texts and tabs as it should.
#include "App/Preferences.h"
#include "App/Text/TextAlignment.h"
#include "App/Text/TextObject.h"
#include "Gui/EditTools/Text/TaskDlgTextTool.h"
#include "Gui/EditTools/Text/TextEdits.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "tests/Harness/HostTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace CindralGui {
namespace {

using Cindral::TextObject;
using Testing::click;
using testing::ElementsAre;
using Testing::find;
using Testing::findButton;

// Drives the text tool with real keys and clicks, and checks both the panel and the texts in the
// document. Each test starts with two texts, HELLO and WORLD, and with the contours of the first
// kept in before, the measure for whether a change was taken back. A test then opens the panel,
// edits, and closes it by a button, by leaving the tab or by closing the document. Answers to
// messages are prepared before the step that brings the message up, because a modal box holds that
// step until it is closed.
constexpr const char* kQuestion = "Undo the changes made to the texts, or keep them?";

class TextToolTest : public Testing::HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        document = Host::Document::create();
        first = addText("HELLO", 20.0);
        second = addText("WORLD", 50.0);
        // Taken once the text is sized and aligned but before the panel opens, so that later
        // comparisons can be exact.
        before = first.outlines().contours();
        Testing::python(
            "view = Gui.ActiveDocument.ActiveView; view.setAnimationEnabled(False); view.viewTop(); "
            "view.fitAll()");
    }

    /// Capitals of 7.25 mm, hanging centred from (100, top).
    TextObject addText(const std::string& words, double top) const
    {
        Cindral::Text text;
        // The size of 1.0 is a stand-by that setCapitalHeight replaces. The height is set before
        // alignText, since centring and hanging depend on how large the letters are.
        text.addFragment({words, "arial.ttf", 1.0, 1.0, 1.0, {}, {1.0F, 0.0F, 0.0F}});
        text.alignmentPoints = {{100.0, top}};
        setCapitalHeight(text, 7.25);
        alignText(text, Cindral::HorizJustification::Center, Cindral::VertJustification::Top);
        return TextObject::create(document, "Text", text);
    }

    // Adds to the selection without clearing it, and does so before show(), so the tool finds the
    // texts selected when it starts. A failed ASSERT_TRUE leaves this helper, not the test that
    // called it.
    static void open(const std::vector<Host::Object>& selection)
    {
        for (const Host::Object& object : selection)
            Host::Selection::add(object);
        TaskDlgTextTool::show();
        Testing::settle(50);
        ASSERT_TRUE(Host::TaskPanel::hasDialog());
    }

    // Selecting all first makes the typed text replace the old entry instead of joining it; Return
    // then commits it.
    static void enter(const char* combo, const QString& text)
    {
        auto* box = find<QComboBox>(combo);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The search is limited to the combo view, so a button of the same name in a message box is
    // not taken for the panel's own.
    static void close(const char* button)
    {
        click(findButton(button, Host::comboView()));
        expectClosed();
    }

    // The Model tab is disabled while the panel is open, so its being enabled again is part of a
    // full close. Tests that close the panel without a button call this directly.
    static void expectClosed()
    {
        Testing::settle(50);
        EXPECT_FALSE(Host::TaskPanel::hasDialog());
        EXPECT_TRUE(Host::isTabEnabled(Host::ComboTab::Model));
    }

    // Looked up at each call, so no test holds a pointer to an editor from a panel that has since
    // closed.
    static QTextEdit* editor() { return find<QTextEdit>("textEditor"); }

    Host::Document document;
    TextObject first;
    TextObject second;
    std::vector<Cindral::TextContour> before;
};

TEST_F(TextToolTest, EditsShowAtOnceAndNoTakesThemAllBack)
{
    open({first});
    EXPECT_FALSE(Host::isTabEnabled(Host::ComboTab::Model));
    EXPECT_EQ(editor()->toPlainText(), "HELLO\n");
    EXPECT_EQ(find<QComboBox>("comboFont")->currentText(), "Arial");
    const auto* sizes = find<QComboBox>("comboFontSize");
    EXPECT_EQ(sizes->currentText(), "7.250");
    // The text's own 7.250 stands right after 7.000, so the list stays in order of size.
    EXPECT_EQ(sizes->itemText(sizes->currentIndex() - 1), "7.000");
    // Opening the panel must not by itself alter the text.
    EXPECT_EQ(first.outlines().contours(), before);

    // The editor's text ends in a line break, so the cursor lands on a new line and what is typed
    // becomes a second fragment.
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), "THE END");
    enter("comboFont", "Times New Roman");
    enter("comboFontSize", "3");
    click(find<QPushButton>("buttonBold"));
    expectMessage("Size: \"0\" is out of range: it must be above 0. The field keeps its value, 3.000.");
    enter("comboFontSize", "0");
    expectMessage("Size: \"big\" is not a number.");
    enter("comboFontSize", "big");
    // An entry that is refused must not stay behind as a choice in the list.
    EXPECT_EQ(find<QComboBox>("comboFontSize")->findText("big"), -1);
    ASSERT_TRUE(Host::TaskPanel::hasDialog());
    EXPECT_THAT(first.read().labelText, ElementsAre("HELLO", "THE END"));
    // Both fragments change, the old one and the typed one, and the bold face is that of the newly
    // chosen font.
    EXPECT_THAT(first.read().fontNames, ElementsAre("timesbd.ttf", "timesbd.ttf"));
    const auto box = first.outlineBox();
    EXPECT_NEAR(box.center().x, 100.0, 1e-6);
    // The top stays at 20. Capitals of 3 end the first line at 17, and the second line lies 5
    // lower, so the box ends at 12.
    EXPECT_NEAR(box.minY, 20.0 - 3.0 - 5.0, 0.05);
    // Asks the view for its box as well, to show that the display follows the edit and not just
    // the stored text.
    EXPECT_NEAR(std::stod(Testing::pythonValue("App.ActiveDocument.Text.ViewObject.getBoundingBox().YMin")),
                box.minY, 1e-4);

    // Selected anew, it still goes back to how it was first.
    Host::Selection::clear(document);
    Host::Selection::add(first);
    click(find<QPushButton>("buttonItalic"));
    Testing::screenshot("text-tool");
    expectMessage(kQuestion, "Undo Changes");
    close("Cancel");
    EXPECT_EQ(first.outlines().contours(), before);
}

TEST_F(TextToolTest, OkAndKeepChangesKeepTheChanges)
{
    open({first});
    // Nothing was edited, so no answer is prepared: Cancel must close without asking.
    close("Cancel");
    // The empty answer stands for OK; the others answer the question after Cancel by button or by
    // key. Return and Escape both have to keep the changes. Each pass writes another text, such as
    // "AReturn", so what an earlier pass left cannot satisfy the check.
    for (const QString answer : {"", "Keep Changes", "Return", "Escape"}) {
        open({first});
        editor()->setPlainText("A" + answer);
        if (!answer.isEmpty()) {
            expectQuestion({"Cancel Text", kQuestion, {"Keep Changes", "Undo Changes"}, "Keep Changes"},
                           answer, "text-cancel-question");
        }
        close(answer.isEmpty() ? "OK" : "Cancel");
        EXPECT_THAT(first.read().labelText, ElementsAre("A" + answer.toStdString()));
    }
}

TEST_F(TextToolTest, FormatsSeveralTextsInInches)
{
    // Set before the panel opens, so that its first size is already shown in inches.
    Cindral::Preferences::kWorkbench.setInt("UserUnits", 1);
    open({});
    EXPECT_EQ(find<QComboBox>("comboFontSize")->currentText(), "0.200");
    Host::Selection::add(first);
    Host::Selection::add(second);
    EXPECT_FALSE(editor()->isEnabled());
    // The two texts stay under edit after the selection is cleared: the size entered next still
    // reaches both. Half an inch is 0.5 x 25.4 = 12.7 mm.
    Host::Selection::clear(document);
    enter("comboFontSize", "0.5");
    for (const TextObject& object : {first, second})
        EXPECT_NEAR(capitalHeight(object.read().getFragment(0)), 12.7, 1e-9);
    EXPECT_THAT(second.read().labelText, ElementsAre("WORLD"));
    close("OK");
}

TEST_F(TextToolTest, ASizeWithoutHeightIsRefusedAndTheSizeKept)
{
    open({first});
    auto* sizes = find<QComboBox>("comboFontSize");
    const int listed = sizes->count();
    // Return and Tab are two ways to finish an entry, and both must lead to the same refusal.
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
        for (const char* typed : {"0", "0,0", "-2", "-0.5"}) {
            const QString refusal =
                QString("Size: \"%1\" is out of range: it must be above 0. The field keeps its value, 7.250.")
                    .arg(typed);
            // The handler runs later, from inside the key click, so it holds its own copy of the
            // expected text. That text quotes the entry as typed, "0,0" with its comma.
            expectDialog([refusal](QDialog& dialog) {
                EXPECT_EQ(dynamic_cast<QMessageBox&>(dialog).text(), refusal);
                Testing::screenshot("text-size-refused", &dialog);
                click(findButton("OK", &dialog));
            });
            // Qt gives keyboard focus to a widget in the active window, and the message box of the
            // pass before has taken that place.
            QApplication::setActiveWindow(Host::mainWindow());
            sizes->setFocus();
            sizes->lineEdit()->selectAll();
            QTest::keyClicks(sizes, typed);
            QTest::keyClick(sizes, end);
            Testing::settle();
            EXPECT_EQ(sizes->currentText(), "7.250") << typed;
            EXPECT_EQ(sizes->count(), listed) << typed << ": a refused size is not listed";
        }
    }
    EXPECT_EQ(first.outlines().contours(), before);
    close("Cancel");
}

TEST_F(TextToolTest, ASizeTypedWithADecimalCommaIsThatSize)
{
    open({first});
    enter("comboFontSize", "12,5");
    const auto* sizes = find<QComboBox>("comboFontSize");
    EXPECT_EQ(sizes->currentText(), "12.500");
    EXPECT_EQ(sizes->findText("12,5"), -1) << "listed once, as the others are";
    editor()->moveCursor(QTextCursor::End);
    // Typed after the size was changed, so the new line must take 12.5 as the old one did.
    QTest::keyClicks(editor(), "NEW");
    const Cindral::Text text = first.read();
    ASSERT_THAT(text.labelText, ElementsAre("HELLO", "NEW"));
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i)
        EXPECT_NEAR(capitalHeight(text.getFragment(i)), 12.5, 1e-9) << i;
    close("OK");
}

TEST_F(TextToolTest, LeavingTheTabAsksAndCloses)
{
    open({first});
    editor()->setPlainText("gone");
    expectMessage(kQuestion, "Undo Changes");
    // The question comes up during this call, and with its answer the panel closes although none
    // of its buttons was clicked.
    Host::setCurrentTab(Host::ComboTab::Model);
    expectClosed();
    EXPECT_EQ(first.outlines().contours(), before);
}

TEST_F(TextToolTest, ADeletedTextPassesNothingOnToItsNamesake)
{
    open({first});
    editor()->setPlainText("edited");
    first.remove();
    const TextObject namesake = addText("NEW", 0.0);
    // The test rests on the new text getting the freed name; with another name, a lookup by name
    // could not go astray.
    ASSERT_EQ(namesake.name(), first.name());
    editor()->setPlainText("edited again");
    // No answer is prepared here: the edited text is gone, so Cancel has nothing to ask about.
    close("Cancel");
    EXPECT_THAT(namesake.read().labelText, ElementsAre("NEW"));
}

TEST_F(TextToolTest, SurvivesTheClosingOfItsDocument)
{
    open({first});
    editor()->setPlainText("edited");
    document.close();
    Host::setCurrentTab(Host::ComboTab::Model);
    // Polls instead of waiting a fixed time, as the panel may take several rounds of the event
    // loop to go.
    EXPECT_TRUE(Testing::waitUntil([] { return !Host::TaskPanel::hasDialog(); }));
}

} // namespace
} // namespace CindralGui
