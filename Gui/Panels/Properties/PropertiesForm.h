// The widgets of the Properties panel, and which of them show for which stock.
// Their object names are how scripts and tests find them.
#pragma once

#include "Gui/MaterialDatabase/Stock.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace CindralGui {

/// The panel owns the widgets.
struct PropertiesForm {
    explicit PropertiesForm(QWidget* panel);

    /// Everything but the choice of the machine model.
    void setCatalogEnabled(bool enabled) const;
    void showStockType(bool isTube) const;
    /// Also follows the "Rotate Wrap 90" box and the three corner radios.
    void showTubeShape(Materials::TubeShape shape) const;
    void showAutoSheetSize(bool automatic) const;

    QComboBox* machineModel = nullptr;

    QGroupBox* catalogGroup = nullptr;
    QRadioButton* inches = nullptr;
    QRadioButton* millimetres = nullptr;
    QComboBox* stockType = nullptr;
    QLabel* tubeShapeBlank = nullptr;
    QLabel* tubeShapeLabel = nullptr;
    QComboBox* tubeShape = nullptr;
    QComboBox* material = nullptr;
    QComboBox* materialType = nullptr;

    QGroupBox* tubeGroup = nullptr;
    QLabel* tubePicture = nullptr;
    QLabel* tubeWidthLabel = nullptr;
    QComboBox* tubeWidth = nullptr;
    QLabel* tubeHeightLabel = nullptr;
    QComboBox* tubeHeight = nullptr;
    QComboBox* tubeWall = nullptr;
    QCheckBox* rotateWrap = nullptr;
    QRadioButton* byCornerRadius = nullptr;
    QRadioButton* byCustomRadius = nullptr;
    QRadioButton* byDiagonal = nullptr;
    QComboBox* cornerRadius = nullptr;
    QComboBox* tubeDiagonal = nullptr;
    QLineEdit* tubeLength = nullptr;
    QCheckBox* autoTubeLength = nullptr;

    QGroupBox* sheetGroup = nullptr;
    QComboBox* sheetThickness = nullptr;
    QLineEdit* sheetSizeX = nullptr;
    QLineEdit* sheetSizeY = nullptr;
    QCheckBox* autoSheetSize = nullptr;

    struct Process {
        QGroupBox* group = nullptr;
        QCheckBox* useDefault = nullptr;
        QComboBox* list = nullptr;
    };
    Process engrave;
    Process raster;
    QLineEdit* dpiX = nullptr;
    QLineEdit* dpiY = nullptr;

    QPushButton* accept = nullptr;
    QPushButton* reset = nullptr;
};

} // namespace CindralGui
