// Numbers typed into the side panels as people type them, key by key, followed into the saved job:
// a decimal comma counts as a point, and a text that is no number, or a number out of its field's range, is
// refused by name, never read as 0, clamped or replaced.
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMessageBox>

#include <map>

namespace CindralGui {
namespace {

using namespace Testing;

// Adds real key presses to the fixture of the panels. A refusal is checked from two sides: what
// the fields show right after it, and whether the job made and saved afterwards is still the same.
class TypedNumbers : public PanelsTest {
protected:
    void TearDown() override
    {
        // The panels outlive a test, and some tests change the way the copies are spaced. This has
        // to happen before the base class tears down what find() needs.
        find<QAbstractButton>("stepRepeatByGap")->setChecked(true);
        PanelsTest::TearDown();
    }

    /// Into the field, key by key, ended by Return or by Tab, which takes the focus away.
    static void keyIn(const char* name, const QString& text, Qt::Key end = Qt::Key_Tab)
    {
        keyIn(find<QLineEdit>(name), text, end);
    }

    // Types as a user would, so that the checks on focus and keys take part, unlike a call of
    // setText(). Return ends the entry with the focus still in the field; Tab moves it on. A
    // failed assertion ends this helper alone.
    static void keyIn(QLineEdit* field, const QString& text, Qt::Key end = Qt::Key_Tab)
    {
        ASSERT_TRUE(field->isEnabled() && field->isVisible()) << field->objectName().toStdString();
        // Qt gives the keyboard focus only within the active window, so the main window is made
        // active first.
        QApplication::setActiveWindow(Host::mainWindow());
        field->setFocus();
        field->selectAll();
        // Typing replaces the selected text, but an empty text sends no key at all. Backspace is
        // what clears the field then.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, end);
        settle();
    }

    /// What every field of the panel in front shows, by name.
    static std::map<std::string, std::string> fieldTexts()
    {
        std::map<std::string, std::string> texts;
        // Taken from the tab in front alone, so the map has to be compared before another tab is
        // opened. Fields without a name are left out, as a failure could not say which one is
        // meant.
        for (const QLineEdit* field : Host::comboTabs()->currentWidget()->findChildren<QLineEdit*>())
            if (!field->objectName().isEmpty())
                texts[field->objectName().toStdString()] = field->text().toStdString();
        return texts;
    }

    // One row of a table of refusals. The message may be a part of the full text, so rows on a
    // field that an earlier row covers give just the range.
    struct Refusal {
        ComboTab tab;
        const char* before; ///< the button to press first, if any: one that shows the field or enables it
        const char* field;
        const char* typed;
        const char* message;
        const char* after; ///< the button to press then, if any
    };

    /// Each typed text is refused with that message; the field and every other field of the panel keep
    /// their texts, the saved project still matches, and the job saved again is the same, byte for byte.
    void expectRefusals(std::initializer_list<Refusal> refusals, const std::string& saved,
                        const std::string& settings)
    {
        for (const Refusal& r : refusals) {
            open(r.tab);
            if (r.before != nullptr)
                clickByName(r.before);
            document.setFileName(project()); // as saved; leaving an editing page outdates it
            // Taken after the button has been pressed, because a page that opens may show other
            // texts than the one before.
            const std::map<std::string, std::string> before = fieldTexts();
            expectMessage(r.message);
            keyIn(r.field, r.typed);
            EXPECT_EQ(fieldTexts(), before) << r.field << " \"" << r.typed << '"';
            // A change to the job clears the name of its project, so the name still being there
            // shows that the refused text did not touch the job.
            EXPECT_EQ(document.fileName(), project()) << r.field << " \"" << r.typed << "\": nothing changed";
            if (r.after != nullptr)
                clickByName(r.after);
        }
        // Made once after the whole table, so that a trace left by any of the rows would show in
        // the saved job.
        EXPECT_EQ(makeAndSave(), saved);
        EXPECT_EQ(archiveEntry(project(), "ToolPaths.txt"), settings);
    }

    static void clickByName(const char* name)
    {
        QWidget* panel = Host::comboTabs()->currentWidget();
        // Looks for the object name first and then for the caption, so that a table can say
        // "stepRepeatByGap" as well as "Tabs" or "Done". The search stays within the panel in
        // front.
        QAbstractButton* button = panel->findChild<QAbstractButton*>(name);
        click(button != nullptr ? button : findButton(name, panel));
        settle();
    }

