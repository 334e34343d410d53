// The widgets of the Process panel.
// Their object names are how scripts and tests find them.
#include "Gui/Panels/Process/ProcessForm.h"

#include "Gui/EditTools/LinkStyle.h"
#include "Gui/Panels/PanelWidgets.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace CindralGui {
namespace {

using EditPage = ProcessForm::EditPage;

// Builds a panel's widgets once, in the constructor, as group boxes stacked in one scrolling
// column, of which showPage() leaves one visible. Each page builder appends its group to m_pages
// through addPage(), and showPage() uses the ProcessPage value as an index there, so the build
// order has to match the enum. The widgets are handed out as public pointers and no signal is
// connected here, so behaviour comes from whoever holds the form. showUnit() and showKerfEnabled()
// change widgets that the page builders create, so they work only once those have run.
struct ModeButton {
    int id = 0;
    QString text;
    QString tip{};
};

// The row has no parent yet. Its widgets get theirs when the caller adds the row to a page's
// layout or sets it on a group box.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

template <typename Widget>
Widget* withTip(Widget* widget, const QString& tip)
{
    widget->setToolTip(tip);
    return widget;
}

// Every page passes the same name, "hint", so a search by that name has to start at one page's
// group to be unambiguous.
void addHint(EditPage& page, QVBoxLayout& column)
{
    page.hint = make<QLabel>("hint");
    page.hint->setWordWrap(true);
    column.addWidget(page.hint);
}

/// The first is checked.
void addModes(EditPage& page, QVBoxLayout& column, const std::vector<ModeButton>& modes)
{
    // A button group is no widget, so no layout adopts it; the page's group box is given as its
    // parent to own it. It is exclusive by default, so checking one mode unchecks the one before.
    page.modes = new QButtonGroup(column.parentWidget());
    auto* row = new QHBoxLayout;
    for (const ModeButton& mode : modes) {
        QPushButton* button = withTip(new QPushButton(mode.text), mode.tip);
        button->setCheckable(true);
        // Compares addresses, which works only because the loop variable is a reference into the
        // vector. With a copy, no button would start checked.
        button->setChecked(&mode == &modes.front());
        // The id is given explicitly because it is not the position in the row: the offsets page
        // lists 1, 2, 0.
        page.modes->addButton(button, mode.id);
        row->addWidget(button);
    }
    column.addLayout(row);
}

// Without withCancel, page.cancel keeps its null default, as on the offsets and 2D cuts pages, so
// code that treats all pages alike has to test it.
void addExits(EditPage& page, QVBoxLayout& column, bool withCancel)
{
    page.done = new QPushButton(ProcessForm::tr("Done"));
    QHBoxLayout* row = rowOf({page.done});
    if (withCancel) {
        page.cancel = new QPushButton(ProcessForm::tr("Cancel"));
        row->addWidget(page.cancel);
    }
    column.addSpacing(8);
    column.addLayout(row);
}

} // namespace

ProcessForm::ProcessForm(QWidget* panel)
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    // These five calls fill m_pages from index 0 (Main) to 4 (Cut2D). A new page needs its call at
    // the place of its enum value, or the pages after it open under the wrong number.
    addMainPage();
    addTabsPage();
    addLeadInsPage();
    addOffsetsPage();
    addCut2DPage();
    // The stretch takes the height left over, so the visible page stays at the top of the column.
    m_column->addStretch();

    QScrollArea* scroller = makeScroller(content);
    addPanelFrame(panel)->addWidget(scroller);
    // Gives the unit labels their text before the width is fitted; measured without it, the rows
    // would come out too narrow.
    showUnit(false);
    fitScrollerWidth(scroller); // While no page is hidden, so that it fits the widest.
    showPage(ProcessPage::Main);
}

// The layout is created on the group box, so column.parentWidget() is that box. addModes() and
// addMainPage() rely on this to find an owner for their button groups.
QVBoxLayout* ProcessForm::addPage(const char* name, const QString& title)
{
    auto* group = make<QGroupBox>(name, title);
    group->setStyleSheet(kGroupStyle);
    m_column->addWidget(group);
    m_pages.push_back(group);
    auto* column = make<QVBoxLayout>("KestTabEdit-vblWidget", group);
    column->setContentsMargins(6, 10, 6, 6);
    return column;
}

