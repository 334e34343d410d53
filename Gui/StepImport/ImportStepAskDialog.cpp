// Shows one solid of a STEP file with the stock found for it.
// Three decimals of an inch are too coarse to unwrap by, so a field is read only when it is typed in.
// A size may be typed with a decimal comma; a text that is no number is refused by the field's name.
#include "Gui/StepImport/ImportStepAskDialog.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/StepImport/SolidView.h"
#include "Host/Error.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace CindralGui {
namespace {

/// A lower tube is taken to be as high as it is wide.
constexpr double kLowestTube = 12.7 - 1e-6;

// Makes a titled group box at the end of the column and returns the layout laid on it. Since the
// layout is set on the box, callers get the box back through parentWidget(), which is how whole
// groups are hidden.
template <typename Layout>
Layout* addGroup(QBoxLayout* column, const QString& title)
{
    auto* group = new QGroupBox(title);
    column->addWidget(group);
    return new Layout(group);
}

// The button is made without a parent; the layout gives it the widget that it lies on. Radio
// buttons exclude each other among those of one parent, so each pair needs a group box of its own.
template <typename Button>
Button* addButton(QBoxLayout* layout, const QString& caption, const QString& toolTip = {})
{
    auto* button = new Button(caption);
    button->setToolTip(toolTip);
    layout->addWidget(button);
    return button;
}

/// The caption of a field without its colon, for a message that names the field.
QString fieldName(const QString& caption)
{
    // Trimmed first, because captions end in a space after the colon: "Width: " becomes "Width:"
    // and then "Width". "Corner Radius" has no colon and stays as it is.
    QString name = caption.trimmed();
    if (name.endsWith(':'))
        name.chop(1);
    return name;
}

} // namespace

ImportStepAskDialog::ImportStepAskDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_view(new SolidView(this))
{
    setWindowTitle(tr("Import STEP - Experimental-Feature"));
    auto* row = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    row->addWidget(m_view, 1);
    m_view->setObjectName("solidView");
    m_view->setMinimumSize(640, 400);

    addUnits(column);
    addProperties(column);
    addPlacement(column);
    addCompensation(column);
    column->addStretch();
    addMessage(column);
    addButtons(column);
    // Before the connections below, so that filling in the stored unit does not call the handler
    // of a unit change while the dialog is still being built.
    readPreferences();
    showShape();

    // One connection serves both unit buttons: checking mm unchecks Inch, and that toggles it too.
    connect(m_inch, &QRadioButton::toggled, this, &ImportStepAskDialog::importStepUnitsChanged);
    const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(m_types, indexChanged, this, &ImportStepAskDialog::importStepComboTypeChanged);
    connect(m_shapes, indexChanged, this, &ImportStepAskDialog::importStepComboTubeShapeChanged);
}

void ImportStepAskDialog::addUnits(QBoxLayout* column)
{
    auto* units = addGroup<QHBoxLayout>(column, tr(" Units "));
    m_inch = addButton<QRadioButton>(units, tr("Inch"));
    m_mm = addButton<QRadioButton>(units, tr("mm"));
}

void ImportStepAskDialog::addProperties(QBoxLayout* column)
{
    auto* form = addGroup<QFormLayout>(column, tr(" Properties "));
    form->setObjectName("formLayout");
    m_properties = form->parentWidget();
    m_properties->setObjectName("groupProperties");
    m_types = new QComboBox;
    m_types->setObjectName("comboType");
    // The positions count, not the texts, which are translated: chosenShape() takes index 0 as a
    // sheet, and setPart() selects 1 for a tube.
    m_types->addItems({tr("Sheet"), tr("Tube")});
    form->addRow(tr("Type:"), m_types);
    m_shapeLabel = new QLabel(tr("Shape:"));
    m_shapes = new QComboBox;
    m_shapes->setObjectName("comboTubeShape");
    // Must keep the order of StockType. Its values run one ahead of the index: chosenShape() adds
    // 1 and setPart() subtracts 1.
    m_shapes->addItems({tr("Round"), tr("Square"), tr("Rectangle")});
    form->addRow(m_shapeLabel, m_shapes);

    const auto addSize = [&](SizeField& size, const QString& caption, const char* objectName, bool mayBe0) {
        size.label = new QLabel(caption);
        size.field = new QLineEdit;
        size.field->setObjectName(objectName);
        form->addRow(size.label, size.field);
        // The guard first: a text that it refuses is never read, and the one that it puts back is read as
        // exactly as it was shown.
        // A tube has a width and a height; its corners may be sharp.
        guardNumberField(size.field, fieldName(caption), NumberKind::Decimal, [this, mayBe0] {
            // Worked out inside the function, since the user can switch the unit long after the
            // field was made.
            const QString unit = showsInches() ? tr("in") : tr("mm");
            return mayBe0 ? atLeast(0.0, unit) : above(0.0, unit);
        });
        // The size is kept in millimetres, and the text is only a rounded view of it. 60.3 mm
        // shows as 2.374 in, which read back would be 60.2996 mm; as the text equals the one
        // shown, 60.3 is kept. Typing 2.5 gives 63.5 mm. A text that is no number leaves the last
        // size standing. The reference is to a member of the dialog, so it outlives this function.
        connect(size.field, &QLineEdit::textChanged, this, [this, &size](const QString& text) {
            if (text == size.shown.text)
                size.millimetres = size.shown.millimetres;
            else if (const std::optional<double> typed = typedNumber(text))
                size.millimetres = *typed * millimetresPerUnit();
        });
    };
    addSize(m_width, tr("Width: "), "editWidth", false);
    addSize(m_height, tr("Height: "), "editHeight", false);
    addSize(m_cornerRadius, tr("Corner Radius"), "editCornerRadius", true);
}

