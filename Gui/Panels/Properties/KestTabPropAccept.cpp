// The Properties panel: the Accept button, which checks and stores the stock
// and opens the way to the Process and Job panels.
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/Catalog.h"
#include "Gui/MaterialDatabase/CutFaultsTold.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/StockLayout.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/Properties/CatalogLists.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Gui/Panels/Properties/ListItems.h"
#include "Gui/Panels/Properties/PropertiesForm.h"
#include "Host/Commands.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace CindralGui {

using namespace Materials;

namespace {

void warn(const QString& text)
{
    Host::showWarning(Words::tr("Warning"), text);
}

bool allowsOverlap(const QString& notice)
{
    // The notice says what each button does; Cancel, which leaves the job unaccepted, is the safe one.
    enum Answer { Accept, Cancel };
    return Host::choose(Words::tr("Accept Overlapped Geometry"), notice,
                        {Words::tr("Accept"), Words::tr("Cancel")}, Cancel, QMessageBox::Warning) == Accept;
}

/// Tells the operator why not.
bool jobFitsStock(const Host::Document& document)
{
    const BoundsVerdict verdict = checkBounds(document);
    if (verdict.overlapNotice && !allowsOverlap(*verdict.overlapNotice))
        return false;
    if (verdict.refusal)
        warn(*verdict.refusal);
    return !verdict.refusal;
}

/// What the job would cut otherwise than drawn: the operator may mean it, so Accept goes on.
void tellCutFaults(const Host::Document& document)
{
    const CutFaults faults = findDocumentCutFaults(document);
    QStringList texts;
    for (const std::string& text : cutFaultTexts(document, faults, Telling::Accept))
        texts << QString::fromStdString(text);
    if (texts.isEmpty())
        return;
    pointAtCutFaults(document, faults);
    warn(texts.join("\n\n"));
}

void enableJobPanels(bool enabled)
{
    // Job first: when the current tab is switched off, Qt moves on to a neighbour that is still on.
    Host::setTabEnabled(Host::ComboTab::Job, enabled);
    Host::setTabEnabled(Host::ComboTab::Process, enabled);
    Host::setCommandEnabled("Std_Save", enabled);
}

} // namespace

void KestTabProp::buttonAcceptReleased()
{
    const Host::Document document = Host::Document::active();
    if (!document) {
        warn(tr("There is no part open. Use the open or import buttons to select geometry."));
        return;
    }
    hideWrapPreview();
    completeEntries(document);
    if (const auto refusal =
            checkStock(m_lists->shownStock(), readMachineLimits(), rasterContent(document))) {
        warn(*refusal);
        return;
    }
    if (isTube())
        offerNewCornerRadius();

    // From here on the settings change, and hold only if all of the rest succeeds.
    withdrawAcceptance();
    clampStockInputs();
    saveSettings(document, m_lists->shownStock(), m_lists->propertyRecords());
    storeProcesses();
    ManagerToolPaths::instance().getDocData(document).outdateSavedJob();
    if (isTube()) {
        measureTube(document, layoutSection(document));
        resetStockLayout(false, true);
    }
    if (!jobFitsStock(document))
        return;
    {
        const Host::WaitCursor waiting;
        rebuildToolPaths(document);
    }
    confirmAcceptance();
    if (const std::optional<QString> notice = missingKerfNotice(document))
        warn(*notice);
    tellCutFaults(document);
}

/// Brings up to date what follows from the job or from a field that is still being typed in.
void KestTabProp::completeEntries(const Host::Document& document)
{
    if (!isTube()) {
        if (m_form->autoSheetSize->isChecked()) {
            const SheetSize size = sheetOutlineSize(document, true);
            showSheetSize(size.x, size.y);
        }
        return;
    }
    if (m_form->tubeLength->text().isEmpty())
        showTubeLength(jobBox(document).maxX);
    if (m_form->byDiagonal->isChecked())
        m_lists->showRadiusOfDiagonal();
    else if (!m_form->cornerRadius->currentText().isEmpty())
        m_lists->showDiagonalOfRadius();
}

