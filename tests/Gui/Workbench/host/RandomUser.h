// A user who does whatever comes to mind, in any order and at any moment.
// Only what is visible and enabled is pressed, and the same seed gives the same choices.
#pragma once

#include "Geometry/Shapes.h"
#include "Gui/DocData/ShapeEdges.h"
#include "Host/Commands.h"
#include "Host/Selection.h"
#include "Host/View.h"
#include "Support/Files.h"
#include "tests/Harness/Materials.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <random>

namespace Testing {

// Plays a clicking, typing user against the running workbench. Each call of act draws one deed by
// weight and runs it through commands, tabs, widgets or clicks in the view, then runs events until
// no modal dialog is left. It only waits for dialogs: something outside has to pass each open one
// to answer, or the wait does not end. Deeds that find nothing to work on mostly fall back to
// another deed, so a step is seldom wasted. All choices draw on one generator, so an added,
// dropped or reordered draw changes everything that follows for a given seed.
class RandomUser {
public:
    /// The drawings and models to import, and the projects saved so far.
    std::vector<std::string> sources, projects;

    RandomUser(unsigned seed, const TempDir& folder) : m_random(seed), m_folder(folder) {}

    void act()
    {
        using Deed = void (RandomUser::*)();
        // Each number is how many times the deed is put in the list to draw from. They add up to
        // 92, so pressButton comes up in 22 of 92 draws and visitOtherWorkbench in one.
        static const std::vector<std::pair<std::size_t, Deed>> kWeightedDeeds{
            {4, &RandomUser::importFile},
            {2, &RandomUser::openProject},
            {5, &RandomUser::switchDocument},
            {2, &RandomUser::closeDocument},
            {7, &RandomUser::acceptSomeStock},
            {7, &RandomUser::switchTab},
            {22, &RandomUser::pressButton},
            {5, &RandomUser::typeNumber},
            {2, &RandomUser::chooseFromList},
            {10, &RandomUser::clickContour},
            {5, &RandomUser::editTabs},
            {5, &RandomUser::useTool},
            {3, &RandomUser::deleteSomething},
            {5, &RandomUser::undoOrRedo},
            {4, &RandomUser::makeJob},
            {3, &RandomUser::useFileMenu},
            {1, &RandomUser::visitOtherWorkbench}};
        std::vector<Deed> deeds;
        for (const auto& [weight, deed] : kWeightedDeeds)
            deeds.insert(deeds.end(), weight, deed);

        // Without a document most deeds have nothing to act on, so half the draws import, a third
        // open a project and the remaining sixth still try any deed. With four or more documents
        // open, closing comes before everything else.
        if (!Host::Document::active())
            oneIn(2) ? importFile() : oneIn(3) ? (this->*anyOf(deeds))() : openProject();
        else if (Host::Document::all().size() > kMostDocuments)
            closeDocument();
        else
            (this->*anyOf(deeds))();
        // Import dialogs open after their command has returned.
        do
            settle(25);
        while (QApplication::activeModalWidget() != nullptr);
    }

    void answer(QDialog& dialog)
    {
        // File dialogs need a name typed in, not just a button, so they go to chooseFile.
        if (auto* files = qobject_cast<QFileDialog*>(&dialog))
            return chooseFile(*files);
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        say("  asked: " + (box != nullptr ? box->text().simplified().left(100) : dialog.windowTitle()));
        std::vector<QPushButton*> buttons = usable<QPushButton>(dialog);
        // Drawn once, before the filter, so that the number of draws does not depend on how many
        // buttons the dialog has. Five times in six Cancel is taken out of the choice; otherwise
        // it is merely one of the candidates.
        const bool goesAhead = !oneIn(6);
        dropIf(buttons, [&](const QAbstractButton* button) {
            const QString caption = captionOf(*button);
            if (goesAhead && caption.startsWith("Cancel"))
                return true;
            // A message box may be answered with whatever it offers, but in other dialogs only
            // buttons that end them count, since pressing some other button could leave the dialog
            // open.
            return box == nullptr && !caption.contains(QRegularExpression("^(Ok|OK|Import|Delete|Cancel)"));
        });
        // With no button left to press the dialog is rejected, so that act does not wait for it
        // endlessly.
        buttons.empty() ? dialog.reject() : press(anyOf(buttons));
    }

private:
    static constexpr std::size_t kMostDocuments = 3;

