// The Properties panel: what follows each choice of the operator.
// The lists below it are refilled, the job settings follow, and the stock is drawn anew.
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/MaterialDatabase/StockLayout.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Gui/Panels/Properties/CatalogLists.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Gui/Panels/Properties/ListItems.h"
#include "Gui/Panels/Properties/PropertiesForm.h"
#include "Host/Error.h"
#include "Host/View.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cmath>

namespace CindralGui {

using namespace Materials;

namespace {

/// Null without an active document.
DocData* activeSettings()
{
    const Host::Document document = Host::Document::active();
    return document ? &ManagerToolPaths::instance().getDocData(document) : nullptr;
}

/// For a change that needs no new Accept: Send asks for the job to be made again.
void outdateSavedJob(DocData& settings)
{
    if (settings.makeJob)
        settings.outdateSavedJob();
}

/// Whether a size read from a field, in the panel's unit, is the stored one: the same number, or the same
/// as the panel writes the stored one, whose digits the field may show cut short.
bool standsFor(double read, double stored)
{
    constexpr double kSameNumber = 1e-9;
    return std::abs(read - stored) <= kSameNumber * std::max(1.0, std::abs(stored)) ||
           read == numberOf(shortNumber(stored)) || read == numberOf(QString::number(stored, 'f', 3));
}

std::string chosenProcess(const PropertiesForm::Process& process)
{
    const QString name = process.list->currentText();
    return process.useDefault->isChecked() || name.isEmpty() ? "DEFAULT" : name.toStdString();
}

} // namespace

void KestTabProp::stockChanged()
{
    withdrawAcceptance();
    if (const Host::Document document = Host::Document::active())
        storeStockSizes(document, m_lists->shownStock());
    storeProcesses();
    resetStockLayout(false, false);
}

void KestTabProp::storeProcesses()
{
    m_form->raster.list->setEnabled(!m_form->raster.useDefault->isChecked());
    m_form->engrave.list->setEnabled(!m_form->engrave.useDefault->isChecked());
    DocData* settings = activeSettings();
    if (!settings)
        return;
    const std::string raster = chosenProcess(m_form->raster);
    const std::string engrave = chosenProcess(m_form->engrave);
    if (raster != settings->rasterProcess || engrave != settings->engraveProcess)
        outdateSavedJob(*settings);
    settings->setRasterProcess(raster);
    settings->setEngraveProcess(engrave);
}

void KestTabProp::listChosen(int index, void (CatalogLists::*refillBelow)())
{
    if (index < 0)
        return;
    ensureDatabase();
    (m_lists.get()->*refillBelow)();
    stockChanged();
}

// The catalogue

void KestTabProp::unitChosen(Unit unit)
{
    showUnit(unit);
    stockChanged();
}

void KestTabProp::radioUnitsInchesChanged(bool state)
{
    if (state && ensureDatabase())
        unitChosen(Unit::Inch);
}

void KestTabProp::radioUnitsMmChanged(bool state)
{
    if (state && ensureDatabase())
        unitChosen(Unit::Millimetre);
}

void KestTabProp::comboTypeChanged(int index)
{
    if (index < 0)
        return;
    listChosen(index, &CatalogLists::loadTubeShapes);
    ManagerToolPaths::updateDraftGrid(isTube());
    if (DocData* settings = activeSettings()) {
        // Each kind of stock has its own choice between a size that follows the job and one that was typed.
        const bool automatic = (isTube() ? m_form->autoTubeLength : m_form->autoSheetSize)->isChecked();
        settings->setAutoSize(automatic);
        if (isTube() && automatic) {
            const double length = std::abs(jobBox(settings->document).maxX);
            showTubeLength(length);
            settings->setTubeLength(length);
        } else if (isTube()) {
            settings->setTubeLength(m_lists->shownStock().tubeLength * millimetresPer(m_lists->unit()));
        }
        Host::DraftGrid::refresh();
    }
}

void KestTabProp::comboTubeShapeChanged(int index)
{
    listChosen(index, &CatalogLists::loadMaterials);
}

void KestTabProp::comboMaterialChanged(int index)
{
    listChosen(index, &CatalogLists::loadMaterialTypes);
}

void KestTabProp::comboMaterialTypeChanged(int index)
{
    listChosen(index, &CatalogLists::loadProperties);
}

// Sheets

void KestTabProp::comboSheetThicknessChanged(int index)
{
    if (index < 0)
        return;
    m_lists->markThickness(ListItems::isCustomSize(m_form->sheetThickness));
    stockChanged();
}

void KestTabProp::comboSheetThicknessEditingFinished()
{
    QComboBox* list = m_form->sheetThickness;
    const Unit unit = m_lists->unit();
    // What follows the number is its value in the other unit.
    list->setEditText(list->currentText().section(' ', 0, 0));
    ListItems::normalizeComboText(list);
    list->setEditText(typedThicknessText(clampedSheetThickness(ListItems::currentNumber(list), unit), unit));
    stockChanged();
}

/// A field also reports the end of an edit when the focus merely passes through it, or when Return is pressed
/// on it unchanged. The stored size still holds then, and so do the acceptance and the saved job.
void KestTabProp::lineEditSheetSizeXEditingFinished()
{
    clampStockInputs();
    DocData* settings = activeSettings();
    const StockChoice stock = m_lists->shownStock();
    const double factor = millimetresPer(stock.unit);
    if (settings && standsFor(stock.sheetSizeX, settings->sheetSizeX / factor) &&
        standsFor(stock.sheetSizeY, settings->sheetSizeY / factor)) {
        showSheetSize(settings->sheetSizeX, settings->sheetSizeY); // "600,0" as 600 is shown
        return;
    }
    withdrawAcceptance();
    if (settings)
        settings->setSheetSize(stock.sheetSizeX * factor, stock.sheetSizeY * factor);
    resetStockLayout(false, true);
}

void KestTabProp::lineEditSheetSizeYEditingFinished()
{
    lineEditSheetSizeXEditingFinished();
}

void KestTabProp::checkBoxSheetSizeAuto(bool state)
{
    constexpr double kSmallestJob = 0.001;
    m_form->showAutoSheetSize(state);
    DocData* settings = activeSettings();
    if (!settings)
        return;
    settings->setAutoSize(state);
    outdateSavedJob(*settings);
    if (const Geometry::BoundBox3d job = jobBox(settings->document);
        state && job.lengthX() > kSmallestJob && job.lengthY() > kSmallestJob)
        settings->setSheetSize(job.maxX, job.maxY);
    drawSheetLayout();
}

// Tubes

void KestTabProp::comboTubeWidthChanged(int index)
{
    listChosen(index, &CatalogLists::fillTubeHeightCombo);
}

void KestTabProp::comboTubeWidthEditingFinished()
{
    stockChanged();
}

void KestTabProp::comboTubeHeightChanged(int index)
{
    if (m_lists->tubeShape() == TubeShape::Rectangle)
        listChosen(index, &CatalogLists::fillTubeThicknessCombo);
}

void KestTabProp::comboTubeHeightEditingFinished()
{
    stockChanged();
}

void KestTabProp::comboTubeThicknessChanged(int index)
{
    listChosen(index, &CatalogLists::fillCornerRadiusCombo);
}

/// Like the sheet size, only a length other than the stored one withdraws the acceptance.
void KestTabProp::comboTubeLengthEditingFinished()
{
    clampStockInputs();
    DocData* settings = activeSettings();
    const double factor = millimetresPer(m_lists->unit());
    const double length = m_lists->shownStock().tubeLength;
    if (settings && standsFor(length, settings->tubeLength / factor))
        return;
    withdrawAcceptance();
    // A typed length is the tube's from now on: neither another choice here nor the copies change it.
    checkSilently(m_form->autoTubeLength, false);
    if (settings) {
        settings->setTubeLength(length * factor);
        settings->setAutoSize(false);
    }
    resetStockLayout(false, true);
}

void KestTabProp::checkBoxTubeLengthAuto(bool state)
{
    DocData* settings = activeSettings();
    if (!settings)
        return;
    settings->setAutoSize(state);
    if (state)
        resetStockLayout(false, false);
}

void KestTabProp::checkBoxRotateTube90(bool state)
{
    m_form->showTubeShape(m_lists->tubeShape());
    DocData* settings = activeSettings();
    if (!settings || m_lists->tubeShape() != TubeShape::Rectangle)
        return;
    // The corners move, so the raster check and the automatic tabs no longer hold.
    withdrawAcceptance();
    settings->setRotateTube(state);
    drawTubeLayout(false, true);
}

// The corners of a tube

void KestTabProp::showCornerForm()
{
    // A list gets a new line edit each time it becomes editable.
    const auto setTypable = [this](QComboBox* list, bool typable, const QString& name, bool above0,
                                   auto finished) {
        if (list->isEditable() == typable)
            return;
        if (!typable)
            list->lineEdit()->disconnect(this);
        list->setEditable(typable);
        if (typable) {
            list->setCompleter(nullptr);
            guardNumberField(list->lineEdit(), name, NumberKind::Decimal, [this, above0] {
                return above0 ? above(0.0, unitText()) : atLeast(0.0, unitText());
            });
            connect(list->lineEdit(), &QLineEdit::editingFinished, this, Host::guarded(finished));
        }
    };
    setTypable(m_form->cornerRadius, m_form->byCustomRadius->isChecked(), Words::tr("Corner Radius"), false,
               [this] { comboCornerRadiusEditingFinished(); });
    setTypable(m_form->tubeDiagonal, m_form->byDiagonal->isChecked(), Words::tr("Tube Diagonal"), true,
               [this] { cornerEdited(&CatalogLists::showRadiusOfDiagonal); });
    m_form->showTubeShape(m_lists->tubeShape());
}

/// Also runs when a field merely loses the focus, which is no change of stock.
void KestTabProp::cornerEdited(void (CatalogLists::*showOther)())
{
    constexpr double kSameRadius = 0.001;
    if (!isTube())
        return;
    (m_lists.get()->*showOther)();
    const DocData* settings = activeSettings();
    const double radius = m_lists->shownStock().section.cornerRadius * millimetresPer(m_lists->unit());
    if (settings && std::abs(radius - settings->cornerRadius) > kSameRadius)
        stockChanged();
}

void KestTabProp::cornerFormChosen(bool state)
{
    if (!state)
        return;
    // A radius that was typed goes with its line edit.
    showCornerForm();
    cornerEdited(&CatalogLists::showDiagonalOfRadius);
}

void KestTabProp::radioCornerRadiusChanged(bool state)
{
    cornerFormChosen(state);
}

void KestTabProp::radioTubeDiagonalChanged(bool state)
{
    cornerFormChosen(state);
}

void KestTabProp::radioTubeCustomChanged(bool state)
{
    cornerFormChosen(state);
}

void KestTabProp::comboCornerRadiusChanged(int index)
{
    if (index >= 0 && !m_form->byDiagonal->isChecked())
        cornerEdited(&CatalogLists::showDiagonalOfRadius);
}

void KestTabProp::comboCornerRadiusEditingFinished()
{
    cornerEdited(&CatalogLists::showDiagonalOfRadius);
}

void KestTabProp::comboTubeDiagonalChanged(int index)
{
    if (index >= 0 && m_form->byDiagonal->isChecked())
        cornerEdited(&CatalogLists::showRadiusOfDiagonal);
}

// Engraving and rastering

void KestTabProp::checkBoxRasterSettingDefault(bool /*state*/)
{
    storeProcesses();
}

void KestTabProp::checkBoxEngraveSettingDefault(bool /*state*/)
{
    storeProcesses();
}

void KestTabProp::comboRasterProcessChanged(int index)
{
    if (index >= 0)
        storeProcesses();
}

void KestTabProp::comboEngraveProcessChanged(int index)
{
    if (index >= 0)
        storeProcesses();
}

} // namespace CindralGui
