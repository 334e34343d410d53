// The widgets of the Properties panel, and which of them show for which stock.
// Their object names are how scripts and tests find them.
#include "Gui/Panels/Properties/PropertiesForm.h"

#include "App/Project/JobSettings.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/PanelWidgets.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace CindralGui {

namespace {

using Materials::TubeShape;
using Materials::Words;

constexpr int kMinimumGroupWidth = 250;
constexpr int kPictureSize = 80;

// The two markers are filled by addAcceptButton: %1 is the border width and %2 the corner radius,
// so a scale of 2 gives 2px and 10px. The selectors name the button's object name, so renaming
// "acceptButton" there would drop the whole style.
constexpr const char* kAcceptStyle =
    "QPushButton#acceptButton:hover {background-color: rgba(112,210,69,255); border-color: "
    "rgba(112,150,69,255);} "
    "QPushButton#acceptButton {border-width: %1px; border-style: solid; border-radius: %2px; "
    "border-color: rgba(112,100,69,255); font: bold 20pt 'Calibri'; background-color: rgba(112, 180, 69, "
    "255); "
    "color: rgba(255,255,255,255);} "
    "QPushButton#acceptButton:disabled {background-color: rgba(170,178,190,255); border-color: "
    "rgba(140,146,156,255);}";

/// Scrolling the panel with the wheel must not change the stock under the pointer.
class ChoiceList : public QComboBox {
public:
    // By default a combo box also takes the focus from the wheel, and Qt gives it before
    // delivering the event. hasFocus() below would then be true on the first turn of the wheel;
    // StrongFocus leaves only Tab and click.
    ChoiceList() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // An ignored wheel event goes on to the parent widgets, and so reaches the scroll area
        // around the groups. A list that the operator has clicked or tabbed into still steps
        // through its items.
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

/// For a field that still tells a size while it is disabled.
void keepLegible(QWidget* field)
{
    // Works on a copy and changes only the disabled colours, so the enabled look stays with the
    // style. The copy has no effect until it is set back on the field.
    QPalette palette = field->palette();
    // Line edits draw their content with Text, while a list that is not editable usually draws it
    // with ButtonText. Both are set because the constructor passes both kinds of field.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    field->setPalette(palette);
}

/// A long name in the catalogue must not widen the panel.
QComboBox* makeList(const char* objectName, const QStringList& items = {})
{
    auto* list = make<ChoiceList>(objectName);
    // The size hint now comes from the minimum length of five characters instead of the longest
    // item. The Expanding policy below then lets the list fill whatever width its row has.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(5);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    list->addItems(items);
    return list;
}

// Puts the layout on a new group box and the box at the end of the column. The callers fill the
// layout afterwards, so what they add becomes a child of the group at once and is owned by it. The
// Fixed height keeps a group from growing when the panel is taller than its content.
QGroupBox* addGroup(QBoxLayout& main, const char* objectName, const QString& caption, QLayout* layout)
{
    auto* group = make<QGroupBox>(objectName, caption);
    group->setMinimumWidth(kMinimumGroupWidth);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->setStyleSheet(kGroupStyle);
    group->setLayout(layout);
    layout->setContentsMargins(5, 8, 5, 5);
    main.addWidget(group, 0, Qt::AlignTop);
    return group;
}

// Sets no margins, because each of these grids becomes the layout of a group and gets its margins
// from addGroup.
QGridLayout* makeGrid(const char* objectName)
{
    auto* grid = make<QGridLayout>(objectName);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return grid;
}

// For rows nested inside a group's layout. Their margins are zero, since the group's own margins
// already surround them and would otherwise be added to.
QFormLayout* makeRows(const char* objectName)
{
    auto* rows = make<QFormLayout>(objectName);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(2);
    rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return rows;
}

void addDatabaseGroup(PropertiesForm& form, QBoxLayout& main)
{
    auto* grid = makeGrid("gridDatabase");
    addGroup(main, "groupboxDatabase", Words::tr("Database"), grid);
    // The prompt takes index 0, so the models start at index 1: the first entry of machineModels()
    // is item 1 of the list.
    form.machineModel =
        makeList("comboDatabase", QStringList(Words::tr("<Please Select>")) + Materials::machineModels());
    grid->addWidget(form.machineModel, 0, 0);
}

void addCatalogGroup(PropertiesForm& form, QBoxLayout& main)
{
    auto* grid = makeGrid("gridCatalog");
    form.catalogGroup = addGroup(main, "groupboxCatalog", Words::tr("Catalog"), grid);
    // Radio buttons with the same parent exclude each other. These two share the catalogue group
    // and the three corner radios share the tube group, so the two sets stay independent without a
    // button group. Neither unit is checked here.
    form.inches = make<QRadioButton>("m_radioInches", Words::tr("inches"));
    form.inches->setToolTip(Words::tr("Applies only in this tab to material selection from the "
                                      "imperial(inch) catalog of the loaded database."));
    form.millimetres = make<QRadioButton>("m_radioMm", Words::tr("mm"));
    form.millimetres->setToolTip(Words::tr("Applies only in this tab to the material selection from the "
                                           "metric(mm) catalog of the loaded database."));
    grid->addWidget(make<QLabel>("m_lblUnits", Words::tr("Units:")), 0, 0);
    grid->addWidget(form.inches, 0, 2);
    grid->addWidget(form.millimetres, 0, 3);

    form.stockType = makeList("m_comboType", {Words::tr("Sheet"), Words::tr("Tube")});
    form.tubeShapeBlank = make<QLabel>("m_lblTubeShapeBlank", " ");
    form.tubeShapeLabel = make<QLabel>("m_lblTubeShape", Words::tr("Shape:"));
    form.tubeShape =
        makeList("m_comboTubeShape", {Words::tr("Round"), Words::tr("Square"), Words::tr("Rectangle")});
    form.material = makeList("m_comboMaterial");
    form.materialType = makeList("m_comboMaterialType");
    // Takes the shape's place for a sheet, so that the lists below stay where they are.
    form.tubeShapeBlank->setFixedHeight(form.tubeShape->sizeHint().height());

    auto* rows = makeRows("formCatalog");
    rows->addRow(make<QLabel>("m_lblType", Words::tr("Type:")), form.stockType);
    // The blank gets row 1 to itself, after Type in row 0, and the next addRow appends the shape
    // as row 2. showStockType shows one of the two rows at a time. A row added above this line
    // would already occupy row 1, and the number here would have to move with it.
    rows->setWidget(1, QFormLayout::FieldRole, form.tubeShapeBlank);
    rows->addRow(form.tubeShapeLabel, form.tubeShape);
    rows->addRow(make<QLabel>("m_lblMaterial", Words::tr("Material:")), form.material);
    rows->addRow(make<QLabel>("m_lblMaterialType", Words::tr("Material Type:")), form.materialType);
    grid->addLayout(rows, 1, 0, 1, 4);
}

// Fills the members and returns rows that have no parent yet; the widgets get theirs when
// addTubeGroup adds the enclosing layout to its grid. The width label starts without text because
// showTubeShape words it for each shape.
QFormLayout* makeTubeSizeRows(PropertiesForm& form)
{
    form.tubeWidthLabel = make<QLabel>("m_lblTubeWidth");
    form.tubeWidth = makeList("m_comboTubeWidth");
    // Otherwise pressing Return in the list, while it is editable, would add the typed text to the
    // catalogue's sizes as a new item.
    form.tubeWidth->setInsertPolicy(QComboBox::NoInsert);
    form.tubeHeightLabel = make<QLabel>("m_lblTubeHeight", Words::tr("Short Side (B): "));
    form.tubeHeight = makeList("m_comboTubeHeight");
    form.tubeWall = makeList("m_comboTubeThickness");

    auto* rows = makeRows("formTubeProperties");
    rows->addRow(form.tubeWidthLabel, form.tubeWidth);
    rows->addRow(form.tubeHeightLabel, form.tubeHeight);
    rows->addRow(make<QLabel>("m_lblWallThickness", Words::tr("Wall Thickness (C): ")), form.tubeWall);
    return rows;
}

void addTubeGroup(PropertiesForm& form, QBoxLayout& main)
{
    auto* grid = makeGrid("gridTubeProperties");
    form.tubeGroup = addGroup(main, "groupboxTubeProperties", Words::tr("Tube Properties"), grid);
    form.tubePicture = make<QLabel>("m_lblImageTubeShape");
    form.tubePicture->setFixedSize(kPictureSize, kPictureSize);
    form.tubePicture->setScaledContents(true);

    // A row of its own, so that the sizes can use the room that the radios' column leaves beside the picture.
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(form.tubePicture);
    sizes->addLayout(makeTubeSizeRows(form));
    grid->addLayout(sizes, 0, 0, 1, 3);

    form.rotateWrap = make<QCheckBox>("checkBoxRotateTube90", Words::tr("Rotate Wrap 90") + QChar(0x00B0));
    // Hiding the box for round and square tubes would otherwise close up its row and move
    // everything below it. sizePolicy() returns a copy, so the changed policy has to be set again.
    QSizePolicy keepsItsRoom = form.rotateWrap->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    form.rotateWrap->setSizePolicy(keepsItsRoom);
    grid->addWidget(form.rotateWrap, 1, 0, 1, 2);

    // Three ways to tell the corners, but two lists: the first two radios both use cornerRadius
    // and the third uses tubeDiagonal. showTubeShape enables the list that belongs to the checked
    // radio, so one radio has to be checked before it first runs.
    form.byCornerRadius = make<QRadioButton>("radioCornerRadius", Words::tr("&Corner Radius"));
    form.byCustomRadius = make<QRadioButton>("radioTubeCustom", Words::tr("Cu&stom"));
    form.byDiagonal = make<QRadioButton>("radioTubeDiagonal", Words::tr("&Tube Diagonal"));
    form.byCornerRadius->setChecked(true);
    form.cornerRadius = makeList("comboCornerRadius");
    form.tubeDiagonal = makeList("comboTubeDiagonal");
    grid->addWidget(form.byCornerRadius, 2, 0);
    grid->addWidget(form.byCustomRadius, 2, 1);
    grid->addWidget(form.cornerRadius, 2, 2);
    grid->addWidget(form.byDiagonal, 3, 0);
    grid->addWidget(form.tubeDiagonal, 3, 2);

    form.tubeLength = make<QLineEdit>("m_lineEditTubeLength");
    grid->addWidget(make<QLabel>("m_lblTubeLength", Words::tr("Tube Length: ")), 4, 0);
    grid->addWidget(form.tubeLength, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // This box is put in no layout, so it needs its parent here; without one nothing would own it,
    // and showing it would open a window of its own.
    form.autoTubeLength = make<QCheckBox>("m_checkBoxTubeLengthAuto", Words::tr("Auto"), form.tubeGroup);
    form.autoTubeLength->setChecked(true);
    form.autoTubeLength->hide();
}

void addSheetGroup(PropertiesForm& form, QBoxLayout& main)
{
    auto* column = make<QVBoxLayout>("vboxSheetProperties");
    column->setSpacing(2);
    form.sheetGroup = addGroup(main, "groupboxSheetProperties", Words::tr("Sheet Properties"), column);
    form.sheetThickness = makeList("comboSheetThickness");
    form.sheetSizeX = make<QLineEdit>("lineEditSheetSizeX");
    form.sheetSizeY = make<QLineEdit>("lineEditSheetSizeY");
    form.autoSheetSize = make<QCheckBox>("checkBoxSheetSizeAuto", Words::tr("Auto Sheet Size"));

    auto* rows = makeRows("formSheetProperties");
    rows->addRow(Words::tr("Thickness:"), form.sheetThickness);
    rows->addRow(Words::tr("Size X:"), form.sheetSizeX);
    rows->addRow(Words::tr("Size Y:"), form.sheetSizeY);
    column->addLayout(rows);
    column->addWidget(form.autoSheetSize);
}

// The grid must already be the group's layout, as it is when the group comes from addGroup in the
// same call. Only row 0 is used, which leaves the rows below free for the raster fields. Spare
// width is shared 1 to 2 between the caption's column and the list's.
PropertiesForm::Process addProcessRow(QGroupBox* group, QGridLayout& grid, const char* boxName,
                                      const char* listName)
{
    const PropertiesForm::Process process{group, make<QCheckBox>(boxName, Words::tr("Default")),
                                          makeList(listName)};
    grid.addWidget(process.useDefault, 0, 0);
    grid.addWidget(new QLabel(Words::tr("Process:")), 0, 1, Qt::AlignRight);
    grid.addWidget(process.list, 0, 2);
    grid.setColumnStretch(1, 1);
    grid.setColumnStretch(2, 2);
    return process;
}

void addProcessGroups(PropertiesForm& form, QBoxLayout& main)
{
    auto* grid = makeGrid("gridEngraveSetting");
    form.engrave =
        addProcessRow(addGroup(main, "groupboxEngraveSettings", Words::tr("Engrave Settings"), grid), *grid,
                      "checkBoxEngraveSettingDefault", "comboEngraveProcess");

    // Only the local pointer is reused; the engrave grid already belongs to its group.
    grid = makeGrid("gridRasterSetting");
    form.raster = addProcessRow(addGroup(main, "groupboxRasterSettings", Words::tr("Raster Settings"), grid),
                                *grid, "checkBoxRasterSettingDefault", "comboRasterProcess");
    // The fields start with the figures of a default JobSettings, so that these defaults are not
    // written down a second time here.
    const Cindral::JobSettings defaults;
    form.dpiX = make<QLineEdit>("lineEditDpiX", QString::number(defaults.rasterDpiX));
    form.dpiY = make<QLineEdit>("lineEditDpiY", QString::number(defaults.rasterDpiY));
    // A line edit asks for room for many characters, which would widen the caption column of the
    // process row above. Ignored makes the field take just the width that the grid gives it.
    for (QLineEdit* field : {form.dpiX, form.dpiY})
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(new QLabel(Words::tr("Dpi X:")), 1, 0);
    grid->addWidget(form.dpiX, 1, 1);
    grid->addWidget(new QLabel(Words::tr("Dpi Y:")), 2, 0);
    grid->addWidget(form.dpiY, 2, 1);
}

void addAcceptButton(PropertiesForm& form, QBoxLayout& main)
{
    // Scales the size, border and radius together: a scale of 2 makes a button of 240 by 200
    // pixels. The font size in the style does not follow it.
    const int scale = buttonScale();
    form.accept = make<QPushButton>("acceptButton", Words::tr("Accept"));
    form.accept->setToolTip(Words::tr("Accept values. Continue to the Process settings."));
    form.accept->setFixedSize(120 * scale, 100 * scale);
    form.accept->setStyleSheet(QString(kAcceptStyle).arg(scale).arg(5 * scale));

    auto* row = make<QHBoxLayout>("hbl");
    row->addWidget(form.accept, 0, Qt::AlignBottom | Qt::AlignHCenter);
    main.addLayout(row);

    // Like the automatic length box, this button is in no layout and gets its parent directly.
    // That needs `main` to be installed on a widget already.
    form.reset = make<QPushButton>("resetButton", Words::tr("Reset"), main.parentWidget());
    form.reset->setToolTip(Words::tr("Reset all values back to default values from the database."));
    form.reset->setFixedSize(30, 120);
    form.reset->hide();
}

} // namespace

// Builds the groups from top to bottom, then sets the starting state. The order matters: the calls
// after the groups use the pointers that the add functions fill, and the width is measured before
// the final shape is shown.
PropertiesForm::PropertiesForm(QWidget* panel)
{
    auto* groups = new QWidget;
    auto* column = new QVBoxLayout(groups);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    addDatabaseGroup(*this, *column);
    addCatalogGroup(*this, *column);
    addTubeGroup(*this, *column);
    addSheetGroup(*this, *column);
    addProcessGroups(*this, *column);
    // Takes up the spare height, so that the groups stay together at the top.
    column->addStretch();

    // In a low window the groups scroll, while Accept stays in sight.
    QVBoxLayout* main = addPanelFrame(panel);
    QScrollArea* scroller = makeScroller(groups);
    main->addWidget(scroller);
    addAcceptButton(*this, *main);

    // These are the fields that showAutoSheetSize and showTubeShape disable one by one while their
    // values still matter to the operator.
    for (QWidget* field : std::initializer_list<QWidget*>{sheetSizeX, sheetSizeY, cornerRadius, tubeDiagonal})
        keepLegible(field);

    // As wide as the widest stock needs, so that no caption is cut off.
    showTubeShape(TubeShape::Rectangle);
    // Layouts leave hidden widgets out of their size, so this has to be read while the rectangle's
    // rows are showing. The scroll bar's width is added so that the bar does not take its room
    // from the groups.
    scroller->setMinimumWidth(tubeGroup->minimumSizeHint().width() +
                              scroller->verticalScrollBar()->sizeHint().width());

    // Matches the first items of the two lists, Sheet and Round, which are their choices at the
    // start, and undoes the rectangle shown for measuring.
    showStockType(false);
    showTubeShape(TubeShape::Round);
    showAutoSheetSize(true);
}

// Disabling a group disables what is in it, but enabling it again leaves alone the widgets that
// were disabled on their own. The states set by showTubeShape and showAutoSheetSize therefore
// survive a round trip through here.
void PropertiesForm::setCatalogEnabled(bool enabled) const
{
    for (QGroupBox* group : {catalogGroup, tubeGroup, sheetGroup, engrave.group, raster.group})
        group->setEnabled(enabled);
    accept->setEnabled(enabled);
}

// Only visibility changes, so the choices made for the other kind of stock are kept. The blank and
// the shape row swap places, which holds the material lists at the same height.
void PropertiesForm::showStockType(bool isTube) const
{
    sheetGroup->setVisible(!isTube);
    tubeShapeBlank->setVisible(!isTube);
    tubeGroup->setVisible(isTube);
    tubeShapeLabel->setVisible(isTube);
    tubeShape->setVisible(isTube);
}

// Reads the wrap box and the diagonal radio itself, so it has to be called again when one of those
// changes and not only for a new shape.
void PropertiesForm::showTubeShape(TubeShape shape) const
{
    const bool rectangle = shape == TubeShape::Rectangle;
    const bool hasCorners = shape != TubeShape::Round;
    if (rectangle) {
        tubePicture->setPixmap(QPixmap(rotateWrap->isChecked() ? ":/icons/RectangleTube903D.png"
                                                               : ":/icons/RectangleTube3D.png"));
        tubeWidthLabel->setText(Words::tr("Long Side (A): "));
    } else {
        tubePicture->setPixmap(QPixmap(hasCorners ? ":/icons/SquareTube3D.png" : ":/icons/RoundTube3D.png"));
        tubeWidthLabel->setText(hasCorners ? Words::tr("Width (A): ") : Words::tr("Diameter (A): "));
    }

    // The box keeps its check mark while hidden, so a return to Rectangle shows the turned picture
    // again if it was chosen before.
    rotateWrap->setVisible(rectangle);
    for (QWidget* widget : std::initializer_list<QWidget*>{tubeHeightLabel, tubeHeight}) {
        widget->setEnabled(rectangle);
        widget->setVisible(rectangle);
    }
    for (QRadioButton* radio : {byCornerRadius, byCustomRadius, byDiagonal})
        radio->setEnabled(hasCorners);
    // At most one of the two lists is enabled. A square tube with the diagonal radio checked
    // enables tubeDiagonal alone, with either other radio cornerRadius alone, and a round tube
    // neither.
    cornerRadius->setEnabled(hasCorners && !byDiagonal->isChecked());
    tubeDiagonal->setEnabled(hasCorners && byDiagonal->isChecked());
}

void PropertiesForm::showAutoSheetSize(bool automatic) const
{
    // setChecked would otherwise emit toggled, and a slot would take this call for a click by the
    // operator.
    const QSignalBlocker silent(autoSheetSize);
    autoSheetSize->setChecked(automatic);
    sheetSizeX->setEnabled(!automatic);
    sheetSizeY->setEnabled(!automatic);
}

} // namespace CindralGui
