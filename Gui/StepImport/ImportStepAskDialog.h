// Shows one solid of a STEP file with the stock found for it, and asks whether to import it.
// It touches no document: all that it learns is in the record that shapeType() returns.
#pragma once

#include "Gui/StepImport/SolidAnalysis.h"

#include <QtWidgets/QDialog>
#include <TopoDS_Shape.hxx>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace CindralGui {

class SolidView;

class ImportStepAskDialog : public QDialog {
    Q_OBJECT

public:
    /// The results of exec().
    static constexpr int kImport = 0;
    static constexpr int kSkip = 1;
    static constexpr int kCancel = 2;

    explicit ImportStepAskDialog(QWidget* parent);

    /// Recognises the solid's stock and shows it. A tube that the catalogue lacks cannot be imported; one
    /// that it lists under one unit only is shown in that unit.
    void setPart(const TopoDS_Shape& solid, const TubeCatalog& catalog);
    /// The record, with the user's corrections. A size that was not typed over is as exact as it was
    /// measured.
    QVJShapeType shapeType() const;

    bool showsInches() const;
    bool moveToOrigin = false;
    bool autoPlace = false;

    /// Escape and the window's close button cancel.
    void reject() override { done(kCancel); }

private:
    /// One size: millimetres, and the field that shows them rounded in the chosen unit.
    struct SizeField {
        QLabel* label = nullptr;
        QLineEdit* field = nullptr;
        double millimetres = 0.0;
        /// What the dialog last wrote into the field, for which the field stands: the rounded text
        /// stands for the millimetres as measured.
        struct {
            QString text;
            double millimetres = 0.0;
        } shown;
    };

    void addUnits(QBoxLayout* column);
    void addProperties(QBoxLayout* column);
    void addPlacement(QBoxLayout* column);
    void addCompensation(QBoxLayout* column);
    void addMessage(QBoxLayout* column);
    void addButtons(QBoxLayout* column);
    void readPreferences();
    void chooseListedUnit(const TubeCatalog& catalog);

    StockType chosenShape() const;
    double millimetresPerUnit() const;
    /// Why the solid cannot be imported, if it cannot, in the chosen unit.
    void showMessage();
    void showSizes();
    void showShape();

    void importStepMoveToOriginChanged(bool checked) { moveToOrigin = checked; }
    void importStepAutoPlaceChanged(bool checked) { autoPlace = checked; }
    void importStepComboTubeShapeChanged() { showShape(); }
    void importStepComboTypeChanged() { showShape(); }
    void importStepUnitsChanged() { showSizes(); }
    /// Turns the next side, or the next eighth of a round tube, to the seam.
    void on_pushButton_rotate();
    /// Imports, unless a size that is being typed is refused.
    void on_pushButton_ok();
    void on_pushButton_skip() { done(kSkip); }
    void on_pushButton_cancel() { done(kCancel); }

    TopoDS_Shape m_solid;
    QVJShapeType m_type;

    SolidView* m_view;
    QRadioButton* m_inch = nullptr;
    QRadioButton* m_mm = nullptr;
    QRadioButton* m_toInside = nullptr;
    QRadioButton* m_toOutside = nullptr;
    QWidget* m_properties = nullptr;
    QComboBox* m_types = nullptr;
    QLabel* m_shapeLabel = nullptr;
    QComboBox* m_shapes = nullptr;
    SizeField m_width;
    SizeField m_height;
    SizeField m_cornerRadius;
    QCheckBox* m_moveToOrigin = nullptr;
    QCheckBox* m_autoPlace = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_information = nullptr;
    QPushButton* m_rotate = nullptr;
    QPushButton* m_import = nullptr;
};

} // namespace CindralGui
