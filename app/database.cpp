#include "database.h"

#include "variantkind.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>

namespace {
// How long a statement waits for a lock that another connection or process
// holds before it fails with "database is locked". Long enough for another
// writer's transaction, short enough that a stuck one is reported.
constexpr int kBusyTimeoutMs = 2000;
// The pause between two tries at the lock.
constexpr int kBusyPauseMs = 10;

qint64 busyNow()
{
    if (Database::busyClock)
        return Database::busyClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The engine asks again and again while a lock stays (`tries` counts the
// questions about the same lock), on the connection's own thread: the wait
// gives up once kBusyTimeoutMs have passed on the busy clock, or at once on
// a connection (`owner`) that is told not to wait.
int waitForLock(void* owner, int tries)
{
    if (owner && !static_cast<const Database*>(owner)->waitsForLocks())
        return 0;
    thread_local qint64 since = 0;
    const qint64 now = busyNow();
    if (tries == 0)
        since = now;
    if (now - since >= kBusyTimeoutMs)
        return 0;
    sqlite3_sleep(kBusyPauseMs);
    return 1;
}

QString errorOf(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database is not open");
}

// Opens a connection and applies the key (none: unencrypted) before anything
// is read; nullptr with the engine's message in *error on failure. The lock
// wait is set here, before the first read, which already needs a shared lock;
// `owner` (if any) says whether to wait.
sqlite3* openKeyed(const QString& path, int flags, const QByteArray& key, QString* error,
                   const Database* owner = nullptr)
{
    sqlite3* handle = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &handle, flags, nullptr) != SQLITE_OK ||
        (!key.isEmpty() && sqlite3_key(handle, key.constData(), int(key.size())) != SQLITE_OK)) {
        *error = errorOf(handle);
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_handler(handle, waitForLock, const_cast<Database*>(owner));
    return handle;
}

bool bindOne(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    if (isWholeNumber(v) || v.typeId() == QMetaType::Bool)
        return sqlite3_bind_int64(stmt, index, v.toLongLong()) == SQLITE_OK;
    if (isRealNumber(v))
        return sqlite3_bind_double(stmt, index, v.toDouble()) == SQLITE_OK;
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    const QByteArray s = v.toString().toUtf8();
    return sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

} // namespace

int QueryResult::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant QueryResult::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (row < 0 || row >= rows.size() || c < 0)
        return {};
    return rows[row].value(c);
}

qint64 QueryResult::integer(int row, const QString& column) const
{
    return value(row, column).toLongLong();
}

QString QueryResult::text(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

Statement::Statement(Database& db, const QString& sql) : m_db(db)
{
    if (!db.handle()) {
        m_ok = false;
        m_error = QStringLiteral("database is not open");
        db.setError(m_error);
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        m_ok = false;
        m_error = errorOf(db.handle());
        db.setError(m_error);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

bool Statement::bind(const QVariantList& params)
{
    if (!m_stmt)
        return false;
    if (params.size() != sqlite3_bind_parameter_count(m_stmt)) {
        m_ok = false;
        m_error = QStringLiteral("wrong number of parameters");
        m_db.setError(m_error);
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!bindOne(m_stmt, i + 1, params[i])) {
            m_ok = false;
            m_error = errorOf(m_db.handle());
            m_db.setError(m_error);
            return false;
        }
    }
    return true;
}

bool Statement::next()
{
    if (!m_stmt || !m_ok)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_ok = false;
        m_error = errorOf(m_db.handle());
        m_db.setError(m_error);
    }
    return false;
}

bool Statement::reset()
{
    if (!m_stmt)
        return false;
    m_ok = true;
    m_error.clear();
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return true;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int i) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, i)) : QString();
}

QVariant Statement::value(int i) const
{
    return m_stmt ? columnValue(m_stmt, i) : QVariant();
}

QVariant Statement::value(const QString& column) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            return value(i);
    return {};
}

