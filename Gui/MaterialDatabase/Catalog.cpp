// The queries of the material catalogue, which narrows from unit to stock type,
// tube shape, material and material type, down to the entries of one material.
#include "Gui/MaterialDatabase/Catalog.h"

#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/Words.h"

#include <map>

namespace CindralGui::Materials {

namespace {

/// Sizes are shown with three decimals, so a stored size may be off by half of the last one.
constexpr double kSizeTolerance = 0.0005;

// Leaves out the properties table, because an inner join with it would hide materials that have no
// entries yet.
constexpr const char* kMaterials = "stock_types JOIN materials USING(stock_type_id)";
// These are inner joins, so a material without entries yields no row. USING merges the shared key
// columns, which lets queries name property_id or material_id without a table.
constexpr const char* kEntries = "units JOIN stock_types USING(unit_id) JOIN materials USING(stock_type_id) "
                                 "JOIN properties USING(material_id)";

/// A WHERE clause and the values that it binds.
class Filter {
public:
    /// An empty word matches nothing.
    Filter& word(const char* column, const QString& text)
    {
        // Empty text is bound as NULL, and a comparison with NULL is never true in SQL, so no row
        // passes. Using = instead of LIKE makes % and _ ordinary characters.
        return add(QString(column) + " = ? COLLATE NOCASE", {text.isEmpty() ? QVariant() : text});
    }

    /// An empty word matches everything.
    Filter& optionalWord(const char* column, const QString& text)
    {
        return text.isEmpty() ? *this : word(column, text);
    }

    // Both ends are included. A shown size of 0.333 finds stored values from 0.3325 to 0.3335, and
    // so a stored 0.3333. A NULL in the column never matches.
    Filter& size(const char* column, double value)
    {
        return add(QString(column) + " BETWEEN ? AND ?", {value - kSizeTolerance, value + kSizeTolerance});
    }

    // Values are bound by position, so each condition must bring exactly as many values as it has
    // question marks. The condition becomes part of the SQL text; anything that comes from the
    // user belongs in the values.
    Filter& add(const QString& condition, const QVariantList& values)
    {
        m_conditions.append(condition);
        m_values.append(values);
        return *this;
    }

    // Needs at least one condition, since an empty list would leave WHERE with nothing behind it.
    // Columns, tables and order are pasted in as they are, and the rows are returned by value, so
    // they outlive a temporary Filter.
    std::vector<SqlRow> select(const QSqlDatabase& database, const QString& columns, const QString& tables,
                               const QString& order = {}) const
    {
        return runSql(database,
                      "SELECT " + columns + " FROM " + tables + " WHERE " + m_conditions.join(" AND ") + ' ' +
                          order,
                      m_values);
    }

private:
    QStringList m_conditions;
    QVariantList m_values;
};

// The base of the narrowing filters: ofStock and ofMaterial each extend the one before. The column
// carries its table name because unit_id occurs in both units and stock_types.
Filter ofUnit(const MaterialKey& key)
{
    return Filter().add("stock_types.unit_id = ?", {key.unitId});
}

Filter ofStock(const MaterialKey& key)
{
    // The stock type is required, but an empty tube shape does not narrow, which lets stock
    // without a shape use the same filter.
    return ofUnit(key)
        .word("stock_types.stock_type", key.stockType)
        .optionalWord("stock_types.tube_shape", key.tubeShape);
}

Filter ofMaterial(const MaterialKey& key)
{
    return ofStock(key)
        .word("materials.material_name", key.material)
        .optionalWord("materials.material_type", key.materialType);
}

// A NULL becomes an empty text and keeps its place in the list.
QStringList firstColumn(const std::vector<SqlRow>& rows)
{
    QStringList texts;
    for (const SqlRow& row : rows)
        texts.append(row[0].toString());
    return texts;
}

// Reads by position, so the indices must follow the column list in properties().
MaterialProperty entryOf(const SqlRow& row, const QString& tubeShape)
{
    MaterialProperty entry;
    entry.propertyId = row[0].toInt();
    entry.userId = row[1].toInt();
    entry.processName = row[2].toString();
    entry.processType = row[3].toString();
    entry.thickness = row[4].toFloat();
    entry.diameter = row[5].toFloat();
    entry.width = row[6].toFloat();
    entry.height = row[7].toFloat();
    entry.cornerRadius = row[8].toFloat();
    // A round tube's diameter is copied into both sides, so that code comparing width and height
    // works for every shape: a diameter of 2 gives 2 by 2. A square takes its height from its
    // width.
    if (sameWord(tubeShape, "Round"))
        entry.width = entry.height = entry.diameter;
    else if (sameWord(tubeShape, "Square"))
        entry.height = entry.width;
    return entry;
}

} // namespace

// The copied QSqlDatabase is a handle to the same connection, not a new one, so the connection
// must stay open while the catalogue is used.
Catalog::Catalog(const QSqlDatabase& database) : m_database(database) {}

std::optional<int> Catalog::unitId(Unit unit) const
{
    // Accepts a unit whose name merely contains the searched one, and takes the first row
    // returned. No match gives nullopt.
    const auto rows = runSql(m_database, "SELECT unit_id FROM units WHERE unit_name LIKE ?",
                             {QString('%' + unitName(unit) + '%')});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0].toInt());
}

