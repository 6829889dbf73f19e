/*
 * Builds one encrypted database per process from the schema, the reference scripts and the fixture
 * rows, notes each table's highest rowid, and copies it to a working file that every import runs
 * on. unchanged() compares the working file's bytes with those taken at start-up; onlyAdded()
 * hashes the schema and every row up to the bounds and compares that with the digest taken at
 * start-up. FuzzImport binds one input to it: it picks a stop point from the input's length,
 * judges the outcome in taken() and, only after a taken import, puts the file back in its
 * destructor.
 */
#include "fuzzdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// Any key will do: what matters is that every page goes through the cipher.
const QByteArray kKey = QByteArrayLiteral("x'2f8a6cd1e04b97f35a1c8e72d6b04f19a3e5c7d2b8f06e4a91c3d5e7f2a4b6c8'");

[[noreturn]] void cannot(const char* what, const QString& why)
{
    std::fprintf(stderr, "fuzz database: %s: %s\n", what, qPrintable(why));
    std::abort();
}

// Reads the whole file as UTF-8 and runs it as one script; any failure aborts, so a broken schema
// stops the fuzzer before any input runs.
void runFile(Database& db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        cannot("cannot read", path);
    if (!db.execScript(QString::fromUtf8(f.readAll())))
        cannot(qPrintable(path), db.lastError());
}

// Rows whose keys are the keys that exchange files carry in their link
// columns, so that a wrong re-linking would land on them; one idea is the
// current project.
const char* const kFixture[] = {
    "INSERT INTO Idea (id, title, whatif, currentproject) VALUES (1, 'one', 'a', 1), (2, 'two', 'b', 0)",
    "INSERT INTO Scenes (id, Idea_id, caption, idOrigin) VALUES (1, 1, 's1', 1), (2, 2, 's2', 2), (3, 1, 's3', 3), "
    "(4, 2, 's4', 4), (5, 1, 's5', 5), (6, 2, 's6', 6), (7, 1, 's7', 7), (8, 2, 's8', 8)",
    "INSERT INTO TPPC (id, Scenes_id, tppcevent) VALUES (1, 8, 't1'), (2, 7, 't2'), (3, 6, 't3'), (4, 5, 't4'), "
    "(5, 4, 't5'), (6, 3, 't6'), (7, 2, 't7'), (8, 1, 't8')",
    "INSERT INTO Avatar (id, Idea_id, idOrigin, AvatarName) VALUES (1, 1, 1, 'a1'), (2, 2, 2, 'a2'), (3, 1, 3, 'a3'), "
    "(4, 2, 4, 'a4'), (5, 1, 5, 'a5'), (6, 2, 6, 'a6'), (7, 1, 7, 'a7'), (8, 2, 8, 'a8'), (9, 1, 9, 'a9')",
    "INSERT INTO AvatarArchetype (id, Avatar_id, category) VALUES (1, 9, 'c1'), (2, 8, 'c2'), (3, 7, 'c3'), "
    "(4, 6, 'c4'), (5, 5, 'c5'), (6, 4, 'c6'), (7, 3, 'c7'), (8, 2, 'c8')",
    "INSERT INTO TropeScenes (id, scene, source, place) VALUES (1, 'ts1', 'B', 'p'), (2, 'ts2', 'B', 'p'), "
    "(3, 'ts3', 'B', 'p'), (4, 'ts4', 'B', 'p'), (5, 'ts5', 'B', 'p'), (6, 'ts6', 'B', 'p'), (7, 'ts7', 'B', 'p'), "
    "(8, 'ts8', 'B', 'p')",
    "INSERT INTO TropeTropes (id, TropeScenes_id, nr, trope, outcome, outcomeybna) VALUES (1, 8, 1, 'tt1', 'o', 0), "
    "(2, 7, 1, 'tt2', 'o', 0), (3, 7, 2, 'tt3', 'o', 1), (4, 5, 1, 'tt4', 'o', 0), (5, 4, 1, 'tt5', 'o', 0), "
    "(6, 3, 1, 'tt6', 'o', 0), (7, 2, 1, 'tt7', 'o', 0), (8, 1, 1, 'tt8', 'o', 0)",
};

// Hashes one value as its type id (-1 for null), its byte length and its bytes: byte arrays raw,
// doubles with 17 significant digits so that distinct doubles stay distinct, everything else as
// UTF-8 text.
void addValue(QCryptographicHash& h, const QVariant& v)
{
    QByteArray bytes;
    if (v.isNull())
        bytes = QByteArrayLiteral("NULL");
    else if (v.typeId() == QMetaType::QByteArray)
        bytes = v.toByteArray();
    else if (v.typeId() == QMetaType::Double)
        bytes = QByteArray::number(v.toDouble(), 'g', 17);
    else
        bytes = v.toString().toUtf8();
    // Type and length first, so that no two rows hash alike by accident.
    h.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()) + ':' + QByteArray::number(bytes.size()) + ':');
    h.addData(bytes);
}

} // namespace

FuzzDatabase& FuzzDatabase::instance()
{
    // A function-local static, so the database is made on the first call only.
    static FuzzDatabase fuzzDb;
    return fuzzDb;
}

