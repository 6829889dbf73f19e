// Build tool: makes the shipped main database from the schema and the
// reference rows, encrypted with the program's database key.
#include "database.h"
#include "globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

static bool runFile(Database& db, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    if (!db.execScript(QString::fromUtf8(f.readAll()))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(db.lastError()));
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vlm_mkdb <sql folder> <output database>\n");
        return 2;
    }
    const QDir sql(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString temp = out + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        Database db;
        if (!db.open(temp, Database::OpenMode::CreateIfMissing, Globals::DatabaseKey())) {
            std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(temp), qPrintable(db.lastError()));
            return 1;
        }
        if (!db.begin() || !runFile(db, sql.filePath(QStringLiteral("schema.sql"))))
            return 1;
        const QDir refs(sql.filePath(QStringLiteral("reference")));
        for (const QString& name : refs.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            if (!runFile(db, refs.filePath(name)))
                return 1;
        if (!db.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return 1;
        }
        // Compacting is a nicety: a file that stays larger is still correct.
        (void)db.exec(QStringLiteral("VACUUM"));
    }
    QFile::remove(out);
    if (!QFile::rename(temp, out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
