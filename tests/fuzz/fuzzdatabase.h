#pragma once
// The database of the import fuzz targets: an encrypted main database in a
// temporary folder, made from the schema and reference rows under
// resources/db as the build makes the shipped one, with rows of its own whose
// keys overlap the keys an exchange file carries. The file's bytes and a
// digest of every row of every table show whether an import changed anything.
// FuzzImport is one run of an import target on it.

#include "database.h"
#include "workprogress.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Stops the run where libFuzzer records the input.
inline void fuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

class FuzzDatabase {
public:
    // The first call makes the database; every later one returns it. Aborts
    // when it cannot be made.
    static FuzzDatabase& instance();

    Database& db() { return m_db; }

    // The file holds the very bytes it held as made: every row of every
    // table and the schema are as they were. (A rolled-back transaction
    // leaves the file byte for byte as it was, so this is exact, and far
    // cheaper than reading every row through the cipher at every run.)
    bool unchanged();
    // Every row that was there when the database was made is as it was, and
    // so is the schema: an import added rows and changed none. Reads every
    // row up to the bounds.
    bool onlyAdded() { return digestOf() == m_pristineOld; }
    // The highest key of a table as made (0 when it was empty).
    qint64 bound(const QString& table) const { return m_bounds.value(table); }

    // Puts the database back as made, after an import that was taken.
    void restore();

private:
    FuzzDatabase();
    QByteArray digestOf();

    QTemporaryDir m_dir;
    QString m_pristinePath;
    QString m_path;
    Database m_db;
    QByteArray m_pristineFile; // the file's bytes as made
    QByteArray m_buffer;       // the file's bytes as unchanged() reads them
    QByteArray m_pristineOld;  // digestOf() as made
    QHash<QString, qint64> m_bounds;
};

// One run of an import target on one input, with what every import keeps:
// one input in four is stopped at a report chosen by its length, and a
// stopped import, wherever it stops, changes nothing either; no transaction
// is left open; a refused import gives no new key, says why and leaves the
// file byte for byte as it was; a taken one changes no row that was there.
// The target checks what a taken import added; the database is put back as
// made when the run ends.
class FuzzImport {
public:
    FuzzImport(const uint8_t* data, size_t size);
    ~FuzzImport();
    FuzzImport(const FuzzImport&) = delete;
    FuzzImport& operator=(const FuzzImport&) = delete;

    Database& db() { return m_fdb.db(); }
    const QByteArray& file() const { return m_file; }
    // What the import reports to; nullptr when this input runs to the end.
    WorkProgress* progress() { return m_stopAt ? &m_progress : nullptr; }

    // The checks every import keeps, after it ran; true when it was taken.
    bool taken(bool ok, qint64 newKey, const QString& error);

    // The highest key of a table as made.
    qint64 bound(const QString& table) const { return m_fdb.bound(table); }
    // The first value of a query of the target's own, as a number; a failed
    // query stops the run.
    qint64 count(const char* sql, const QVariantList& params);

private:
    FuzzDatabase& m_fdb;
    QByteArray m_file;
    int m_stopAt;
    int m_reports = 0;
    WorkProgress m_progress;
    bool m_taken = false;
};