QStringList Catalog::stockTypes(const MaterialKey& key) const
{
    return firstColumn(ofUnit(key).select(m_database, "DISTINCT stock_type", "stock_types"));
}

QStringList Catalog::tubeShapes(const MaterialKey& key) const
{
    // Does not start from ofStock, which would also filter by a tube shape already in the key and
    // so return only the chosen shape.
    return firstColumn(ofUnit(key)
                           .word("stock_type", key.stockType)
                           .select(m_database, "DISTINCT tube_shape", "stock_types"));
}

QStringList Catalog::materials(const MaterialKey& key) const
{
    return firstColumn(ofStock(key).select(m_database, "DISTINCT material_name", kMaterials));
}

std::vector<MaterialTypeEntry> Catalog::materialTypes(const MaterialKey& key) const
{
    std::vector<MaterialTypeEntry> types;
    // Filters by material name only; ofMaterial would also apply a type already chosen and hide
    // the others.
    for (const SqlRow& row : ofStock(key)
                                 .word("material_name", key.material)
                                 .select(m_database, "DISTINCT material_type, material_id", kMaterials))
        types.push_back({row[0].toString(), row[1].toInt()});
    return types;
}

std::vector<MaterialProperty> Catalog::properties(const MaterialKey& key, double defaultKerf) const
{
    // Laser parameters are read in a query of their own, because joining them to the entries would
    // drop each entry that has none. Rows come in order of laser_parameter_id and emplace keeps
    // the first per entry: of parameters 3 and 9 for one property, 3 is used.
    std::map<int, SqlRow> firstParameters;
    for (const SqlRow& row : ofMaterial(key).select(
             m_database, "property_id, kerf, feedrate, acceleration, pierce_duration",
             QString(kEntries) + " JOIN gases USING(property_id) JOIN laser_parameters USING(gas_id)",
             "ORDER BY laser_parameter_id"))
        firstParameters.emplace(row[0].toInt(), row);

    std::vector<MaterialProperty> entries;
    for (const SqlRow& row :
         ofMaterial(key).select(m_database,
                                "property_id, properties.user_id, process_name, process_type, "
                                "thickness_value, diameter, width, height, corner_radius",
                                kEntries, "GROUP BY property_id ORDER BY property_id")) {
        MaterialProperty& entry = entries.emplace_back(entryOf(row, key.tubeShape));
        // The default stands only if no parameter row was found; otherwise the stored kerf
        // replaces it.
        entry.kerf = defaultKerf;
        if (const auto found = firstParameters.find(entry.propertyId); found != firstParameters.end()) {
            const SqlRow& parameters = found->second;
            entry.kerf = parameters[1].toFloat();
            entry.feedrate = parameters[2].toFloat();
            entry.acceleration = parameters[3].toInt();
            entry.pierceDuration = parameters[4].toInt();
        }
    }
    return entries;
}

