// Exchange benchmark: export and import of one large idea through the idea
// exchange file, beside the SQLCipher shell's .dump of the same five tables
// and the reading of that dump into an empty database. See bench/README.md.
//
//   vlm_bench_exchange [runs]        (default 5; the medians are reported)
//
// Both sides work on encrypted databases with the same key: the shell gets it
// by PRAGMA key on its standard input, never on its command line.

#include "database.h"
#include "globals.h"
#include "ideaexchange.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kScenes = 1000;
constexpr int kTurningPointsPerScene = 5;
constexpr int kAvatars = 100;
constexpr int kArchetypesPerAvatar = 5;
const QStringList kTables{"Idea", "Scenes", "TPPC", "Avatar", "AvatarArchetype"};

[[noreturn]] void die(const QString& what)
{
    std::fprintf(stderr, "exchange bench: %s\n", qPrintable(what));
    std::exit(1);
}

QString sentence(int n, int words)
{
    static const char* const vocabulary[] = {"storm", "keeper", "light", "harbour", "letter", "silence", "it's",
                                             "promise", "rope", "night", "Grüße", "tide", "door", "winter"};
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QString::fromUtf8(vocabulary[(n * 7 + i * 3) % 14]);
    }
    return s;
}

// Runs one statement per row with the given values.
void insertMany(Database& db, const QString& sql, int count, const std::function<QVariantList(int)>& values)
{
    Statement st(db, sql);
    for (int i = 0; i < count; ++i) {
        if (!st.bind(values(i)))
            die("bind: " + st.error());
        st.next();
        if (!st.ok())
            die("insert: " + st.error());
        st.reset();
    }
}

// The idea with its rows, written as the tools would have written them.
qint64 generate(Database& db)
{
    if (!db.begin())
        die(db.lastError());
    if (!db.exec("INSERT INTO Idea (title, whatif, incitingincident, protagonist, created, modified, premise) "
                 "VALUES ('Benchmark', ?, ?, ?, '2023-03-02 14:05:00', '2023-03-02 14:05:00', ?)",
                 {sentence(1, 40), sentence(2, 30), sentence(3, 30), sentence(4, 60)}))
        die(db.lastError());
    const qint64 idea = db.lastInsertRowId();
    const qint64 firstScene =
        db.select("SELECT ifnull(max(id), 0) + 1 AS n FROM Scenes").integer(0, QStringLiteral("n"));
    insertMany(db,
               "INSERT INTO Scenes (Idea_id, caption, Quadrants_id, FiveCommandments_id, fcincitingincident, "
               "fccrisisoption1, fccrisisoption2, fcresolution, otsaction, btsvaluechange, seformula, SES) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kScenes, [&](int i) {
                   return QVariantList{idea, sentence(i, 6), 1 + i % 4, 1 + i % 5, sentence(i + 1, 25),
                                       sentence(i + 2, 12), sentence(i + 3, 12), sentence(i + 4, 20),
                                       sentence(i + 5, 20), sentence(i + 6, 10), sentence(i + 7, 30),
                                       sentence(i + 8, 15) + QStringLiteral("\n") + sentence(i + 9, 15)};
               });
    if (!db.exec("UPDATE Scenes SET idOrigin=id WHERE Idea_id=?", {idea}))
        die(db.lastError());
    insertMany(db,
               "INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory, tppccontent, tphow, tpinitstrategy, tpchange) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               kScenes * kTurningPointsPerScene, [&](int i) {
                   return QVariantList{firstScene + i / kTurningPointsPerScene, sentence(i, 8), 1 + i % 2,
                                       sentence(i + 1, 20), QStringLiteral("10"), sentence(i + 2, 10),
                                       sentence(i + 3, 10)};
               });
    const qint64 firstAvatar =
        db.select("SELECT ifnull(max(id), 0) + 1 AS n FROM Avatar").integer(0, QStringLiteral("n"));
    insertMany(db,
               "INSERT INTO Avatar (Idea_id, AvatarName, AvatarRole_id, AvatarSex_id, AvatarAge, AvatarWant, "
               "AvatarNeed, AvatarDesire, AvatarNotes, ExternalSourceEnabling, TimePotential, BDRTNovFreeze) "
               "VALUES (?, ?, 1, 2, '34', ?, ?, ?, ?, 3, 2, 1)",
               kAvatars, [&](int i) {
                   return QVariantList{idea, sentence(i, 2), sentence(i + 1, 15), sentence(i + 2, 15),
                                       sentence(i + 3, 15), sentence(i + 4, 50)};
               });
    if (!db.exec("UPDATE Avatar SET idOrigin=id WHERE Idea_id=?", {idea}))
        die(db.lastError());
    insertMany(db, "INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) VALUES (?, ?, ?)",
               kAvatars * kArchetypesPerAvatar, [&](int i) {
                   return QVariantList{firstAvatar + i / kArchetypesPerAvatar, 1 + i % 12, QStringLiteral("Desire")};
               });
    if (!db.commit())
        die(db.lastError());
    return idea;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        die("cannot copy " + from);
}

// Milliseconds of one run of the shell with these commands on its input.
double shell(const QString& program, const QString& dbPath, const QByteArray& commands)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, {QStringLiteral("-batch"), QStringLiteral("-bail"), dbPath});
    if (!p.waitForStarted())
        die("cannot start " + program);
    p.write(commands);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        die(program + " failed");
    const double ms = t.nsecsElapsed() / 1e6;
    p.readAllStandardOutput();
    return ms;
}

