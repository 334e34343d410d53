// Brings material databases in the two older forms of the schema up to date,
// in place and one form at a time.
#pragma once

class QSqlDatabase;

namespace CindralGui::Materials {

enum class SchemaForm {
    First,  ///< `dimensions` with several `processes` each, in place of `properties`; no kerf.
    Second, ///< As the current form, but `laser_parameters` has no `unit`.
    Current
};

SchemaForm schemaFormOf(const QSqlDatabase& database);

/// Advances the file by one form, so a first-form file needs two calls; leaves a current file alone.
/// Throws SqlError, after which the file is as it was.
void upgradeMaterialDatabase(const QSqlDatabase& database);

} // namespace CindralGui::Materials