void ImportStepAskDialog::addPlacement(QBoxLayout* column)
{
    auto* placement = addGroup<QVBoxLayout>(column, tr(" Placement "));
    m_moveToOrigin = addButton<QCheckBox>(
        placement, tr("Move to origin before placing"),
        tr("Checked - Move part to origin, then place part.\nUnchecked - place part as drawn."));
    m_moveToOrigin->setObjectName("CheckBoxMoveToOrigin");
    m_autoPlace = addButton<QCheckBox>(placement, tr("Auto Place"),
                                       tr("Determine best location to place part so parts do not overlap."));
    m_autoPlace->setObjectName("CheckBoxAutoPlace");
    // clicked comes only from the user, so the setChecked() calls in readPreferences() do not
    // reach these handlers.
    connect(m_moveToOrigin, &QCheckBox::clicked, this, &ImportStepAskDialog::importStepMoveToOriginChanged);
    connect(m_autoPlace, &QCheckBox::clicked, this, &ImportStepAskDialog::importStepAutoPlaceChanged);
}

/// Hidden, since the unwrapping always takes the ends from the inside.
void ImportStepAskDialog::addCompensation(QBoxLayout* column)
{
    auto* sides = addGroup<QVBoxLayout>(column, tr(" Compensation "));
    m_toInside = addButton<QRadioButton>(sides, tr("To Inside"),
                                         tr("Compensate to the inside of the tube when un-wrapping."));
    m_toOutside = addButton<QRadioButton>(sides, tr("To Outside"),
                                          tr("Compensate to the outside of the tube when un-wrapping."));
    // Only hidden, not left out: the buttons still hold the stored choice, and shapeType() reads
    // it from them.
    sides->parentWidget()->hide();
}

void ImportStepAskDialog::addMessage(QBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    m_message = new QLabel;
    m_message->setObjectName("labelMessage");
    m_message->setStyleSheet("color: rgb(255, 0, 0);");
    m_message->setWordWrap(true);
    row->addWidget(m_message, 1);
    m_information = addButton<QPushButton>(
        row, {},
        "In order to import a shape, it must exist in the database. \nSometimes, the orientation of the part "
        "causes the correct shape to not be recongnized.\nIn this case, orient the STEP file shape to be "
        "along the X axis before importing.");
    m_information->setFlat(true);
    // A push button in a dialog is otherwise a candidate for the Enter key, and this one stands
    // before the import button.
    m_information->setAutoDefault(false);
    m_information->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_information->setStyleSheet("QPushButton{background-color:transparent}");
    // Half a minute, as the text is too long to read in the usual time of a tool tip.
    m_information->setToolTipDuration(30000);
    m_information->hide();
}

void ImportStepAskDialog::addButtons(QBoxLayout* column)
{
    m_rotate = addButton<QPushButton>(
        column, tr("Rotate to Seam Position"),
        tr("Rotate part to position of the seam (start of unwrap). The bottom of blue arrow indicates the "
           "start and the arrow direction is how the part will be unwrapped."));
    // Keeps Enter in a size field from turning the part instead of answering the dialog.
    m_rotate->setAutoDefault(false);
    connect(m_rotate, &QPushButton::clicked, this, Host::guarded([this] { on_pushButton_rotate(); }));

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    const auto addAnswer = [&](const QString& caption, const QString& toolTip,
                               void (ImportStepAskDialog::*answer)()) {
        auto* button = addButton<QPushButton>(row, caption, toolTip);
        // A push button is fixed in height by default. This lets the one-line Skip grow as high as
        // its two-line neighbours.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        connect(button, &QPushButton::clicked, this, Host::guarded([this, answer] { (this->*answer)(); }));
        return button;
    };
    m_import = addAnswer(tr("Import and\nCompensate"),
                         tr("Import this part and Compensate the contours for cutting."),
                         &ImportStepAskDialog::on_pushButton_ok);
    QPushButton* skip = addAnswer(tr("Skip"), tr("Do not import this part, skip over it."),
                                  &ImportStepAskDialog::on_pushButton_skip);
    skip->setStyleSheet("text-align:center");
    skip->setMinimumHeight(30);
    addAnswer(tr("Cancel\nimport"), tr("Cancel the import. All parts that were imported will be discarded."),
              &ImportStepAskDialog::on_pushButton_cancel);
}

