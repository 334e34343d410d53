// Statements on an SQLite connection: values are always bound,
// failures are exceptions, and a transaction rolls back unless it is committed.
#include "Gui/MaterialDatabase/Sql.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace CindralGui::Materials {

namespace {

[[noreturn]] void fail(const QSqlQuery& query)
{
    throw SqlError(query.lastError().text().toStdString());
}

} // namespace

std::vector<SqlRow> runSql(const QSqlDatabase& database, const QString& statement, const QVariantList& values)
{
    if (!database.isOpen())
        throw SqlError("The material database is not open.");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        fail(query);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query);

    std::vector<SqlRow> rows;
    // A statement without a result, such as BEGIN, has no columns and no rows, and so returns an
    // empty vector.
    const int columns = query.record().count();
    while (query.next()) {
        SqlRow& row = rows.emplace_back();
        for (int column = 0; column < columns; ++column)
            row.append(query.value(column));
    }
    // `next()` returns false at the end and on failure alike. Without this check, a read that
    // broke off would pass for a complete result.
    if (query.lastError().isValid())
        fail(query);
    return rows;
}

// SQLite keeps this key per connection, so ask on the connection that did the insert. The query
// gives exactly one row, which is why `at(0)` holds.
qlonglong lastInsertedKey(const QSqlDatabase& database)
{
    return runSql(database, "SELECT last_insert_rowid()").at(0).at(0).toLongLong();
}

// SQLite does not nest transactions: a BEGIN inside another one fails and throws here, and the
// destructor then does not run.
SqlTransaction::SqlTransaction(const QSqlDatabase& database) : m_database(database)
{
    runSql(m_database, "BEGIN");
}

SqlTransaction::~SqlTransaction()
{
    if (!m_committed)
        m_database.rollback();
}

void SqlTransaction::commit()
{
    runSql(m_database, "COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    m_committed = true;
}

} // namespace CindralGui::Materials