    /// The left edges of the plate's outlines in the saved job, of every copy.
    std::vector<double> outlineLefts(const std::string& text) const
    {
        std::vector<double> lefts;
        // The plate is 100 mm wide, so the limit of 99 keeps its outlines and leaves out the
        // smaller strokes inside it. The edges are sorted because the copies need not be cut from
        // left to right.
        for (const Stroke& stroke : strokesOf(text))
            if (const Geometry::BoundBox3d box = boxOf(stroke); box.lengthX() > 99)
                lefts.push_back(box.minX);
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }
};

TEST_F(TypedNumbers, AKerfWithADecimalCommaIsCut)
{
    importAndAccept();
    open(ComboTab::Process);
    keyIn("kerfOffset", "0,15", Qt::Key_Return);
    EXPECT_DOUBLE_EQ(job().kerfOffset, 0.15);
    // The same text again, this time ended by leaving the field: a kerf of 0.15 must not be read
    // or converted a second time.
    keyIn("kerfOffset", "0,15"); // and the focus leaves
    EXPECT_DOUBLE_EQ(job().kerfOffset, 0.15);

    const std::vector<Stroke> strokes = strokesOf(makeAndSave());
    ASSERT_EQ(strokes.size(), 3U);
    // The outline is the last of the three strokes. The beam runs half the kerf, 0.15 / 2 = 0.075
    // mm, outside the plate of 100 x 50 mm, which is where the four decimals below come from.
    const Geometry::BoundBox3d outline = boxOf(strokes.back());
    // Half the kerf on each side of the plate.
    EXPECT_NEAR(outline.minX, -0.075, 1e-3);
    EXPECT_NEAR(outline.maxX, 100.075, 1e-3);
    EXPECT_NEAR(outline.maxY, 50.075, 1e-3);
}

TEST_F(TypedNumbers, AGapWithADecimalCommaSpacesTheCopies)
{
    importAndAccept();
    open(ComboTab::Job);
    find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
    // A count has to be whole, but "3,0" is: the decimals are zero, and the field then shows 3.
    keyIn("stepRepeatCountX", "3,0");
    keyIn("stepRepeatGapX", "10,5", Qt::Key_Return);
    press("Apply");
    EXPECT_EQ(shown("stepRepeatCountX"), "3");
    EXPECT_DOUBLE_EQ(job().stepRepeatGapX, 10.5);

    const std::string text = makeAndSave();
    const std::vector<double> lefts = outlineLefts(text);
    ASSERT_EQ(lefts.size(), 3U);
    // From one left edge to the next it is the plate and the gap, 100 + 10.5 = 110.5 mm. The kerf
    // moves each left edge by the same amount and cancels out.
    EXPECT_NEAR(lefts[1] - lefts[0], 110.5, 1e-3);
    EXPECT_NEAR(lefts[2] - lefts[1], 110.5, 1e-3);

    // Text that is no number changes nothing, though Apply is pressed after it.
    for (const auto& [field, refusal] :
         {std::pair("stepRepeatGapX", "Gap X: \"1,234.5\" is not a number"),
          std::pair("stepRepeatCountX", "Part Count X: \"1,234.5\" is not a whole number"),
          std::pair("stepRepeatBorderX", "Min Border X: \"1,234.5\" is not a number")}) {
        // The text before the entry is read from the field itself, so that the loop needs no table
        // of the values in force.
        const std::string before = shown(field);
        expectMessage(refusal);
        keyIn(field, "1,234.5");
        EXPECT_EQ(shown(field), before) << field;
        // Apply takes what the fields hold, which after the refusal is the old value again; the
        // job made below must therefore equal the one from before the loop.
        press("Apply");
    }
    EXPECT_EQ(makeAndSave(), text);
}

TEST_F(TypedNumbers, TextThatIsNoNumberIsRefusedByNameAndTheOldValueKept)
{
    importAndAccept();
    open(ComboTab::Process);
    // Sets values of its own for the kerf and the lead-in, so that a refusal that fell back to a
    // default or to 0 would be noticed.
    keyIn("kerfOffset", "0.1");
    press("Lead-ins");
    keyIn("leadInLength", "1");
    press("Done");
    const std::string saved = makeAndSave();
    open(ComboTab::Process);

    struct Case {
        const char* page; ///< The button that shows the field, if any.
        const char* field;
        const char* name;
        const char* typed;
        Qt::Key end;
    };
    // The cases cover letters, an empty field, a unit after the number and a doubled point, each
    // ended by Return or Tab. The fields on the pages "Tabs" and "Lead-ins" can be typed into only
    // while their page is open.
    for (const Case& c : {Case{nullptr, "kerfOffset", "Kerf", "abc", Qt::Key_Return},
                          Case{nullptr, "kerfOffset", "Kerf", "", Qt::Key_Tab},

                          Case{"Tabs", "tabLength", "Tab length", "0,3mm", Qt::Key_Tab},
                          Case{"Lead-ins", "leadInLength", "Lead-in length", "2..5", Qt::Key_Tab}}) {
        if (c.page != nullptr)
            press(c.page);
        job().savedJobOutdated = false; // as saved; leaving an editing page outdates it
        const std::string before = shown(c.field);
        // The message names the field as the operator sees it and quotes the text as typed, comma
        // included.
        expectMessage(QString("%1: \"%2\" is not a number").arg(c.name, c.typed));
        keyIn(c.field, c.typed, c.end);
        EXPECT_EQ(shown(c.field), before) << c.field << " " << c.typed;
        EXPECT_FALSE(job().savedJobOutdated) << c.field << " " << c.typed << ": nothing changed";
        if (c.page != nullptr)
            press("Done");
    }
    EXPECT_DOUBLE_EQ(job().kerfOffset, 0.1);
    EXPECT_DOUBLE_EQ(job().leadInLength, 1);
    EXPECT_EQ(makeAndSave(), saved);

    // After the refusals the field still takes a proper number, so the old value is not simply
    // locked in.
    open(ComboTab::Process);
    press("Tabs");
    keyIn("tabLength", "0,5");
    EXPECT_DOUBLE_EQ(job().tabLength, 0.5);
    press("Done");
}

TEST_F(TypedNumbers, PropertiesTakeACommaAndRefuseTheRest)
{
    importAndAccept();
    open(ComboTab::Properties);
    click(find<QAbstractButton>("checkBoxSheetSizeAuto"));
    keyIn("lineEditSheetSizeX", "600,5");
    EXPECT_DOUBLE_EQ(job().sheetSizeX, 600.5);
    EXPECT_EQ(shown("lineEditSheetSizeX"), "600.5");
    // The typed text has two capital letters O in place of the zeros. It looks like 600, and the
    // message has to quote it and say which value the field keeps.
    expectDialog([](QDialog& dialog) {
        EXPECT_THAT(
            dynamic_cast<QMessageBox&>(dialog).text().toStdString(),
            testing::StartsWith("Size X: \"6OO\" is not a number. The field keeps its value, 600.5."));
        screenshot("typed-number-refused", &dialog);
        findButton("OK", &dialog)->click();
    });
    keyIn("lineEditSheetSizeX", "6OO");
    EXPECT_EQ(shown("lineEditSheetSizeX"), "600.5");
    EXPECT_DOUBLE_EQ(job().sheetSizeX, 600.5);

    // For the resolution "250,0" is whole and counts as 250, while "2,5" is not and leaves the old
    // value.
    keyIn("lineEditDpiX", "250,0");
    const std::string dpiY = shown("lineEditDpiY");
    expectMessage("Dpi Y: \"2,5\" is not a whole number");
    keyIn("lineEditDpiY", "2,5");
    EXPECT_EQ(shown("lineEditDpiY"), dpiY);
    // The job takes the typed resolution and must hold, for the refused one, the value that the
    // field showed before.
    ASSERT_TRUE(pressAccept());
    EXPECT_EQ(job().rasterDpiX, 250);
    EXPECT_EQ(std::to_string(job().rasterDpiY), dpiY);
    EXPECT_DOUBLE_EQ(job().sheetSizeX, 600.5);
}

TEST_F(TypedNumbers, TheFocusPassingThroughTheSheetSizeLeavesTheJobAcceptedAndSaved)
{
    struct Case {
        Stock stock;
        const char* sameX; ///< the shown size of the sheet, 100 x 50 mm, typed again
        const char* sameY;
        const char* otherX;
        double otherMillimetres;
    };
    // In inches the field shows fewer digits than the stored millimetres have.
    for (const Case& c : {Case{{}, "100,0", "50,0", "110,5", 110.5},
                          Case{{"Sheet", 0.125, 0, 0, false}, "3,93701", "1,9685", "4,5", 114.3}}) {
        importAndAccept(dxfPlate(), c.stock);
        open(ComboTab::Properties);
        click(find<QAbstractButton>("checkBoxSheetSizeAuto")); // the size stays that of the job, 100 x 50
        // Both the job and its settings are kept here, to be compared with the file after the
        // host's own save.
        const std::string text = makeAndSave();
        const std::string settings = archiveEntry(project(), "ToolPaths.txt");
        open(ComboTab::Properties);

        auto* sizeX = find<QLineEdit>("lineEditSheetSizeX");
        QApplication::setActiveWindow(Host::mainWindow());
        sizeX->setFocus();
        // Each Tab goes to the widget that has the focus at that moment, so the keys walk on
        // through the panel from field to field without typing anything.
        for (int field = 0; field < 3; ++field)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        sizeX->setFocus();
        // Return without typing ends an entry too, and it must leave the job accepted like the
        // walk before.
        QTest::keyClick(sizeX, Qt::Key_Return);
        keyIn("lineEditSheetSizeX", c.sameX, Qt::Key_Return);
        keyIn("lineEditSheetSizeY", c.sameY);
        EXPECT_EQ(shown("lineEditSheetSizeX"), c.stock.metric ? "100" : "3.93701");
        EXPECT_TRUE(Host::isTabEnabled(ComboTab::Process) && Host::isTabEnabled(ComboTab::Job));
        EXPECT_TRUE(job().makeJob);
        EXPECT_FALSE(job().savedJobOutdated) << "still ready to send";

        // The host's own save: a job that is no longer accepted would not be saved without a question.
        QAction* save = Host::mainWindow()->findChild<QAction*>("Std_Save");
        // The action may become enabled a moment later than the change it depends on, and the
        // shortcut would do nothing until then.
        ASSERT_TRUE(waitUntil([save] { return save->isEnabled(); }));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : Host::mainWindow(), Qt::Key_S, Qt::ControlModifier);
        settle(100);
        // The job may lie in the archive under either of two names. Joining both entries covers
        // both cases, and two copies would make the text differ.
        EXPECT_EQ(archiveEntry(project(), "process.qvj") + archiveEntry(project(), document.name() + ".qvj"),
                  text);
        EXPECT_EQ(archiveEntry(project(), "ToolPaths.txt"), settings);

        // The check from the other side: a size that really differs has to reach the job and
        // withdraw the acceptance at once.
        keyIn("lineEditSheetSizeX", c.otherX);
        EXPECT_NEAR(job().sheetSizeX, c.otherMillimetres, 1e-9);
        EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process));
        EXPECT_FALSE(job().makeJob);
        document.close();
    }
}

