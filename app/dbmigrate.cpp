/*
 * Upgrades an open main database from a shipped database file. upgradeMainDatabase walks the
 * shipped tables in order and uses columnsOf to compare each one's columns with the target's. It
 * adds what is lacking and hands rows to copyRows, which either replaces a reference table's rows
 * wholesale or adds to a seeded table only the shipped rows whose key matches no existing row.
 * Indexes and the two version marks follow, inside one transaction that commits only at the end.
 */
#include "dbmigrate.h"

#include "database.h"
#include "referencecontent.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ReferenceContent {

qint64 programVersion()
{
    return VLM_REFERENCE_VERSION;
}

const QStringList& tables()
{
    return generatedReferenceTables();
}

const QList<SeededTable>& seededTables()
{
    // Settings by name; skeleton scenes by content genre, since the Foolscap
    // saves a genre's twenty cells together: a genre the writer saved keeps
    // the writer's skeleton whole.
    static const QList<SeededTable> seeded{
        {QStringLiteral("SysSettings"), {QStringLiteral("caption")}},
        {QStringLiteral("FCSkeletons"), {QStringLiteral("ContentGenre_id")}},
    };
    return seeded;
}

qint64 recordedVersion(Database& db)
{
    const QueryResult r = db.select(QStringLiteral("SELECT value FROM \"SysSettings\" WHERE caption=?"),
                                    {QString::fromLatin1(kSetting)});
    qint64 version = 0;
    // When several rows hold the caption, the largest value wins; no row leaves 0.
    for (int i = 0; i < r.size(); ++i)
        version = std::max(version, r.integer(i, QStringLiteral("value")));
    return version;
}

} // namespace ReferenceContent

namespace {

struct Column {
    QString name, type, defaultValue;
    bool notNull = false;
};

QList<Column> columnsOf(Database& db, const QString& table, bool* ok)
{
    QList<Column> cols;
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    *ok = r.ok;
    for (int i = 0; i < r.size(); ++i)
        cols << Column{r.text(i, QStringLiteral("name")), r.text(i, QStringLiteral("type")),
                       r.text(i, QStringLiteral("dflt_value")), r.integer(i, QStringLiteral("notnull")) != 0};
    return cols;
}

QString columnList(const QList<Column>& cols)
{
    QStringList names;
    for (const Column& c : cols)
        names << quoteIdentifier(c.name);
    return names.join(QLatin1Char(','));
}

// The values of the given columns of a row, as one comparable key.
QString keyOf(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& v : values)
        parts << (v.isNull() ? QStringLiteral("\x01") : v.toString());
    // Null maps to "\x01" so it differs from an empty text, and the NUL separator keeps ("a","bc")
    // apart from ("ab","c").
    return parts.join(QChar(0));
}

bool isIdColumn(const Column& c)
{
    return c.name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

// Copies the shipped rows of a table, ids included. With key columns, only
// the rows whose key no row of the database held before holds, each under a
// new id: the writer's rows keep theirs.
bool copyRows(Database& from, Database& to, const QString& table, const QList<Column>& cols,
              const QStringList& keyColumns = {})
{
    // Without key columns every shipped row is copied with its id, so the target must not already
    // hold those ids; the callers create the table fresh or empty it first.
    const bool seeded = !keyColumns.isEmpty();
    QSet<QString> present;
    QList<int> keyIndexes;
    if (seeded) {
        QStringList quoted;
        for (const QString& k : keyColumns) {
            quoted << quoteIdentifier(k);
            for (int i = 0; i < cols.size(); ++i)
                if (cols[i].name.compare(k, Qt::CaseInsensitive) == 0)
                    keyIndexes << i;
        }
        // The selected columns and keyIndexes both follow keyColumns' order, so keys from either
        // database line up. The set is filled once, before any insert, so shipped rows are checked
        // only against rows already there, not against each other.
        const QueryResult have = to.select(
            QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(quoted.join(QLatin1Char(',')), quoteIdentifier(table)));
        if (!have.ok)
            return false;
        for (const QVariantList& row : have.rows)
            present.insert(keyOf(row));
    }
    QList<Column> written = cols;
    // The id is left out of the INSERT, so no shipped id is written and each added row's id comes
    // from the database.
    if (seeded)
        written.removeIf(isIdColumn);
    const QStringList marks(written.size(), QStringLiteral("?"));
    Statement read(from,
                   QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnList(cols), quoteIdentifier(table)));
    Statement write(to, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteIdentifier(table), columnList(written), marks.join(QLatin1Char(','))));
    if (!read.isValid() || !write.isValid()) {
        to.setError(read.isValid() ? write.error() : read.error());
        return false;
    }
    while (read.next()) {
        QVariantList values, key;
        for (int i = 0; i < cols.size(); ++i) {
            if (!(seeded && isIdColumn(cols[i])))
                values << read.value(i);
        }
        if (seeded) {
            for (int i : keyIndexes)
                key << read.value(i);
            if (present.contains(keyOf(key)))
                continue;
        }
        write.reset();
        // The comma runs the step and then tests ok(), so a failed bind or a failed insert stops
        // the copy with the target's error set.
        if (!write.bind(values) || (write.next(), !write.ok())) {
            to.setError(write.error());
            return false;
        }
    }
    // A read that stopped on an error rather than at the last row also fails the copy.
    if (!read.ok())
        to.setError(read.error());
    return read.ok();
}

