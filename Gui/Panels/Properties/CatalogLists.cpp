// The chain of lists on the Properties panel, each narrowed by the choice in the one before.
// It reads the catalogue and the widgets, never a document.
#include "Gui/Panels/Properties/CatalogLists.h"

#include "App/Project/JobSettings.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/MaterialDatabase/Catalog.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/Properties/ListItems.h"
#include "Gui/Panels/Properties/PropertiesForm.h"
#include "Host/Dialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace CindralGui {

using namespace ListItems;
using namespace Materials;

namespace {

/// Thicknesses are listed with four decimals, corner radii with three.
constexpr double kSameThickness = 0.0001;
// Fills a chain of lists from the material database and reads them back as a stock choice. Each
// loader refills its own list and calls the next, from stock type through shape, material and
// material type to the property records and the sizes. Queries take key(), which is read from the
// lists' current texts, so a list has to be settled before the next one is loaded. The size lists
// run no queries of their own but filter m_propertyRecords. showStock() walks the same chain,
// putting the stored value into each list before loading what depends on it.
constexpr double kSameRadius = 0.001;
/// A diagonal is measured with calipers; one that is this close to a listed size is that size.
constexpr double kMeasuredAlike = 0.008;

/// A query that fails finds nothing.
template <typename Query>
auto found(Query query) -> decltype(query())
{
    try {
        return query();
    } catch (const SqlError& error) {
        printSqlError(error);
        // The caller gets an empty result and the chain goes on, so the lists end up empty instead
        // of keeping entries that belong to another choice.
        return {};
    }
}

void selectMeasured(QComboBox* list, double value)
{
    // A computed 2.004 settles on a listed 2, while a value with no listed size that close is
    // entered as its own text.
    if (!selectNumber(list, value, kMeasuredAlike))
        selectOrAppendText(list, formatNumber(value));
}

} // namespace

bool CatalogLists::isTube() const
{
    return sameWord(m_form.stockType->currentText(), Words::tr("Tube"));
}

TubeShape CatalogLists::tubeShape() const
{
    return tubeShapeOf(m_form.tubeShape->currentText());
}

MaterialKey CatalogLists::key() const
{
    // For a sheet the shape is left empty, because the shape list is not refilled then and may
    // still show an earlier tube's choice.
    return {m_unitId, m_form.stockType->currentText(), isTube() ? m_form.tubeShape->currentText() : QString(),
            m_form.material->currentText(), m_form.materialType->currentText()};
}

StockChoice CatalogLists::shownStock() const
{
    StockChoice stock;
    stock.unit = m_unit;
    stock.key = key();
    stock.isTube = isTube();
    const QComboBox* thickness = stock.isTube ? m_form.tubeWall : m_form.sheetThickness;
    stock.thickness = currentNumber(thickness);
    // What is no number counts as 0, which the limits and the acceptance then refuse.
    const auto typed = [](const QLineEdit* field, NumberKind kind = NumberKind::Decimal) {
        return typedNumber(field->text(), kind).value_or(0.0);
    };
    stock.sheetSizeX = typed(m_form.sheetSizeX);
    stock.sheetSizeY = typed(m_form.sheetSizeY);
    stock.section =
        TubeSection{tubeShape(), currentNumber(m_form.tubeWidth), currentNumber(m_form.tubeHeight),
                    currentNumber(m_form.cornerRadius), m_form.rotateWrap->isChecked()}
            .normalized();
    const QString length = m_form.tubeLength->text();
    // While the text is still the one showTubeLength() wrote, the exact millimetres are used, so
    // rounding does not creep in. If 1000 mm is shown as "39.3701" inches, reading the text back
    // would give 1000.00054 mm.
    stock.tubeLength = !length.isEmpty() && length == m_shownTubeLength.text
                           ? m_shownTubeLength.millimetres / millimetresPer(m_unit)
                           : typed(m_form.tubeLength);
    stock.autoSize = (stock.isTube ? m_form.autoTubeLength : m_form.autoSheetSize)->isChecked();
    stock.cornerRadiusMode = m_form.byCornerRadius->isChecked();
    stock.rasterDpiX = static_cast<int>(typed(m_form.dpiX, NumberKind::Whole));
    stock.rasterDpiY = static_cast<int>(typed(m_form.dpiY, NumberKind::Whole));
    // The order is thickness, width, height, corner radius. The last three are filled in for a
    // sheet as well, so they have a meaning only when isTube is set.
    stock.missing = {thickness->currentText().isEmpty(), m_form.tubeWidth->currentText().isEmpty(),
                     m_form.tubeHeight->currentText().isEmpty(),
                     m_form.cornerRadius->currentText().isEmpty()};
    return stock;
}

