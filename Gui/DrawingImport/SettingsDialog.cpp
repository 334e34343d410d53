// Asks for the unit of a drawing and for where to put the part.
// The object names are how scripts find the widgets.
#include "Gui/DrawingImport/SettingsDialog.h"

#include "Support/Files.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace CindralGui {
namespace {

// The button is made without a parent and gets one through the layout, which must therefore
// already belong to a widget.
template <typename Button>
Button* addChoice(QBoxLayout* layout, const char* objectName, const QString& text, bool checked,
                  const QString& toolTip = {})
{
    auto* button = new Button(text);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setChecked(checked);
    layout->addWidget(button);
    return button;
}

} // namespace

// The boxes are built before the signals are connected, because makeUnitsBox() is what sets
// m_inch.
ImportSettingsDialog::ImportSettingsDialog(const std::string& path, const ImportChoices& preset,
                                           QWidget* parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Only the file name is shown, without its folder.
    setWindowTitle(QString::fromStdString(Support::fileName(path)));
    setModal(true);

    auto* ok = new QPushButton(tr("Ok"));
    auto* cancel = new QPushButton(tr("Cancel import"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeUnitsBox(preset.unit));
    layout->addStretch();
    layout->addSpacing(20);
    layout->addWidget(makePlacementBox(preset));
    layout->addLayout(buttons);
    // The larger value counts in each direction: a hint of 250 by 150 gives 250 by 200. The hint
    // depends on the contents, so this comes after all widgets are in the layout.
    setMinimumSize(QSize(204, 200).expandedTo(minimumSizeHint()));

    // Enter accepts the choices as they are preset.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked() comes from a click and not from setChecked(), so an inch preset does not raise the
    // signal. A click on "Inch" raises it even when it is already chosen.
    connect(m_inch, &QRadioButton::clicked, this, &ImportSettingsDialog::metricSystemChanged);
}

// The three buttons exclude one another because they share the box as parent. The one for mm is
// not kept in a member, since choices() falls back to it when neither of the others is checked.
QGroupBox* ImportSettingsDialog::makeUnitsBox(DrawingUnit preset)
{
    auto* box = new QGroupBox(tr(" Units "));
    auto* row = new QHBoxLayout(box);
    m_inch = addChoice<QRadioButton>(row, "RadioUnitsSchemaInch", tr("Inch"), preset == DrawingUnit::Inch);
    addChoice<QRadioButton>(row, "RadioUnitsSchemaMm", tr("mm"), preset == DrawingUnit::Millimetre);
    m_centimetre =
        addChoice<QRadioButton>(row, "RadioUnitsSchemaCm", tr("cm"), preset == DrawingUnit::Centimetre);
    return box;
}

QGroupBox* ImportSettingsDialog::makePlacementBox(const ImportChoices& preset)
{
    auto* box = new QGroupBox(tr(" Placement "));
    auto* column = new QVBoxLayout(box);
    m_usePartOrigin = addChoice<QCheckBox>(
        column, "CheckBoxUsePartOrigin", tr("Use part origin"), preset.usePartOrigin,
        tr("Checked - place part as drawn.\nUnchecked - Move part to origin, then place part."));
    // The box stays out of sight but exists, so it can still be found by its object name, and
    // choices() reads its state.
    m_usePartOrigin->hide();
    m_moveToOrigin = addChoice<QCheckBox>(
        column, "CheckBoxMoveToOrigin", tr("Move to origin before placing"), preset.moveToOrigin,
        tr("Checked - Move part to origin, then place part.\nUnchecked - place part as drawn."));
    m_autoPlace = addChoice<QCheckBox>(column, "CheckBoxAutoPlace", tr("Auto Place"), preset.autoPlace,
                                       tr("Determine best location to place part so parts do not overlap."));
    connect(m_usePartOrigin, &QCheckBox::clicked, this, &ImportSettingsDialog::usePartOriginChanged);
    return box;
}

/// The two boxes are views of one setting.
void ImportSettingsDialog::usePartOriginChanged(bool checked)
{
    // One box asks for the part as drawn and the other for the part moved, so the value is
    // inverted. setChecked() does not emit clicked().
    m_moveToOrigin->setChecked(!checked);
}

// Reads the widgets directly, so it reflects their state at the moment of the call, whether or not
// the dialog was accepted.
ImportChoices ImportSettingsDialog::choices() const
{
    DrawingUnit unit = DrawingUnit::Millimetre;
    if (m_inch->isChecked())
        unit = DrawingUnit::Inch;
    else if (m_centimetre->isChecked())
        unit = DrawingUnit::Centimetre;
    // The values are matched by position. The last three are all bool, so a changed order of the
    // fields would still compile and silently swap the choices.
    return {unit, m_moveToOrigin->isChecked(), m_usePartOrigin->isChecked(), m_autoPlace->isChecked()};
}

} // namespace CindralGui
