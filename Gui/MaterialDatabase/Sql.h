// Statements on an SQLite connection: values are always bound,
// failures are exceptions, and a transaction rolls back unless it is committed.
#pragma once

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <stdexcept>
#include <vector>

namespace CindralGui::Materials {

/// `what()` is the database's error text followed by the driver's.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqlRow = QVariantList;

/// Runs one statement with `values` in place of its question marks and returns all rows. Throws SqlError.
std::vector<SqlRow> runSql(const QSqlDatabase& database, const QString& statement,
                           const QVariantList& values = {});

/// The key of the row that the connection inserted last.
qlonglong lastInsertedKey(const QSqlDatabase& database);

class SqlTransaction {
public:
    explicit SqlTransaction(const QSqlDatabase& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();

private:
    QSqlDatabase m_database;
    bool m_committed = false;
};

} // namespace CindralGui::Materials