void Database::prepareCipher()
{
    // What SQLCipher asks of OpenSSL at its first keyed read: the algorithms
    // it names, then the page cipher and the digest of its key derivation and
    // page checksums, each fetched once into the library's cache.
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    EVP_MD_free(EVP_MD_fetch(nullptr, "SHA1", nullptr));
}

std::function<qint64()> Database::busyClock;

NoLockWait::NoLockWait(std::shared_ptr<Database> db) : m_db(std::move(db))
{
    if (m_db)
        ++m_db->m_noLockWait;
}

NoLockWait::~NoLockWait()
{
    if (m_db)
        --m_db->m_noLockWait;
}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, OpenMode mode, const QByteArray& key)
{
    close();
    m_path = path;
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = openKeyed(path, flags, key, &m_lastError, this);
    if (!handle)
        return false;
    // With page encryption any file "opens"; reading the schema proves the key.
    if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_lastError = errorOf(handle);
        sqlite3_close(handle);
        return false;
    }
    sqlite3_extended_result_codes(handle, 1);
    m_db = handle;
    m_lastError.clear();
    return true;
}

bool Database::isDiskFull(const QString& engineMessage)
{
    return engineMessage == QString::fromUtf8(sqlite3_errstr(SQLITE_FULL));
}

bool Database::isLocked(const QString& engineMessage)
{
    return engineMessage == QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)) ||
           engineMessage == QString::fromUtf8(sqlite3_errstr(SQLITE_LOCKED));
}

