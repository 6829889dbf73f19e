// A writer killed at random moments never leaves a damaged database, and every
// row it reported as committed is there afterwards.
#include "database.h"
#include "globals.h"
#include "testenv.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <cstdio>

namespace {
// Rounds of kill and check; "-rounds N" on the command line raises it for
// longer runs.
int g_rounds = 20;
} // namespace

class TestCrashDurability : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLosesNoCommittedRow();
};

void TestCrashDurability::killedWriterLosesNoCommittedRow()
{
    TestEnv env;
    QVERIFY(env.start());
    const QString path = env.file("Vellumory.db");
    TestEnv::resetGlobals();

    QList<qint64> committed;
    QRandomGenerator rng(20261214);
    for (int round = 0; round < g_rounds; ++round) {
        QProcess child;
        child.start(VLM_WRITER_CHILD, {path});
        QVERIFY(child.waitForStarted());
        // Kill at a random moment after the writer is under way, however
        // slowly a loaded machine starts it.
        QVERIFY(child.waitForReadyRead(60000));
        QTest::qWait(int(rng.bounded(0, 200)));
        child.kill();
        QVERIFY(child.waitForFinished());
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines)
            if (!line.trimmed().isEmpty())
                committed << line.trimmed().toLongLong();

        Database db;
        QVERIFY2(db.open(path, Database::OpenMode::ExistingOnly, Globals::DatabaseKey()), qPrintable(db.lastError()));
        QCOMPARE(db.select("PRAGMA integrity_check").text(0, "integrity_check"), QString("ok"));
        for (qint64 id : committed)
            QVERIFY2(db.select("SELECT count(*) AS n FROM Idea WHERE id=?", {id}).integer(0, "n") == 1,
                     qPrintable(QString("lost row %1").arg(id)));
    }
    QVERIFY(!committed.isEmpty());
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
    TestCrashDurability test;
    return QTest::qExec(&test, args);
}
#include "test_crash_durability.moc"