TEST_F(TypedNumbers, OnlyAnotherTubeLengthWithdrawsTheAcceptance)
{
    // The part is as high as the tube is round, 50 * pi, so the wrap closes and no question about
    // overlapping comes up.
    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    makeAndSave();
    open(ComboTab::Properties);
    const double length = job().tubeLength;
    QString same = QString::fromStdString(shown("m_lineEditTubeLength"));
    // Writes the shown length in another way with the same value: a shown 157.5 would be typed as
    // 157,5 and a shown 100 as 100,0.
    same = same.contains('.') ? same.replace('.', ',') : same + ",0";

    auto* field = find<QLineEdit>("m_lineEditTubeLength");
    QApplication::setActiveWindow(Host::mainWindow());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    keyIn("m_lineEditTubeLength", same);
    EXPECT_TRUE(Host::isTabEnabled(ComboTab::Process));
    EXPECT_FALSE(job().savedJobOutdated) << same.toStdString() << " is the stored length";
    // Compared exactly, since a length that has only passed through the field must not pick up its
    // rounding.
    EXPECT_EQ(job().tubeLength, length);

    // Not left for Accept to find: a save before it would keep the old length.
    keyIn("m_lineEditTubeLength", "150,5");
    EXPECT_DOUBLE_EQ(job().tubeLength, 150.5);
    EXPECT_FALSE(Host::isTabEnabled(ComboTab::Process));
    EXPECT_FALSE(job().makeJob);
}

