#pragma once
// The one wrapper around the SQLCipher C API. Nothing else in the program
// calls sqlite3_* directly.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class Database;

// A fully read query result: column names and rows of values.
struct QueryResult {
    bool ok = true;
    QString error;
    QStringList columns;
    QList<QVariantList> rows;

    int size() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    int columnIndex(const QString& name) const;
    QVariant value(int row, const QString& column) const;
    // A column without a value reads as 0 or as the empty text.
    qint64 integer(int row, const QString& column) const;
    QString text(int row, const QString& column) const;
};

// A prepared statement, finalized when it goes out of scope. Used as a cursor
// where a result should not be read whole.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    bool bind(const QVariantList& params);
    // True while a row is available; false at the end or on error (see ok()).
    bool next();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    bool reset();

    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    QVariant value(const QString& column) const;

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = true;
    QString m_error;
};

class Database {
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };

    // Builds what the cipher library sets up at the first keyed read (its
    // tables of algorithms: most of the first open's time), so that it can
    // run on a thread of its own before the first open. Safe beside an open:
    // the library builds its tables once, under its own locks.
    static void prepareCipher();

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file and, when a key is given, applies it before anything is
    // read. A probe read follows, so a wrong key or a damaged file is caught
    // here rather than at the first query. A lock held by another connection
    // is waited for up to two seconds (here and in every later statement
    // outside a NoLockWait) before the operation fails with "database is
    // locked".
    bool open(const QString& path, OpenMode mode, const QByteArray& key = {});
    // Milliseconds on the clock by which a connection counts its wait for a
    // lock; empty, the steady clock. A test sets its own, so that the wait's
    // length shows on the test's clock and never depends on the machine.
    static std::function<qint64()> busyClock;
    // False while a NoLockWait holds the connection.
    bool waitsForLocks() const { return m_noLockWait == 0; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Message of the last failure of this connection (the engine's text).
    QString lastError() const { return m_lastError; }
    // True when an engine's message says that the disk (or the database's
    // size limit) had no room for a write.
    static bool isDiskFull(const QString& engineMessage);
    // True when an engine's message says that another connection's lock
    // stood in the way.
    static bool isLocked(const QString& engineMessage);

    QueryResult select(const QString& sql, const QVariantList& params = {});
    // The first row as column -> value; empty when there is none or the query
    // failed (then *ok is false and lastError() says why).
    QVariantMap selectRow(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);
    // The first column of the first row; invalid when there is none or the
    // query failed (then *ok is false).
    QVariant selectValue(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);
    // Runs one statement that returns no rows we need.
    [[nodiscard]] bool exec(const QString& sql, const QVariantList& params = {});
    // As exec(), with the statement prepared once per connection and kept:
    // for the statements the program runs again and again (a bound edit,
    // an imported row).
    [[nodiscard]] bool execCached(const QString& sql, const QVariantList& params = {});
    // Runs several statements of the program's own SQL text (never outside input).
    [[nodiscard]] bool execScript(const QString& sql);

    // Whether the file takes a write: a change inside a transaction that is
    // rolled back at once, so the file stays byte-identical. The engine's
    // journal beside the file is made for it, so the folder must take a new
    // file too. A lock that another connection holds past the wait is no
    // sign of a file that cannot be written and counts as writable. On false,
    // lastError() says why. Not inside a transaction.
    bool canWrite();

    int changes() const;
    qint64 lastInsertRowId() const;

    [[nodiscard]] bool begin();
    [[nodiscard]] bool commit();
    // Keeps the message of the failure that led here.
    bool rollback();
    bool inTransaction() const;

    // Copies the whole database into another file with the online backup.
    // The target gets the given key (empty: unencrypted).
    bool backupTo(const QString& targetPath, const QByteArray& targetKey);

    sqlite3* handle() const { return m_db; }
    void setError(const QString& e) { m_lastError = e; }

private:
    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    int m_savepoints = 0; // depth of the Transactions nested in an outer one
    QHash<QString, sqlite3_stmt*> m_cache;
    int m_noLockWait = 0; // the NoLockWaits that hold the connection
    friend class Transaction;
    friend class NoLockWait;
};

// While it lives, a statement of the connection that meets a lock another
// connection holds fails at once with "database is locked" instead of
// waiting: for a try that is made again later anyway, which must not hold
// up the program's thread. No connection: nothing changes.
class NoLockWait {
public:
    explicit NoLockWait(std::shared_ptr<Database> db);
    ~NoLockWait();
    NoLockWait(const NoLockWait&) = delete;
    NoLockWait& operator=(const NoLockWait&) = delete;

private:
    std::shared_ptr<Database> m_db;
};

// Begins on construction; rolls back unless commit() succeeded. Inside a
// transaction already open on the connection it is a savepoint: its rollback
// undoes only its own statements and the outer transaction goes on.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_ok; }
    bool isNested() const { return !m_savepoint.isEmpty(); }
    [[nodiscard]] bool commit();
    void rollback();

private:
    Database& m_db;
    QString m_savepoint;
    bool m_ok = false;
    bool m_done = false;
};

// Switches foreign-key enforcement on for a delete whose children go with
// it, and off again when it goes out of scope. SQLite ignores the setting
// inside a transaction, so the guard refuses there (ok() false, the reason in
// the connection's lastError()) rather than delete a parent and leave its
// children behind.
class CascadeGuard {
public:
    explicit CascadeGuard(Database& db);
    ~CascadeGuard();
    CascadeGuard(const CascadeGuard&) = delete;
    CascadeGuard& operator=(const CascadeGuard&) = delete;
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    Database& m_db;
    bool m_ok = false;
};

// Quotes an identifier for SQL text. Only for names the program has checked
// against its own list of tables and columns.
QString quoteIdentifier(const QString& name);
