// A writer killed at random moments never leaves a damaged database, and every
// row it reported as committed is there afterwards.
#include "database.h"
#include "globals.h"
#include "testenv.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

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
    for (int round = 0; round < 20; ++round) {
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

QTEST_GUILESS_MAIN(TestCrashDurability)
#include "test_crash_durability.moc"
