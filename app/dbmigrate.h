#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class Database;

namespace ReferenceContent {

// The SysSettings caption under which a main database records the version of
// the reference content it holds.
inline constexpr char kSetting[] = "ReferenceVersion";

// The version of the reference content this program ships.
qint64 programVersion();

// The tables whose rows all come with the shipped database
// (resources/db/reference_tables.txt).
const QStringList& tables();

// Writer tables that also ship rows, with the columns that say whether the
// writer already has a row of the kind: a shipped row is added only where no
// row of the database holds the same values in them. The writer's rows are
// never changed.
struct SeededTable {
    QString table;
    QStringList keyColumns;
};
const QList<SeededTable>& seededTables();

// The version recorded in an open main database; 0 when none is recorded
// (every database made before the version was recorded) or the settings
// cannot be read.
qint64 recordedVersion(Database& db);

} // namespace ReferenceContent

// Brings a main database up to the shipped schema and reference content, in
// one transaction: tables and columns it lacks are added, the rows of the
// reference tables are replaced by the shipped ones, seeded writer tables gain
// the shipped rows the writer has none of, and the shipped schema version and
// reference version are recorded. Every row of the writer stays as it was.
// On failure nothing is changed and *error holds the database's message.
bool upgradeMainDatabase(Database& db, const QString& shippedPath, const QByteArray& key, QString* error);
