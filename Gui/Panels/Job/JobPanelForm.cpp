// The widgets of the Job panel, and which of them show and work for which stock.
// Their object names are how scripts and tests find them.
#include "Gui/Panels/Job/JobPanelForm.h"

#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/EditTools/LinkStyle.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/Panels/KestTabBase.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Gui/Preview/JobSummaryView.h"
#include "Support/Environment.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace CindralGui {
namespace {

// The values are the row numbers in the grid. addCaptions() counts up from Header to Border, so a
// row put in between needs a caption at the same place in its list.
enum Row { Header, Part, Sheet, Count, Offset, Gap, Border, Fill, Slews, CommonLine };

// Used for stored values and for results alike. The rounding touches the shown text only, since
// each field is also given the unrounded length.
constexpr int kDecimals = 3;
// At 1366 x 768 the panel holds the whole summary of a sheet's job without scrolling only with these sizes.
constexpr int kIconSize = 24;
/// Beside the captions "X" and "Y".
constexpr int kGridIconSize = 20;
constexpr QMargins kGroupMargins{5, 3, 5, 3};
constexpr int kGroupSpacing = 4;
// The least width of a link button, before scaling; a longer text makes the button wider.
constexpr int kLinkWidth = 150;
// Before scaling by buttonScale(), like the icon size below.
constexpr QSize kActionSize{120, 100};
constexpr QSize kSendIconSize{60, 40};

/// A link's colours only: on a transparent background the box itself would vanish.
constexpr const char* kLinkBoxStyle = "QCheckBox {color: #0033ff;} QCheckBox:disabled {color: #808080;} "
                                      "QCheckBox:hover {color: #0099ff; text-decoration: underline;}";
/// Disabled fields show results, which the usual grey makes hard to read. A read-only field shows what the
/// job measures: it is written like a caption, so that nobody tries to type into it.
constexpr const char* kStepRepeatStyle =
    "QGroupBox::title:hover {color: #0099ff; text-decoration: underline;} "
    "QLineEdit:disabled, QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled {color: #707070;} "
    "QLineEdit[readOnly=\"true\"] {background: transparent; border: 1px solid transparent;}";

// The colours go into a style sheet as text. `points` is the largest font size; styleAsAction()
// goes below it when the text is too wide.
struct ActionLook {
    const char* background;
    const char* hover;
    const char* text;
    int points;
};

constexpr ActionLook kGreen{"rgba(112, 180, 69, 255)", "rgba(112,210,69,255)", "white", 20};
constexpr ActionLook kYellow{"rgba(242, 231, 0, 255)", "rgba(242,242,0,255)", "black", 16};

// Asks only whether the variable is set; its value plays no part.
bool isFactory()
{
    return Support::environment("ORVANE_FACTORY").has_value();
}

// Sets the text at once, because styleAsLink() and styleAsAction() measure it.
template <typename Button>
Button* makeButton(const char* name, const QString& text, const QString& tip)
{
    auto* button = make<Button>(name);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

void styleAsLink(QPushButton* button, const char* icon)
{
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(kIconSize, kIconSize) * buttonScale());
    button->setFlat(true);
    button->setStyleSheet(kLinkStyle);
    // Comes after the icon and the style, which both change the size hint. At a scale of 1, a
    // button that needs 170 pixels gets 170, and one that needs 120 gets 150, so a long
    // translation is not cut off.
    button->setFixedWidth(std::max(kLinkWidth * buttonScale(), button->sizeHint().width()));
}

// The button needs its text and its object name beforehand: the text decides the font size, and
// the name ties the style sheet to this one button.
void styleAsAction(QAbstractButton* button, const ActionLook& look)
{
    constexpr int kPadding = 12;
    constexpr int kSmallestPoints = 8;
    const int scale = buttonScale();
    button->setFixedSize(kActionSize * scale);

    // Where Calibri is missing, a wider font takes its place.
    QFont font("Calibri", look.points, QFont::Bold);
    // Measures the widest line of the text, since line breaks count here. At a scale of 1 the
    // button is 120 pixels wide, which leaves 108 for the text. The search ends at 8 points, even
    // if the text is still too wide.
    while (font.pointSize() > kSmallestPoints &&
           QFontMetrics(font).size(0, button->text()).width() > button->width() - kPadding)
        font.setPointSize(font.pointSize() - 1);
    // The first arg() fills %1 to %4 together, and each later one takes the lowest number left: %5
    // the font size, %6 the border, %7 the corner radius. At a scale of 2 the border is 2 pixels
    // wide and the radius 10.
    button->setStyleSheet(QString("#%1 {background-color: %2; color: %3; font: bold %5pt 'Calibri'; "
                                  "border: %6px solid rgba(112,100,69,255); border-radius: %7px;} #%1:hover "
                                  "{background-color: %4;}")
                              .arg(button->objectName(), look.background, look.text, look.hover)
                              .arg(font.pointSize())
                              .arg(scale)
                              .arg(5 * scale));
}

// Without margins the frame takes no more room than its content, so it serves as a named holder
// and does not shift the layout.
QWidget* makeFrame(const char* name, const char* layoutName, QWidget* content)
{
    auto* frame = make<QWidget>(name);
    auto* layout = make<QVBoxLayout>(layoutName, frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return frame;
}

} // namespace

// Builds from the inside out: first the group with its three parts, then the frame that holds it.
// The calls at the end set the state for a sheet with Step & Repeat off; they touch widgets from
// all the parts, so they have to follow the building.
JobPanelForm::JobPanelForm(QWidget* panel)
{
    auto* group = make<QGroupBox>("groupboxJob", tr("Job"));
    group->setStyleSheet(kGroupStyle);
    auto* column = make<QVBoxLayout>("pJobLayout", group);
    column->setContentsMargins(kGroupMargins);
    column->setSpacing(kGroupSpacing);
    column->addLayout(makePreviewRow());
    column->addWidget(makeStepRepeatFrame());
    // The stretch of 1 gives spare height to the job information, and the rows above keep theirs.
    column->addWidget(makeJobInfoFrame(), 1);

    // In a low window the settings scroll, while the buttons that act on them stay in sight: a button cut
    // off at the edge of the scrolled part would leave a click on its hidden half to the one below it.
    QVBoxLayout* main = addPanelFrame(panel);
    m_scroller = makeScroller(group);
    main->setSpacing(2);
    main->addWidget(m_scroller, 1);
    auto* stepRepeatButtons = make<QHBoxLayout>("pStepRepeatHLayout");
    // makeStepRepeatFrame() has made both buttons without placing them, so it must have run before
    // this.
    stepRepeatButtons->addWidget(apply);
    stepRepeatButtons->addWidget(deleteCopies);
    main->addLayout(stepRepeatButtons);
    main->addLayout(makeActionRow(panel));

    // A sheet until showStockType() is told otherwise. This also sets m_tube, which the limit of
    // the sheet size reads.
    showStockType(false);
    enableEntries();
    offerStepModel(false);
}

// Makes the links above the settings. The row is returned without a parent and gets one when the
// constructor adds it to the column.
QLayout* JobPanelForm::makePreviewRow()
{
    preview = makeButton<QPushButton>("previewButton", tr("Show Job Preview"),
                                      tr("Toggle showing and hiding the preview."));
    styleAsLink(preview, ":/icons/Preview.png");
    showSlews =
        makeButton<QCheckBox>("showSlews", tr("Show Slews"), tr("Show slew motion between contours."));
    showStepModel =
        makeButton<QCheckBox>("showStepModel", tr("Show STEP Model"), tr("Show the imported STEP model."));
    for (QCheckBox* box : {showSlews, showStepModel})
        box->setStyleSheet(kLinkBoxStyle);
    rotatePreview = makeButton<QPushButton>("rotatePreview", tr("Rotate Preview"),
                                            tr("Rotate tube preview around X axis."));
    styleAsLink(rotatePreview, ":/icons/PreviewRotate.png");
    // Turning the preview makes sense for a tube only, and the form starts with a sheet.
    rotatePreview->hide();

    auto* row = make<QHBoxLayout>("hLayout");
    for (QWidget* widget :
         std::initializer_list<QWidget*>{preview, showSlews, showStepModel, rotatePreview}) {
        // Of the four, only the preview button works from the start.
        widget->setEnabled(widget == preview);
        row->addWidget(widget);
    }
    row->addStretch();
    return row;
}

// Fills the grid in steps that build on each other: the captions, the two columns, the limits of
// their fields, then the options. The group starts unticked, and Qt then disables what it holds.
QWidget* JobPanelForm::makeStepRepeatFrame()
{
    stepRepeat = make<QGroupBox>("groupBoxStepRepeat", tr("Step && Repeat"));
    stepRepeat->setCheckable(true);
    stepRepeat->setChecked(false);
    stepRepeat->setStyleSheet(QString(kGroupStyle) + kStepRepeatStyle);

    m_grid = make<QGridLayout>("gridStepRepeat");
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(1);
    addCaptions();
    m_x = addColumn(1, "X", tr("Minimum distance from edge of material on both sides."));
    m_y = addColumn(2, "Y", tr("Minimum distance from edge of material on top and bottom."));
    // The limits are attached once the column is complete, because the limit of the offset reads
    // the part field.
    guardEntries(m_x, "X");
    guardEntries(m_y, "Y");
    addOptions();

    // Made here but placed by the constructor below the scrolled part, outside this group. The
    // group's tick therefore does not reach the two buttons, and enableEntries() switches them.
    apply = makeButton<QPushButton>(
        "stepRepeatApply", tr("Apply"),
        tr("Step and Repeat the part based on the settings to create multiple parts."));
    deleteCopies = makeButton<QPushButton>(
        "stepRepeatDelete", tr("Delete"),
        tr("Set part count to 1 x 1 to produce only one part while maintaining Min Border."));

    auto* column = make<QVBoxLayout>("pStepRepeatGroupLayout", stepRepeat);
    column->setContentsMargins(kGroupMargins);
    column->setSpacing(kGroupSpacing);
    // The fields become children of the group box here, when the grid joins its layout. The tab
    // order below needs that, because Qt links only widgets of one window.
    column->addLayout(m_grid);

    // Row by row, where Qt would go column by column.
    const std::vector<QWidget*> order{m_x.sheet,  m_y.sheet,  m_x.count, m_y.count, byOffset,
                                      m_x.offset, m_y.offset, byGap,     m_x.gap,   m_y.gap,
                                      m_x.border, m_y.border, autoFill};
    // Links each field to the one before it, so a new field has to go into the list at its place
    // on the screen. The part sizes are left out because Tab is meant to pass them by.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return makeFrame("stepRepeatFrame", "pStepRepeatLayout", stepRepeat);
}

void JobPanelForm::addCaptions()
{
    m_icon = make<QLabel>("stepRepeatIcon");
    m_icon->setFixedSize(kGridIconSize, kGridIconSize);
    m_icon->setScaledContents(true);
    m_sheetCaption = make<QLabel>("stepRepeatSheetCaption");
    byOffset = make<QRadioButton>("stepRepeatByOffset", tr("Offset"));
    byGap = make<QRadioButton>("stepRepeatByGap", tr("Gap"));
    // The two radio buttons share a parent and so exclude each other. That is why the rest of the
    // form asks byGap alone: not by gap means by offset.
    byGap->setChecked(true);

    int row = Header;
    // The order has to match Row from Header to Border, as the row number simply counts up: the
    // icon lands in row 0 and "Min Border" in row 6.
    for (QWidget* caption : std::initializer_list<QWidget*>{m_icon, new QLabel(tr("Part Size")),
                                                            m_sheetCaption, new QLabel(tr("Part Count")),
                                                            byOffset, byGap, new QLabel(tr("Min Border"))})
        m_grid->addWidget(caption, row++, 0, Qt::AlignLeft);
    // Column 3 lies to the right of X and Y. The count has no unit and so no label. The labels are
    // kept, because showStored() rewrites them when the unit changes.
    for (const Row withUnit : {Part, Sheet, Offset, Gap, Border})
        m_grid->addWidget(m_unitLabels.emplace_back(new QLabel(tr("mm"))), withUnit, 3, Qt::AlignLeft);
}

// Makes one column of the grid, 1 for X and 2 for Y; column 0 holds the captions. The pointers
// come back together, so that entries() and showResults() can treat both axes alike.
JobPanelForm::Column JobPanelForm::addColumn(int index, const QString& axis, const QString& borderTip)
{
    // Names a field after its row and axis, such as "stepRepeatSheetX", and hands it back in its
    // own type, so that one helper serves both length fields and the plain count.
    const auto add = [&](auto* field, Row row, const char* name, const QString& tip) {
        field->setObjectName(QString("stepRepeat") + name + axis);
        field->setToolTip(tip);
        // Keeps room for four digits before the point and five after it, in the field's own font.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance("0000.00000"));
        m_grid->addWidget(field, row, index);
        return field;
    };
    Column column;
    column.header = new QLabel(axis);
    m_grid->addWidget(column.header, Header, index, Qt::AlignHCenter | Qt::AlignBottom);
    column.part = add(new LengthField, Part, "Part", tr("%1 dimension of part to be repeated.").arg(axis));
    column.part->setReadOnly(true);
    column.part->setFocusPolicy(Qt::ClickFocus); // Tab passes it by, and a click can still copy the size.
    column.sheet =
        add(new LengthField, Sheet, "Sheet", tr("%1 dimension of the sheet of material.").arg(axis));
    // A plain line edit, because a count is not a length: it has no unit and is not converted.
    column.count =
        add(new QLineEdit, Count, "Count", tr("Number of parts to place along the %1 axis.").arg(axis));
    column.offset = add(
        new LengthField, Offset, "Offset",
        tr("Offset distance from the start of the part to the start of the next part in the %1 direction.")
            .arg(axis));
    column.gap = add(new LengthField, Gap, "Gap", tr("Gap between parts in the %1 direction.").arg(axis));
    column.border = add(new LengthField, Border, "Border", borderTip);
    return column;
}

// Gives each field its limits as a function, not as a number, because the unit, the kind of stock
// and the part's size change after the form is built.
void JobPanelForm::guardEntries(const Column& column, const QString& axis)
{
    // In the unit shown. The sheet lies on the bed, or the tube within the machine's longest; copies may
    // touch but never overlap, so an offset is at least the part's size.
    const bool x = axis == "X";
    // m_unit holds the millimetres in one shown unit, so exactly 1.0 means millimetres.
    const auto unit = [this] { return m_unit == 1.0 ? tr("mm") : tr("in"); };
    guardNumberField(column.sheet, tr("Sheet Size %1").arg(axis), NumberKind::Decimal, [this, x, unit] {
        const Materials::MachineLimits inches = Materials::readMachineLimits();
        // Y is held to the bed for either kind of stock, though its field is hidden for a tube. X
        // is held to the longest tube or to the bed.
        const double largest = !x ? inches.bedSizeY : m_tube ? inches.maxTubeLength : inches.bedSizeX;
        // From inches to millimetres, then to the unit shown: a bed of 24 in allows 609.6 when
        // millimetres are shown, and 24 when inches are.
        return aboveUpTo(0.0, largest * Geometry::kMmPerInch / m_unit, unit());
    });
    guardNumberField(column.count, tr("Part Count %1").arg(axis), NumberKind::Whole,
                     [] { return atLeast(1.0); });
    // Reads the part's size from its field, which is in the shown unit like the offset. A blank
    // part field gives a lower limit of 0.
    guardNumberField(
        column.offset, tr("Offset %1").arg(axis), NumberKind::Decimal,
        [part = column.part, unit] { return atLeast(typedNumber(part->text()).value_or(0.0), unit()); });
    guardNumberField(column.gap, tr("Gap %1").arg(axis), NumberKind::Decimal,
                     [unit] { return atLeast(0.0, unit()); });
    guardNumberField(column.border, tr("Min Border %1").arg(axis), NumberKind::Decimal,
                     [unit] { return atLeast(0.0, unit()); });
}

bool JobPanelForm::checkEntries() const
{
    bool allRead = true;
    for (const Column& column : {m_x, m_y})
        for (QLineEdit* field : std::initializer_list<QLineEdit*>{column.sheet, column.count, column.offset,
                                                                  column.gap, column.border})
            allRead = checkNumberField(field) && allRead;
    // True only when all ten fields passed, those hidden for a tube included.
    return allRead;
}

void JobPanelForm::addOptions()
{
    autoFill = makeButton<QCheckBox>(
        "stepRepeatAutoFill", tr("Auto Fill"),
        tr("Auto fills sheet with as many parts as possible while maintaining the Min Border."));
    center = makeButton<QCheckBox>("stepRepeatCenter", tr("Center"),
                                   tr("With Auto Fill enabled, centers all parts in the sheet or tube."));
    avoidCutParts = makeButton<QCheckBox>(
        "stepRepeatAvoidCutParts", tr("Intelligent Slews"),
        tr("EXPERIMENTAL-FEATURE\nWith Intelligent Slews enabled, the movement between parts will attempt to "
           "avoid an already cut part. It will slew around the part instead of over it."));
    commonLine = makeButton<QCheckBox>(
        "stepRepeatCommonLine", tr("Common Line Cut"),
        tr("EXPERIMENTAL-FEATURE\nWith Common Line Cut enabled, only one cut will be made between adjacent "
           "parts.\nIt is up to the user to make sure the left and right cut off sides of the tube\nare "
           "identical before enabling this feature.\nThe Gap will be set to the kerf offset when enabling "
           "this feature so the left and\nright cut lines end up on top of each other.\n"
           "Do not use Lead-In on the sides of the tube when using this feature."));
    // Auto Fill spans columns 0 and 1, Center columns 2 and 3, so the two share a row without
    // widening the columns of the fields.
    m_grid->addWidget(autoFill, Fill, 0, 1, 2, Qt::AlignLeft);
    m_grid->addWidget(center, Fill, 2, 1, 2, Qt::AlignLeft);
    m_grid->addWidget(avoidCutParts, Slews, 0, 1, 2, Qt::AlignLeft);
    m_grid->addWidget(commonLine, CommonLine, 0, 1, 2, Qt::AlignLeft);
}

// Builds the summary and lets its height follow its text. Each time the document's size changes,
// the least height of the view is set anew.
QWidget* JobPanelForm::makeJobInfoFrame()
{
    jobInfo = makeJobSummaryView();
    // The margin is part of the document's size, so the height worked out below includes it.
    jobInfo->document()->setDocumentMargin(2);
    // As high as its lines, so that none of them hides behind a scroll bar; a low window scrolls the panel.
    QObject::connect(jobInfo->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                     jobInfo, [view = jobInfo](const QSizeF& size) {
                         // Rounded up, plus the frame above and below: a document 200.4 pixels
                         // high in a frame of 1 pixel needs 203. Rounding down could bring the
                         // scroll bar back.
                         view->setMinimumHeight(static_cast<int>(std::ceil(size.height())) +
                                                2 * view->frameWidth());
                     });
    auto* group = make<QGroupBox>("groupBoxJobInfo", tr("Job Information"));
    auto* layout = make<QVBoxLayout>("pJobInfoGroupBoxLayout", group);
    layout->setContentsMargins(kGroupMargins);
    layout->addWidget(jobInfo);
    return makeFrame("jobInfoFrame", "pJobInfoLayout", group);
}

// Make is shown in any case. Send and the service job each depend on an environment variable of
// their own.
QLayout* JobPanelForm::makeActionRow(QWidget* panel)
{
    makeJob =
        makeButton<QPushButton>("makeButton", tr("Make\nand Save"), tr("Make and Save the .KEST file."));
    styleAsAction(makeJob, kGreen);

    auto* sendButton =
        makeButton<QToolButton>("sendButton", tr("Send"), tr("Send the .KEST file to a Cindral."));
    sendButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sendButton->setIcon(QIcon(":/icons/Cindral.png"));
    sendButton->setIconSize(kSendIconSize * buttonScale());
    send = sendButton;
    styleAsAction(send, kGreen);
    // Has to follow styleAsAction(), which replaces the whole style sheet; this adds a rule to it.
    send->setStyleSheet(send->styleSheet() + "QToolButton {padding-top: 10px;}");

    makeServiceJob = makeButton<QPushButton>(
        "makeServiceJobButton", tr("Make\nService\nJob"),
        tr("FACTORY-ONLY\nMake a service job that will run commands on the machine and output results to HMI "
           "and/or Pellorin. It replaces the normal job file with the file containing the Qvarel commands."));
    styleAsAction(makeServiceJob, kYellow);

    auto* row = make<QHBoxLayout>("hbl");
    row->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    row->addWidget(makeJob);
    for (const auto& [button, variable] :
         {std::pair(send, "ORVANE_KESTSERVER"), std::pair(makeServiceJob, "ORVANE_SERVICE")}) {
        // A hidden button gets the panel as its parent too. It is in no layout that would give it
        // one, and without a parent nothing would delete it along with the panel.
        button->setParent(panel);
        if (Support::environment(variable))
            row->addWidget(button);
        else
            button->hide();
    }
    return row;
}

// Reads the fields as they stand, with lengths in millimetres whatever unit is shown. It checks no
// limits; that is the work of checkEntries().
StepRepeat::Entries JobPanelForm::entries() const
{
    // What is no count counts as 0, which the rules raise to 1.
    const auto count = [](const QLineEdit& field) {
        return static_cast<int>(typedNumber(field.text(), NumberKind::Whole).value_or(0.0));
    };
    const auto length = [this](const LengthField* field) {
        // Prefers the exact length behind a shown text. 10 mm shows as 0.394 in, and reading that
        // back would give 10.0076 mm. A typed number is multiplied by the unit, so 2 in becomes
        // 50.8, and a field without a number gives 0.
        return field->shownLength().value_or(field->number().value_or(0.0) * m_unit);
    };
    const auto read = [&](const Column& column) {
        return StepRepeat::Column{length(column.part),   length(column.sheet), count(*column.count),
                                  length(column.offset), length(column.gap),   length(column.border)};
    };
    // The order is that of the members of StepRepeat::Entries.
    return {read(m_x), read(m_y), byGap->isChecked(), autoFill->isChecked(), center->isChecked(), m_unit};
}

void JobPanelForm::showStored(const StepRepeat::Entries& entries)
{
    // Set before the fields are written, because their texts below are worked out with it.
    m_unit = entries.unit;
    for (QLabel* label : m_unitLabels)
        label->setText(m_unit == 1.0 ? tr("mm") : tr("in"));
    // Copies each column, which costs little: it holds pointers, so the same widgets are written.
    // Unlike showResults(), this also fills the part sizes and overwrites each field, whatever the
    // operator has typed.
    for (const auto& [column, values] : {std::pair(m_x, entries.x), std::pair(m_y, entries.y)}) {
        for (const auto& [field, length] :
             {std::pair(column.part, values.part), std::pair(column.sheet, values.sheet),
              std::pair(column.offset, values.offset), std::pair(column.gap, values.gap),
              std::pair(column.border, values.border)})
            field->showLength(length, KestTabBase::formatNumber(length / m_unit, kDecimals));
        column.count->setText(QString::number(values.count));
    }
    checkSilently(autoFill, entries.autoFill);
    checkSilently(center, entries.center);
}

// Writes back what the rules made of the entries, but leaves a typed text alone where its value
// has not changed. With inches shown, a typed "2" that comes back as 50.8 mm stays "2" and does
// not turn into "2.000".
void JobPanelForm::showResults(const StepRepeat::Entries& entries)
{
    // Read before anything is written; afterwards the old values would be gone and there would be
    // nothing to compare with.
    const StepRepeat::Entries before = this->entries();
    const auto show = [this](const Column& column, const StepRepeat::Column& old,
                             const StepRepeat::Column& now) {
        // Pointers to members let one loop take the same value from the old and the new column.
        // The part's size is missing because it is measured and not a result.
        for (const auto& [field, value] : {std::pair(column.sheet, &StepRepeat::Column::sheet),
                                           std::pair(column.offset, &StepRepeat::Column::offset),
                                           std::pair(column.gap, &StepRepeat::Column::gap),
                                           std::pair(column.border, &StepRepeat::Column::border)})
            if (now.*value != old.*value || !field->isEnabled() || !field->number())
                field->showLength(now.*value, QString::number(now.*value / m_unit, 'f', kDecimals));
        column.count->setText(QString::number(now.count));
    };
    show(m_x, before.x, entries.x);
    show(m_y, before.y, entries.y);
}

// Switches the form between sheet and tube. For a tube the X column stands for the length and the
// Y column is hidden, not cleared, so entries() still reads its values.
void JobPanelForm::showStockType(bool tube)
{
    m_tube = tube;
    m_icon->setPixmap(QPixmap(tube ? ":/icons/StepAndRepeatTube.png" : ":/icons/StepAndRepeat.png"));
    m_sheetCaption->setText(tube ? tr("Tube Length") : tr("Sheet Size"));
    m_x.sheet->setAccessibleName(tube ? tr("Tube Length") : tr("Sheet Size X"));
    m_x.sheet->setToolTip(tube ? tr("Length of tube material.")
                               : tr("X dimension of the sheet of material."));
    autoFill->setText(tube ? tr("Auto Fill Tube") : tr("Auto Fill Sheet"));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_y.header, m_y.part, m_y.sheet, m_y.count,
                                                           m_y.offset, m_y.gap, m_y.border})
        widget->setHidden(tube);
    // The two experimental options never show together: this one is for sheets in the factory,
    // Common Line Cut for tubes.
    avoidCutParts->setHidden(tube || !isFactory());
    commonLine->setHidden(!tube);
}