void ImportStepAskDialog::readPreferences()
{
    const Host::Parameters& stored = Cindral::Preferences::kWorkbench;
    moveToOrigin = stored.getString("MoveToOrigin", "FALSE") == "TRUE";
    // Without any stored settings this is off; with settings that merely lack the entry it is on.
    autoPlace = !stored.isEmpty() && stored.getString("AutoPlacement", "TRUE") == "TRUE";
    m_moveToOrigin->setChecked(moveToOrigin);
    m_autoPlace->setChecked(autoPlace);
    (stored.getString("InsideCompensation", "TRUE") == "TRUE" ? m_toInside : m_toOutside)->setChecked(true);
    (stored.getInt("UnitsUnits", 1) == 1 ? m_inch : m_mm)->setChecked(true);
}

// Takes over a new solid: recognises its stock, shows it, settles the unit, and only then fills in
// the sizes. The unit comes before the sizes because the texts depend on it; showSizes() at the
// end writes them in the unit finally chosen.
void ImportStepAskDialog::setPart(const TopoDS_Shape& solid, const TubeCatalog& catalog)
{
    m_solid = solid;
    m_type = recognizeStock(solid, catalog);
    m_view->setSolid(solid);
    m_view->setPlacement(m_type.placement, m_type.box);
    m_view->lookFrom(m_type.isTube()
                         ? Geometry::Rotation::fromQuaternion(0.424708, 0.17592, 0.339851, 0.820473)
                         : Geometry::Rotation());

    // A solid that is neither sheet nor tube has nothing to choose.
    const bool neither = m_type.notStock != NotStock::None;
    m_properties->setVisible(!neither);
    // The hint is about turning the part or listing its section, which would not help a solid that
    // is no stock at all; for that one showMessage() gives the reason.
    m_information->setVisible(!m_type.found && !neither);
    m_import->setEnabled(m_type.found);
    chooseListedUnit(catalog);

    m_types->setCurrentIndex(m_type.isTube() ? 1 : 0);
    if (m_type.isTube()) {
        m_shapes->setCurrentIndex(static_cast<int>(m_type.shape) - 1);
        m_width.millimetres = m_type.width;
        // The limit lies a hair under 12.7 mm, so a height measured as 12.6999995 still counts as
        // its own. A tube 50.8 wide and 10 high is shown as 50.8 by 50.8. shapeType() applies the
        // same rule to what is typed.
        m_height.millimetres = m_type.height < kLowestTube ? m_type.width : m_type.height;
        m_cornerRadius.millimetres = m_type.cornerRadius;
    }
    showSizes();
}

/// The job takes its kerf and feeds from the catalogue of the chosen unit, which must hold the section.
void ImportStepAskDialog::chooseListedUnit(const TubeCatalog& catalog)
{
    TubeCatalog ofUnit;
    // Keeps the metric entries while mm is chosen, and the others while Inch is.
    std::copy_if(catalog.begin(), catalog.end(), std::back_inserter(ofUnit),
                 [this](const MaterialProperty& entry) { return entry.metric != showsInches(); });
    // The section was found in the whole catalogue, so if the chosen unit's entries lack it, the
    // other unit is checked. That unchecks the present one and so runs the handler of a unit
    // change.
    if (m_type.found && !lookupMaterialDatabase(m_type, ofUnit))
        (showsInches() ? m_mm : m_inch)->setChecked(true);
}

// Starts from the recognised record, so that placement, box and the rest stay, and lays the user's
// choices over it. For a sheet only the shape is replaced, as its size fields are hidden.
QVJShapeType ImportStepAskDialog::shapeType() const
{
    QVJShapeType type = m_type;
    type.shape = chosenShape();
    if (!type.isTube())
        return type;
    type.insideCompensation = m_toInside->isChecked();
    type.width = m_width.millimetres;
    // Round and square tubes take their width as height, whatever the hidden height field still
    // holds.
    const bool hasOwnHeight = type.shape == StockType::Rectangle && m_height.millimetres >= kLowestTube;
    type.height = hasOwnHeight ? m_height.millimetres : type.width;
    type.cornerRadius = m_cornerRadius.millimetres;
    return type;
}

