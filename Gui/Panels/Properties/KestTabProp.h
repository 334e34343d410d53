// The "Properties" panel: machine model, material and stock are chosen here, and accepted.
// It shows and collects; the catalogue, the rules and the stock layout are in Gui/MaterialDatabase.
#pragma once

#include "Gui/DocData/ToolPathPanels.h"
#include "Gui/MaterialDatabase/JobFit.h"
#include "Gui/MaterialDatabase/Stock.h"
#include "Gui/Panels/KestTabBase.h"
#include "Host/Events.h"
#include "Host/MainWindow.h"

#include <map>
#include <memory>
#include <optional>

namespace CindralGui {

class CatalogLists;
class DocData;
struct PropertiesForm;

/// The panel refills its lists silently, so a list's slot runs only for a choice made by the operator or a
/// script. Such a choice of stock withdraws the acceptance: Process, Job and Save are off until Accept is
/// pressed again.
class KestTabProp : public KestTabBase {
    Q_OBJECT

public:
    explicit KestTabProp(QWidget* parent = nullptr);
    ~KestTabProp() override;

    /// Shows the stock of a document that has one: it came from a file or from a STEP model, or was accepted.
    void updateFromDocument(const Host::Document& document) override;
    /// After a change of tab. The whole stock shows with this panel, the tube's own lines with the Process
    /// panel, and only a sheet's outline with the others.
    void showForTab(const Host::Document& document, Host::ComboTab tab);

    /// Also makes the model list show the model whose file is opened.
    void openMaterialDatabase(bool quiet);

    /// Without them a square tube has no preview.
    bool bendLinesPresent = true;

    bool isTube() const;
    /// 1 square, 2 round, 3 rectangle.
    int getTubeShape() const;
    /// The tube that was last laid out in this document; nothing before the first.
    std::optional<UnwrappedTube> getUnwrappedTube(const Host::Document& document) const;

    /// Takes the wrapped preview away, if it is shown.
    void hideWrapPreview();

    /// Also clears the active document's job flag, since the host does not keep its Save command off.
    void withdrawAcceptance();
    void confirmAcceptance();
    /// Whether the document's stock has changed and waits for Accept.
    bool isAcceptanceWithdrawn(const Host::Document& document) const;

    // The stock layout of the active document. A tube is drawn only while one of our panels is in front.
    // `keepTubeLength` leaves the stored length alone; otherwise the tube ends where the job does.
    void resetStockLayout(bool clearOnly, bool keepTubeLength);
    void drawSheetLayout();
    void drawTubeLayout(bool seamLinesOnly, bool keepTubeLength);
    /// A sheet's outline is never hidden.
    void hideTubeLayout(bool hide);
    /// Leaves out the origin mark and the cut edges on the seam.
    void hideCornerLines(bool hide);

public Q_SLOTS:
    void buttonAcceptReleased();
    /// The Reset button and the scale buttons are not shown, so these two have nothing to do.
    void buttonResetReleased() {}
    void updateVisibilityScaleToFitBtn() {}
    void comboDatabaseChanged(int index);
    void slotAppliedPreferencesDocument();

    void radioUnitsInchesChanged(bool state);
    void radioUnitsMmChanged(bool state);
    void comboTypeChanged(int index);
    void comboTubeShapeChanged(int index);
    void comboMaterialChanged(int index);
    void comboMaterialTypeChanged(int index);

    void comboSheetThicknessChanged(int index);
    void comboSheetThicknessEditingFinished();
    void lineEditSheetSizeXEditingFinished();
    void lineEditSheetSizeYEditingFinished();
    void checkBoxSheetSizeAuto(bool state);

    void comboTubeWidthChanged(int index);
    void comboTubeWidthEditingFinished();
    void comboTubeHeightChanged(int index);
    void comboTubeHeightEditingFinished();
    void comboTubeThicknessChanged(int index);
    void radioCornerRadiusChanged(bool state);
    void radioTubeDiagonalChanged(bool state);
    void radioTubeCustomChanged(bool state);
    void comboCornerRadiusChanged(int index);
    void comboCornerRadiusEditingFinished();
    void comboTubeDiagonalChanged(int index);
    void comboTubeLengthEditingFinished();
    void checkBoxTubeLengthAuto(bool state);
    void checkBoxRotateTube90(bool state);

    void checkBoxRasterSettingDefault(bool state);
    void checkBoxEngraveSettingDefault(bool state);
    void comboRasterProcessChanged(int index);
    void comboEngraveProcessChanged(int index);

    /// Shifts the active document's job so that it starts at 0 on the pressed axes, or shifts it back.
    void moveToOrigin(bool isResetPressed = false, bool isXPressed = false, bool isYPressed = false);
    void moveToOriginReleased();
    void moveToXOriginReleased();
    /// Stretches the job to close round the tube or, with `isXScaleToFit`, to fill its length; or stretches
    /// it back.
    void scaleToFit(bool isResetPressed = false, bool isXScaleToFit = false);
    void buttonXScaleToFitReleased();
    void buttonCloseWrapReleased();
    /// Shows the job wrapped round a round tube, or flat again.
    void buttonPreviewReleased();

private:
    /// Of the stock's sizes as shown: "mm" or "in".
    QString unitText() const;
    void guardSizeFields();

    struct DocumentState {
        bool withdrawn = false;
        std::optional<UnwrappedTube> layout;
        Materials::JobFit fit;
    };

    void connectWidgets();
    /// Opens the database if it is closed. False if it still is.
    bool ensureDatabase();
    /// Lists the catalogue of a unit, and converts the typed sizes if it is another than before.
    void showUnit(Materials::Unit unit);
    void unitChosen(Materials::Unit unit);
    void showCornerForm();
    void showAutoSize(const DocData& settings);
    void showSheetSize(double x, double y);
    void showTubeLength(double length);
    /// The Process and Job panels must show, and send, the parts as the user has left them.
    void followEditedParts(const Host::Document& document);
    void showStoredProcesses(const Host::Document& document);
    void showStoredResolution(const Host::Document& document);
    void showStoredStock(const Host::Document& document);

    /// What follows every choice of stock by the operator.
    void stockChanged();
    void listChosen(int index, void (CatalogLists::*refillBelow)());
    void cornerFormChosen(bool state);
    void cornerEdited(void (CatalogLists::*showOther)());
    void storeProcesses();
    void clampStockInputs();
    void completeEntries(const Host::Document& document);
    void offerNewCornerRadius();

    /// In millimetres: the accepted tube, or else the one that is shown.
    Materials::TubeSection layoutSection(const Host::Document& document) const;
    void measureTube(const Host::Document& document, const Materials::TubeSection& section);
    /// Merely looking at an accepted job must not shorten its tube.
    bool keepsTubeLength(const Host::Document& document) const;

    std::unique_ptr<PropertiesForm> m_form;
    std::unique_ptr<CatalogLists> m_lists;
    std::map<Host::Document, DocumentState> m_documents;
    Host::ComboTab m_tab = Host::ComboTab::Model;
    /// The job wrapped round its tube; null while that is not shown.
    Host::Object m_preview;
    Host::Connection m_preferencesApplied;
    Host::Connection m_documentDeleted;
};

} // namespace CindralGui