// Works out the state from three buttons: the group's own tick, Auto Fill and Gap. It has to run
// after a change to any of them, or fields stay open that no longer count as input.
void JobPanelForm::enableEntries()
{
    const bool on = stepRepeat->isChecked();
    for (const Column& column : {m_x, m_y}) {
        // Auto Fill works out the count from the sheet's size, and without it the count is given.
        // So one of the two is open for typing and the other shows a result.
        column.sheet->setEnabled(on && autoFill->isChecked());
        column.count->setEnabled(on && !autoFill->isChecked());
        // Gap and offset describe the same spacing, offset being the part's size plus the gap, so
        // just one of them can be typed.
        column.gap->setEnabled(on && byGap->isChecked());
        column.offset->setEnabled(on && !byGap->isChecked());
    }
    center->setEnabled(on && autoFill->isChecked());
    // Outside the group, which switches only what it holds.
    apply->setEnabled(on);
    deleteCopies->setEnabled(on);
}

// Shows or hides the box for the STEP model. Its tick is cleared either way, so a newly offered
// model starts unticked.
void JobPanelForm::offerStepModel(bool offered)
{
    showStepModel->setHidden(!offered);
    showStepModel->setEnabled(offered);
    checkSilently(showStepModel, false);
    // Comes last, because the box widens the preview row when it shows, and the scrolled part has
    // to be fitted to the new width.
    fitScrollerWidth(m_scroller);
}

} // namespace CindralGui
