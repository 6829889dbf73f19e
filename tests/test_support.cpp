// The test support itself: golden pages, the recording modal's refusal of
// boxes nobody expected, the waits' net and the test program's own
// temporary folder.

#include "fixtures.h"
#include "goldenpage.h"
#include "recordingmodal.h"
#include "testenv.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

namespace {

const char* const kChild = "VLM_SUPPORT_CHILD";

// A child run of this program's test function, with the variables set;
// `more` runs in the child before it starts.
void startChild(QProcess& child, const char* function, const QMap<QString, QString>& variables = {},
                std::function<void()> more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        it.value().isNull() ? env.remove(it.key()) : env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    fx::endsWithTheTest(child, std::move(more));
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
}

// Whether a process runs (one that has ended and waits for its parent to
// hear of it does not).
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    return name > 0 && line.mid(name + 2, 1) != "Z";
}

// A process and every process it started that still has its parent, and
// theirs: what ctest kills at a test's time limit.
QList<pid_t> withAllItStarted(pid_t pid)
{
    QList<pid_t> found{pid};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (qsizetype at = 0; at < found.size(); ++at) {
        for (const QString& entry : all) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == found[at])
                found << pid_t(entry.toInt());
        }
    }
    return found;
}

// Whom a kill reaches besides the test program.
enum Reach { Alone, WithAllItStarted, WithItsGroup };

} // namespace

class TestSupport : public QObject {
    Q_OBJECT
private slots:
    void goldenReportsFirstDifferingLine_data();
    void goldenReportsFirstDifferingLine();
    void goldenUpdateWritesStandIns();

    void expectedBoxesAreAnswered();
    void unexpectedBoxFailsTheTest();
    void unexpectedBoxChild();
    void clockIsFixedWhenSet();

    void waitInVainFailsWithWhatItSaw();
    void waitInVainChild();
    void endedTestLeavesNothing_data();
    void endedTestLeavesNothing();
    void leavingChild();
    void stopStartsNothingACrashItsStackTrace_data();
    void stopStartsNothingACrashItsStackTrace();
    void stoppedChild();
    void programWithoutItsFolderRunsNoTest_data();
    void programWithoutItsFolderRunsNoTest();
};

void TestSupport::goldenReportsFirstDifferingLine_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QStringList>("report"); // parts of the report; empty: a match

    const QString page = QStringLiteral("<html>\n<hr> \n<p>@x</p>\n</html>");
    QTest::newRow("same") << page << page << QStringList();
    QTest::newRow("stand-in filled") << QStringLiteral("<p>@footer</p>") << QStringLiteral("<p>FOOT</p>")
                                     << QStringList();
    QTest::newRow("blank at a line's end")
        << page << QString(page).replace(QStringLiteral("<hr> "), QStringLiteral("<hr>"))
        << QStringList{"line 2", "\"<hr> \"", "\"<hr>\""};
    QTest::newRow("final line end") << page << page + QLatin1Char('\n')
                                    << QStringList{"line 5", "(no more lines)", "actual:   \"\""};
    QTest::newRow("line missing") << page << QStringLiteral("<html>\n<hr> ")
                                  << QStringList{"line 3", "expected: \"<p>@x</p>\"", "actual:   (no more lines)"};
    QTest::newRow("CR shown") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb")
                              << QStringList{"line 1", "\"a\\r\""};
}

void TestSupport::goldenReportsFirstDifferingLine()
{
    QFETCH(QString, fixture);
    QFETCH(QString, actual);
    QFETCH(QStringList, report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(fx::writeFile(path, fixture.toUtf8()));
    const QString why = goldenMismatch(actual, path, {{QStringLiteral("@footer"), QStringLiteral("FOOT")}});
    QCOMPARE(why.isEmpty(), report.isEmpty());
    for (const QString& part : report)
        QVERIFY2(why.contains(part), qPrintable(why));
    QCOMPARE(QString::fromUtf8(fx::readFile(path)), fixture); // a comparison never writes
}

void TestSupport::goldenUpdateWritesStandIns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(fx::writeFile(path, QByteArrayLiteral("old")));
    qputenv("VLM_UPDATE_GOLDEN", "1");
    const QString why = goldenMismatch(QStringLiteral("<p>FOOT</p>\n<hr> "), path,
                                       {{QStringLiteral("@footer"), QStringLiteral("FOOT")}});
    qunsetenv("VLM_UPDATE_GOLDEN");
    QCOMPARE(why, QString());
    QCOMPARE(QString::fromUtf8(fx::readFile(path)), QStringLiteral("<p>@footer</p>\n<hr> "));
    // And the rewritten fixture matches the page it came from.
    QCOMPARE(goldenMismatch(QStringLiteral("<p>FOOT</p>\n<hr> "), path,
                            {{QStringLiteral("@footer"), QStringLiteral("FOOT")}}),
             QString());
}

