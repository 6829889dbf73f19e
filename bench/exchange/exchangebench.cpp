// Exchange benchmark: export and import of one large idea through the idea
// exchange file, beside the SQLCipher shell's .dump of the same five tables
// and the reading of that dump into an empty database; the import of a scene
// with many tropes; the import of a very large idea file. See
// bench/README.md.
//
//   vlm_bench_exchange [runs]                  (default 5; medians reported)
//   vlm_bench_exchange tropes [runs] [tropes]  (default 5 runs, 32000 tropes)
//   vlm_bench_exchange large [runs] [MB]       (default 3 runs, about 50 MB)
//
// Both sides work on encrypted databases with the same key: the shell gets it
// by PRAGMA key on its standard input, never on its command line.

#include "benchsupport.h"
#include "database.h"
#include "globals.h"
#include "ideaexchange.h"
#include "modal.h"
#include "paths.h"
#include "tropesexchange.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The idea of the default run; the large run multiplies it.
constexpr int kScenes = 1000;
constexpr int kTurningPointsPerScene = 5;
constexpr int kAvatars = 100;
constexpr int kArchetypesPerAvatar = 5;
// The default run's idea file is about 4.5 MiB.
constexpr double kMiBPerScale = 4.5;
const QStringList kTables{"Idea", "Scenes", "TPPC", "Avatar", "AvatarArchetype"};

using namespace Bench;

// The idea with its rows, written as the tools would have written them;
// `scale` times the default number of rows.
qint64 generate(Database& db, int scale = 1)
{
    const int scenes = kScenes * scale, avatars = kAvatars * scale;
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
               scenes, [&](int i) {
                   return QVariantList{idea,
                                       sentence(i, 6),
                                       1 + i % 4,
                                       1 + i % 5,
                                       sentence(i + 1, 25),
                                       sentence(i + 2, 12),
                                       sentence(i + 3, 12),
                                       sentence(i + 4, 20),
                                       sentence(i + 5, 20),
                                       sentence(i + 6, 10),
                                       sentence(i + 7, 30),
                                       sentence(i + 8, 15) + QStringLiteral("\n") + sentence(i + 9, 15)};
               });
    if (!db.exec("UPDATE Scenes SET idOrigin=id WHERE Idea_id=?", {idea}))
        die(db.lastError());
    insertMany(db,
               "INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory, tppccontent, tphow, tpinitstrategy, tpchange) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               scenes * kTurningPointsPerScene, [&](int i) {
                   return QVariantList{firstScene + i / kTurningPointsPerScene,
                                       sentence(i, 8),
                                       1 + i % 2,
                                       sentence(i + 1, 20),
                                       QStringLiteral("10"),
                                       sentence(i + 2, 10),
                                       sentence(i + 3, 10)};
               });
    const qint64 firstAvatar =
        db.select("SELECT ifnull(max(id), 0) + 1 AS n FROM Avatar").integer(0, QStringLiteral("n"));
    insertMany(db,
               "INSERT INTO Avatar (Idea_id, AvatarName, AvatarRole_id, AvatarSex_id, AvatarAge, AvatarWant, "
               "AvatarNeed, AvatarDesire, AvatarNotes, ExternalSourceEnabling, TimePotential, BDRTNovFreeze) "
               "VALUES (?, ?, 1, 2, '34', ?, ?, ?, ?, 3, 2, 1)",
               avatars, [&](int i) {
                   return QVariantList{idea,
                                       sentence(i, 2),
                                       sentence(i + 1, 15),
                                       sentence(i + 2, 15),
                                       sentence(i + 3, 15),
                                       sentence(i + 4, 50)};
               });
    if (!db.exec("UPDATE Avatar SET idOrigin=id WHERE Idea_id=?", {idea}))
        die(db.lastError());
    insertMany(db, "INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) VALUES (?, ?, ?)",
               avatars * kArchetypesPerAvatar, [&](int i) {
                   return QVariantList{firstAvatar + i / kArchetypesPerAvatar, 1 + i % 12, QStringLiteral("Desire")};
               });
    if (!db.commit())
        die(db.lastError());
    return idea;
}

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        die("cannot copy " + from);
}

// An export written to its file; an empty export or a short write ends the run.
void writeExport(const QString& file, const QByteArray& bytes, const QString& error)
{
    QFile out(file);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        die("export: " + error);
}