TEST_F(TypedNumbers, ATypedCornerRadiusTakesACommaToo)
{
    document = Host::Document::create();
    importByScript(dxfRectangle(0, 0, 100, 50));
    // The tube is 40 mm wide, so a radius of 2.5 mm is well within the half width that limits it.
    chooseStock({"Square", 2, 40});
    click(find<QAbstractButton>("radioTubeCustom"));
    auto* radius = find<QComboBox>("comboCornerRadius");
    keyIn(radius->lineEdit(), "2,5", Qt::Key_Return);
    EXPECT_EQ(radius->currentText(), "2.5");
    // A typed radius may join the list of the field, so the number of items is taken after the
    // accepted entry and compared after the refused one.
    const int items = radius->count();
    expectMessage("Corner Radius: \"r2\" is not a number. The field keeps its value, 2.5.");
    keyIn(radius->lineEdit(), "r2", Qt::Key_Return);
    EXPECT_EQ(radius->currentText(), "2.5");
    EXPECT_EQ(radius->count(), items) << "a refused text is not listed";

    // Whether to add the radius to the catalogue, and what the catalogue lacks for it, are no matter here.
    answerOtherDialogs([](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        QAbstractButton* safe = box.escapeButton();
        (safe != nullptr ? safe : box.button(QMessageBox::Ok))->click();
    });
    // The result is left open, because here it matters only which radius the job gets.
    pressAccept();
    EXPECT_DOUBLE_EQ(job().cornerRadius, 2.5);
}