void TestSupport::expectedBoxesAreAnswered()
{
    RecordingModal modal;
    MessageDialogSpec question;
    question.message = QStringLiteral("Delete?");
    question.cancelVisible = true;

    // Queued answers come first, in turn.
    modal.answers = {DialogButton::Alternate, DialogButton::Cancel};
    QCOMPARE(modal.messageDialog(question), DialogButton::Alternate);
    QCOMPARE(modal.messageDialog(question), DialogButton::Cancel);
    // Then boxes expected by count, answered Action.
    modal.expectBoxes(2);
    modal.plainBox(QStringLiteral("Done"));
    QCOMPARE(modal.messageDialog(question), DialogButton::Action);
    // And a flood, once allowed.
    modal.allowAnyBoxes(true);
    for (int i = 0; i < 5; ++i)
        modal.plainBox(QStringLiteral("again"));
    QCOMPARE(modal.unexpectedBoxes, 0);
    QCOMPARE(modal.records.size(), 9);
}

void TestSupport::unexpectedBoxFailsTheTest()
{
    // The failure is the point, so it happens in a child run of this program.
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChild(child, "unexpectedBoxChild");
    QVERIFY2(fx::waitForEnd(child), qPrintable(fx::childReport(child)));
    const QString out = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitCode() != 0, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("FAIL!  : TestSupport::unexpectedBoxChild() Unexpected plain message box: "
                                         "\"Surprise\"")),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Unexpected caution message box: \"Delete everything?\"")), qPrintable(out));
    // Nothing destructive follows a caution box nobody expected; both are recorded.
    QVERIFY2(out.contains(QStringLiteral("answered Cancel, 2 records, 2 unexpected")), qPrintable(out));
}

void TestSupport::unexpectedBoxChild()
{
    if (!qEnvironmentVariableIsSet(kChild))
        QSKIP("run as a child by unexpectedBoxFailsTheTest");
    RecordingModal modal;
    modal.plainBox(QStringLiteral("Surprise"));
    MessageDialogSpec question;
    question.message = QStringLiteral("Delete everything?");
    question.cancelVisible = true;
    const DialogButton answer = modal.messageDialog(question);
    qInfo("answered %s, %d records, %d unexpected", answer == DialogButton::Cancel ? "Cancel" : "other",
          int(modal.records.size()), modal.unexpectedBoxes);
}

void TestSupport::clockIsFixedWhenSet()
{
    RecordingModal modal;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime real = modal.now();
    QVERIFY(real >= before && real <= QDateTime::currentDateTime());
    modal.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    QCOMPARE(modal.now(), modal.clock);
    QCOMPARE(::modal().now(), modal.clock); // through the installed seam
}

