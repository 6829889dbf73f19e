// Bringing the rows of INSERT scripts into a database. The script text never
// reaches the database: the reader parses it, and every row becomes one
// statement of our own text with bound values.

#include "database.h"
#include "globals.h"

#include <QHash>
#include <QSet>

namespace {

// The database compares names without regard to ASCII letter case only.
QString asciiLower(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

struct TableColumns {
    QHash<QString, QString> byLowerName;   // lower-cased name -> name as declared
    QSet<QString> keys;                    // lower-cased names of the primary key
};

bool readColumns(Database& db, const QString& table, TableColumns& out, QString* error)
{
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.isEmpty()) {
        *error = QStringLiteral("no such table: %1").arg(table);
        return false;
    }
    for (int i = 0; i < r.size(); ++i) {
        const QString name = r.text(i, QStringLiteral("name"));
        out.byLowerName.insert(asciiLower(name), name);
        if (r.integer(i, QStringLiteral("pk")) > 0)
            out.keys.insert(asciiLower(name));
    }
    return true;
}


} // namespace

namespace Globals {

QString CreateINSERT(const InsertScript::ColumnValues& values, const QString& table)
{
    return InsertScript::writeStatement(values, table);
}

InsertScript::Parsed parseInsertScript(const QString& script, const QString& expectedTable)
{
    return InsertScript::parse(script, expectedTable);
}

bool insertRows(Database& db, const QString& table, const QList<InsertScript::Row>& rows, QString* error,
                QList<qint64>* newIds)
{
    QString scratch;
    if (!error)
        error = &scratch;
    if (newIds)
        newIds->clear();
    TableColumns columns;
    if (!readColumns(db, table, columns, error))
        return false;

    // Every row is checked before anything is written.
    QList<QStringList> declared;
    declared.reserve(rows.size());
    for (const InsertScript::Row& row : rows) {
        if (row.columns.isEmpty() || row.columns.size() != row.values.size()) {
            *error = QStringLiteral("a row of table %1 has no columns or not one value per column").arg(table);
            return false;
        }
        QStringList names;
        for (const QString& c : row.columns) {
            const auto it = columns.byLowerName.constFind(asciiLower(c));
            if (it == columns.byLowerName.constEnd()) {
                *error = QStringLiteral("table %1 has no column named %2").arg(table, c);
                return false;
            }
            if (names.contains(*it)) {
                *error = QStringLiteral("the column %1 is named twice").arg(c);
                return false;
            }
            names << *it;
        }
        declared << names;
    }

    // Inside a caller's transaction the rows get a savepoint of their own;
    // otherwise a transaction, which a failure rolls back whole, so that even
    // the file's bytes stay as they were.
    Transaction tx(db);
    if (!tx.ok()) {
        *error = db.lastError();
        return false;
    }
    auto fail = [&] {
        *error = db.lastError();
        tx.rollback();
        if (newIds)
            newIds->clear();
        return false;
    };
    QString sql;
    QStringList sqlColumns;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& names = declared.at(r);
        // Rows of one column list share one prepared statement.
        if (r == 0 || names != sqlColumns) {
            QStringList quotedNames, marks;
            for (const QString& n : names) {
                quotedNames << quoteIdentifier(n);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdentifier(table), quotedNames.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
            sqlColumns = names;
        }
        QVariantList values;
        values.reserve(names.size());
        for (qsizetype c = 0; c < names.size(); ++c)
            // The key always comes from the database: an imported row is a new row.
            values << (columns.keys.contains(asciiLower(names.at(c))) ? QVariant() : rows.at(r).values.at(c));
        if (!db.execCached(sql, values))
            return fail();
        if (newIds)
            *newIds << db.lastInsertRowId();
    }
    if (!tx.commit())
        return fail();
    return true;
}

bool ImportSQL(const QString& script, const QString& table, QList<qint64>* newIds)
{
    const InsertScript::Parsed parsed = InsertScript::parse(script, table);
    if (!parsed.ok) {
        ShowDBError(parsed.error);
        return false;
    }
    if (!db || !db->isOpen()) {
        ShowDBError(QStringLiteral("database is not open"));
        return false;
    }
    QString error;
    if (!insertRows(*db, table, parsed.rows, &error, newIds)) {
        ShowDBError(error);
        return false;
    }
    return true;
}

} // namespace Globals