    /// At once, so that the trail is there after a crash.
    static void say(const QString& text) { std::printf("%s\n", qPrintable(text)); }
    static void say(const char* verb, const std::string& what)
    {
        say(verb + (' ' + QString::fromStdString(what)));
    }

    static QString captionOf(const QAbstractButton& button)
    {
        // Without the mnemonic mark, so that "&Delete" compares equal to "Delete". Buttons that
        // show only an icon go by their object name.
        return button.text().isEmpty() ? button.objectName() : button.text().remove('&').simplified();
    }

    template <typename Widget>
    static std::vector<Widget*> usable(const QWidget& parent)
    {
        std::vector<Widget*> widgets;
        // The search goes through all levels below the parent. The pointers are not owned and may
        // dangle once a press has rebuilt the panel, so lists are fetched anew for each deed.
        for (Widget* widget : parent.findChildren<Widget*>())
            if (widget->isVisible() && widget->isEnabled())
                widgets.push_back(widget);
        return widgets;
    }

    /// Those of our panel or task box in front.
    template <typename Widget>
    static std::vector<Widget*> inFront()
    {
        // The Model tab yields an empty list, which callers take as nothing to press.
        return Host::isCurrentTab(Host::ComboTab::Model)
                   ? std::vector<Widget*>()
                   : usable<Widget>(*Host::comboTabs()->currentWidget());
    }

    template <typename T, typename Test>
    static void dropIf(std::vector<T>& list, const Test& test)
    {
        // Keeps the order of what remains, which the same seed relies on to pick the same item.
        list.erase(std::remove_if(list.begin(), list.end(), test), list.end());
    }

    // The count must not be zero. A plain remainder is used because the standard fixes the numbers
    // of mt19937 but not those of its distributions, so a seed means the same with any library.
    std::size_t below(std::size_t count) { return m_random() % count; }
    bool oneIn(std::size_t count) { return below(count) == 0; }

    template <typename T>
    T anyOf(const std::vector<T>& list)
    {
        // The list must not be empty, or below would divide by zero; callers check this first
        // where a list can be empty.
        return list.at(below(list.size()));
    }

    static void press(QAbstractButton* button)
    {
        // Printed before the click, which may crash or delete the button.
        say("  press " + captionOf(*button));
        button->click();
    }

    static bool pressIfThere(const QString& caption)
    {
        // Returns right after the press, as the click may invalidate the other pointers in the
        // list.
        for (QAbstractButton* button : inFront<QAbstractButton>())
            if (captionOf(*button) == caption || button->objectName() == caption)
                return press(button), true;
        return false;
    }

    static void run(const std::string& command)
    {
        say("run", command);
        Host::runCommand(command);
        settle();
    }

    static bool showTab(Host::ComboTab tab)
    {
        // A user could not reach a disabled tab either. False tells the caller to do something
        // else.
        if (!Host::isTabEnabled(tab) || !Host::comboView()->isEnabled())
            return false;
        say("tab " + Host::comboTabs()->tabText(static_cast<int>(tab)));
        Host::setCurrentTab(tab);
        settle();
        // Asks again, since the switch may have been refused or undone while events ran.
        return Host::isCurrentTab(tab);
    }

    void chooseFile(QFileDialog& dialog)
    {
        // Taking the path empties the member, so one import feeds one dialog, and a further open
        // dialog finds no path and is rejected.
        std::string path = std::exchange(m_fileToOpen, {});
        // The count goes up even if the dialog is then cancelled, so names may skip a number but
        // never repeat: job1.kest, then job2.dxf if the filters mention .dxf.
        if (dialog.acceptMode() == QFileDialog::AcceptSave)
            path = m_folder.path("job" + std::to_string(++m_savedCount) +
                                 (dialog.nameFilters().join("").contains(".dxf") ? ".dxf" : ".kest"));
        if (path.empty() || oneIn(12))
            return say("  no file"), dialog.reject();
        say("  file", Support::fileName(path));
        find<QListView>("listView", &dialog)->clearSelection(); // A selected file wins over a typed name.
        find<QLineEdit>("fileNameEdit", &dialog)->setText(QString::fromStdString(path));
        // QFileDialog makes accept protected, while in QDialog it is public. The call is virtual,
        // so the file dialog's own checks still run.
        static_cast<QDialog&>(dialog).accept();
    }