void TestSupport::waitInVainFailsWithWhatItSaw()
{
    // A value that never comes: the wait gives up at its net before the
    // program's time limit (a second here), and the comparison after it
    // fails with both values in the test function's name, instead of the
    // program hanging on until it is killed.
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChild(child, "waitInVainChild", {{QStringLiteral("VLM_TEST_TIMEOUT"), QStringLiteral("1")}});
    QVERIFY2(fx::waitForEnd(child), qPrintable(fx::childReport(child)));
    const QString out = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("QWARN  : TestSupport::waitInVainChild() Gave up waiting for the page")),
             qPrintable(out));
    const QString failed = out.section(QStringLiteral("FAIL!  : TestSupport::waitInVainChild() "), 1);
    QVERIFY2(failed.startsWith(QStringLiteral("Compared values are not the same")), qPrintable(out));
    const QStringList values = failed.split(QLatin1Char('\n')).mid(1, 2);
    QCOMPARE(values.size(), 2);
    QVERIFY2(values[0].startsWith(QStringLiteral("   Actual   (page)")) &&
                 values[0].endsWith(QStringLiteral(": \"first\"")),
             qPrintable(out));
    QVERIFY2(values[1].startsWith(QStringLiteral("   Expected (expected)")) &&
                 values[1].endsWith(QStringLiteral(": \"second\"")),
             qPrintable(out));
}

void TestSupport::waitInVainChild()
{
    if (!qEnvironmentVariableIsSet(kChild))
        QSKIP("run as a child by waitInVainFailsWithWhatItSaw");
    const QString page = QStringLiteral("first");
    const QString expected = QStringLiteral("second");
    fx::waitFor("the page", [&page] { return page != QLatin1String("first"); });
    QCOMPARE(page, expected);
}

void TestSupport::endedTestLeavesNothing_data()
{
    QTest::addColumn<int>("signal");  // 0: the child ends by itself
    QTest::addColumn<int>("reach");   // whom else the signal reaches (Reach)
    QTest::addColumn<bool>("nested"); // the child runs a test program of its own
    QTest::newRow("stopped (SIGTERM)") << int(SIGTERM) << int(Alone) << false;
    QTest::newRow("killed (SIGKILL)") << int(SIGKILL) << int(Alone) << false;
    QTest::newRow("killed at ctest's time limit, with all it started")
        << int(SIGKILL) << int(WithAllItStarted) << false;
    QTest::newRow("killed with its process group") << int(SIGKILL) << int(WithItsGroup) << false;
    QTest::newRow("ended, with a file left") << 0 << int(Alone) << false;
    QTest::newRow("stopped with a nested test program running") << int(SIGTERM) << int(Alone) << true;
    QTest::newRow("killed with a nested test program running") << int(SIGKILL) << int(Alone) << true;
    QTest::newRow("killed at ctest's time limit with a nested test program running")
        << int(SIGKILL) << int(WithAllItStarted) << true;
}

void TestSupport::endedTestLeavesNothing()
{
    // A test program with a data folder, a socket folder and two children
    // of its own (one started to end with it, one not), on a temporary
    // folder without a runtime folder: however it ends, nothing of it stays
    // running, and the temporary folder is left empty. A file its test left
    // fails the program that ends by itself. Its path is long, so that it
    // has a short folder in /tmp as well, which goes with it too; and so
    // does that of a nested test program of its own, itself the same. A
    // kill may reach every process the program started (as ctest kills at
    // its time limit) or its whole process group.
    QFETCH(int, signal);
    QFETCH(int, reach);
    QFETCH(bool, nested);
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        QSKIP("sleep is not installed");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcess child;
    startChild(child, "leavingChild",
               {{QStringLiteral("TMPDIR"), temp.path()},
                {QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                {QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1")},
                {QStringLiteral("VLM_LEAVE"), signal == 0 ? QStringLiteral("1") : QString()},
                {QStringLiteral("VLM_NEST"), nested ? QStringLiteral("1") : QString()}},
               [reach] {
                   if (reach == WithItsGroup)
                       ::setpgid(0, 0);
               });
    QByteArray said;
    fx::waitFor("the child's word", [&] {
        said += child.readAllStandardOutput();
        return said.contains("ready") || child.state() == QProcess::NotRunning;
    });
    QVERIFY2(said.contains("ready"), qPrintable(fx::childReport(child) + QString::fromUtf8(said)));
    // "ready", then for the child and a nested program: the ids of its two
    // children and its short folder.
    const QList<QByteArray> words = said.mid(said.indexOf("ready")).split('\n').first().split(' ');
    QCOMPARE(words.size(), nested ? 7 : 4);
    QList<qint64> grandchildren;
    QStringList shortFolders;
    for (qsizetype at = 1; at + 2 < words.size(); at += 3) {
        grandchildren << words[at].toLongLong() << words[at + 1].toLongLong();
        shortFolders << QFile::decodeName(words[at + 2]);
    }
    for (const qint64 pid : grandchildren)
        QVERIFY(runs(pid));
    for (const QString& folder : shortFolders)
        QVERIFY2(!folder.startsWith(temp.path()) && QFileInfo(folder).isDir(), qPrintable(folder));
    QVERIFY(!fx::everythingIn(temp.path()).isEmpty());

    const auto pid = pid_t(child.processId());
    if (reach == WithItsGroup) {
        QVERIFY(::kill(-pid, signal) == 0);
    } else if (reach == WithAllItStarted) {
        for (const pid_t one : withAllItStarted(pid))
            ::kill(one, signal);
    } else if (signal != 0) {
        QVERIFY(::kill(pid, signal) == 0);
    } else {
        QVERIFY(child.write("end\n") == 4);
    }
    QVERIFY2(fx::waitForEnd(child), qPrintable(fx::childReport(child)));
    if (signal == 0) {
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("left in its temporary folder")) &&
                     err.contains(QStringLiteral("left.txt")),
                 qPrintable(err));
    }
    const auto running = [&grandchildren] {
        QList<qint64> found;
        for (const qint64 pid : grandchildren)
            if (runs(pid))
                found << pid;
        return found;
    };
    fx::waitFor("the child's processes to go",
                [&] { return fx::processesIn(temp.path()).isEmpty() && running().isEmpty(); });
    QCOMPARE(fx::processesIn(temp.path()), QStringList());
    QCOMPARE(running(), QList<qint64>());
    const QStringList left = fx::everythingIn(temp.path());
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left: ") + left.join(QStringLiteral(", "))));
    for (const QString& folder : shortFolders)
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder + " is left"));
}

