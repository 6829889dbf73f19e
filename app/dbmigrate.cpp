#include "dbmigrate.h"

#include "database.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Tables whose rows all come with the shipped database.
const QSet<QString>& referenceTables()
{
    static const QSet<QString> names = {
        QStringLiteral("Dictionary"),          QStringLiteral("ContentGenre"),
        QStringLiteral("ContentGenreSub"),     QStringLiteral("FourCoreFramework"),
        QStringLiteral("TimeGenre"),           QStringLiteral("StructureGenre"),
        QStringLiteral("StyleGenreCategory"),  QStringLiteral("StyleGenreMedium"),
        QStringLiteral("RealityGenre"),        QStringLiteral("POV"),
        QStringLiteral("NDAuthorArchetype"),   QStringLiteral("NDSAMOrigin"),
        QStringLiteral("Quadrants"),           QStringLiteral("FiveCommandments"),
        QStringLiteral("BeatsValenceItems"),   QStringLiteral("BreakDownReactionTime"),
        QStringLiteral("BreakDownDwellTime"),  QStringLiteral("BeatsItems"),
        QStringLiteral("AvatarRole"),          QStringLiteral("AvatarSex"),
        QStringLiteral("CharacterMethodology"), QStringLiteral("CharacterGoal"),
        QStringLiteral("CharacterArchetype"),
    };
    return names;
}

struct Column {
    QString name, type, defaultValue;
};

QList<Column> columnsOf(Database& db, const QString& table, bool* ok)
{
    QList<Column> cols;
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    *ok = r.ok;
    for (int i = 0; i < r.size(); ++i)
        cols << Column{r.text(i, QStringLiteral("name")), r.text(i, QStringLiteral("type")),
                       r.text(i, QStringLiteral("dflt_value"))};
    return cols;
}

bool copyRows(Database& from, Database& to, const QString& table, const QList<Column>& cols, bool keepExisting)
{
    QStringList names, marks;
    for (const Column& c : cols) {
        names << quoteIdentifier(c.name);
        marks << QStringLiteral("?");
    }
    Statement read(from, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), quoteIdentifier(table)));
    Statement write(to, QStringLiteral("INSERT %1 INTO %2 (%3) VALUES (%4)")
                            .arg(keepExisting ? QStringLiteral("OR IGNORE") : QString(), quoteIdentifier(table),
                                 names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    if (!read.isValid() || !write.isValid()) {
        to.setError(read.isValid() ? write.error() : read.error());
        return false;
    }
    while (read.next()) {
        QVariantList values;
        for (int i = 0; i < cols.size(); ++i)
            values << read.value(i);
        write.reset();
        if (!write.bind(values) || (write.next(), !write.ok()))
            return false;
    }
    if (!read.ok())
        to.setError(read.error());
    return read.ok();
}

} // namespace

bool migrateToCurrentSchema(Database& db, const QString& shippedPath, const QByteArray& key, QString* error)
{
    Database shipped;
    if (!shipped.open(shippedPath, Database::OpenMode::ExistingOnly, key)) {
        *error = QStringLiteral("The shipped database cannot be read: ") + shipped.lastError();
        return false;
    }
    const QueryResult tables = shipped.select(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    const QueryResult indexes = shipped.select(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY rowid"));
    const QueryResult version = shipped.select(QStringLiteral("PRAGMA user_version"));
    if (!tables.ok || !indexes.ok || !version.ok) {
        *error = shipped.lastError();
        return false;
    }

    Transaction tx(db);
    if (!tx.ok()) {
        *error = db.lastError();
        return false;
    }
    for (int t = 0; t < tables.size(); ++t) {
        const QString table = tables.text(t, QStringLiteral("name"));
        bool ok = false;
        const QList<Column> shippedCols = columnsOf(shipped, table, &ok);
        if (!ok) {
            *error = shipped.lastError();
            return false;
        }
        const QList<Column> existing = columnsOf(db, table, &ok);
        if (!ok) {
            *error = db.lastError();
            return false;
        }
        if (existing.isEmpty()) {
            // The shipped text of our own schema.
            if (!db.exec(tables.text(t, QStringLiteral("sql"))) || !copyRows(shipped, db, table, shippedCols, false)) {
                *error = db.lastError();
                return false;
            }
            continue;
        }
        QSet<QString> have;
        for (const Column& c : existing)
            have.insert(c.name.toLower());
        for (const Column& c : shippedCols) {
            if (have.contains(c.name.toLower()))
                continue;
            QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(quoteIdentifier(table), quoteIdentifier(c.name), c.type);
            if (!c.defaultValue.isEmpty())
                sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
            if (!db.exec(sql)) {
                *error = db.lastError();
                return false;
            }
        }
        if (referenceTables().contains(table) && !copyRows(shipped, db, table, shippedCols, true)) {
            *error = db.lastError();
            return false;
        }
    }
    for (int i = 0; i < indexes.size(); ++i) {
        QString sql = indexes.text(i, QStringLiteral("sql"));
        sql.replace(QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX "), QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "));
        (void)db.exec(sql); // an index the old rows cannot satisfy is left out
    }
    if (!db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version.integer(0, QStringLiteral("user_version")))) ||
        !tx.commit()) {
        *error = db.lastError();
        return false;
    }
    return true;
}