std::vector<MaterialProperty> Catalog::tubeSections(Unit unit) const
{
    const double factor = millimetresPer(unit);
    std::vector<MaterialProperty> sections;
    for (const SqlRow& row :
         Filter()
             .word("unit_name", unitName(unit))
             .word("stock_type", "TUBE")
             .word("process_name", "CUT")
             .select(m_database, "DISTINCT tube_shape, diameter, width, height", kEntries)) {
        // Only the sizes that belong to the shape are filled in: a round section has just its
        // diameter and a square just its width, unlike the entries from properties(). Rows with
        // any other shape are skipped.
        const QString shape = row[0].toString();
        MaterialProperty section;
        section.metric = unit == Unit::Millimetre;
        if (sameWord(shape, "Round")) {
            section.shapeCode = MaterialProperty::kRound;
            section.diameter = row[1].toDouble() * factor;
        } else if (sameWord(shape, "Square")) {
            section.shapeCode = MaterialProperty::kSquare;
            section.width = row[2].toDouble() * factor;
        } else if (sameWord(shape, "Rectangle")) {
            section.shapeCode = MaterialProperty::kRectangle;
            section.width = row[2].toDouble() * factor;
            section.height = row[3].toDouble() * factor;
        } else {
            continue;
        }
        sections.push_back(section);
    }
    return sections;
}

std::optional<MaterialName> Catalog::findMaterial(Unit unit, double thickness,
                                                  const std::optional<TubeSection>& section) const
{
    // The reverse of the factor in tubeSections(): millimetres are turned into the unit of the
    // stored rows, so 25.4 mm is searched as 1 inch.
    const double factor = 1.0 / millimetresPer(unit);
    Filter filter;
    filter.word("unit_name", unitName(unit)).size("thickness_value", thickness * factor);
    if (section) {
        const TubeSection tube = section->scaled(factor);
        // A round tube is matched by diameter alone, the others by width and corner radius, and a
        // rectangle by its height as well.
        if (tube.shape == TubeShape::Round)
            filter.word("tube_shape", "ROUND").size("diameter", tube.width);
        else
            filter.size("width", tube.width).size("corner_radius", tube.cornerRadius);
        if (tube.shape == TubeShape::Square)
            filter.word("tube_shape", "SQUARE");
        if (tube.shape == TubeShape::Rectangle)
            filter.word("tube_shape", "RECTANGLE").size("height", tube.height);
    }
    const auto rows =
        filter.select(m_database, "material_name, material_type", kEntries, "ORDER BY property_id LIMIT 1");
    if (rows.empty())
        return std::nullopt;
    return MaterialName{rows[0][0].toString(), rows[0][1].toString()};
}

int Catalog::addCornerRadius(const StockChoice& tube, double listedRadius) const
{
    // Does not use ofMaterial, where an empty material type would match every type. Here it must
    // match only entries without a type, and IFNULL makes NULL and empty text equal for that.
    Filter filter = ofStock(tube.key);
    filter.word("material_name", tube.key.material)
        .add("IFNULL(material_type, '') = IFNULL(?, '') COLLATE NOCASE", {tube.key.materialType})
        .size("width", tube.section.width)
        .size("thickness_value", tube.thickness)
        .size("corner_radius", listedRadius);
    if (tube.section.shape == TubeShape::Rectangle)
        filter.size("height", tube.section.height);

    // One list serves both the SELECT and the INSERT, which keeps their order the same. With
    // user_id in front and the radius behind, a row has nine values for nine question marks; a new
    // column needs another one.
    const QString copied =
        "process_name, process_type, thickness_value, diameter, width, height, material_id";
    // Opened before the rows are read, so that reading and all inserts belong together. If an
    // insert throws, commit() is not reached.
    SqlTransaction transaction(m_database);
    // All rows are fetched before the first insert, so the new copies cannot turn up in the loop.
    // DISTINCT makes entries that agree in all copied columns yield one copy.
    const auto rows =
        filter.select(m_database, "DISTINCT properties.user_id, " + copied, kEntries, "ORDER BY property_id");
    for (const SqlRow& row : rows)
        runSql(m_database,
               "INSERT INTO properties(user_id, " + copied +
                   ", corner_radius) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
               row + SqlRow{tube.section.cornerRadius});
    transaction.commit();
    return static_cast<int>(rows.size());
}

} // namespace CindralGui::Materials