void TestSupport::leavingChild()
{
    if (!qEnvironmentVariableIsSet(kChild))
        QSKIP("run as a child by endedTestLeavesNothing");
    QTemporaryDir data;
    SocketFolder sockets;
    QVERIFY(data.isValid() && sockets.isValid());
    QVERIFY(fx::writeFile(data.filePath(QStringLiteral("Vellumory.db")), "rows"));
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QProcess ending, staying;
    fx::endsWithTheTest(ending);
    for (QProcess* grandchild : {&ending, &staying}) {
        grandchild->start(sleep, {QStringLiteral("1000")});
        QVERIFY(grandchild->waitForStarted());
    }
    if (qEnvironmentVariableIsSet("VLM_LEAVE"))
        QVERIFY(fx::writeFile(QDir::temp().filePath(QStringLiteral("left.txt")), "left"));
    QByteArray nestedSaid;
    QProcess nested;
    if (qEnvironmentVariableIsSet("VLM_NEST")) {
        startChild(nested, "leavingChild", {{QStringLiteral("VLM_NEST"), QString()}});
        const auto readyLine = [&nestedSaid] {
            const qsizetype at = nestedSaid.indexOf("\nready ");
            const qsizetype end = nestedSaid.indexOf('\n', at + 1);
            return at < 0 || end < 0 ? QByteArray() : nestedSaid.mid(at + 7, end - at - 7);
        };
        fx::waitFor("the nested program's word", [&] {
            nestedSaid += nested.readAllStandardOutput();
            return !readyLine().isEmpty() || nested.state() == QProcess::NotRunning;
        });
        QVERIFY2(!readyLine().isEmpty(), qPrintable(fx::childReport(nested) + QString::fromUtf8(nestedSaid)));
        nestedSaid = ' ' + readyLine();
    }
    std::printf("ready %lld %lld %s%s\n", ending.processId(), staying.processId(),
                qgetenv("VLM_TEST_SHORT_TMPDIR").constData(), nestedSaid.constData());
    std::fflush(stdout);
    // Until the test says "end" on standard input, or stops it.
    QFile in;
    QVERIFY(in.open(stdin, QIODevice::ReadOnly));
    in.readLine();
}

