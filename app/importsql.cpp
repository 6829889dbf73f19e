// The INSERT script functions of the shell: one row as a statement, and a
// whole script brought into the main database with its error shown.

#include "database.h"
#include "globals.h"

namespace Globals {

QString CreateINSERT(const InsertScript::ColumnValues& values, const QString& table)
{
    return InsertScript::writeStatement(values, table);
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