// The pointer refers into the static list of seededTables() and stays valid; the table name is
// compared case-sensitively, unlike column names.
const ReferenceContent::SeededTable* seededTable(const QString& table)
{
    for (const ReferenceContent::SeededTable& s : ReferenceContent::seededTables())
        if (s.table == table)
            return &s;
    return nullptr;
}

} // namespace

bool upgradeMainDatabase(Database& db, const QString& shippedPath, const QByteArray& key, QString* error)
{
    Database shipped;
    if (!shipped.open(shippedPath, Database::OpenMode::ExistingOnly, key)) {
        *error = QStringLiteral("The shipped database cannot be read: ") + shipped.lastError();
        return false;
    }
    // Tables and indexes come in creation order, so every table is created before the indexes on
    // it.
    const QueryResult tables = shipped.select(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    const QueryResult indexes = shipped.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY rowid"));
    const QueryResult version = shipped.select(QStringLiteral("PRAGMA user_version"));
    const QueryResult ownVersion = db.select(QStringLiteral("PRAGMA user_version"));
    if (!tables.ok || !indexes.ok || !version.ok) {
        *error = shipped.lastError();
        return false;
    }
    const qint64 shippedSchema = version.integer(0, QStringLiteral("user_version"));
    const qint64 shippedReference = ReferenceContent::recordedVersion(shipped);

    // Replacing reference rows must never reach a writer's row through a
    // cascading key; the setting cannot change inside a transaction.
    (void)db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    Transaction tx(db);
    if (!tx.ok()) {
        *error = db.lastError();
        return false;
    }
    // Reports the message of the database whose call failed; every return before tx.commit()
    // leaves the work uncommitted.
    const auto fail = [&](Database& where) {
        *error = where.lastError();
        return false;
    };
    for (int t = 0; t < tables.size(); ++t) {
        const QString table = tables.text(t, QStringLiteral("name"));
        bool ok = false;
        const QList<Column> shippedCols = columnsOf(shipped, table, &ok);
        if (!ok)
            return fail(shipped);
        const QList<Column> existing = columnsOf(db, table, &ok);
        if (!ok)
            return fail(db);
        if (existing.isEmpty()) {
            // A table the file lacks holds no row of the writer: it comes
            // whole, in the shipped text of our own schema.
            if (!db.exec(tables.text(t, QStringLiteral("sql"))) || !copyRows(shipped, db, table, shippedCols))
                return fail(db);
            continue;
        }
        // Column names compare case-insensitively; a column the target has and the shipped table
        // lacks is kept as it is.
        QSet<QString> have;
        for (const Column& c : existing)
            have.insert(c.name.toLower());
        for (const Column& c : shippedCols) {
            if (have.contains(c.name.toLower()))
                continue;
            QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(quoteIdentifier(table), quoteIdentifier(c.name), c.type);
            // SQLite refuses ADD COLUMN NOT NULL without a non-null default, so NOT NULL is kept
            // only where the shipped column has a default, which is appended in the text
            // table_info reports.
            if (c.notNull && !c.defaultValue.isEmpty())
                sql += QStringLiteral(" NOT NULL");
            if (!c.defaultValue.isEmpty())
                sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
            if (!db.exec(sql))
                return fail(db);
        }
        // A reference table loses all its rows and takes the shipped ones with their ids; a table
        // that is neither reference nor seeded keeps its rows and only gains columns.
        if (ReferenceContent::tables().contains(table)) {
            if (!db.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table))) ||
                !copyRows(shipped, db, table, shippedCols))
                return fail(db);
        } else if (const ReferenceContent::SeededTable* seeded = seededTable(table)) {
            if (!copyRows(shipped, db, table, shippedCols, seeded->keyColumns))
                return fail(db);
        }
    }
    for (int i = 0; i < indexes.size(); ++i) {
        QString sql = indexes.text(i, QStringLiteral("sql"));
        // Without IF NOT EXISTS an index the target already has would make the statement fail;
        // "\1" keeps UNIQUE, so "CREATE UNIQUE INDEX a ON t(x)" becomes "CREATE UNIQUE INDEX IF
        // NOT EXISTS a ON t(x)".
        sql.replace(
            QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX "), QRegularExpression::CaseInsensitiveOption),
            QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "));
        (void)db.exec(sql); // an index the old rows cannot satisfy is left out
    }
    // A newer schema version (12 is used as it is) is never lowered.
    if (ownVersion.integer(0, QStringLiteral("user_version")) < shippedSchema &&
        !db.exec(QStringLiteral("PRAGMA user_version = %1").arg(shippedSchema)))
        return fail(db);
    const QString setting = QString::fromLatin1(ReferenceContent::kSetting);
    const QString recorded = QString::number(shippedReference);
    // The version is stored as text, for example 7 as "7".
    if (!db.exec(QStringLiteral("UPDATE \"SysSettings\" SET value=? WHERE caption=?"), {recorded, setting}))
        return fail(db);
    // An UPDATE that touched no row means the setting is absent, so it is inserted instead.
    if (db.changes() == 0 &&
        !db.exec(QStringLiteral("INSERT INTO \"SysSettings\" (caption, value) VALUES (?, ?)"), {setting, recorded}))
        return fail(db);
    // Only here do all the changes become permanent together.
    if (!tx.commit())
        return fail(db);
    return true;
}