TEST_F(TypedNumbers, EveryFieldOfASheetJobRefusesWhatLiesOutsideItsRange)
{
    importAndAccept();
    open(ComboTab::Process);
    keyIn("kerfOffset", "0.1");
    open(ComboTab::Properties);
    click(find<QAbstractButton>("checkBoxSheetSizeAuto"));
    // Two plates of 100 mm need more than 200 mm with the gap and the borders. The steps with
    // copies further down use this sheet.
    keyIn("lineEditSheetSizeX", "300"); // room for two copies inside the border
    keyIn("lineEditSheetSizeY", "105,25");
    ASSERT_TRUE(pressAccept());
    std::string saved = makeAndSave();
    std::string settings = archiveEntry(project(), "ToolPaths.txt");
    open(ComboTab::Properties);
    // Two texts refused for different reasons: 60000 is far over the bed, and in "3,175" the comma
    // may group thousands. The picture name is copied into the handler by name, because C++17 does
    // not let a lambda capture a structured binding directly.
    for (const auto& [typed, picture] :
         {std::pair("60000", "typed-number-out-of-range"), std::pair("3,175", "typed-number-thousands")}) {
        expectDialog([picture = picture](QDialog& dialog) {
            screenshot(picture, &dialog);
            findButton("OK", &dialog)->click();
        });
        keyIn("lineEditSheetSizeX", typed);
    }

    using T = ComboTab;
    // In millimetres; the bed is 50 x 25 in.
    expectRefusals(
        {
            {T::Process, nullptr, "kerfOffset", "-0,5",
             "Kerf: \"-0,5\" is out of range: it must be from 0 to 0.254 mm.", nullptr},
            {T::Process, nullptr, "kerfOffset", "0.3", "it must be from 0 to 0.254 mm.", nullptr},
            {T::Process, "Tabs", "tabLength", "-0,5",
             "Tab length: \"-0,5\" is out of range: it must be from 0 to 2.54 mm.", "Done"},
            {T::Process, "Tabs", "tabLength", "3", "it must be from 0 to 2.54 mm.", "Done"},
            {T::Process, "Lead-ins", "leadInLength", "-0,5",
             "Lead-in length: \"-0,5\" is out of range: it must be from 0 to 2.54 mm.", "Done"},
            {T::Process, "Lead-ins", "leadInLength", "5", "it must be from 0 to 2.54 mm.", "Done"},
            {T::Properties, nullptr, "lineEditSheetSizeX", "-0,5",
             "Size X: \"-0,5\" is out of range: it must be above 0 and at most 1270 mm.", nullptr},
            {T::Properties, nullptr, "lineEditSheetSizeX", "0", "it must be above 0 and at most 1270 mm.",
             nullptr},
            {T::Properties, nullptr, "lineEditSheetSizeX", "1300,5", "at most 1270 mm.", nullptr},
            {T::Properties, nullptr, "lineEditSheetSizeY", "700",
             "Size Y: \"700\" is out of range: it must be "
             "above 0 and at most 635 mm.",
             nullptr},
            {T::Properties, nullptr, "lineEditDpiX", "0", "Dpi X: \"0\" is out of range: it must be above 0.",
             nullptr},
            {T::Properties, nullptr, "lineEditDpiY", "2,5",
             "Dpi Y: \"2,5\" is not a whole number. The field keeps its value, 625.\nWrite the number "
             "without "
             "decimals",
             nullptr},
        },
        saved, settings);

    // From here on the job has two copies, so the saved text and the settings are taken again; the
    // earlier ones would no longer match.
    open(ComboTab::Job);
    find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
    keyIn("stepRepeatCountX", "2");
    press("Apply");
    saved = makeAndSave();
    settings = archiveEntry(project(), "ToolPaths.txt");
    // Exactly three digits after one point or comma are refused, even "3,175" in a border field
    // that holds 3.175. The 0.1 typed for the kerf has given way to 0.203 since the stock was
    // accepted. An offset is counted from plate to plate, so it starts at the width of the plate,
    // 100 mm. The buttons in the last rows switch the spacing over to show the field, and back.
    expectRefusals(
        {{T::Job, nullptr, "stepRepeatCountX", "-1",
          "Part Count X: \"-1\" is out of range: it must be at least 1.", "stepRepeatApply"},
         {T::Job, nullptr, "stepRepeatCountY", "0", "Part Count Y: \"0\" is out of range", "stepRepeatApply"},
         {T::Job, nullptr, "stepRepeatCountY", "1.000",
          "Part Count Y: \"1.000\" can be read two ways. The field keeps its value, 1.\nThree digits after a "
          "point "
          "or a comma may group thousands: write 1000.",
          "stepRepeatApply"},
         {T::Process, nullptr, "kerfOffset", "1,250",
          "Kerf: \"1,250\" can be read two ways. The field keeps its value, 0.203.\nThree digits after a "
          "comma may "
          "group thousands: write 1.250 or 1250.",
          nullptr},
         {T::Job, nullptr, "stepRepeatGapX", "-0,5",
          "Gap X: \"-0,5\" is out of range: it must be at least 0 mm.", "stepRepeatApply"},
         {T::Job, nullptr, "stepRepeatBorderY", "-3",
          "Min Border Y: \"-3\" is out of range: it must be at "
          "least 0 mm.",
          "stepRepeatApply"},
         {T::Job, nullptr, "stepRepeatBorderX", "3,175",
          "Min Border X: \"3,175\" can be read two ways. The field keeps its value, 3.175.\nThree digits "
          "after a "
          "comma may group thousands: write 3.175 or 3175.",
          "stepRepeatApply"},
         {T::Job, "stepRepeatByOffset", "stepRepeatOffsetX", "99",
          "Offset X: \"99\" is out of range: it must be at least 100 mm.", "stepRepeatByGap"},
         {T::Job, "stepRepeatAutoFill", "stepRepeatSheetX", "0",
          "Sheet Size X: \"0\" is out of range: it must be above 0 and at most 1270 mm.",
          "stepRepeatAutoFill"},
         {T::Job, "stepRepeatAutoFill", "stepRepeatSheetY", "640", "at most 635 mm.", "stepRepeatAutoFill"}},
        saved, settings);
}

