#include "boundsql.h"

#include "globals.h"
#include "vellumory.h"

#include <QHash>
#include <QSet>

namespace BoundSql {

namespace {

// Read through updateCount; it is raised before the column checks, so a write that names an
// unknown column still counts.
quint64 g_updates = 0;

// Column names per "file|table"; the schema does not change while the program runs.
QHash<QString, QSet<QString>>& columnCache()
{
    static QHash<QString, QSet<QString>> cache;
    return cache;
}

const QSet<QString>* columnsOf(const QString& table)
{
    if (!Globals::db || !Globals::db->isOpen() || table.isEmpty())
        return nullptr;
    // The key includes the database file's path, so another file has its columns read afresh; the
    // lowercase table means "Idea" and "IDEA" share one entry.
    const QString key = Globals::db->path() + QLatin1Char('|') + table.toLower();
    auto& cache = columnCache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QueryResult r = Globals::db->select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
        QSet<QString> names;
        for (int i = 0; r.ok && i < r.size(); ++i)
            names.insert(r.text(i, QStringLiteral("name")).toLower());
        if (names.isEmpty())
            return nullptr; // not cached: a table that is missing now is not remembered as missing
        it = cache.insert(key, names);
    }
    return &it.value();
}

QString noSuchColumn(const QString& column)
{
    return QStringLiteral("no such column: ") + column;
}

} // namespace

bool isBindableTable(const QString& table)
{
    // The comparison ignores case, so "scenes" passes as well as "Scenes".
    for (const char* t : {"Idea", "Scenes", "TPPC", "Avatar"})
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 stateRowId(const QString& table)
{
    const Vellumory* v = Globals::vlm.get();
    if (!v)
        return 0;
    if (table.compare(QLatin1String("Idea"), Qt::CaseInsensitive) == 0)
        return v->CurrentProjectID;
    if (table.compare(QLatin1String("Scenes"), Qt::CaseInsensitive) == 0)
        return v->CurrentSceneID;
    if (table.compare(QLatin1String("TPPC"), Qt::CaseInsensitive) == 0)
        return v->CurrentTPPCId;
    if (table.compare(QLatin1String("Avatar"), Qt::CaseInsensitive) == 0)
        return v->CurrentAvatarID;
    return 0;
}

bool checkBinding(const QString& table, const QString& keyColumn, const QString& name, qint64& id)
{
    // The missing-information check runs before the table check. On either failure id is left
    // untouched. On success id may still be 0 (no current row), and the result is true.
    if (table.isEmpty() || keyColumn.isEmpty()) {
        Globals::PlainBox(QStringLiteral("Ooops - there are db-informations missing: ") + name);
        return false;
    }
    if (!isBindableTable(table)) {
        Globals::PlainBox(QStringLiteral("Ooops - can't find the id-value: ") + name);
        return false;
    }
    id = stateRowId(table);
    return true;
}

bool hasTable(const QString& table)
{
    return columnsOf(table) != nullptr;
}

bool hasColumn(const QString& table, const QString& column)
{
    const QSet<QString>* cols = columnsOf(table);
    return cols && cols->contains(column.toLower());
}

QueryResult selectRow(const QString& table, const QString& keyColumn, const QString& column, qint64 id)
{
    QueryResult r;
    // Both the key and the column must exist, and the first one missing stops the query. For
    // example, table "Scenes" with an absent column "titel" gives "no such column: titel". A
    // missing table gives "no such table: Scenes" instead.
    for (const QString& c : {keyColumn, column}) {
        if (!hasColumn(table, c)) {
            r.ok = false;
            r.error = hasTable(table) ? noSuchColumn(c) : QStringLiteral("no such table: ") + table;
            return r;
        }
    }
    return Globals::db->select(
        QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(quoteIdentifier(table), quoteIdentifier(keyColumn)), {id});
}

QString rowVanishedText()
{
    return QStringLiteral("This entry is no longer in the database (it was deleted in another window); "
                          "the change was not stored.");
}

bool updateColumn(const QString& table, const QString& column, const QString& keyColumn, const QVariant& value,
                  qint64 id, QString* error, bool* vanished)
{
    if (vanished)
        *vanished = false;
    ++g_updates;
    for (const QString& c : {keyColumn, column}) {
        if (!hasColumn(table, c)) {
            if (error)
                *error = hasTable(table) ? noSuchColumn(c) : QStringLiteral("no such table: ") + table;
            return false;
        }
    }
    Database& db = *Globals::db;
    // Only names that passed the check reach the SQL text, quoted; the value and the id are bound
    // as parameters.
    const bool ok = db.execCached(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                                      .arg(quoteIdentifier(table), quoteIdentifier(column), quoteIdentifier(keyColumn)),
                                  {value, id});
    if (!ok) {
        if (error)
            *error = db.lastError();
        return false;
    }
    // The statement ran but changed no row, so no row had that key. This is reported as a failure
    // with vanished set, which lets a caller tell it apart from an engine error.
    if (db.changes() == 0) {
        if (error)
            *error = rowVanishedText();
        if (vanished)
            *vanished = true;
        return false;
    }
    return true;
}

quint64 updateCount()
{
    return g_updates;
}

} // namespace BoundSql