FuzzDatabase::FuzzDatabase()
{
    if (!m_dir.isValid())
        cannot("no temporary folder", m_dir.errorString());
    // Two files: the pristine one made here once, and the working copy that imports change and
    // restore() replaces.
    m_pristinePath = m_dir.filePath(QStringLiteral("pristine.db"));
    m_path = m_dir.filePath(QStringLiteral("Vellumory.db"));
    {
        Database made;
        if (!made.open(m_pristinePath, Database::OpenMode::CreateIfMissing, kKey))
            cannot("cannot create the database", made.lastError());
        // The whole setup is one transaction, committed once the fixture rows are in.
        if (!made.begin())
            cannot("cannot begin", made.lastError());
        const QDir sql(QStringLiteral(VLM_DB_SQL_DIR));
        runFile(made, sql.filePath(QStringLiteral("schema.sql")));
        const QDir refs(sql.filePath(QStringLiteral("reference")));
        for (const QString& name : refs.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            runFile(made, refs.filePath(name));
        for (const char* statement : kFixture)
            if (!made.exec(QString::fromLatin1(statement)))
                cannot(statement, made.lastError());
        if (!made.commit())
            cannot("cannot commit", made.lastError());
        const QueryResult tables = made.select(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        // Every table in sqlite_master gets a bound, 0 when it is empty; digestOf() and the
        // targets' "id>?" checks split old rows from new ones by these.
        for (int i = 0; i < tables.size(); ++i) {
            const QString name = tables.text(i, QStringLiteral("name"));
            m_bounds.insert(
                name,
                made.selectValue(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM %1").arg(quoteIdentifier(name)))
                    .toLongLong());
        }
    }
    // The bytes are read from the working copy after restore() opened it, so they are the file as
    // every run starts.
    restore();
    QFile made(m_path);
    if (!made.open(QIODevice::ReadOnly))
        cannot("cannot read the database", m_path);
    m_pristineFile = made.readAll();
    m_pristineOld = digestOf();
}

void FuzzDatabase::restore()
{
    // The handle is closed before the file is removed, and the file is removed because QFile::copy
    // will not overwrite an existing one.
    m_db.close();
    QFile::remove(m_path);
    if (!QFile::copy(m_pristinePath, m_path))
        cannot("cannot copy the database", m_path);
    if (!m_db.open(m_path, Database::OpenMode::ExistingOnly, kKey))
        cannot("cannot open the database", m_db.lastError());
    // The file is thrown away after the run: no waiting for the disk at
    // every commit. Transactions and their rollback work as ever.
    if (!m_db.exec(QStringLiteral("PRAGMA synchronous = OFF")))
        cannot("cannot set synchronous", m_db.lastError());
}

bool FuzzDatabase::unchanged()
{
    QFile f(m_path);
    fuzzCheck(f.open(QIODevice::ReadOnly));
    if (f.size() != m_pristineFile.size())
        return false;
    // Read into the one buffer each time: a fresh large allocation per run
    // would cost more than the import itself.
    m_buffer.resize(m_pristineFile.size());
    // A short read or any differing byte counts as changed.
    return f.read(m_buffer.data(), m_buffer.size()) == m_buffer.size() && m_buffer == m_pristineFile;
}

QByteArray FuzzDatabase::digestOf()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList tables;
    {
        Statement schema(m_db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"));
        while (schema.next()) {
            // All four schema columns go into the hash, so a changed index or trigger shows as
            // well as a changed table.
            for (int c = 0; c < 4; ++c)
                addValue(h, schema.value(c));
            if (schema.value(0).toString() == QLatin1String("table"))
                tables << schema.value(1).toString();
        }
        fuzzCheck(schema.ok());
    }
    for (const QString& table : std::as_const(tables)) {
        // An import that was taken moves the key counters on; its rows lie
        // above the bounds.
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;
        // Only rows up to the table's bound are read, so rows a taken import added leave the
        // digest as it was.
        Statement rows(
            m_db, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid<=? ORDER BY rowid").arg(quoteIdentifier(table)));
        fuzzCheck(rows.isValid() && rows.bind({m_bounds.value(table)}));
        // The table name and a newline go in before its rows, so rows cannot move from one table
        // to the next unnoticed.
        h.addData(table.toUtf8() + '\n');
        const int columns = rows.columnCount();
        while (rows.next())
            for (int c = 0; c < columns; ++c)
                addValue(h, rows.value(c));
        fuzzCheck(rows.ok());
    }
    return h.result();
}

// Only lengths that are a multiple of 4 stop, at report 1 to 16. Example: size 20 gives 20/4 = 5,
// 5 % 16 = 5, plus 1 = 6; the callback returns true for reports one to five and false on the
// sixth.
FuzzImport::FuzzImport(const uint8_t* data, size_t size)
    : m_fdb(FuzzDatabase::instance()), m_file(reinterpret_cast<const char*>(data), qsizetype(size)),
      m_stopAt(size % 4 == 0 ? int(size / 4 % 16) + 1 : 0),
      m_progress([this](int) { return ++m_reports < m_stopAt; }, 0)
{
}

FuzzImport::~FuzzImport()
{
    // A refused import has already been shown to leave the file unchanged, so only a taken one
    // needs the copy.
    if (m_taken)
        m_fdb.restore();
}

bool FuzzImport::taken(bool ok, qint64 newKey, const QString& error)
{
    fuzzCheck(!db().inTransaction());
    if (!ok) {
        // A refusal must give key 0 and a reason, and leave the file byte for byte as made.
        fuzzCheck(newKey == 0 && !error.isEmpty());
        fuzzCheck(m_fdb.unchanged());
        return false;
    }
    // A taken import may only add rows; the checks of what it added are left to the target.
    fuzzCheck(m_fdb.onlyAdded());
    m_taken = true;
    return true;
}

qint64 FuzzImport::count(const char* sql, const QVariantList& params)
{
    bool ok = false;
    const qint64 n = db().selectValue(QString::fromLatin1(sql), params, &ok).toLongLong();
    // A failed query aborts instead of reading as a count of 0.
    fuzzCheck(ok);
    return n;
}
