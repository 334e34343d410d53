// The chain of lists on the Properties panel, each narrowed by the choice in the one before.
// It reads the catalogue and the widgets, never a document.
#pragma once

#include "Gui/MaterialDatabase/MaterialProperty.h"
#include "Gui/MaterialDatabase/Stock.h"

#include <QtCore/QStringList>

#include <vector>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

struct PropertiesForm;

class CatalogLists {
public:
    explicit CatalogLists(const PropertiesForm& form) : m_form(form) {}

    Materials::Unit unit() const { return m_unit; }
    bool isTube() const;
    Materials::TubeShape tubeShape() const;
    /// The entries of the chosen material.
    const std::vector<MaterialProperty>& propertyRecords() const { return m_propertyRecords; }
    Materials::StockChoice shownStock() const;
    /// The texts of all lists that make up the stock.
    QStringList choices() const;

    // Each refills its list, keeps the choice in it where it can, and goes on down the chain.
    void loadStockTypes(Materials::Unit unit);
    void loadTubeShapes();
    void loadMaterials();
    void loadMaterialTypes();
    void loadProperties();
    void fillSheetThicknessCombo();
    void fillTubeWidthCombo();
    void fillTubeHeightCombo();
    void fillTubeThicknessCombo();
    void fillCornerRadiusCombo();

    /// Cuts a typed corner radius back to what the tube allows, and shows the diagonal that goes with it.
    void showDiagonalOfRadius();
    void showRadiusOfDiagonal();
    /// The tool tip for a thickness that is not in the catalogue.
    void markThickness(bool uncatalogued) const;

    /// Chooses the stock of a job, adding what the catalogue does not hold. The unit must be the job's
    /// already. Returns false when the tube's corner radius had to be added.
    bool showStock(const Cindral::JobSettings& settings);
    /// Shows a tube length in millimetres as `text`. Until that text is edited, the stock has the length
    /// itself rather than the rounded number shown, so that a length that was accepted stays accepted.
    void showTubeLength(double millimetres, const QString& text);

private:
    Materials::MaterialKey key() const;
    void clear();
    void showMaterial(const Cindral::JobSettings& settings);
    void showThickness(double thickness) const;
    bool showTubeSizes(const Materials::TubeSection& section, double wall);

    const PropertiesForm& m_form;
    Materials::Unit m_unit = Materials::Unit::Inch;
    int m_unitId = -1;
    std::vector<MaterialProperty> m_propertyRecords;
    struct ShownLength {
        QString text;
        double millimetres = 0.0;
    } m_shownTubeLength;
};

} // namespace CindralGui