    void importFile()
    {
        // Projects are imported one time in three once there are some. The sources must not be
        // empty.
        m_fileToOpen = anyOf(projects.empty() || !oneIn(3) ? sources : projects);
        run("Cindral_ImportFile");
        // If no dialog took the path, it must not reach a later, unrelated one.
        m_fileToOpen.clear();
    }

    void openProject()
    {
        if (projects.empty())
            return importFile();
        const std::string path = anyOf(projects);
        say("open", Support::fileName(path));
        python("import Kest; Kest.open('" + path + "')");
    }

    void switchDocument()
    {
        auto* area = Host::mainWindow()->findChild<QMdiArea*>();
        // With fewer than two windows there is nothing to switch to, so another document is
        // brought in.
        if (area->subWindowList().size() < 2)
            return oneIn(4) ? run("Std_New") : openProject();
        area->activateNextSubWindow();
        settle();
        say("switch to", Host::Document::active().name());
    }

    void closeDocument() { run(oneIn(10) ? "Std_CloseAllWindows" : "Std_CloseActiveWindow"); }

    void acceptSomeStock()
    {
        if (!showTab(Host::ComboTab::Properties))
            return pressButton();
        if (oneIn(2) && findWidget("m_comboType")->isEnabled()) {
            // An empty Stock stands twice among four, so it comes up half the time, and Round and
            // Square a quarter each.
            const auto stock = anyOf<Stock>({{}, {}, {"Round", 2, 40}, {"Square", 2, 40}});
            say("  stock " + stock.shape);
            chooseStock(stock);
        }
        pressIfThere("acceptButton");
    }

    void switchTab() { showTab(static_cast<Host::ComboTab>(below(5))); }

    void pressButton()
    {
        std::vector<QAbstractButton*> buttons = inFront<QAbstractButton>();
        // This button is kept out of the random choice.
        dropIf(buttons, [](const QAbstractButton* button) { return button->objectName() == "sendButton"; });
        if (buttons.empty())
            return switchTab();
        // Each checkable group has one chance in four to be toggled instead of a button being
        // pressed. With two such groups a button is still pressed in 9 of 16 cases.
        for (QGroupBox* group : inFront<QGroupBox>())
            if (group->isCheckable() && oneIn(4))
                return say("toggle " + group->title()), group->setChecked(!group->isChecked());
        press(anyOf(buttons));
    }

    void typeNumber()
    {
        // An editable text box takes precedence over the number fields.
        for (QTextEdit* editor : inFront<QTextEdit>())
            if (!editor->isReadOnly())
                return say("type a letter"), QTest::keyClicks(editor, "B");
        const std::vector<QLineEdit*> fields = inFront<QLineEdit>();
        if (fields.empty())
            return switchTab();
        QLineEdit* field = anyOf(fields);
        const auto text = anyOf<QString>({"", "0", "0.2", "1", "2", "3", "-4", "30", "250"});
        say("type \"" + text + "\" into " + field->objectName());
        field->setFocus();
        field->selectAll();
        // Clears the selected text first, so that the empty choice leaves an empty field. Real key
        // events let validators and change handlers see each step.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        if (!oneIn(3)) // or else it is still being typed in when the next thing happens
            QTest::keyClick(field, Qt::Key_Return);
    }

    void chooseFromList()
    {
        std::vector<QComboBox*> lists = inFront<QComboBox>();
        // Empty lists have no index to draw, and below must not be given zero.
        dropIf(lists, [](const QComboBox* list) {
            return list->count() == 0 || list->objectName() == "comboDatabase";
        });
        if (lists.empty())
            return switchTab();
        QComboBox* list = anyOf(lists);
        const int index = static_cast<int>(below(static_cast<std::size_t>(list->count())));
        say("choose " + list->itemText(index) + " in " + list->objectName());
        list->setCurrentIndex(index);
    }