QList<qint64> counts(Database& db)
{
    QList<qint64> out;
    for (const QString& t : kTables)
        out << db.select(QStringLiteral("SELECT count(*) AS n FROM %1").arg(t)).integer(0, QStringLiteral("n"));
    return out;
}

QString joined(const QList<qint64>& v)
{
    QStringList s;
    for (qint64 n : v)
        s << QString::number(n);
    return s.join(QLatin1Char('/'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString program = qEnvironmentVariable("SQLCIPHER", QStringLiteral("sqlcipher"));
    const QString shipped = QDir(Paths::resourcesFolder()).filePath(QStringLiteral("Vellumory.db"));
    if (!QFile::exists(shipped))
        die("no shipped database at " + shipped + ": build first");
    const QByteArray key = Globals::DatabaseKey();
    const QByteArray keyCommand = "PRAGMA key = \"" + key + "\";\n";

    QTemporaryDir tmp;
    const QString base = tmp.filePath("base.db"), source = tmp.filePath("source.db"), target = tmp.filePath("target.db");
    const QString file = tmp.filePath("idea.js"), dump = tmp.filePath("dump.sql"), empty = tmp.filePath("empty.db");
    copyFile(shipped, base);
    copyFile(base, source);
    Database src;
    if (!src.open(source, Database::OpenMode::ExistingOnly, key))
        die(src.lastError());
    const qint64 idea = generate(src);
    const QList<qint64> rows = counts(src);

    // The shell's commands: .dump of the five tables into a file, and .read
    // of that file into a new, empty encrypted database. This shell's .dump
    // takes one table at a time; each gives its own transaction.
    QByteArray dumpCommands = keyCommand + ".output " + dump.toUtf8() + "\n";
    for (const QString& t : kTables)
        dumpCommands += ".dump " + t.toUtf8() + "\n";
    dumpCommands += ".output stdout\n";
    const QByteArray readCommands = keyCommand + ".read " + dump.toUtf8() + "\n";
    const QByteArray startCommands = keyCommand + "SELECT count(*) FROM sqlite_master;\n";

    // Each round runs every measurement once, so that a change in the
    // machine's load falls on all of them alike.
    QList<double> exportMs, importMs, dumpMs, readMs, shellMs;
    QByteArray bytes;
    QList<qint64> imported, readBack;
    for (int r = 0; r < runs; ++r) {
        // Export: building the file from the rows and writing it.
        {
            QElapsedTimer t;
            t.start();
            QString error;
            bytes = IdeaExchange::BuildIdeaExchange(src, idea, &error);
            QFile out(file);
            if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                die("export: " + error);
            out.close();
            exportMs << t.nsecsElapsed() / 1e6;
        }
        // Import: reading the file and adding the idea to a fresh copy of
        // the shipped database (copy and open not timed).
        {
            copyFile(base, target);
            Database db;
            if (!db.open(target, Database::OpenMode::ExistingOnly, key))
                die(db.lastError());
            QElapsedTimer t;
            t.start();
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                die("cannot read " + file);
            const IdeaExchange::ImportResult result = IdeaExchange::ImportIdeaExchange(db, in.readAll());
            importMs << t.nsecsElapsed() / 1e6;
            if (!result.ok())
                die("import: " + result.table + ": " + result.error);
            imported = counts(db);
        }
        shellMs << shell(program, source, startCommands);
        dumpMs << shell(program, source, dumpCommands);
        QFile::remove(empty);
        readMs << shell(program, empty, readCommands);
        Database db;
        if (!db.open(empty, Database::OpenMode::ExistingOnly, key))
            die("the shell's database: " + db.lastError());
        readBack = counts(db);
    }
    src.close();
    if (readBack != rows)
        die("the dump read back other row counts: " + joined(readBack) + " against " + joined(rows));
    if (imported != rows)
        die("the import gave other row counts: " + joined(imported) + " against " + joined(rows));

    QTextStream o(stdout);
    o << "rows (Idea/Scenes/TPPC/Avatar/AvatarArchetype): " << joined(rows) << "\n";
    o << "runs:                " << runs << " rounds, interleaved, medians\n";
    o << "exchange file:       " << bytes.size() / 1024 << " KiB\n";
    o << "shell dump:          " << QFileInfo(dump).size() / 1024 << " KiB\n";
    o << Qt::fixed;
    o.setRealNumberPrecision(1);
    const double e = median(exportMs), i = median(importMs), d = median(dumpMs), rd = median(readMs),
                 s = median(shellMs);
    auto range = [](const QList<double>& v) {
        return QStringLiteral("   (range %1 .. %2)")
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
    };
    o << "export:              " << e << " ms" << range(exportMs) << "\n";
    o << "shell .dump:         " << d << " ms" << range(dumpMs) << "\n";
    o << "import:              " << i << " ms" << range(importMs) << "\n";
    o << "shell .read:         " << rd << " ms" << range(readMs) << "\n";
    o << "shell start-up:      " << s << " ms (included in both shell figures)\n";
    o.setRealNumberPrecision(2);
    o << "ratio export/dump:   " << e / d << "\n";
    o << "ratio import/read:   " << i / rd << "\n";
    return 0;
}
