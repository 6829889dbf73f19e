// Bringing the rows of INSERT scripts into a database. The script text never
// reaches the database: the reader parses it, and every row becomes one
// statement of our own text with bound values. Widget-free, so the whole
// import of the exchange files builds for fuzzing.

#include "rowinserter.h"

#include "database.h"
#include "globals.h"

namespace {

// The database compares names without regard to ASCII letter case only.
QString asciiLower(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

} // namespace

KeepChangesInMemory::KeepChangesInMemory(Database& db) : m_db(db)
{
    bool ok = false;
    m_spilled = db.selectValue(QStringLiteral("PRAGMA cache_spill"), {}, &ok).toLongLong() != 0 && ok;
    if (m_spilled)
        (void)db.exec(QStringLiteral("PRAGMA cache_spill = OFF"));
}

KeepChangesInMemory::~KeepChangesInMemory()
{
    if (m_spilled)
        (void)m_db.exec(QStringLiteral("PRAGMA cache_spill = ON"));
}

RowInserter::RowInserter(Database& db, const QString& table) : m_db(db), m_table(table)
{
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    if (!r.ok) {
        m_error = r.error;
        return;
    }
    if (r.isEmpty()) {
        m_error = QStringLiteral("no such table: %1").arg(table);
        return;
    }
    for (int i = 0; i < r.size(); ++i) {
        const QString name = r.text(i, QStringLiteral("name"));
        m_byLowerName.insert(asciiLower(name), name);
        if (r.integer(i, QStringLiteral("pk")) > 0)
            m_keys.insert(asciiLower(name));
    }
    m_ok = true;
}

RowInserter::~RowInserter() = default;

bool RowInserter::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool RowInserter::check(const InsertScript::Row& row)
{
    if (!m_ok)
        return false;
    if (m_checked && row.columns == m_columns && row.values.size() == row.columns.size())
        return true;
    m_checked = false;
    m_insert.reset();
    if (row.columns.isEmpty() || row.columns.size() != row.values.size())
        return fail(QStringLiteral("a row of table %1 has no columns or not one value per column").arg(m_table));
    QStringList names; // as declared in the table
    QList<bool> isKey;
    for (const QString& c : row.columns) {
        const QString lower = asciiLower(c);
        const auto it = m_byLowerName.constFind(lower);
        if (it == m_byLowerName.constEnd())
            return fail(QStringLiteral("table %1 has no column named %2").arg(m_table, c));
        if (names.contains(*it))
            return fail(QStringLiteral("the column %1 is named twice").arg(c));
        names << *it;
        isKey << m_keys.contains(lower);
    }
    m_columns = row.columns;
    m_isKey = isKey;
    m_checked = true;
    // One prepared INSERT per column list, bound anew for each row.
    QStringList quotedNames, marks;
    for (const QString& n : std::as_const(names)) {
        quotedNames << quoteIdentifier(n);
        marks << QStringLiteral("?");
    }
    m_insert = std::make_unique<Statement>(
        m_db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteIdentifier(m_table), quotedNames.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    return true;
}

bool RowInserter::insert(const InsertScript::Row& row, qint64* newId)
{
    if (!check(row))
        return false;
    if (!m_insert->isValid())
        return fail(m_db.lastError());
    m_values.clear();
    m_values.reserve(row.values.size());
    for (qsizetype c = 0; c < row.values.size(); ++c)
        // The key always comes from the database: an imported row is a new row.
        m_values << (m_isKey.at(c) ? QVariant() : row.values.at(c));
    if (!m_insert->bind(m_values))
        return fail(m_db.lastError());
    m_insert->next();
    const bool stepped = m_insert->ok();
    const QString why = stepped ? QString() : m_db.lastError();
    // Reset at once: a statement left stepped would hold its lock.
    m_insert->reset();
    if (!stepped)
        return fail(why);
    if (newId)
        *newId = m_db.lastInsertRowId();
    return true;
}

namespace Globals {

InsertScript::Parsed parseInsertScript(const QString& script, const QString& expectedTable)
{
    return InsertScript::parse(script, expectedTable);
}

bool insertRows(Database& db, const QString& table, const QList<InsertScript::Row>& rows, QString* error,
                QList<qint64>* newIds)
{
    QString scratch;
    if (!error)
        error = &scratch;
    if (newIds)
        newIds->clear();
    RowInserter inserter(db, table);
    if (!inserter.ok()) {
        *error = inserter.error();
        return false;
    }
    // Every row is checked before anything is written.
    for (const InsertScript::Row& row : rows) {
        if (!inserter.check(row)) {
            *error = inserter.error();
            return false;
        }
    }

    // Inside a caller's transaction the rows get a savepoint of their own;
    // otherwise a transaction, which a failure rolls back whole, so that even
    // the file's bytes stay as they were.
    Transaction tx(db);
    if (!tx.ok()) {
        *error = db.lastError();
        return false;
    }
    auto fail = [&](const QString& why) {
        *error = why;
        tx.rollback();
        if (newIds)
            newIds->clear();
        return false;
    };
    if (newIds)
        newIds->reserve(rows.size());
    qint64 id = 0;
    for (const InsertScript::Row& row : rows) {
        if (!inserter.insert(row, &id))
            return fail(inserter.error());
        if (newIds)
            *newIds << id;
    }
    if (!tx.commit())
        return fail(db.lastError());
    return true;
}

} // namespace Globals
