// The database wrapper's write helpers: transactions that nest through
// savepoints, the cascade guard and the one-row and one-value reads. Needs
// no GUI: it links the widget-free core only.

#include "database.h"

#include <QTemporaryDir>
#include <QtTest>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nestedTransactionRollsBackOnlyItsOwnStatements();
    void outerRollbackUndoesCommittedInnerWork();
    void cascadeGuard();
    void oneRowAndOneValue();

private:
    int count(const QString& table) { return db->selectValue("SELECT COUNT(*) FROM " + table).toInt(); }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

void TestDatabase::init()
{
    db = std::make_unique<Database>();
    static int n = 0;
    QVERIFY(db->open(dir.filePath(QString("t%1.db").arg(++n)), Database::OpenMode::CreateIfMissing));
    QVERIFY(
        db->execScript("CREATE TABLE P (id INTEGER PRIMARY KEY, name TEXT);"
                       "CREATE TABLE C (id INTEGER PRIMARY KEY, P_id INTEGER REFERENCES P(id) ON DELETE CASCADE);"));
}

void TestDatabase::cleanup()
{
    db.reset();
}

void TestDatabase::nestedTransactionRollsBackOnlyItsOwnStatements()
{
    Transaction outer(*db);
    QVERIFY(outer.ok());
    QVERIFY(!outer.isNested());
    QVERIFY(db->exec("INSERT INTO P (name) VALUES ('kept')"));
    {
        Transaction inner(*db);
        QVERIFY(inner.ok() && inner.isNested());
        QVERIFY(db->exec("INSERT INTO P (name) VALUES ('dropped')"));
        // Goes out of scope without commit: only its own row goes.
    }
    {
        Transaction inner(*db);
        QVERIFY(db->exec("INSERT INTO P (name) VALUES ('inner kept')"));
        QVERIFY(inner.commit());
    }
    QVERIFY(db->inTransaction());
    QVERIFY(outer.commit());
    QVERIFY(!db->inTransaction());
    QCOMPARE(count("P"), 2);
    QCOMPARE(db->selectValue("SELECT COUNT(*) FROM P WHERE name='dropped'").toInt(), 0);
}

void TestDatabase::outerRollbackUndoesCommittedInnerWork()
{
    {
        Transaction outer(*db);
        {
            Transaction inner(*db);
            QVERIFY(db->exec("INSERT INTO P (name) VALUES ('x')"));
            QVERIFY(inner.commit());
        }
        // A failing statement keeps its message through the rollback.
        QVERIFY(!db->exec("INSERT INTO Missing VALUES (1)"));
        outer.rollback();
        QVERIFY(db->lastError().contains("no such table"));
    }
    QCOMPARE(count("P"), 0);
    // The connection is usable for a new transaction afterwards.
    Transaction again(*db);
    QVERIFY(again.ok() && !again.isNested());
}

void TestDatabase::cascadeGuard()
{
    QVERIFY(db->exec("INSERT INTO P (id, name) VALUES (1, 'parent')"));
    QVERIFY(db->exec("INSERT INTO C (P_id) VALUES (1)"));
    {
        // Inside a transaction the setting would be ignored: the guard refuses.
        Transaction tx(*db);
        const CascadeGuard refused(*db);
        QVERIFY(!refused.ok());
        QVERIFY(db->lastError().contains("inside a transaction"));
    }
    {
        const CascadeGuard guard(*db);
        QVERIFY(guard.ok());
        QCOMPARE(db->selectValue("PRAGMA foreign_keys").toInt(), 1);
        QVERIFY(db->exec("DELETE FROM P WHERE id=1"));
    }
    QCOMPARE(count("C"), 0);
    // Off again afterwards: enforcement stays off elsewhere.
    QCOMPARE(db->selectValue("PRAGMA foreign_keys").toInt(), 0);
}

void TestDatabase::oneRowAndOneValue()
{
    QVERIFY(db->exec("INSERT INTO P (id, name) VALUES (7, 'seven')"));
    bool ok = false;
    const QVariantMap row = db->selectRow("SELECT * FROM P WHERE id=?", {7}, &ok);
    QVERIFY(ok);
    QCOMPARE(row.value("name").toString(), QString("seven"));
    QVERIFY(db->selectRow("SELECT * FROM P WHERE id=?", {8}, &ok).isEmpty());
    QVERIFY(ok);
    QVERIFY(!db->selectValue("SELECT nope FROM P", {}, &ok).isValid());
    QVERIFY(!ok);
    QCOMPARE(db->selectValue("SELECT name FROM P WHERE id=?", {7}).toString(), QString("seven"));
}

QTEST_APPLESS_MAIN(TestDatabase)
#include "test_database.moc"
