// A writer killed at random moments never leaves a damaged database, and every
// row it reported as committed is there afterwards.
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include <sys/types.h>
#include <unistd.h>

namespace {
// Rounds of kill and check; "-rounds N" on the command line raises it for
// longer runs.
int g_rounds = 20;

// What the writer child stores (writer_child.cpp): a row's title is the
// child's count of its commits and never changes; its theme is this text,
// to which every transaction appends a number on the rows with ids below 6.
const QString kTheme = QString(2000, QLatin1Char('x'));
constexpr qint64 kRewrittenBelow = 6;

// A row as the writer left it, in C++ for the rows read one by one and in
// SQL for the database's own pass over all of them.
bool rowIntact(qint64 id, const QString& title, const QString& theme)
{
    return QString::number(title.toLongLong()) == title && theme.startsWith(kTheme) &&
           (id < kRewrittenBelow || theme.size() == kTheme.size());
}
const QString kRowIntact = QStringLiteral("(substr(storyTheme, 1, 2000) = ?1 AND (id < %1 OR length(storyTheme) = 2000)"
                                          " AND CAST(CAST(title AS INTEGER) AS TEXT) = title)")
                               .arg(kRewrittenBelow);

// Every row of the table in three figures: the rows, their ids and their
// titles weighted by their ids (a title that moves to another row shows).
// The database reads them from the table's own pages, not from the pages
// that hold the long themes: a small part of the file.
struct Digest {
    qint64 rows = 0;
    qint64 ids = 0;
    qint64 titles = 0;
    bool operator==(const Digest&) const = default;
    QString text() const { return QString("%1 rows, ids %2, titles %3").arg(rows).arg(ids).arg(titles); }
};

// Whether a writer child runs on a database under the folder.
bool writerRunsIn(const QString& folder)
{
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    const QString writer = QFileInfo(QStringLiteral(VLM_WRITER_CHILD)).fileName();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = file.readAll().split('\0');
        if (args.size() >= 2 && QFileInfo(QFile::decodeName(args[0])).fileName() == writer &&
            args[1].startsWith(prefix))
            return true;
    }
    return false;
}

// Waits until nothing of the run on the temporary folder is left, however
// long a loaded machine takes to end it.
// The run, what it started and its forks all have the folder, or one in it,
// as TMPDIR.
void waitForTheRunToGo(const QString& temp)
{
    while (!fx::processesIn(temp).isEmpty())
        QThread::msleep(20);
}

// However the test ends, the run ends, and the temporary folder is removed
// only once nothing of the run is left: a removal while the run's janitor
// is still clearing its data folder, or its writer still writing, would
// leave the folder behind.
class RunStopper {
public:
    RunStopper(QProcess& run, QString temp) : m_run(run), m_temp(std::move(temp)) {}
    ~RunStopper()
    {
        if (m_run.state() != QProcess::NotRunning) {
            m_run.kill();
            m_run.waitForFinished(-1);
        }
        waitForTheRunToGo(m_temp);
    }
    RunStopper(const RunStopper&) = delete;
    RunStopper& operator=(const RunStopper&) = delete;

private:
    QProcess& m_run;
    const QString m_temp;
};
} // namespace

class TestCrashDurability : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLosesNoCommittedRow();
    void stoppedRunLeavesNothingBehind_data();
    void stoppedRunLeavesNothingBehind();
};

