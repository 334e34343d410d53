// Asks for the unit of a drawing and for where to put the part.
// It only shows and collects; the importer acts on its signals.
#pragma once

#include "Gui/DrawingImport/ImportPreferences.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace CindralGui {

class ImportSettingsDialog : public QDialog {
    Q_OBJECT

public:
    ImportSettingsDialog(const std::string& path, const ImportChoices& preset, QWidget* parent);

    ImportChoices choices() const;

Q_SIGNALS:
    /// The user has clicked "Inch".
    void metricSystemChanged();

private:
    QGroupBox* makeUnitsBox(DrawingUnit preset);
    QGroupBox* makePlacementBox(const ImportChoices& preset);
    void usePartOriginChanged(bool checked);

    QRadioButton* m_inch = nullptr;
    QRadioButton* m_centimetre = nullptr;
    QCheckBox* m_usePartOrigin = nullptr;
    QCheckBox* m_moveToOrigin = nullptr;
    QCheckBox* m_autoPlace = nullptr;
};

} // namespace CindralGui