    /// Null in an empty document.
    Host::Object anyObject()
    {
        const Host::Document document = Host::Document::active();
        return !document || document.objects().empty() ? Host::Object() : anyOf(document.objects());
    }

    void clickContour()
    {
        const Host::Document document = Host::Document::active();
        if (!document)
            return;
        std::vector<Host::Object> shown = document.objectsOfType(Host::Type::kFeature);
        // An invalid box would give no sensible point to aim at.
        dropIf(shown,
               [](const auto& each) { return !each.view().isVisible() || !each.boundBox().isValid(); });
        if (shown.empty())
            return;
        const Host::Object feature = anyOf(shown);
        const Geometry::BoundBox3d box = feature.boundBox();
        const double across = static_cast<double>(below(101)) / 100;
        // Aims at the lower or upper edge of the box, a random part of the way along. With x from
        // 10 to 50 and across at 0.25, the point lies at x = 20.
        const Geometry::Vector3d near(box.minX + across * box.lengthX(), oneIn(2) ? box.minY : box.maxY);
        say("click", feature.name());
        // Brings the whole drawing into view, so that the chosen point can be clicked.
        Host::View(document).fitAll();
        // The point is moved onto the shape itself, as a click on the box's edge may hit nothing.
        // The centre serves if there is no nearest point.
        clickInView(document, CindralGui::nearestPointOn(feature.shape(), near).value_or(box.center()));
    }

    /// Leaves the edit running as often as not.
    void editTabs()
    {
        if (!showTab(Host::ComboTab::Process))
            return acceptSomeStock();
        // "Tabs" is listed twice and so is tried half the time. The clicks follow whether or not
        // the button was there.
        pressIfThere(anyOf<QString>({"Tabs", "Tabs", "Lead-ins", "2D Cuts"}));
        for (std::size_t clicks = 1 + below(3); clicks > 0; --clicks)
            clickContour();
        if (oneIn(2))
            pressIfThere("Done");
    }

    void selectSomething()
    {
        // Cleared even if nothing gets selected afterwards, so that no earlier selection lingers.
        Host::Selection::clearAll();
        if (const Host::Object object = anyObject()) {
            say("select", object.name());
            Host::Selection::add(object);
            settle();
        }
    }

    void useTool()
    {
        selectSomething();
        run(anyOf<std::string>({"Cindral_MoveTool", "Cindral_MoveTool", "Cindral_MoveToOrigin",
                                "Cindral_RotateTool", "Cindral_TextTool"}));
        // The tool may still be open here, so the click and the button press can land in its panel
        // as well as in ours.
        clickContour();
        pressButton();
    }

    void deleteSomething()
    {
        selectSomething();
        run("Std_Delete");
        if (oneIn(2))
            run("Std_Undo");
    }

    void undoOrRedo() { run(oneIn(2) ? "Std_Redo" : "Std_Undo"); }

    void makeJob()
    {
        // The cast gives both branches the type void, as the conditional operator requires.
        showTab(Host::ComboTab::Job) ? static_cast<void>(pressIfThere("makeButton")) : acceptSomeStock();
    }

    void useFileMenu()
    {
        const Host::Document document = Host::Document::active();
        // Reverting needs a file to go back to, so an unsaved document gets one more chance of
        // Std_Save instead.
        const char* revert = document && !document.fileName().empty() ? "Std_Revert" : "Std_Save";
        run(anyOf<std::string>({"Std_Save", "Std_Save", "Std_Save", "Std_SaveAs", "Std_SaveCopy", revert,
                                "Std_Refresh", "Cindral_ExportFile"}));
    }

    void visitOtherWorkbench()
    {
        say("to the Part workbench");
        python("Gui.activateWorkbench('PartWorkbench')");
        settle();
        // One deed is done while the other workbench is active, to see that ours copes with being
        // left in the middle.
        oneIn(2) ? switchDocument() : pressButton();
        python("Gui.activateWorkbench('CindralWorkbench')");
    }

    std::mt19937 m_random;
    // Only referred to, so the folder must outlive this object.
    const TempDir& m_folder;
    std::string m_fileToOpen;
    int m_savedCount = 0;
};

} // namespace Testing