QByteArray readAll(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        die("cannot read " + file);
    return in.readAll();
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

// The CPU time of this thread: on a loaded machine it varies less than the
// time on the clock.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

QString shippedDatabase()
{
    const QString shipped = QDir(Paths::resourcesFolder()).filePath(QStringLiteral("Vellumory.db"));
    if (!QFile::exists(shipped))
        die("no shipped database at " + shipped + ": build first");
    return shipped;
}

// The range behind a median.
QString ranged(const QList<double>& v)
{
    return QStringLiteral("   (range ") + range(v) + QLatin1Char(')');
}

// The idea file against the shell's dump and read.
int ideaRun(int runs)
{
    const QString program = qEnvironmentVariable("SQLCIPHER", QStringLiteral("sqlcipher"));
    const QString shipped = shippedDatabase();
    const QByteArray key = Globals::DatabaseKey();
    const QByteArray keyCommand = "PRAGMA key = \"" + key + "\";\n";

    QTemporaryDir tmp;
    const QString base = tmp.filePath("base.db"), source = tmp.filePath("source.db"),
                  target = tmp.filePath("target.db");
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
            writeExport(file, bytes, error);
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
            const IdeaExchange::ImportResult result = IdeaExchange::ImportIdeaExchange(db, readAll(file));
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
    o << "export:              " << e << " ms" << ranged(exportMs) << "\n";
    o << "shell .dump:         " << d << " ms" << ranged(dumpMs) << "\n";
    o << "import:              " << i << " ms" << ranged(importMs) << "\n";
    o << "shell .read:         " << rd << " ms" << ranged(readMs) << "\n";
    o << "shell start-up:      " << s << " ms (included in both shell figures)\n";
    o.setRealNumberPrecision(2);
    o << "ratio export/dump:   " << e / d << "\n";
    o << "ratio import/read:   " << i / rd << "\n";
    return 0;
}

// ---- A scene with many tropes ----------------------------------------------

// The import of the file of one scene with many tropes into a fresh copy of
// the shipped database (copying and opening it not timed).
int tropesRun(int runs, int tropes)
{
    const QString shipped = shippedDatabase();
    const QByteArray key = Globals::DatabaseKey();
    QTemporaryDir tmp;
    const QString source = tmp.filePath("source.db"), target = tmp.filePath("target.db");
    const QString file = tmp.filePath("scene.js");
    copyFile(shipped, source);
    QByteArray bytes;
    {
        Database src;
        if (!src.open(source, Database::OpenMode::ExistingOnly, key))
            die(src.lastError());
        QString error;
        bytes = TropesExchange::BuildSceneExchange(src, generateTropes(src, tropes), &error);
        writeExport(file, bytes, error);
    }
    QList<double> importMs, cpuMs;
    for (int r = 0; r < runs; ++r) {
        copyFile(shipped, target);
        Database db;
        if (!db.open(target, Database::OpenMode::ExistingOnly, key))
            die(db.lastError());
        QElapsedTimer t;
        const double cpu = threadCpuMs();
        t.start();
        const TropesExchange::ImportResult result = TropesExchange::ImportSceneExchange(db, readAll(file));
        importMs << t.nsecsElapsed() / 1e6;
        cpuMs << threadCpuMs() - cpu;
        if (!result.ok() || result.tropes != tropes)
            die("import: " + result.table + ": " + result.error);
    }
    QTextStream o(stdout);
    o << "tropes:              " << tropes << " in one scene\n";
    o << "runs:                " << runs << ", medians\n";
    o << "file:                " << bytes.size() / 1024 << " KiB\n";
    o << Qt::fixed;
    o.setRealNumberPrecision(1);
    o << "import:              " << median(importMs) << " ms" << ranged(importMs) << "\n";
    o << "import, CPU time:    " << median(cpuMs) << " ms" << ranged(cpuMs) << "\n";
    return 0;
}

// ---- A very large idea file ------------------------------------------------

// The seam of the large run: answers the open dialog with the file, takes
// every message, and shows the program's real progress window, noting when
// the work reports to it (between reports the program cannot repaint) and
// when the window is first on screen. It presses the window's Cancel once
// the work has run for cancelAfterMs.
class BenchModal : public RealModal {
public:
    QString file;
    QStringList messages;
    double cancelAfterMs = -1;
    QElapsedTimer clock;
    QList<double> reports;   // ms since the start of each report
    double shownMs = -1;     // when the window was first visible
    double cancelledMs = -1; // when Cancel was pressed

    void start()
    {
        reports.clear();
        messages.clear();
        shownMs = cancelledMs = -1;
        clock.start();
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return file; }
    DialogButton messageDialog(const MessageDialogSpec& spec) override
    {
        messages << spec.message + " | " + spec.explanation;
        return DialogButton::Action;
    }
    void plainBox(const QString& text) override { messages << text; }
    std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) override;
};

class BenchProgress : public ProgressWindow {
public:
    BenchProgress(BenchModal& owner, std::unique_ptr<ProgressWindow> real) : m_owner(owner), m_real(std::move(real)) {}
    void setMaximum(int maximum) override { m_real->setMaximum(maximum); }
    void setLabelText(const QString& text) override { m_real->setLabelText(text); }
    void setValue(int value) override
    {
        const double now = m_owner.clock.nsecsElapsed() / 1e6;
        m_owner.reports << now;
        if (m_owner.cancelAfterMs >= 0 && m_owner.cancelledMs < 0 && now >= m_owner.cancelAfterMs) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                    dialog->cancel();
                    m_owner.cancelledMs = now;
                }
        }
        m_real->setValue(value);
        if (m_owner.shownMs < 0)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                    m_owner.shownMs = m_owner.clock.nsecsElapsed() / 1e6;
    }
    bool wasCanceled() const override { return m_real->wasCanceled(); }