// The button's id is the number of the page it opens, so a click can be cast back to ProcessPage.
// The column may belong to a nested box, since the entries are joined by entryButtons and not by
// their layout.
QPushButton* ProcessForm::addEntry(QVBoxLayout& column, ProcessPage page, const QString& text,
                                   const QString& tip, const char* icon) const
{
    QPushButton* button = withTip(new QPushButton(QIcon(icon), text), tip);
    button->setIconSize({32, 32});
    button->setFlat(true);
    button->setStyleSheet(kLinkStyle);
    entryButtons->addButton(button, static_cast<int>(page));
    column.addWidget(button);
    return button;
}

void ProcessForm::addMainPage()
{
    QVBoxLayout& column = *addPage("pageEditTools", tr("Edit Tools"));
    // Has to exist before the first addEntry(), which adds its button to it.
    entryButtons = new QButtonGroup(column.parentWidget());
    addEntry(column, ProcessPage::Tabs, tr("Tabs"), tr("Insert, move, delete and configure tabs."),
             ":/icons/Tabs.png");
    addEntry(
        column, ProcessPage::LeadIns, tr("Lead-ins"),
        tr("EXPERIMENTAL-FEATURE\nAdd or Remove Lead-Ins from cut contours.\nEach lead-ins will have its own "
           "length."),
        ":/icons/Lead-Ins.png");
    QPushButton* offsetsEntry = addEntry(column, ProcessPage::Offsets, tr("Offsets"), {}, "");
    // The page behind this entry is still built, which keeps Cut2D at index 4. Being hidden
    // explicitly, the button stays hidden when the main page is shown again.
    offsetsEntry->setEnabled(false);
    offsetsEntry->hide();

    kerfOn =
        withTip(make<QCheckBox>("kerfcomp", tr("Kerf Comp ON")),
                tr("Apply kerf compensation automatically to closed contour cut entities when making the "
                   ".kest file."));
    kerf = withTip(make<LengthField>("kerfOffset"),
                   tr("Enter size of kerf. The offset will be 1/2 the size of the kerf."));
    // Leaves room for eight characters in the field's own font, so a value such as 0.007874 is not
    // cut off.
    kerf->setMinimumWidth(kerf->fontMetrics().horizontalAdvance("0.000000"));
    m_kerfUnit = make<QLabel>("kerfUnit");
    auto* kerfGroup = make<QGroupBox>("kerfCompensation", tr("Kerf Compensation"));
    QHBoxLayout* kerfRow = rowOf({kerfOn, kerf, m_kerfUnit});
    kerfRow->addStretch();
    kerfGroup->setLayout(kerfRow);
    column.addWidget(kerfGroup);

    // The 2D cuts entry lives inside this box, so hiding the box hides the entry too.
    roundTubeOptions = make<QGroupBox>("roundTubeOptions", tr("Round Tube Options"));
    addEntry(*new QVBoxLayout(roundTubeOptions), ProcessPage::Cut2D, tr("2D Cuts"),
             tr("Select contours that will be cut without rotating the tube."), ":/icons/2DCut.png");
    column.addWidget(roundTubeOptions);
}

void ProcessForm::addTabsPage()
{
    QVBoxLayout& column = *addPage("pageTabs", tr("Tabs Editing"));
    addHint(tabs, column);
    m_tabLengthCaption = make<QLabel>("tabLengthCaption");
    tabLength =
        withTip(make<LengthField>("tabLength"),
                tr("Enter the length of a tab. Note: the tab length will be compensated by the kerf size."));
    column.addLayout(rowOf({m_tabLengthCaption, tabLength}));
    addModes(tabs, column, {{0, tr("Insert")}, {1, tr("Move")}, {2, tr("Delete")}});

    deleteAll =
        withTip(new QPushButton(tr("Delete All Tabs")), tr("Deletes all tabs including automatic tabs."));
    resetTabs = withTip(new QPushButton(tr("Reset tabs")),
                        tr("Deletes all manual tabs and recalulates all automatic tabs."));
    column.addLayout(rowOf({deleteAll, resetTabs}));

    threeTabs = new QRadioButton(tr("3 Tabs"));
    fourTabs = new QRadioButton(tr("4 Tabs"));
    automaticTabs = make<QGroupBox>("autoTabs", tr("Number of Automatic Tabs"));
    automaticTabs->setLayout(rowOf({threeTabs, fourTabs}));
    // Radio buttons exclude each other among siblings, and setLayout() has just made both of them
    // children of this box. One of the two is therefore checked from the start.
    threeTabs->setChecked(true);
    column.addWidget(automaticTabs);
    addExits(tabs, column, true);
}