void KestTabProp::offerNewCornerRadius()
{
    constexpr double kSameRadius = 0.0001;
    const StockChoice stock = m_lists->shownStock();
    if (!isNewCornerRadius(stock.section, m_lists->propertyRecords()))
        return;
    // The job takes the radius either way; only the database differs, and leaving it alone is safe.
    enum Answer { Add, Skip };
    const QString question =
        tr("New value for Corner Radius.\nAdd new tube with specified corner radius to Material Database?\n\n"
           "Add to Database: the database lists this tube with this corner radius from now on; its kerf and "
           "feed rates are still to be entered there.\n"
           "Use Without Adding: the database stays as it is.\n"
           "Either way, Accept goes on with this corner radius.");
    if (Host::choose(tr("Add Tube to Material Database"), question,
                     {tr("Add to Database"), tr("Use Without Adding")}, Skip) != Add)
        return;
    try {
        if (catalog().addCornerRadius(stock, numberOf(m_form->cornerRadius->itemText(0))) == 0)
            return;
    } catch (const SqlError& error) {
        printSqlError(error);
        return;
    }
    m_lists->loadProperties();
    ListItems::selectNumber(m_form->cornerRadius, stock.section.cornerRadius, kSameRadius);
    m_lists->showDiagonalOfRadius();
}

void KestTabProp::clampStockInputs()
{
    const StockChoice stock = m_lists->shownStock();
    const EntryLimits limits = entryLimits(stock.unit, stock.section.shape);
    if (!stock.isTube) {
        const auto clampSize = [](QLineEdit* field, double size, double largest) {
            if (size < 0.0)
                field->setText("0.0");
            else if (size > largest)
                field->setText(Materials::formatNumber(largest, 5));
        };
        clampSize(m_form->sheetSizeX, stock.sheetSizeX, limits.maxSheetSizeX);
        clampSize(m_form->sheetSizeY, stock.sheetSizeY, limits.maxSheetSizeY);
        return;
    }

    if (const double length = std::clamp(stock.tubeLength, limits.minLength, limits.maxTubeLength);
        length != stock.tubeLength)
        m_form->tubeLength->setText(shortNumber(length));
    // These change only a list that can be typed in; the catalogue's own sizes stand.
    m_form->tubeWidth->setEditText(
        Materials::formatNumber(std::clamp(stock.section.width, limits.minTubeWidth, limits.maxTubeWidth)));
    m_form->tubeWall->setEditText(Materials::formatNumber(std::max(stock.thickness, limits.minLength)));
    if (stock.section.shape == TubeShape::Square) {
        m_form->cornerRadius->setEditText(Materials::formatNumber(stock.section.cornerRadius));
        m_form->tubeDiagonal->setEditText(Materials::formatNumber(
            std::max(ListItems::currentNumber(m_form->tubeDiagonal), limits.minLength)));
    }
}

void KestTabProp::withdrawAcceptance()
{
    enableJobPanels(false);
    if (const Host::Document document = Host::Document::active()) {
        m_documents[document].withdrawn = true;
        DocData& settings = ManagerToolPaths::instance().getDocData(document);
        settings.setMakeJob(false);
        settings.outdateSavedJob();
    }
}

void KestTabProp::confirmAcceptance()
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    // Leaving the panel ends the editing of a field, which withdraws the acceptance: so leave first.
    Host::setCurrentTab(Host::ComboTab::Process);
    enableJobPanels(true);
    m_documents[document].withdrawn = false;
    DocData& settings = ManagerToolPaths::instance().getDocData(document);
    settings.setMakeJob(true);
    settings.partsEdited = false;
}

bool KestTabProp::isAcceptanceWithdrawn(const Host::Document& document) const
{
    if (const auto state = m_documents.find(document); state != m_documents.end() && state->second.withdrawn)
        return true;
    const DocData* settings = ManagerToolPaths::instance().findDocData(document);
    return settings != nullptr && settings->hasLostAcceptance();
}

} // namespace CindralGui