void TestCrashDurability::killedWriterLosesNoCommittedRow()
{
    TestEnv env;
    QVERIFY(env.start());
    const QString path = env.file("Vellumory.db");
    TestEnv::resetGlobals();

    // After every kill the test reads again what the killed transaction may
    // have written: the rows it added, the rows every transaction rewrites
    // and the table's own pages (through the digest of every row, which shows
    // a lost or altered earlier row). The whole file (the integrity check,
    // every row's text) is checked whenever the table has doubled since the
    // last whole check, and after the last round: damage a kill left stays
    // until then, and all whole checks together cost about twice the last
    // one. A round thus costs about the same however many came before.
    Digest expected;
    qint64 seenUpTo = 0;
    qint64 wholeCheckAt = 0;
    qint64 reported = 0;
    QRandomGenerator rng(20261214);
    for (int round = 0; round < g_rounds; ++round) {
        QProcess child;
        fx::endsWithTheTest(child);
        child.start(VLM_WRITER_CHILD, {path});
        QVERIFY(child.waitForStarted(-1));
        // Kill at a random moment after the writer is under way, however
        // slowly a loaded machine starts it (a writer that ends before it
        // commits anything ends the wait).
        QVERIFY2(fx::waitFor("the writer's first commit",
                             [&child] { return child.bytesAvailable() > 0 || child.state() == QProcess::NotRunning; }),
                 qPrintable(fx::childReport(child)));
        QTest::qWait(int(rng.bounded(0, 200)));
        child.kill();
        QVERIFY(child.waitForFinished(-1));
        QSet<qint64> committed;
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines)
            if (!line.trimmed().isEmpty())
                committed << line.trimmed().toLongLong();
        reported += committed.size();

        Database db;
        QVERIFY2(db.open(path, Database::OpenMode::ExistingOnly, Globals::DatabaseKey()), qPrintable(db.lastError()));
        // The rows this round made (committed, or not yet reported when the
        // kill came) and the rewritten ones: each as the writer left it.
        const QueryResult read = db.select("SELECT id, title, storyTheme FROM Idea WHERE id > ? OR id < ? ORDER BY id",
                                           {seenUpTo, kRewrittenBelow});
        QVERIFY2(read.ok, qPrintable(read.error));
        for (int i = 0; i < read.size(); ++i) {
            const qint64 id = read.integer(i, "id");
            const QString title = read.text(i, "title");
            QVERIFY2(rowIntact(id, title, read.text(i, "storyTheme")), qPrintable(QString("damaged row %1").arg(id)));
            if (id <= seenUpTo)
                continue;
            committed.remove(id);
            ++expected.rows;
            expected.ids += id;
            expected.titles += id * title.toLongLong();
            seenUpTo = id;
        }
        if (!committed.isEmpty())
            QFAIL(qPrintable(QString("lost row %1").arg(*committed.cbegin())));
        // Every row of the earlier rounds still there as it was.
        const QueryResult all = db.select("SELECT count(*) AS n, sum(id) AS ids,"
                                          " sum(id * CAST(title AS INTEGER)) AS titles FROM Idea");
        QVERIFY2(all.ok, qPrintable(all.error));
        const Digest found{all.integer(0, "n"), all.integer(0, "ids"), all.integer(0, "titles")};
        QVERIFY2(found == expected,
                 qPrintable(QString("round %1: %2, expected %3").arg(round).arg(found.text(), expected.text())));

        if (expected.rows >= 2 * wholeCheckAt || round == g_rounds - 1) {
            wholeCheckAt = expected.rows;
            QCOMPARE(db.select("PRAGMA integrity_check").text(0, "integrity_check"), QString("ok"));
            const QueryResult damaged = db.select(
                QStringLiteral("SELECT count(*) AS n, min(id) AS first FROM Idea WHERE NOT %1").arg(kRowIntact),
                {kTheme});
            QVERIFY2(damaged.ok, qPrintable(damaged.error));
            if (damaged.integer(0, "n") > 0)
                QFAIL(qPrintable(QString("round %1: %2 damaged rows, the first %3")
                                     .arg(round)
                                     .arg(damaged.integer(0, "n"))
                                     .arg(damaged.integer(0, "first"))));
        }
    }
    QVERIFY(reported > 0);
}

