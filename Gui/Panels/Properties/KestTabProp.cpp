// The Properties panel: its construction, the database behind it,
// and how it comes back in line with a document or the preferences.
#include "Gui/Panels/Properties/KestTabProp.h"

#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/MaterialDatabase/Catalog.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/MaterialDatabase/Words.h"
#include "Gui/Panels/PanelWidgets.h"
#include "Gui/Panels/Properties/CatalogLists.h"
#include "Gui/Panels/Properties/ListItems.h"
#include "Gui/Panels/Properties/PropertiesForm.h"
#include "Host/Error.h"
#include "Host/View.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace CindralGui {

using namespace Materials;

namespace {

/// A tube that comes from a model has a section, but no material yet.
void findMaterialForDocument(DocData& settings)
{
    // A failed query is printed and goes no further, so the document still opens; as with a tube
    // that has no match, the material then stays empty.
    try {
        if (const auto name =
                catalog().findMaterial(storedUnit(settings), settings.thickness, storedSection(settings))) {
            // updateFromDocument holds ready at false while it shows a document. It is raised here
            // for the two setters alone and falls back at the end of the block.
            const Support::ScopedValue writable(settings.ready, true);
            settings.setMaterial(name->material.toStdString());
            settings.setMaterialType(name->materialType.toStdString());
        }
    } catch (const SqlError& error) {
        printSqlError(error);
    }
}

} // namespace

// m_lists keeps a reference to the form, so m_form must be declared, and therefore built, before
// it. The database is opened before the widgets are connected, so this first filling of the lists
// runs none of the panel's slots, and a missing file does not make comboDatabaseChanged ask for
// one while the panel is still being built.
KestTabProp::KestTabProp(QWidget* parent)
    : KestTabBase(parent),
      m_form(std::make_unique<PropertiesForm>(this)),
      m_lists(std::make_unique<CatalogLists>(*m_form))
{
    openMaterialDatabase(true);
    connectWidgets();
    m_preferencesApplied = Host::Events::onPreferencesApplied([this] { slotAppliedPreferencesDocument(); });
    m_documentDeleted = Host::Events::onDocumentDeleted([this](const Host::Document& document) {
        // The state is keyed by document, so an entry left behind would keep a withdrawn flag and
        // a layout for a document that is gone.
        m_documents.erase(document);
        if (m_preview.document() == document)
            m_preview = {};
    });
}