void ProcessForm::addLeadInsPage()
{
    QVBoxLayout& column = *addPage("pageLeadIns", tr("Lead-Ins Editing"));
    addHint(leadIns, column);
    m_leadInCaption = make<QLabel>("leadInCaption");
    leadInLength =
        withTip(make<LengthField>("leadInLength"),
                tr("EXPERIMENTAL-FEATURE\nEnter the length of the Lead-Ins. Each lead-in will can have "
                   "its own length.\nIf you just want to move the start point, make the length 0.0."));
    column.addLayout(rowOf({m_leadInCaption, leadInLength}));

    const QString addTip =
        tr("EXPERIMENTAL-FEATURE\nAdd Lead-in by clicking on a cut contour.\n"
           "Use Add to change length of existing Lead-in by clicking on it.\n\n"
           "The lead-in will be perpendicular to this point.\n"
           "This point will become the start point of the contour.\n"
           "If you click on a tab, then the tab will be both a lead-in and a tab.\n"
           "For tubes, you can have two lead-ins on the outer contour, a left-side and right-side.\n"
           "If you select Common Line Cut, no lead-ins with length should be added to the outer contour.");
    const QString removeTip =
        tr("EXPERIMENTAL-FEATURE\nRemove Lead-in by clicking on it.\nIf the lead-in is also "
           "a tab, just the lead-in will be removed, the tab will remain.");
    // The ids skip 1: Add and Remove share 0 and 2 with Insert and Delete on the tabs page, and
    // there is no counterpart to Move.
    addModes(leadIns, column, {{0, tr("Add"), addTip}, {2, tr("Remove"), removeTip}});
    addExits(leadIns, column, true);
}

void ProcessForm::addOffsetsPage()
{
    QVBoxLayout& column = *addPage("pageOffsets", tr("Offsets Editing"));
    addHint(offsets, column);
    // Inside comes first and so starts checked, although No Offset has id 0. The group's checked
    // id is therefore 1 at the start.
    addModes(offsets, column, {{1, tr("Inside")}, {2, tr("Outside")}, {0, tr("No Offset")}});
    addExits(offsets, column, false);
}

void ProcessForm::addCut2DPage()
{
    QVBoxLayout& column = *addPage("pageCut2D", tr("2D Cuts Editing"));
    addHint(cut2D, column);
    addModes(cut2D, column, {{0, tr("Select")}, {1, tr("UnSelect")}});
    addExits(cut2D, column, false);
}

// Hiding comes first because the loop covers the requested page as well. A value with no page
// built for it makes at() throw, by which time all the pages are hidden.
void ProcessForm::showPage(ProcessPage page) const
{
    for (QWidget* other : m_pages)
        other->hide();
    m_pages.at(static_cast<std::size_t>(page))->show();
}

// Changes only the texts. The numbers in the length fields are not converted here, so the caller
// has to rewrite them when the unit changes.
void ProcessForm::showUnit(bool inches) const
{
    m_kerfUnit->setText(inches ? tr("in") : tr("mm"));
    m_tabLengthCaption->setText(inches ? tr("Tab length (in):") : tr("Tab length (mm):"));
    m_leadInCaption->setText(inches ? tr("Length (in):") : tr(" Length (mm):"));
}

// The check box itself stays enabled, so that compensation can be switched on again.
void ProcessForm::showKerfEnabled(bool enabled) const
{
    kerf->setEnabled(enabled);
    m_kerfUnit->setEnabled(enabled);
}

} // namespace CindralGui