void TestCrashDurability::stoppedRunLeavesNothingBehind_data()
{
    QTest::addColumn<int>("signal");
    // To the run's own process group, the run started as a script's
    // background job starts (with SIGINT ignored), and its writer with it.
    QTest::addColumn<bool>("group");
    QTest::newRow("Ctrl+C") << int(SIGINT) << false;
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("Ctrl+C to a background job's process group") << int(SIGINT) << true;
    // The framework aborts a test function that runs past its time limit.
    QTest::newRow("time limit") << 0 << false;
}

void TestCrashDurability::stoppedRunLeavesNothingBehind()
{
    QFETCH(int, signal);
    QFETCH(bool, group);
    // The run gets a temporary folder of its own, which it must leave empty.
    // The folder goes however this test ends: once the run is over when the
    // test fails (RunStopper), by a janitor when the test itself is stopped.
    // No wait below has a deadline of its own: however slowly a loaded
    // machine starts or ends the run, only the net before the test's time
    // limit ends one (fx::waitFor).
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
    if (signal == 0)
        environment.insert("QTEST_FUNCTION_TIMEOUT", "3000");
    QProcess run;
    RunStopper stopper(run, temp.path());
    if (group)
        fx::endsWithTheTest(run, [] {
            ::setpgid(0, 0);
            ::signal(SIGINT, SIG_IGN);
        });
    else
        fx::endsWithTheTest(run);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {"killedWriterLosesNoCommittedRow", "-rounds", "1000000"});
    QVERIFY(run.waitForStarted(-1));
    if (signal != 0) {
        // Stopped once its writer is under way (a run that ends before
        // that fails the test).
        fx::waitFor("the run's writer", [&] { return run.state() != QProcess::Running || writerRunsIn(temp.path()); });
        QVERIFY2(run.state() == QProcess::Running && writerRunsIn(temp.path()), qPrintable(fx::childReport(run)));
        ::kill(group ? -pid_t(run.processId()) : pid_t(run.processId()), signal);
    }
    QVERIFY2(fx::waitForEnd(run), qPrintable(fx::childReport(run)));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::CrashExit || run.exitCode() != 0, qPrintable(output));
    if (signal == 0) {
        QVERIFY2(output.contains("timed out"), qPrintable(output));
    } else {
        // It says that it was stopped, and ends there: no check failed, and
        // no test ran after the stop.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 128 + signal, qPrintable(output));
        QVERIFY2(
            output.contains(QStringLiteral("STOPPED: %1 by %2")
                                .arg(QFileInfo(run.program()).fileName(), signal == SIGINT ? "SIGINT" : "SIGTERM")),
            qPrintable(output));
        QVERIFY2(!output.contains("FAIL!") && !output.contains("Totals:"), qPrintable(output));
    }
    // The writer dies with the run, and the run's janitor clears the folder
    // before it ends: once nothing of the run is left, the folder is empty.
    QVERIFY(fx::waitFor("the run to go", [&temp] { return fx::processesIn(temp.path()).isEmpty(); }));
    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    // Takes "-rounds N" off the arguments; QtTest gets the rest.
    QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("-rounds"));
    if (at >= 0) {
        bool ok = false;
        g_rounds = args.value(at + 1).toInt(&ok);
        if (!ok || g_rounds < 1) {
            std::fprintf(stderr, "-rounds needs a positive number\n");
            return 2;
        }
        args.remove(at, 2);
    }
    // The framework stops a test function after five minutes, and the
    // test's waits give up shortly before the program's time limit of as
    // many (fx::waitFor); a longer run asked for with -rounds gets limits in
    // proportion (a limit the user or the test list sets stays).
    const qint64 limitMs = std::max<qint64>(300000, qint64(g_rounds) * 3000);
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limitMs));
    if (!qEnvironmentVariableIsSet("VLM_TEST_TIMEOUT"))
        qputenv("VLM_TEST_TIMEOUT", QByteArray::number(limitMs / 1000));
    TestCrashDurability test;
    return QTest::qExec(&test, args);
}
#include "test_crash_durability.moc"