TEST_F(TypedNumbers, ASheetInInchesRefusesASizeOf0OrOverTheBedAndKeepsTheOtherSize)
{
    importAndAccept(dxfPlate(), {"Sheet", 0.125, 0, 0, false});
    open(ComboTab::Properties);
    click(find<QAbstractButton>("checkBoxSheetSizeAuto"));
    keyIn("lineEditSheetSizeX", "10,5");
    keyIn("lineEditSheetSizeY", "5,25");
    ASSERT_TRUE(pressAccept());
    const std::string saved = makeAndSave();
    const std::string settings = archiveEntry(project(), "ToolPaths.txt");
    // The bed is 50 x 25 in.
    using T = ComboTab;
    // The limits apply in the unit of the field: 60 would be a fair size in millimetres but is
    // over the 50 in of the bed. The rows on one size are followed by a check of the stored
    // values, so that a refusal of X cannot have altered Y unnoticed.
    expectRefusals(
        {{T::Properties, nullptr, "lineEditSheetSizeX", "-0,5",
          "Size X: \"-0,5\" is out of range: it must be above 0 and at most 50 in. The field keeps "
          "its value, 10.5.",
          nullptr},
         {T::Properties, nullptr, "lineEditSheetSizeX", "0", "above 0 and at most 50 in.", nullptr},
         {T::Properties, nullptr, "lineEditSheetSizeX", "60", "above 0 and at most 50 in.", nullptr},
         {T::Properties, nullptr, "lineEditSheetSizeY", "25,5",
          "Size Y: \"25,5\" is out of range: it must be above 0 and at most 25 in. The field keeps its "
          "value, 5.25.",
          nullptr}},
        saved, settings);
    // The inches typed at the start, stored as 266.7 and 133.35 mm.
    EXPECT_DOUBLE_EQ(job().sheetSizeX, 10.5 * 25.4);
    EXPECT_DOUBLE_EQ(job().sheetSizeY, 5.25 * 25.4);
}