// Members are destroyed before the base class deletes the child widgets, so m_form and m_lists are
// gone by then and a late signal would run a slot through dead pointers.
KestTabProp::~KestTabProp()
{
    // A field that is destroyed while it has the focus signals once more.
    for (const QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void KestTabProp::connectWidgets()
{
    // Qt 5 has currentIndexChanged for an index and for a text; qOverload picks the index. The
    // signal also comes when code changes the row, unless signals are blocked, and carries -1 when
    // no row is selected.
    const auto onChoice = [this](QComboBox* list, void (KestTabProp::*slot)(int)) {
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
                Host::guarded<int>([this, slot](int index) { (this->*slot)(index); }));
    };
    // In a radio group the button that goes off signals as well as the one that goes on, so a
    // switch from inches to millimetres calls both unit slots, and state tells them which is
    // which.
    const auto onToggle = [this](QAbstractButton* button, void (KestTabProp::*slot)(bool)) {
        connect(button, &QAbstractButton::toggled, this,
                Host::guarded<bool>([this, slot](bool state) { (this->*slot)(state); }));
    };
    const PropertiesForm& form = *m_form;
    onChoice(form.machineModel, &KestTabProp::comboDatabaseChanged);
    onToggle(form.inches, &KestTabProp::radioUnitsInchesChanged);
    onToggle(form.millimetres, &KestTabProp::radioUnitsMmChanged);
    onChoice(form.stockType, &KestTabProp::comboTypeChanged);
    onChoice(form.tubeShape, &KestTabProp::comboTubeShapeChanged);
    onChoice(form.material, &KestTabProp::comboMaterialChanged);
    onChoice(form.materialType, &KestTabProp::comboMaterialTypeChanged);
    onChoice(form.tubeWidth, &KestTabProp::comboTubeWidthChanged);
    onChoice(form.tubeHeight, &KestTabProp::comboTubeHeightChanged);
    onChoice(form.tubeWall, &KestTabProp::comboTubeThicknessChanged);
    onToggle(form.rotateWrap, &KestTabProp::checkBoxRotateTube90);
    onToggle(form.byCornerRadius, &KestTabProp::radioCornerRadiusChanged);
    onToggle(form.byCustomRadius, &KestTabProp::radioTubeCustomChanged);
    onToggle(form.byDiagonal, &KestTabProp::radioTubeDiagonalChanged);
    onChoice(form.cornerRadius, &KestTabProp::comboCornerRadiusChanged);
    onChoice(form.tubeDiagonal, &KestTabProp::comboTubeDiagonalChanged);
    onToggle(form.autoTubeLength, &KestTabProp::checkBoxTubeLengthAuto);
    onChoice(form.sheetThickness, &KestTabProp::comboSheetThicknessChanged);
    onToggle(form.autoSheetSize, &KestTabProp::checkBoxSheetSizeAuto);
    onChoice(form.raster.list, &KestTabProp::comboRasterProcessChanged);
    onChoice(form.engrave.list, &KestTabProp::comboEngraveProcessChanged);
    onToggle(form.raster.useDefault, &KestTabProp::checkBoxRasterSettingDefault);
    onToggle(form.engrave.useDefault, &KestTabProp::checkBoxEngraveSettingDefault);
    // Qt runs the slots of a signal in the order they were connected, so the guards have to be in
    // place before the editingFinished handlers below.
    guardSizeFields();
    connect(form.sheetSizeX, &QLineEdit::editingFinished, this,
            Host::guarded([this] { lineEditSheetSizeXEditingFinished(); }));
    connect(form.sheetSizeY, &QLineEdit::editingFinished, this,
            Host::guarded([this] { lineEditSheetSizeYEditingFinished(); }));
    // Else a typed length would wait for Accept, and a save before it would keep the old one.
    connect(form.tubeLength, &QLineEdit::editingFinished, this,
            Host::guarded([this] { comboTubeLengthEditingFinished(); }));
    connect(form.accept, &QPushButton::released, this, Host::guarded([this] { buttonAcceptReleased(); }));
    onRelease(form.reset, this, &KestTabProp::buttonResetReleased);
}

QString KestTabProp::unitText() const
{
    return m_lists->unit() == Unit::Inch ? Words::tr("in") : Words::tr("mm");
}

void KestTabProp::guardSizeFields()
{
    // Before anything that reads them. The limits are those of the bed, in the unit shown.
    const PropertiesForm& form = *m_form;
    // Worked out anew at each call, so the limits follow a change of unit or tube shape without
    // the guards being attached again.
    const auto limits = [this] { return entryLimits(m_lists->unit(), m_lists->tubeShape()); };
    guardNumberField(form.sheetSizeX, Words::tr("Size X"), NumberKind::Decimal,
                     [this, limits] { return aboveUpTo(0.0, limits().maxSheetSizeX, unitText()); });
    guardNumberField(form.sheetSizeY, Words::tr("Size Y"), NumberKind::Decimal,
                     [this, limits] { return aboveUpTo(0.0, limits().maxSheetSizeY, unitText()); });
    guardNumberField(form.tubeLength, Words::tr("Tube Length"), NumberKind::Decimal, [this, limits] {
        return between(limits().minLength, limits().maxTubeLength, unitText());
    });
    guardNumberField(form.dpiX, Words::tr("Dpi X"), NumberKind::Whole, [] { return above(0.0); });
    guardNumberField(form.dpiY, Words::tr("Dpi Y"), NumberKind::Whole, [] { return above(0.0); });
}

bool KestTabProp::isTube() const
{
    return m_lists->isTube();
}

int KestTabProp::getTubeShape() const
{
    // The number is the enumerator's own value, so renumbering TubeShape would change what callers
    // get.
    return static_cast<int>(m_lists->tubeShape());
}

void KestTabProp::openMaterialDatabase(bool quiet)
{
    const auto [model, file] = readDatabaseSettings();
    // Row 0 stands for no model, so the third model, at position 2, is row 3. An unknown name
    // gives -1 + 1 = 0 and leaves the list as it is; only an empty name selects row 0.
    if (const int index = machineModels().indexOf(model) + 1; index > 0 || model.isEmpty()) {
        // For a model whose file is missing, the list's slot asks for one.
        const QSignalBlocker silent(QFile::exists(file) ? m_form->machineModel : nullptr);
        // A QSignalBlocker on null blocks nothing. With the file missing, a change of row here
        // therefore runs comboDatabaseChanged, once the widgets are connected, before this method
        // goes on.
        m_form->machineModel->setCurrentIndex(index);
    }
    Materials::openMaterialDatabase(quiet);
    m_form->setCatalogEnabled(m_form->machineModel->currentIndex() > 0 && isMaterialDatabaseOpen());
    // True only until a unit has been checked. Later calls leave unit and lists alone, and a
    // caller that needs them refilled calls showUnit itself.
    if (isMaterialDatabaseOpen() && !m_form->inches->isChecked() && !m_form->millimetres->isChecked())
        showUnit(preferredUnit());
}

bool KestTabProp::ensureDatabase()
{
    // Others may have opened the connection before the panel listed anything.
    if (!isMaterialDatabaseOpen() || m_form->material->count() == 0)
        openMaterialDatabase(false);
    return isMaterialDatabaseOpen();
}

void KestTabProp::comboDatabaseChanged(int index)
{
    if (index < 0)
        return;
    // Switched off first, so that each early return below leaves the catalogue disabled.
    m_form->setCatalogEnabled(false);
    if (index == 0)
        return;

    const QString model = m_form->machineModel->currentText();
    chooseMachineModel(model);
    if (!QFile::exists(readDatabaseSettings().file))
        selectDatabaseFile(this, model);
    // The settings are read again because the operator may have left the file dialog without
    // choosing a file.
    if (!QFile::exists(readDatabaseSettings().file)) {
        // This runs the slot a second time, with index 0, which ends at the check above.
        m_form->machineModel->setCurrentIndex(0);
        return;
    }
    Materials::openMaterialDatabase(false);
    m_form->setCatalogEnabled(isMaterialDatabaseOpen());
    unitChosen(preferredUnit());
    if (isMaterialDatabaseOpen())
        ManagerToolPaths::instance().panels().refreshCurrentPanel();
}

void KestTabProp::slotAppliedPreferencesDocument()
{
    // Both are taken before the database is reopened, since showUnit refills the lists and the old
    // choices could not be compared afterwards.
    const QStringList before = m_lists->choices();
    const QString wall = m_form->tubeWall->currentText();
    openMaterialDatabase(false);
    if (!isMaterialDatabaseOpen())
        return;
    showUnit(preferredUnit());
    if (isTube())
        m_lists->markThickness(m_form->tubeWall->currentText() != wall);

    // The lists are compared by their texts. If the new catalogue still gives the same stock, the
    // layout is only drawn again and the stock does not count as changed.
    if (m_lists->choices() != before)
        stockChanged();
    else
        resetStockLayout(false, keepsTubeLength(Host::Document::active()));
}

void KestTabProp::showUnit(Unit unit)
{
    if (unit != m_lists->unit()) {
        // m_lists still has the old unit here, and loadStockTypes at the end replaces it, so the
        // conversion must come first. From inches to millimetres the factor is 25.4 / 1, and 10
        // becomes 254. A field without a readable number keeps its text.
        const double factor = millimetresPer(m_lists->unit()) / millimetresPer(unit);
        for (QLineEdit* field : {m_form->sheetSizeX, m_form->sheetSizeY})
            if (const std::optional<double> number = typedNumber(field->text()))
                field->setText(shortNumber(*number * factor));
        // The length goes by way of the shown stock, not the text, to avoid adding up rounding:
        // 1000 mm shown as 39.37 in would come back as 999.998 mm.
        if (!m_form->tubeLength->text().isEmpty()) {
            const double length = m_lists->shownStock().tubeLength * millimetresPer(m_lists->unit());
            m_lists->showTubeLength(length, shortNumber(length / millimetresPer(unit)));
        }
    }
    checkSilently(unit == Unit::Inch ? m_form->inches : m_form->millimetres);
    // Done even when the unit is the same, because this is also how a reopened database gets into
    // the lists.
    m_lists->loadStockTypes(unit);
}

void KestTabProp::updateFromDocument(const Host::Document& document)
{
    if (!document.exists())
        return;
    DocData& settings = ManagerToolPaths::instance().getDocData(document);
    // A document to which none of these applies has no stock to show, so the panel keeps its
    // present entries, apart from the tube length.
    const bool hasOwnStock = !document.fileName().empty() || settings.sourceType == "STEP" ||
                             settings.makeJob || isAcceptanceWithdrawn(document);
    if (!hasOwnStock) {
        // It was another job's: this one's follows the job until it is typed.
        m_form->tubeLength->clear();
        checkSilently(m_form->autoTubeLength, true);
        return;
    }
    // A project file does not hold the tube's corners, and may be saved again before any panel has drawn
    // them.
    if (settings.tube)
        measureTube(document, storedSection(settings));
    {
        const Support::ScopedValue reading(settings.ready, false);
        if (!ensureDatabase())
            return;
        showStoredStock(document);
        showStoredProcesses(document);
    }
    // The scope above has put back the earlier value, which may have been false, so ready is set
    // outright. If the database did not open, this is not reached.
    settings.ready = true;
    Host::View(document).viewTop();
    hideWrapPreview();
    resetStockLayout(false, true);
}

void KestTabProp::showStoredStock(const Host::Document& document)
{
    DocData& settings = ManagerToolPaths::instance().getDocData(document);
    // Must come before showStock, which expects the lists to be in the job's unit already.
    showUnit(storedUnit(settings));
    if (settings.tube && settings.material.empty())
        findMaterialForDocument(settings);
    if (!m_lists->showStock(settings)) {
        checkSilently(m_form->byCustomRadius);
        showCornerForm();
    }

    showAutoSize(settings);
    showSheetSize(settings.sheetSizeX, settings.sheetSizeY);
    // The text is rounded to three decimals while the exact millimetres go along with it: 500 mm
    // shows as 19.685 in, yet the stock stays 500 mm long.
    m_lists->showTubeLength(settings.tubeLength,
                            QString::number(settings.tubeLength / millimetresPer(m_lists->unit()), 'f', 3));
    showStoredResolution(document);
}

void KestTabProp::showStoredProcesses(const Host::Document& document)
{
    const auto showProcess = [](const PropertiesForm::Process& process, const std::string& name) {
        ListItems::selectText(process.list, QString::fromStdString(name));
        // An empty name counts as the default, just like "DEFAULT"; the list is then disabled, as
        // there is nothing to choose.
        const bool isDefault = name.empty() || name == "DEFAULT";
        checkSilently(process.useDefault, isDefault);
        process.list->setEnabled(!isDefault);
    };
    const DocData& settings = ManagerToolPaths::instance().getDocData(document);
    showProcess(m_form->raster, settings.rasterProcess);
    showProcess(m_form->engrave, settings.engraveProcess);
}

void KestTabProp::showStoredResolution(const Host::Document& document)
{
    const DocData& settings = ManagerToolPaths::instance().getDocData(document);
    m_form->dpiX->setText(QString::number(settings.rasterDpiX));
    m_form->dpiY->setText(QString::number(settings.rasterDpiY));
}

// m_tab is replaced at each call, so showing the same tab twice does not follow the edited parts
// twice. The Properties tab goes on to compare its fields with the document, since other panels
// may have changed it.
void KestTabProp::showForTab(const Host::Document& document, Host::ComboTab tab)
{
    hideWrapPreview();
    // Not for a mere refresh: a save makes one, and needs the file name.
    if (std::exchange(m_tab, tab) != tab && (tab == Host::ComboTab::Process || tab == Host::ComboTab::Job))
        followEditedParts(document);
    // hideCornerLines comes after the whole layout has been hidden, and its argument is false only
    // for the Process tab, which keeps the tube's own lines.
    if (tab != Host::ComboTab::Properties) {
        hideTubeLayout(true);
        hideCornerLines(tab != Host::ComboTab::Process);
        return;
    }
    const bool open = ensureDatabase();
    m_form->setCatalogEnabled(open && m_form->machineModel->currentIndex() > 0);
    const DocData& settings = ManagerToolPaths::instance().getDocData(document);
    showAutoSize(settings);
    // The Job panel may have filled the tube, or laid its copies out along it, since; Accept takes the field.
    constexpr double kSameLength = 1e-6;
    // Both lengths are compared in millimetres. The tolerance absorbs the error of converting
    // through inches, so an unchanged length does not rewrite the field; a stored length of 0 is
    // not shown.
    if (settings.tube && settings.tubeLength > 0.0 &&
        std::abs(m_lists->shownStock().tubeLength * millimetresPer(m_lists->unit()) - settings.tubeLength) >
            kSameLength)
        showTubeLength(settings.tubeLength);
    showStoredResolution(document);
    resetStockLayout(false, keepsTubeLength(document));
}

void KestTabProp::followEditedParts(const Host::Document& document)
{
    DocData& settings = ManagerToolPaths::instance().getDocData(document);
    if (!settings.partsEdited)
        return;
    ManagerToolPaths::instance().catchUpOffsets(document);
    if (settings.tube)
        measureTube(document, storedSection(settings));
    settings.outdateSavedJob(); // Or Send would upload the job as it was.
}

/// Filling a stock with copies on the Job panel fixes its size too.
void KestTabProp::showAutoSize(const DocData& settings)
{
    // One flag serves both kinds of stock, and only the check box of the document's own kind is
    // set. checkSilently keeps the tube's slot from taking this for a choice by the operator.
    if (settings.tube)
        checkSilently(m_form->autoTubeLength, settings.autoSize);
    else
        m_form->showAutoSheetSize(settings.autoSize);
}

void KestTabProp::showSheetSize(double x, double y)
{
    // Stored sizes are in millimetres, so 254 shows as 10 in inches. The unit is that of the
    // lists, so showUnit has to come before this when a document is shown.
    const double factor = millimetresPer(m_lists->unit());
    m_form->sheetSizeX->setText(shortNumber(x / factor));
    m_form->sheetSizeY->setText(shortNumber(y / factor));
}

void KestTabProp::showTubeLength(double length)
{
    m_lists->showTubeLength(length, shortNumber(length / millimetresPer(m_lists->unit())));
}

} // namespace CindralGui