bool ImportStepAskDialog::showsInches() const
{
    return m_inch->isChecked();
}

StockType ImportStepAskDialog::chosenShape() const
{
    return m_types->currentIndex() == 0 ? StockType::Sheet
                                        : static_cast<StockType>(m_shapes->currentIndex() + 1);
}

// Multiply a typed number by this to get millimetres; divide millimetres by it to get the number
// to show.
double ImportStepAskDialog::millimetresPerUnit() const
{
    return showsInches() ? Geometry::kMmPerInch : 1.0;
}

void ImportStepAskDialog::showMessage()
{
    if (m_type.notStock == NotStock::None) {
        m_message->setText(m_type.found ? QString() : tr("Shape not found in material database"));
        return;
    }
    const auto length = [this](double millimetres) {
        return QString::number(millimetres / millimetresPerUnit(), 'f', 3) + (showsInches() ? " in" : " mm");
    };
    QString why;
    switch (m_type.notStock) {
    case NotStock::Solid: why = tr("it is solid, with no hollow along it as a tube has."); break;
    case NotStock::OpenWall: why = tr("its wall does not go all round it as a tube's does."); break;
    default: why = tr("its section changes along its length, as a tube's does not."); break;
    }
    // The three texts go in with one call, so a percent sign within one of them cannot be taken
    // for a place to fill.
    m_message->setText(tr("This solid is neither a sheet nor a tube, so it cannot be imported. Laid flat it "
                          "is still %1 high, where a sheet is at most %2 thick; and %3")
                           .arg(length(m_type.flatHeight), length(kThickestSheet), why));
}

void ImportStepAskDialog::showSizes()
{
    // The message may quote lengths, so it has to be renewed along with the sizes when the unit
    // changes.
    showMessage();
    for (SizeField* size : {&m_width, &m_height, &m_cornerRadius}) {
        // Set before the text, because setText() calls the textChanged handler at once. The other
        // way round, 25 mm shown as 0.984 in would be read back as 24.9936 mm.
        size->shown = {QString::number(size->millimetres / millimetresPerUnit(), 'f', 3), size->millimetres};
        size->field->setText(size->shown.text);
    }
}

void ImportStepAskDialog::showShape()
{
    const StockType shape = chosenShape();
    const bool tube = shape != StockType::Sheet;
    const auto show = [](QWidget* label, QWidget* field, bool visible) {
        label->setVisible(visible);
        field->setVisible(visible);
    };
    m_rotate->setVisible(tube && m_type.notStock == NotStock::None);
    m_width.label->setText(shape == StockType::Round ? tr("Diameter: ") : tr("Width: "));
    // The label changes with the shape, and a screen reader should name the field by the same
    // word.
    m_width.field->setAccessibleName(fieldName(m_width.label->text()));
    show(m_shapeLabel, m_shapes, tube);
    show(m_width.label, m_width.field, tube);
    show(m_height.label, m_height.field, shape == StockType::Rectangle);
    show(m_cornerRadius.label, m_cornerRadius.field, tube && shape != StockType::Round);
}

// Checks only fields that the chosen shape shows, so a leftover in a hidden one cannot block the
// import. The first field refused keeps the dialog open.
void ImportStepAskDialog::on_pushButton_ok()
{
    // A click on the button need not take the focus from the field that is being typed in.
    for (const SizeField* size : {&m_width, &m_height, &m_cornerRadius})
        if (size->field->isVisibleTo(this) && !checkNumberField(size->field))
            return;
    done(kImport);
}

void ImportStepAskDialog::on_pushButton_rotate()
{
    // A round tube turns by an eighth, any other by a quarter, so that a flat side comes to lie
    // where another was. Each click adds to the placement reached so far: eight or four clicks
    // make a full turn.
    const double angle = chosenShape() == StockType::Round ? Geometry::kPi / 4.0 : Geometry::kHalfPi;
    const Geometry::Placement turn{{}, Geometry::Rotation::about({1.0, 0.0, 0.0}, angle)};
    centreStock(m_type, m_solid, turn * m_type.placement);
    m_view->setPlacement(m_type.placement, m_type.box);
    if (chosenShape() == StockType::Rectangle) {
        // A quarter turn about X exchanges the two sides: 100 by 50 becomes 50 by 100. The sizes
        // in the fields are exchanged, so typed ones are kept. A square's sides are equal and need
        // no exchange.
        std::swap(m_width.millimetres, m_height.millimetres);
        showSizes();
    }
}

} // namespace CindralGui
