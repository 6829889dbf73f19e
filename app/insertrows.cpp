// Bringing the rows of INSERT scripts into a database. The script text never
// reaches the database: the reader parses it, and every row becomes one
// statement of our own text with bound values. Widget-free, so the whole
// import of the exchange files builds for fuzzing.

#include "database.h"
#include "globals.h"

#include <QHash>
#include <QSet>

#include <memory>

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
    QHash<QString, QString> byLowerName; // lower-cased name -> name as declared
    QSet<QString> keys;                  // lower-cased names of the primary key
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

    // Every row is checked before anything is written. A row that names the
    // same columns as the row before it (nearly every row) shares its checked
    // list and its statement.
    struct ColumnList {
        QStringList names; // as declared in the table
        QList<bool> isKey; // per column: part of the primary key
    };
    QList<ColumnList> lists;
    QList<qsizetype> listOfRow;
    listOfRow.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const InsertScript::Row& row = rows.at(r);
        if (r > 0 && row.columns == rows.at(r - 1).columns && row.values.size() == row.columns.size()) {
            listOfRow << listOfRow.last();
            continue;
        }
        if (row.columns.isEmpty() || row.columns.size() != row.values.size()) {
            *error = QStringLiteral("a row of table %1 has no columns or not one value per column").arg(table);
            return false;
        }
        ColumnList list;
        for (const QString& c : row.columns) {
            const QString lower = asciiLower(c);
            const auto it = columns.byLowerName.constFind(lower);
            if (it == columns.byLowerName.constEnd()) {
                *error = QStringLiteral("table %1 has no column named %2").arg(table, c);
                return false;
            }
            if (list.names.contains(*it)) {
                *error = QStringLiteral("the column %1 is named twice").arg(c);
                return false;
            }
            list.names << *it;
            list.isKey << columns.keys.contains(lower);
        }
        lists << list;
        listOfRow << lists.size() - 1;
    }

    // Inside a caller's transaction the rows get a savepoint of their own;
    // otherwise a transaction, which a failure rolls back whole, so that even
    // the file's bytes stay as they were.
    Transaction tx(db);
    if (!tx.ok()) {
        *error = db.lastError();
        return false;
    }
    // One prepared INSERT per column list, bound anew for each row.
    std::unique_ptr<Statement> insert;
    qsizetype prepared = -1;
    auto fail = [&] {
        *error = db.lastError();
        insert.reset();
        tx.rollback();
        if (newIds)
            newIds->clear();
        return false;
    };
    QVariantList values;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ColumnList& list = lists.at(listOfRow.at(r));
        if (listOfRow.at(r) != prepared) {
            QStringList quotedNames, marks;
            for (const QString& n : list.names) {
                quotedNames << quoteIdentifier(n);
                marks << QStringLiteral("?");
            }
            insert = std::make_unique<Statement>(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                         .arg(quoteIdentifier(table),
                                                              quotedNames.join(QStringLiteral(", ")),
                                                              marks.join(QStringLiteral(", "))));
            if (!insert->isValid())
                return fail();
            prepared = listOfRow.at(r);
        }
        const QVariantList& given = rows.at(r).values;
        values.clear();
        for (qsizetype c = 0; c < given.size(); ++c)
            // The key always comes from the database: an imported row is a new row.
            values << (list.isKey.at(c) ? QVariant() : given.at(c));
        if (!insert->bind(values))
            return fail();
        insert->next();
        if (!insert->ok())
            return fail();
        // Reset at once: a statement left stepped would hold its lock.
        insert->reset();
        if (newIds)
            *newIds << db.lastInsertRowId();
    }
    insert.reset();
    if (!tx.commit())
        return fail();
    return true;
}

} // namespace Globals