// Text and exact value have to be set together here. A length written straight to the field would
// be read back from its rounded text.
void CatalogLists::showTubeLength(double millimetres, const QString& text)
{
    m_form.tubeLength->setText(text);
    m_shownTubeLength = {text, millimetres};
}

// The order is fixed, so two results can be compared entry by entry to see whether a choice has
// changed. The diagonal is not among them.
QStringList CatalogLists::choices() const
{
    QStringList texts{unitName(m_unit)};
    for (const QComboBox* list :
         {m_form.machineModel, m_form.stockType, m_form.tubeShape, m_form.material, m_form.materialType,
          m_form.sheetThickness, m_form.tubeWidth, m_form.tubeHeight, m_form.tubeWall, m_form.cornerRadius})
        texts.append(list->currentText());
    return texts;
}

void CatalogLists::clear()
{
    // The records go too, or a later fill would list sizes of a choice that is no longer shown.
    m_propertyRecords.clear();
    for (QComboBox* list :
         {m_form.stockType, m_form.tubeShape, m_form.material, m_form.materialType, m_form.sheetThickness,
          m_form.tubeWidth, m_form.tubeHeight, m_form.tubeWall, m_form.cornerRadius, m_form.tubeDiagonal})
        refill(list, QStringList());
    markThickness(false);
}

void CatalogLists::loadStockTypes(Unit unit)
{
    // Set before the database is tested, because shownStock() converts lengths by it even when
    // there is no catalogue.
    m_unit = unit;
    if (!isMaterialDatabaseOpen())
        return;
    try {
        // A catalogue without this unit lists nothing, rather than the other unit's sizes.
        m_unitId = catalog().unitId(unit).value_or(-1);
    } catch (const SqlError&) {
        // Stops the chain here, with all its lists emptied and one message. The later queries go
        // through found(), which prints an error without telling the user.
        clear();
        Host::showCritical(
            Words::tr("Error"),
            Words::tr("Error loading material database. Please verify database is valid and try again."));
        return;
    }
    refill(m_form.stockType, found([&] { return catalog().stockTypes(key()); }));
    loadTubeShapes();
}

void CatalogLists::loadTubeShapes()
{
    m_form.showStockType(isTube());
    if (isTube())
        refill(m_form.tubeShape, found([&] { return catalog().tubeShapes(key()); }));
    loadMaterials();
}

void CatalogLists::loadMaterials()
{
    m_form.showTubeShape(tubeShape());
    refill(m_form.material, found([&] { return catalog().materials(key()); }));
    loadMaterialTypes();
}

void CatalogLists::loadMaterialTypes()
{
    const std::vector<MaterialTypeEntry> types = found([&] { return catalog().materialTypes(key()); });
    QStringList texts;
    for (const MaterialTypeEntry& type : types)
        texts.append(type.materialType);
    refill(m_form.materialType, texts);
    // The ids are attached by position, so the list has to keep the order of types. Sorting it
    // would give a type another one's material_id.
    for (int index = 0; index < texts.size(); ++index)
        m_form.materialType->setItemData(
            index, QVariantMap{{"material_id", types[static_cast<std::size_t>(index)].materialId}});
    loadProperties();
}

void CatalogLists::loadProperties()
{
    // One query serves the raster, engrave and size lists, so it has to be repeated whenever a
    // choice that goes into key() changes.
    m_propertyRecords = found([&] { return catalog().properties(key(), defaultKerf()); });
    refill(m_form.raster.list, processTypes(m_propertyRecords, "Raster"));
    refill(m_form.engrave.list, processTypes(m_propertyRecords, "Engrave"));
    if (isTube())
        fillTubeWidthCombo();
    else
        fillSheetThicknessCombo();
}

void CatalogLists::fillSheetThicknessCombo()
{
    refill(m_form.sheetThickness, sheetThicknesses(m_propertyRecords, m_unit));
    markThickness(false);
}

void CatalogLists::fillTubeWidthCombo()
{
    refill(m_form.tubeWidth, tubeWidths(m_propertyRecords));
    fillTubeHeightCombo();
}

void CatalogLists::fillTubeHeightCombo()
{
    // Filters by the width now selected, so the width list has to be filled and settled first.
    refill(m_form.tubeHeight, tubeHeights(m_propertyRecords, currentNumber(m_form.tubeWidth)));
    fillTubeThicknessCombo();
}

void CatalogLists::fillTubeThicknessCombo()
{
    // Takes the section from shownStock() and not from the lists, so that the walls are looked up
    // with the normalized width and height, as the radii are below.
    const TubeSection section = shownStock().section;
    refill(m_form.tubeWall, tubeWalls(m_propertyRecords, section.width, section.height));
    fillCornerRadiusCombo();
}