void Database::close()
{
    for (sqlite3_stmt* st : std::as_const(m_cache))
        sqlite3_finalize(st);
    m_cache.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QueryResult Database::select(const QString& sql, const QVariantList& params)
{
    QueryResult r;
    Statement st(*this, sql);
    if (!st.isValid() || !st.bind(params)) {
        r.ok = false;
        r.error = st.error();
        return r;
    }
    for (int i = 0; i < st.columnCount(); ++i)
        r.columns << st.columnName(i);
    while (st.next()) {
        QVariantList row;
        row.reserve(r.columns.size());
        for (int i = 0; i < r.columns.size(); ++i)
            row << st.value(i);
        r.rows << row;
    }
    if (!st.ok()) {
        r.ok = false;
        r.error = st.error();
    }
    return r;
}

QVariantMap Database::selectRow(const QString& sql, const QVariantList& params, bool* ok)
{
    const QueryResult r = select(sql, params);
    if (ok)
        *ok = r.ok;
    QVariantMap row;
    if (r.ok && !r.isEmpty())
        for (int c = 0; c < r.columns.size(); ++c)
            row.insert(r.columns[c], r.rows[0].value(c));
    return row;
}

QVariant Database::selectValue(const QString& sql, const QVariantList& params, bool* ok)
{
    const QueryResult r = select(sql, params);
    if (ok)
        *ok = r.ok;
    return r.ok && !r.isEmpty() && !r.rows[0].isEmpty() ? r.rows[0][0] : QVariant();
}

bool Database::exec(const QString& sql, const QVariantList& params)
{
    Statement st(*this, sql);
    if (!st.isValid() || !st.bind(params))
        return false;
    while (st.next()) {
    }
    return st.ok();
}

bool Database::execCached(const QString& sql, const QVariantList& params)
{
    if (!m_db) {
        m_lastError = QStringLiteral("database is not open");
        return false;
    }
    sqlite3_stmt* st = m_cache.value(sql);
    if (!st) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            m_lastError = errorOf(m_db);
            sqlite3_finalize(st);
            return false;
        }
        m_cache.insert(sql, st);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (params.size() != sqlite3_bind_parameter_count(st)) {
        m_lastError = QStringLiteral("wrong number of parameters");
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!bindOne(st, i + 1, params[i])) {
            m_lastError = errorOf(m_db);
            return false;
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        m_lastError = errorOf(m_db);
    // Reset at once: a kept statement must hold no lock between edits.
    sqlite3_reset(st);
    return ok;
}

bool Database::execScript(const QString& sql)
{
    if (!m_db) {
        m_lastError = QStringLiteral("database is not open");
        return false;
    }
    char* err = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = err ? QString::fromUtf8(err) : errorOf(m_db);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool Database::canWrite()
{
    if (!m_db) {
        m_lastError = QStringLiteral("database is not open");
        return false;
    }
    if (inTransaction()) {
        m_lastError = QStringLiteral("the write check cannot run inside a transaction");
        return false;
    }
    // Setting the schema version to the value it has changes the first page,
    // which the journal must take first.
    bool ok = begin();
    if (ok) {
        const QVariant version = selectValue(QStringLiteral("PRAGMA user_version"), {}, &ok);
        ok = ok && exec(QStringLiteral("PRAGMA user_version = %1").arg(version.toLongLong()));
    }
    const int code = ok ? SQLITE_OK : (sqlite3_errcode(m_db) & 0xff);
    rollback();
    return ok || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::begin()
{
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit()
{
    return exec(QStringLiteral("COMMIT"));
}

bool Database::rollback()
{
    // Keep the message of the failure that led here.
    const QString keep = m_lastError;
    const bool ok = !inTransaction() || exec(QStringLiteral("ROLLBACK"));
    m_lastError = keep;
    return ok;
}

bool Database::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool Database::backupTo(const QString& targetPath, const QByteArray& targetKey)
{
    if (!m_db) {
        m_lastError = QStringLiteral("database is not open");
        return false;
    }
    sqlite3* target = openKeyed(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, targetKey, &m_lastError);
    if (!target)
        return false;
    sqlite3_backup* b = sqlite3_backup_init(target, "main", m_db, "main");
    if (!b) {
        m_lastError = errorOf(target);
        sqlite3_close(target);
        return false;
    }
    // SQLITE_LOCKED means this very connection is writing the source: that
    // cannot end while we wait on the same thread, so it fails at once.
    // SQLITE_BUSY (another process holds a lock) is waited out for a while.
    int rc;
    int busyWaits = 0;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY && ++busyWaits <= 100)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || (rc == SQLITE_BUSY && busyWaits <= 100));
    sqlite3_backup_finish(b);
    const bool ok = rc == SQLITE_DONE && sqlite3_errcode(target) == SQLITE_OK;
    if (!ok)
        m_lastError = rc == SQLITE_DONE ? errorOf(target) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(target);
    return ok;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    if (m_db.inTransaction()) {
        m_savepoint = QStringLiteral("vlm_sp%1").arg(++m_db.m_savepoints);
        m_ok = m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
        if (!m_ok)
            --m_db.m_savepoints;
    } else {
        m_ok = m_db.begin();
    }
    m_done = !m_ok;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (m_done)
        return false;
    if (isNested()) {
        m_done = true;
        --m_db.m_savepoints;
        if (m_db.exec(QStringLiteral("RELEASE ") + m_savepoint))
            return true;
        // The savepoint stays open after a failed release: undo it.
        const QString keep = m_db.lastError();
        (void)m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        (void)m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
        m_db.setError(keep);
        return false;
    }
    m_done = true;
    if (m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (!isNested()) {
        m_db.rollback();
        return;
    }
    --m_db.m_savepoints;
    // An outer rollback may already have ended everything.
    if (!m_db.inTransaction())
        return;
    const QString keep = m_db.lastError();
    (void)m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    (void)m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_db.setError(keep);
}

CascadeGuard::CascadeGuard(Database& db) : m_db(db)
{
    if (m_db.inTransaction()) {
        m_db.setError(QStringLiteral("foreign keys cannot be switched on inside a transaction"));
        return;
    }
    m_ok = m_db.exec(QStringLiteral("PRAGMA FOREIGN_KEYS = ON;"));
}

CascadeGuard::~CascadeGuard()
{
    if (!m_ok)
        return;
    const QString keep = m_db.lastError();
    (void)m_db.exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
    m_db.setError(keep);
}

QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}