void TestSupport::stopStartsNothingACrashItsStackTrace_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGTERM (ctest, timeout)") << int(SIGTERM) << "SIGTERM";
    QTest::newRow("Ctrl+C") << int(SIGINT) << "SIGINT";
    QTest::newRow("a closed terminal") << int(SIGHUP) << "SIGHUP";
    QTest::newRow("a crash") << int(SIGABRT) << "SIGABRT";
}

void TestSupport::stopStartsNothingACrashItsStackTrace()
{
    // The framework's crash handler starts a debugger for a stack trace,
    // which takes seconds and hangs where the signal came while the
    // program held the allocator's lock. A stopped test program ends at
    // once, saying where, and leaves that handler alone; one that crashes
    // goes through it. Run as ctest and a terminal run it: without
    // QTEST_DISABLE_STACK_DUMP.
    QFETCH(int, signal);
    QFETCH(QString, name);
    const bool crash = signal == SIGABRT;
    QProcess child;
    startChild(child, "stoppedChild",
               {{QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QString()},
                {QStringLiteral("VLM_CRASH"), crash ? QStringLiteral("1") : QString()}},
               [] {
                   const rlimit none = {0, 0};
                   ::setrlimit(RLIMIT_CORE, &none);
               });
    if (!crash) {
        QByteArray said;
        fx::waitFor("the child's word", [&] {
            said += child.readAllStandardOutput();
            return said.contains("ready") || child.state() == QProcess::NotRunning;
        });
        QVERIFY2(said.contains("ready"), qPrintable(fx::childReport(child) + QString::fromUtf8(said)));
        QVERIFY(::kill(pid_t(child.processId()), signal) == 0);
    }
    QVERIFY2(fx::waitForEnd(child), qPrintable(fx::childReport(child)));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    if (crash) {
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("Received signal 6 (SIGABRT)")), qPrintable(err));
        return;
    }
    QVERIFY2(!err.contains(QStringLiteral("Received signal")), qPrintable(err));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 128 + signal, qPrintable(err));
    QCOMPARE(err.section(QLatin1Char('\n'), -2),
             QStringLiteral("STOPPED: test_support by %1 in stoppedChild() (its tests did not run to their end)\n")
                 .arg(name));
}

void TestSupport::stoppedChild()
{
    if (!qEnvironmentVariableIsSet(kChild))
        QSKIP("run as a child by stopStartsNothingACrashItsStackTrace");
    if (qEnvironmentVariableIsSet("VLM_CRASH"))
        std::abort();
    std::printf("ready\n");
    std::fflush(stdout);
    // Until the test stops it.
    QFile in;
    QVERIFY(in.open(stdin, QIODevice::ReadOnly));
    in.readLine();
}

void TestSupport::programWithoutItsFolderRunsNoTest_data()
{
    // Folders that nobody can make a folder in, root included.
    QTest::addColumn<QString>("temp"); // in a folder of the test's
    QTest::addColumn<QString>("why");
    QTest::newRow("a temporary folder that does not exist") << "missing/folder"
                                                            << "No such file or directory";
    QTest::newRow("a file as the temporary folder") << "file"
                                                    << "Not a directory";
}

void TestSupport::programWithoutItsFolderRunsNoTest()
{
    // A test program that cannot make its temporary folder would run on
    // without a janitor, leaving its files and the framework's runtime
    // folder wherever they fell: it fails at once instead, saying why.
    QFETCH(QString, temp);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fx::writeFile(dir.filePath(QStringLiteral("file")), "a file"));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChild(child, "clockIsFixedWhenSet",
               {{QStringLiteral("TMPDIR"), dir.filePath(temp)}, {QStringLiteral("XDG_RUNTIME_DIR"), QString()}});
    QVERIFY2(fx::waitForEnd(child), qPrintable(fx::childReport(child)));
    const QString out = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, qPrintable(out));
    QCOMPARE(out,
             QStringLiteral("FAIL!  : test_support has no temporary folder of its own in %1 (%2) and runs no test\n")
                 .arg(dir.filePath(temp), why));
    QCOMPARE(fx::everythingIn(dir.path()), QStringList{QStringLiteral("file")});
}

QTEST_MAIN(TestSupport)
#include "test_support.moc"