void CatalogLists::fillCornerRadiusCombo()
{
    markThickness(isCustomSize(m_form.tubeWall));
    const StockChoice stock = shownStock();
    refill(m_form.cornerRadius,
           cornerRadii(m_propertyRecords, stock.section.width, stock.section.height, stock.thickness));
    // The old diagonal belonged to another section, so it goes first. Without a listed radius
    // there is nothing to compute a new one from.
    refill(m_form.tubeDiagonal, QStringList());
    if (m_form.cornerRadius->count() > 0)
        showDiagonalOfRadius();
}

void CatalogLists::showDiagonalOfRadius()
{
    TubeSection section = shownStock().section;
    if (section.shape == TubeShape::Round)
        return;
    // A corner cannot be rounder than half the short side: on a 50 by 30 tube a radius of 20
    // becomes 15.
    m_form.cornerRadius->setEditText(formatNumber(std::min(section.cornerRadius, section.shortSide() / 2)));
    // Read back from the list, so that the diagonal matches the radius as displayed, after
    // rounding.
    section.cornerRadius = currentNumber(m_form.cornerRadius);
    selectMeasured(m_form.tubeDiagonal,
                   tubeDiagonalFromRadius(section.cornerRadius, section.width, section.height));
}

void CatalogLists::showRadiusOfDiagonal()
{
    // The inverse of showDiagonalOfRadius(), but it does not go on to call it, so the diagonal
    // that was entered stays as it is.
    const TubeSection section = shownStock().section;
    selectMeasured(m_form.cornerRadius, cornerRadiusFromDiagonal(currentNumber(m_form.tubeDiagonal),
                                                                 section.width, section.height));
}

void CatalogLists::markThickness(bool uncatalogued) const
{
    QComboBox* list = isTube() ? m_form.tubeWall : m_form.sheetThickness;
    list->setToolTip(uncatalogued ? Words::tr("This thickness value is not in the Material Database")
                                  : QString());
}

// False only for a tube that is not round and whose stored corner radius is not in the list.
// Sheets and round tubes give true.
bool CatalogLists::showStock(const Cindral::JobSettings& settings)
{
    selectText(m_form.stockType, settings.tube ? Words::tr("Tube") : Words::tr("Sheet"));
    loadTubeShapes();
    if (settings.tube) {
        // Keeps setChecked() from emitting toggled(), so showing a stored job does not look like a
        // change by the user.
        const QSignalBlocker silent(m_form.rotateWrap);
        m_form.rotateWrap->setChecked(settings.rotateTube);
        selectText(m_form.tubeShape, QString::fromStdString(settings.tubeShape));
        loadMaterials();
    }
    showMaterial(settings);

    // Stored sizes are in millimetres and the lists in the shown unit: with inches, 3.175 mm
    // becomes 0.125.
    const double factor = 1.0 / millimetresPer(m_unit);
    if (settings.tube)
        return showTubeSizes(storedSection(settings).scaled(factor), settings.thickness * factor);
    showThickness(settings.thickness * factor);
    return true;
}

/// A job that names no material yet leaves the choice as it is.
void CatalogLists::showMaterial(const Cindral::JobSettings& settings)
{
    if (settings.material.empty())
        return;
    // Has to come before loadMaterialTypes(), whose query reads the material from this list. A
    // name that the catalogue lacks is added, so the job keeps it.
    selectOrAppendText(m_form.material, QString::fromStdString(settings.material));
    loadMaterialTypes();
    selectOrAppendText(m_form.materialType, QString::fromStdString(settings.materialType));
    loadProperties();
}

void CatalogLists::showThickness(double thickness) const
{
    QComboBox* list = isTube() ? m_form.tubeWall : m_form.sheetThickness;
    // A thickness of 0 or less leaves the selection as it is. An unlisted one is added as a custom
    // size, which markThickness() then points out.
    if (thickness > 0.0 && !selectNumber(list, thickness, kSameThickness))
        appendCustomSize(list, thickness);
    markThickness(isCustomSize(list));
}

bool CatalogLists::showTubeSizes(const TubeSection& section, double wall)
{
    selectOrAppendText(m_form.tubeWidth, formatNumber(section.width));
    fillTubeHeightCombo();
    selectOrAppendText(m_form.tubeHeight, formatNumber(section.height));
    fillTubeThicknessCombo();
    // The wall comes after its list is filled and before the radii, which are filtered by it.
    showThickness(wall);
    fillCornerRadiusCombo();
    if (section.shape == TubeShape::Round)
        return true;

    // Decided before the radius is added to the list, as afterwards it would be found every time.
    const bool listed = selectNumber(m_form.cornerRadius, section.cornerRadius, kSameRadius);
    if (!listed)
        selectOrAppendText(m_form.cornerRadius, formatNumber(section.cornerRadius));
    showDiagonalOfRadius();
    return listed;
}

} // namespace CindralGui
