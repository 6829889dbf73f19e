#pragma once
// Rows of an INSERT script going into one table of a database, one at a
// time, with bound values: the script's text never reaches the database.
// Widget-free, so the whole import of the exchange files builds for fuzzing.

#include "insertscript.h"

#include <QHash>
#include <QSet>

#include <memory>

class Database;
class Statement;

// While it lives, the connection keeps every page that its transaction
// changes in memory, instead of writing some of them into the database file
// before the commit when its page cache fills. A large import that is
// cancelled or refused then leaves the file byte for byte as it was:
// SQLCipher writes every page with a fresh random IV, so a page written
// early and restored from the journal on rollback would hold the same rows in
// other bytes. The memory grows with the import; it is given back at the
// commit or the rollback.
class KeepChangesInMemory {
public:
    explicit KeepChangesInMemory(Database& db);
    ~KeepChangesInMemory();
    KeepChangesInMemory(const KeepChangesInMemory&) = delete;
    KeepChangesInMemory& operator=(const KeepChangesInMemory&) = delete;

private:
    Database& m_db;
    bool m_spilled = false; // the setting before
};

class RowInserter {
public:
    // Reads the table's columns; ok() is false (error() says why) when it
    // has none or they cannot be read.
    RowInserter(Database& db, const QString& table);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }

    // Checks that every column of the row is a column of the table, named
    // once, with one value each. A row that names the columns of the row
    // before it (nearly every row) shares its checked list.
    bool check(const InsertScript::Row& row);
    // Checks and inserts the row: the key always gets NULL, so the row gets
    // a new key (in *newId). Runs in the caller's transaction, if any; a
    // failure leaves what the database's own statement leaves.
    bool insert(const InsertScript::Row& row, qint64* newId = nullptr);

private:
    bool fail(const QString& error);

    Database& m_db;
    QString m_table;
    bool m_ok = false;
    QString m_error;
    QHash<QString, QString> m_byLowerName; // lower-cased name -> name as declared
    QSet<QString> m_keys;                  // lower-cased names of the primary key

    // The column list of the last row checked, and its statement.
    QStringList m_columns;
    QList<bool> m_isKey; // per column: part of the primary key
    bool m_checked = false;
    std::unique_ptr<Statement> m_insert;
    QVariantList m_values;
};