private:
    BenchModal& m_owner;
    std::unique_ptr<ProgressWindow> m_real;
};

std::unique_ptr<ProgressWindow> BenchModal::progressWindow(QWidget* parent, const QString& label, int maximum)
{
    return std::make_unique<BenchProgress>(*this, RealModal::progressWindow(parent, label, maximum));
}

// The longest stretch in which the program could not repaint: from the
// start to the first report, between two reports, from the last to the end.
double longestGap(const QList<double>& reports, double endMs)
{
    double longest = 0, last = 0;
    for (double at : reports) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return std::max(longest, endMs - last);
}

// The whole import as the idea panel runs it (file read, import, messages)
// of an idea file of about `mib` MiB into a fresh copy of the shipped
// database, with the real progress window: uninterrupted, and cancelled
// half-way.
int largeRun(int runs, int mib)
{
    const QString shipped = shippedDatabase();
    const QByteArray key = Globals::DatabaseKey();
    QTemporaryDir tmp;
    const QString source = tmp.filePath("source.db"), target = tmp.filePath("target.db");
    const QString file = tmp.filePath("idea.js");
    const int scale = std::max(1, int(mib / kMiBPerScale + 0.5));
    copyFile(shipped, source);
    QByteArray bytes;
    QList<qint64> rows;
    {
        Database src;
        if (!src.open(source, Database::OpenMode::ExistingOnly, key))
            die(src.lastError());
        QString error;
        bytes = IdeaExchange::BuildIdeaExchange(src, generate(src, scale), &error);
        writeExport(file, bytes, error);
        rows = counts(src);
    }
    BenchModal seam;
    seam.file = file;
    setModal(&seam);
    QList<double> totalMs, shownMs, gapMs, cancelAtMs, cancelToEndMs;
    bool unchanged = true;
    for (int r = 0; r < runs; ++r) {
        for (bool cancel : {false, true}) {
            copyFile(shipped, target);
            const QByteArray hashBefore = QCryptographicHash::hash(readAll(target), QCryptographicHash::Sha256);
            Globals::db = std::make_shared<Database>();
            if (!Globals::db->open(target, Database::OpenMode::ExistingOnly, key))
                die(Globals::db->lastError());
            seam.cancelAfterMs = cancel ? median(totalMs) / 2 : -1;
            seam.start();
            const qint64 id = IdeaExchange::ImportIdea(nullptr);
            const double end = seam.clock.nsecsElapsed() / 1e6;
            if (!cancel) {
                if (id <= 0 || seam.messages != QStringList{"Success: Idea was imported!"})
                    die("import: " + seam.messages.join(" / "));
                if (counts(*Globals::db) != rows)
                    die("the import gave other row counts: " + joined(counts(*Globals::db)));
                totalMs << end;
                shownMs << seam.shownMs;
                gapMs << longestGap(seam.reports, end);
            } else if (seam.cancelledMs >= 0) {
                if (id != 0 || !seam.messages.isEmpty())
                    die("a cancelled import: " + seam.messages.join(" / "));
                cancelAtMs << seam.cancelledMs;
                cancelToEndMs << end - seam.cancelledMs;
            }
            Globals::db.reset();
            if (cancel)
                unchanged = unchanged &&
                            QCryptographicHash::hash(readAll(target), QCryptographicHash::Sha256) == hashBefore;
        }
    }
    setModal(nullptr);
    QTextStream o(stdout);
    o << "rows (Idea/Scenes/TPPC/Avatar/AvatarArchetype): " << joined(rows) << "\n";
    o << "runs:                " << runs << " rounds (an import and a cancelled one), medians\n";
    o << "file:                " << bytes.size() / (1024 * 1024) << " MiB\n";
    o << Qt::fixed;
    o.setRealNumberPrecision(1);
    o << "import:              " << median(totalMs) << " ms" << ranged(totalMs) << "\n";
    o << "longest unrepainted: " << median(gapMs) << " ms" << ranged(gapMs) << "\n";
    if (*std::min_element(shownMs.begin(), shownMs.end()) < 0)
        o << "progress window:     never shown\n";
    else
        o << "progress window:     shown " << median(shownMs) << " ms in" << ranged(shownMs) << "\n";
    if (cancelAtMs.isEmpty()) {
        o << "cancel:              not possible\n";
    } else {
        o << "cancel pressed:      " << median(cancelAtMs) << " ms in" << ranged(cancelAtMs) << "\n";
        o << "cancel to the end:   " << median(cancelToEndMs) << " ms" << ranged(cancelToEndMs) << "\n";
        o << "database after cancel: " << (unchanged ? "byte-identical" : "CHANGED") << "\n";
    }
    return unchanged ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The large run shows the program's progress window.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    auto number = [&](int at, int fallback) { return args.size() > at ? std::max(1, args.at(at).toInt()) : fallback; };
    if (args.value(0) == QLatin1String("tropes"))
        return tropesRun(number(1, 5), number(2, 32000));
    if (args.value(0) == QLatin1String("large"))
        return largeRun(number(1, 3), number(2, 50));
    return ideaRun(number(0, 5));
}
