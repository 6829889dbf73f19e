// Build tool: makes the shipped main database from the schema and the
// reference rows, encrypted with the program's database key, and records the
// version of its reference content.
//
// The version comes from reference_version.txt beside the SQL text, with the
// checksum of the text it stands for. SQL text with another checksum is
// refused: an upgrade at start only runs for a database whose recorded
// version is lower, so changed reference rows that kept their number would
// never reach a writer's database.
#include "database.h"
#include "dbmigrate.h"
#include "globals.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

static bool readFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    bytes = f.readAll();
    return true;
}

// Runs one file of SQL text and adds its name and bytes to the checksum.
static bool runFile(Database& db, const QString& path, QCryptographicHash& sum)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    sum.addData(QFileInfo(path).fileName().toUtf8() + '\n');
    sum.addData(bytes);
    if (!db.execScript(QString::fromUtf8(bytes))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(db.lastError()));
        return false;
    }
    return true;
}

struct ReferenceVersion {
    qint64 number = 0;
    QByteArray sha256;
};

// The lines "version N" and "sha256 HEX" of reference_version.txt.
static bool readReferenceVersion(const QString& path, ReferenceVersion& version)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    static const QRegularExpression numberLine(QStringLiteral("^version ([1-9][0-9]*)$"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression sumLine(QStringLiteral("^sha256 ([0-9a-f]{64})$"),
                                            QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(bytes);
    const auto number = numberLine.match(text);
    const auto sum = sumLine.match(text);
    if (!number.hasMatch() || !sum.hasMatch()) {
        std::fprintf(stderr, "%s: needs a line \"version N\" and a line \"sha256 HEX\"\n", qPrintable(path));
        return false;
    }
    version.number = number.captured(1).toLongLong();
    version.sha256 = sum.captured(1).toLatin1();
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
    const QString versionFile = sql.filePath(QStringLiteral("reference_version.txt"));
    ReferenceVersion version;
    if (!readReferenceVersion(versionFile, version))
        return 1;
    QCryptographicHash sum(QCryptographicHash::Sha256);
    const QString temp = out + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        Database db;
        if (!db.open(temp, Database::OpenMode::CreateIfMissing, Globals::DatabaseKey())) {
            std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(temp), qPrintable(db.lastError()));
            return 1;
        }
        if (!db.begin() || !runFile(db, sql.filePath(QStringLiteral("schema.sql")), sum))
            return 1;
        const QDir refs(sql.filePath(QStringLiteral("reference")));
        for (const QString& name : refs.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            if (!runFile(db, refs.filePath(name), sum))
                return 1;
        const QByteArray actual = sum.result().toHex();
        if (actual != version.sha256) {
            std::fprintf(stderr,
                         "The reference content under %s has changed: its checksum is %s, %s gives %s.\n"
                         "Raise the version in %s by one and set its sha256 line to %s.\n",
                         qPrintable(sql.path()), actual.constData(), qPrintable(versionFile),
                         version.sha256.constData(), qPrintable(versionFile), actual.constData());
            return 1;
        }
        if (!db.exec(QStringLiteral("INSERT INTO \"SysSettings\" (\"caption\", \"value\") VALUES (?, ?)"),
                     {QString::fromLatin1(ReferenceContent::kSetting), QString::number(version.number)})) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return 1;
        }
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