TEST_F(TypedNumbers, EveryFieldOfATubeJobRefusesWhatLiesOutsideItsRange)
{
    document = Host::Document::create();
    importByScript(dxfRectangle(0, 0, 100, 50));
    chooseStock({"Square", 2, 40});
    // The radius can be typed once the custom tube is chosen. It belongs to a square tube, so this
    // part has its own document, which is closed before the round tube begins.
    click(find<QAbstractButton>("radioTubeCustom"));
    auto* radius = find<QComboBox>("comboCornerRadius");
    keyIn(radius->lineEdit(), "2,5", Qt::Key_Return);
    // A radius of 0 would be allowed, as the range says "at least"; it is the sign that is refused
    // here.
    expectMessage("Corner Radius: \"-0,5\" is out of range: it must be at least 0 mm. The field keeps its "
                  "value, 2.5.");
    keyIn(radius->lineEdit(), "-0,5", Qt::Key_Return);
    EXPECT_EQ(radius->currentText(), "2.5");
    document.close();

    importAndAccept(dxfRectangle(0, 0, 100, 50 * M_PI), {"Round", 2, 50});
    const std::string saved = makeAndSave();
    const std::string settings = archiveEntry(project(), "ToolPaths.txt");
    using T = ComboTab;
    // For a tube the length of a tab starts at 0.025 mm, whereas in a sheet job it may be 0. The
    // entry "0,01" is therefore a proper number that lies just below the range.
    expectRefusals({{T::Properties, nullptr, "m_lineEditTubeLength", "0",
                     "Tube Length: \"0\" is out of range: it must be from 0.025 to 1320.8 mm.", nullptr},
                    {T::Properties, nullptr, "m_lineEditTubeLength", "-0,5",
                     "it must be from 0.025 to 1320.8 mm.", nullptr},
                    {T::Process, "Tabs", "tabLength", "0,01",
                     "Tab length: \"0,01\" is out of range: it must be from 0.025 to 2.54 mm.", "Done"}},
                   saved, settings);
}

TEST_F(TypedNumbers, AKerfOf0TypedIsWarnedOfAsOneFromTheDatabase)
{
    importAndAccept();
    open(ComboTab::Process);
    // A kerf of 0 lies within the range, so it is taken and not refused; the message merely warns
    // that compensation is on and has nothing to work with.
    expectDialog([](QDialog& dialog) {
        EXPECT_THAT(dynamic_cast<QMessageBox&>(dialog).text().toStdString(),
                    testing::StartsWith("The kerf is 0, and Kerf Comp is on."));
        screenshot("kerf-0-typed", &dialog);
        findButton("OK", &dialog)->click();
    });
    keyIn("kerfOffset", "0");
    EXPECT_EQ(job().kerfOffset, 0.0);
    keyIn("kerfOffset", "0,0"); // the same kerf again: no second warning
    // The first press switches the compensation off and brings no message. The second switches it
    // on again, and since the kerf is still 0, the warning comes back.
    press("Kerf Comp ON");
    expectMessage("The kerf is 0, and Kerf Comp is on.");
    press("Kerf Comp ON");
}

} // namespace
} // namespace CindralGui
