#pragma once
// Rows and small panels that the control tests share.

#include "boundsql.h"
#include "database.h"
#include "globals.h"
#include "testenv.h"
#include "vellumory.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace fx {

inline qint64 addIdea(const QString& title, bool current = false, const QString& whatif = {})
{
    VLM_CHECK(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title, whatif, incitingincident, protagonist, currentproject) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {title, whatif, QStringLiteral("II of ") + title, QStringLiteral("P of ") + title,
                       current ? 1 : 0}));
    return Globals::db->lastInsertRowId();
}

inline qint64 addRow(const QString& table, const QString& column, const QVariant& value)
{
    VLM_CHECK(Globals::db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {value}));
    return Globals::db->lastInsertRowId();
}

inline QVariant cell(const QString& table, const QString& column, qint64 id)
{
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(column, table), {id});
    return r.isEmpty() ? QVariant() : r.rows[0][0];
}

inline void setCell(const QString& table, const QString& column, qint64 id, const QVariant& value)
{
    VLM_CHECK(Globals::db->exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(table, column), {value, id}));
}

// A new state object read from the database, as after a switch.
inline void renewState()
{
    Globals::ReplaceVlm(std::make_shared<Vellumory>());
}

// Makes every UPDATE of the table fail with "blocked" until dropped.
inline void blockUpdates(const QString& table)
{
    VLM_CHECK(Globals::db->exec(QStringLiteral("CREATE TEMP TRIGGER block_%1 BEFORE UPDATE ON main.%1 "
                                     "BEGIN SELECT RAISE(ABORT, 'blocked'); END")
                          .arg(table)));
}

inline void unblockUpdates(const QString& table)
{
    VLM_CHECK(Globals::db->exec(QStringLiteral("DROP TRIGGER temp.block_%1").arg(table)));
}

// Counts the UPDATEs that bound controls send from its creation on.
struct Writes {
    quint64 start = BoundSql::updateCount();
    quint64 count() const { return BoundSql::updateCount() - start; }
};

} // namespace fx
