// Brings material databases in the two older forms of the schema up to date,
// in place and one form at a time.
#include "Gui/MaterialDatabase/DatabaseUpgrade.h"

#include "Gui/MaterialDatabase/Sql.h"
#include "Gui/MaterialDatabase/Words.h"

#include <QtCore/QSet>
#include <QtSql/QSqlRecord>

namespace CindralGui::Materials {

namespace {

// SQLite assigns property_id when an INSERT leaves it out, which the extra rows for second and
// later processes depend on.
constexpr const char* kCreateProperties =
    "CREATE TABLE properties(property_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, process_name TEXT, "
    "process_type TEXT, thickness_value REAL, diameter REAL, width REAL, height REAL, corner_radius REAL, "
    "material_id INTEGER, FOREIGN KEY(material_id) REFERENCES materials(material_id) ON DELETE CASCADE)";

constexpr const char* kCreateGases =
    "CREATE TABLE gases(gas_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, gas_name TEXT, property_id "
    "INTEGER, "
    "FOREIGN KEY(property_id) REFERENCES properties(property_id) ON DELETE CASCADE)";

/// %1 is the column that the second form lacks.
constexpr const char* kCreateLaserParameters =
    "CREATE TABLE laser_parameters(laser_parameter_id INTEGER PRIMARY KEY, user_id INTEGER DEFAULT 1, %1"
    "acceleration INTEGER, feedrate REAL, power INTEGER, min_power INTEGER, frequency INTEGER, pressure "
    "INTEGER, "
    "gas_delay INTEGER, nozzle_gap REAL, focus_offset REAL, lift_height REAL, laser_mode INTEGER, "
    "pierce_laser_mode INTEGER, pierce_power INTEGER, pierce_frequency INTEGER, pierce_pulses INTEGER, "
    "pierce_duration INTEGER, pierce_nozzle_gap REAL, pierce_pressure INTEGER, pierce_gas_delay INTEGER, "
    "kerf REAL, "
    "gas_id INTEGER, is_default INTEGER DEFAULT 0, FOREIGN KEY(gas_id) REFERENCES gases(gas_id) ON DELETE "
    "CASCADE)";

// Both `dimensions` and `properties` have these columns, so one list serves either side of INSERT
// ... SELECT. The key is left out, so that a copied row can get a new one.
constexpr const char* kDimensionColumns =
    "user_id, thickness_value, diameter, width, height, corner_radius, material_id";

// The laser columns that are copied from either older form. pierce_laser_mode and kerf are not
// among them: the step from the first form fills them in afterwards, and the step from the second
// adds them to this list.
constexpr const char* kFirstFormLaserColumns =
    "laser_parameter_id, user_id, acceleration, feedrate, power, min_power, frequency, pressure, gas_delay, "
    "nozzle_gap, focus_offset, lift_height, laser_mode, pierce_power, pierce_frequency, pierce_pulses, "
    "pierce_duration, pierce_nozzle_gap, pierce_pressure, pierce_gas_delay, gas_id, is_default";

/// Gives every process its own `properties` row, and notes which in the temporary table `process_rows`.
/// The first process of a dimension takes the dimension's key.
void mergeDimensionsAndProcesses(const QSqlDatabase& database)
{
    runSql(database, kCreateProperties);
    // All dimensions go in under their own keys before any extra row is added. Otherwise a key
    // that SQLite hands out for an extra row could be one that a later dimension still needs.
    runSql(database,
           QString("INSERT INTO properties(property_id, %1) SELECT dimension_id, %1 FROM dimensions")
               .arg(kDimensionColumns));
    runSql(database, "CREATE TEMP TABLE process_rows(process_id INTEGER PRIMARY KEY, property_id INTEGER)");

    QVariant dimension;
    QSet<QString> marksSeen; // of this dimension
    // The order by dimension keeps its processes together, which the comparison with the previous
    // row and the clearing of marksSeen rely on. Suppose dimension 5 has processes 8 and 9, and
    // the highest property key so far is 11: process 8 fills row 5, process 9 gets a new row 12,
    // and process_rows receives (8, 5) and (9, 12).
    for (const SqlRow& process :
         runSql(database,
                "SELECT dimension_id, process_id, process_name, process_type "
                "FROM processes JOIN dimensions USING(dimension_id) ORDER BY dimension_id, process_id")) {
        const bool first = process[0] != dimension;
        if (first)
            marksSeen.clear();
        dimension = process[0];

        const QString name = process[2].toString();
        const QString type = process[3].toString().isEmpty() ? Words::tr("DEFAULT") : process[3].toString();
        // Within one dimension, an Engrave or Raster process with the same name and type as an
        // earlier one is dropped, whatever the case of the letters. Skipping it before
        // process_rows is written is what makes its gases go later. The first process of a
        // dimension is never skipped, since marksSeen has just been cleared, so the dimension's
        // own row is always filled. Other processes are all kept, even when they repeat.
        if (sameWord(name, "Engrave") || sameWord(name, "Raster")) {
            const QString mark = (name + ' ' + type).toCaseFolded();
            if (marksSeen.contains(mark))
                continue;
            marksSeen.insert(mark);
        }

        QVariant property = dimension;
        if (!first) {
            runSql(database,
                   QString("INSERT INTO properties(%1) SELECT %1 FROM dimensions WHERE dimension_id = ?")
                       .arg(kDimensionColumns),
                   {dimension});
            // Has to be read before the INSERT into process_rows below, which would change the
            // last key.
            property = lastInsertedKey(database);
        }
        runSql(database, "UPDATE properties SET process_name = ?, process_type = ? WHERE property_id = ?",
               {name, type, property});
        runSql(database, "INSERT INTO process_rows VALUES(?, ?)", {process[1], property});
    }
}

/// Process keys and property keys overlap, so all gases are re-attached in one step, through `process_rows`.
/// Gases of a process that was not kept go, and their laser parameters with them.
void attachGasesToProperties(const QSqlDatabase& database)
{
    runSql(database, "ALTER TABLE gases RENAME TO gases_orig");
    runSql(database, kCreateGases);
    // Gases keep their gas_id, so the laser parameters that refer to them need no change. The
    // inner join leaves out each gas whose process has no entry in process_rows.
    runSql(
        database,
        "INSERT INTO gases(gas_id, user_id, gas_name, property_id) "
        "SELECT gas_id, user_id, gas_name, property_id FROM gases_orig JOIN process_rows USING(process_id)");
    // EXCEPT gives the keys that were not carried over: with old gases 1, 2 and 3 and new ones 1
    // and 3, the parameters of gas 2 are deleted. It needs gases_orig, so it runs before that
    // table is dropped.
    runSql(database, "DELETE FROM laser_parameters "
                     "WHERE gas_id IN (SELECT gas_id FROM gases_orig EXCEPT SELECT gas_id FROM gases)");
    runSql(database, "DROP TABLE gases_orig");
    runSql(database, "DROP TABLE process_rows");
}

/// The columns have a fixed order, so new ones cannot simply be appended.
void rebuildLaserParameters(const QSqlDatabase& database, SchemaForm form, const QString& keptColumns)
{
    runSql(database, "ALTER TABLE laser_parameters RENAME TO laser_parameters_orig");
    runSql(database, QString(kCreateLaserParameters).arg(form == SchemaForm::Current ? "unit TEXT, " : ""));
    runSql(database,
           QString("INSERT INTO laser_parameters(%1) SELECT %1 FROM laser_parameters_orig").arg(keptColumns));
    runSql(database, "DROP TABLE laser_parameters_orig");
}

// The order matters: merging fills process_rows, which attaching the gases reads and then drops.
// The old tables go last, because merging reads both. The result is the second form, still without
// `unit`.
void upgradeFirstForm(const QSqlDatabase& database)
{
    mergeDimensionsAndProcesses(database);
    attachGasesToProperties(database);
    rebuildLaserParameters(database, SchemaForm::Second, kFirstFormLaserColumns);
    runSql(database, "UPDATE laser_parameters SET pierce_laser_mode = 2, kerf = 0.0");
    runSql(database, "DROP TABLE processes");
    runSql(database, "DROP TABLE dimensions");
}

void addLaserParameterUnit(const QSqlDatabase& database)
{
    rebuildLaserParameters(database, SchemaForm::Current,
                           QString(kFirstFormLaserColumns) + ", pierce_laser_mode, kerf");
    // The copy leaves `unit` null, so every row that was already there is marked here.
    runSql(database, "UPDATE laser_parameters SET unit = 'IN'");
}

} // namespace

// Tells the forms apart by two columns alone. Qt gives an empty record for a table that does not
// exist, so a file without `gases` also counts as the first form.
SchemaForm schemaFormOf(const QSqlDatabase& database)
{
    if (!database.record("gases").contains("property_id"))
        return SchemaForm::First;
    return database.record("laser_parameters").contains("unit") ? SchemaForm::Current : SchemaForm::Second;
}

void upgradeMaterialDatabase(const QSqlDatabase& database)
{
    const SchemaForm form = schemaFormOf(database);
    if (form == SchemaForm::Current)
        return;
    // The commit is reached only when every statement has gone through; an SqlError leaves the
    // function before it.
    SqlTransaction transaction(database);
    if (form == SchemaForm::First)
        upgradeFirstForm(database);
    else
        addLaserParameterUnit(database);
    transaction.commit();
}

} // namespace CindralGui::Materials
