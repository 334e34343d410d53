// The queries of the material catalogue, which narrows from unit to stock type,
// tube shape, material and material type, down to the entries of one material.
#pragma once

#include "Gui/MaterialDatabase/MaterialProperty.h"
#include "Gui/MaterialDatabase/Stock.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <optional>
#include <vector>

namespace CindralGui::Materials {

struct MaterialName {
    QString material;
    QString materialType;
};

struct MaterialTypeEntry {
    QString materialType;
    int materialId = -1;
};

/// A view of an open connection. Names match whole, without regard to case, and have no wildcards.
/// Each query reads the fields of the key above its own level. Every operation throws SqlError when it fails.
class Catalog {
public:
    explicit Catalog(const QSqlDatabase& database);

    std::optional<int> unitId(Unit unit) const;
    QStringList stockTypes(const MaterialKey& key) const;
    QStringList tubeShapes(const MaterialKey& key) const;
    QStringList materials(const MaterialKey& key) const;
    std::vector<MaterialTypeEntry> materialTypes(const MaterialKey& key) const;

    /// The entries of a material in key order, read through single precision. Round and square tubes get
    /// their width and height filled in. An entry without laser parameters has `defaultKerf`.
    std::vector<MaterialProperty> properties(const MaterialKey& key, double defaultKerf) const;

    /// The distinct sections that can be cut, among the rows of one unit, in millimetres.
    std::vector<MaterialProperty> tubeSections(Unit unit) const;

    /// The first material that comes in this thickness and, for a tube, in this section. Sizes are
    /// millimetres.
    std::optional<MaterialName> findMaterial(Unit unit, double thickness,
                                             const std::optional<TubeSection>& section) const;

    /// Copies the entries of the chosen tube that have `listedRadius`, giving the copies the chosen corner
    /// radius. Returns how many it added; adds none when it fails.
    int addCornerRadius(const StockChoice& tube, double listedRadius) const;

private:
    QSqlDatabase m_database;
};

} // namespace CindralGui::Materials
