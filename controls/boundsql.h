#pragma once
// What every bound control shares: the row id the state object names for a
// table, the binding check with its messages, and the two statements a bound
// control runs (load one row, write one column of one row).

#include "database.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace BoundSql {

// The four tables a bound control can be bound to.
bool isBindableTable(const QString& table);

// The row id that the state object names for the table at this moment
// (CurrentProjectID, CurrentSceneID, CurrentTPPCId, CurrentAvatarID);
// 0 for any other table or when there is no state object.
qint64 stateRowId(const QString& table);

// The binding check of every bound control: an incomplete binding or a table
// other than the four shows its message with the control's name and gives
// false; otherwise id gets the state's row id and the result is true.
bool checkBinding(const QString& table, const QString& keyColumn, const QString& name, qint64& id);

// Real column names of a table of the main database (read once per file).
bool hasTable(const QString& table);
bool hasColumn(const QString& table, const QString& column);

// SELECT * FROM "table" WHERE "key"=? on the main database. Table, key and
// column are checked against the table's real columns first, so a name that
// came from a form never reaches the SQL text unchecked.
QueryResult selectRow(const QString& table, const QString& keyColumn, const QString& column, qint64 id);

// UPDATE "table" SET "column"=? WHERE "key"=? on the main database: one
// statement, committed on its own. On failure error holds the engine's text;
// an update that matched no row fails too, with vanished set.
bool updateColumn(const QString& table, const QString& column, const QString& keyColumn, const QVariant& value,
                  qint64 id, QString* error, bool* vanished = nullptr);

// The reason given when a bound write finds its row gone.
QString rowVanishedText();

// How many UPDATE statements bound controls have sent, failed ones included.
// Tests use it to see that loading writes nothing and each change writes once.
quint64 updateCount();

} // namespace BoundSql
