// The record editor: its state shows on its buttons with the tool's own
// captions and is never read back from them, and a store ends as stored
// (with the new id), vanished (nothing matched) or failed (nothing changed,
// the engine's message kept).

#include "database.h"
#include "recordeditor.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestRecordEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stateDrivesCaptionAndDelete();
    void storeResults_data();
    void storeResults();
    void storeRunsTheStatementOfItsState();

private:
    QString names() const
    {
        QStringList all;
        const QueryResult r = db->select(QStringLiteral("SELECT name FROM Item ORDER BY id"));
        for (int i = 0; i < r.size(); ++i)
            all << r.text(i, QStringLiteral("name"));
        return all.join(QLatin1Char(','));
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

void TestRecordEditor::init()
{
    db = std::make_unique<Database>();
    static int n = 0;
    QVERIFY(db->open(dir.filePath(QStringLiteral("r%1.db").arg(++n)), Database::OpenMode::CreateIfMissing));
    // Two lists: items of a parent, the parent 1 with the item "a" (id 1).
    QVERIFY(db->execScript(QStringLiteral("CREATE TABLE Parent (id INTEGER PRIMARY KEY);"
                                          "CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                          "Parent_id INTEGER);"
                                          "INSERT INTO Parent (id) VALUES (1);"
                                          "INSERT INTO Item (name, Parent_id) VALUES ('a', 1);")));
}

void TestRecordEditor::cleanup()
{
    db.reset();
}

void TestRecordEditor::stateDrivesCaptionAndDelete()
{
    QPushButton action(QStringLiteral("something else"));
    QPushButton remove;
    RecordEditor editor(QStringLiteral("Add avatar!"), QStringLiteral("Update avatar!"));
    editor.attach(&action, &remove);
    QVERIFY(editor.isAdding());
    QCOMPARE(action.text(), QStringLiteral("Add avatar!"));
    QVERIFY(!remove.isEnabled());

    editor.setUpdating();
    QCOMPARE(action.text(), QStringLiteral("Update avatar!"));
    QVERIFY(remove.isEnabled());

    // What the button says is shown, not kept: the state stays the editor's.
    action.setText(QStringLiteral("Add avatar!"));
    QVERIFY(editor.isUpdating());

    editor.setAdding();
    QCOMPARE(action.text(), QStringLiteral("Add avatar!"));
    QVERIFY(!remove.isEnabled());

    // Without a delete button the editor drives the action alone.
    RecordEditor plain(QStringLiteral("Add"), QStringLiteral("Update"));
    plain.setUpdating();
    plain.attach(&action);
    QCOMPARE(action.text(), QStringLiteral("Update"));
}

void TestRecordEditor::storeResults_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("namesAfter");

    const QString insert = QStringLiteral("INSERT INTO Item (name, Parent_id) VALUES (?, ?)");
    // Hangs the new row on its parent only while the parent exists.
    const QString insertUnder = QStringLiteral(
        "INSERT INTO Item (name, Parent_id) SELECT ?, id FROM Parent WHERE id = ?");
    const QString update = QStringLiteral("UPDATE Item SET name=? WHERE id=?");
    const int stored = int(StoreResult::Stored);
    const int vanished = int(StoreResult::Vanished);
    const int failed = int(StoreResult::Failed);

    QTest::newRow("insert stored") << true << insert << QVariantList{QStringLiteral("b"), 1} << stored
                                   << QStringLiteral("a,b");
    QTest::newRow("insert under a parent")
        << true << insertUnder << QVariantList{QStringLiteral("b"), 1} << stored << QStringLiteral("a,b");
    QTest::newRow("insert, parent gone") << true << insertUnder << QVariantList{QStringLiteral("b"), 9} << vanished
                                         << QStringLiteral("a");
    QTest::newRow("insert failed") << true << insert << QVariantList{QVariant(), 1} << failed << QStringLiteral("a");
    QTest::newRow("update stored") << false << update << QVariantList{QStringLiteral("z"), 1} << stored
                                   << QStringLiteral("z");
    QTest::newRow("update, row gone") << false << update << QVariantList{QStringLiteral("z"), 9} << vanished
                                      << QStringLiteral("a");
    QTest::newRow("update failed") << false << update << QVariantList{QVariant(), 1} << failed << QStringLiteral("a");
}

void TestRecordEditor::storeResults()
{
    QFETCH(bool, insert);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, result);
    QFETCH(QString, namesAfter);

    const StoreOutcome out = insert ? RecordEditor::insertRow(*db, sql, values)
                                    : RecordEditor::updateRow(*db, sql, values);
    QCOMPARE(int(out.result), result);
    QCOMPARE(names(), namesAfter);
    // Only a stored insert names a row, and it is the row just stored.
    if (insert && out.stored())
        QCOMPARE(db->selectValue(QStringLiteral("SELECT name FROM Item WHERE id=?"), {out.newId}).toString(),
                 values.first().toString());
    else
        QCOMPARE(out.newId, qint64(0));
    // A failure keeps the engine's reason for the writer; the others say none.
    QCOMPARE(out.error.contains(QLatin1String("NOT NULL")), out.failed());
}

void TestRecordEditor::storeRunsTheStatementOfItsState()
{
    RecordEditor editor(QStringLiteral("Add!"), QStringLiteral("Update!"));
    const auto store = [&](const QString& name) {
        return editor.store(*db, QStringLiteral("INSERT INTO Item (name) VALUES (?)"), {name},
                            QStringLiteral("UPDATE Item SET name=? WHERE id=1"), {name});
    };
    const StoreOutcome added = store(QStringLiteral("b"));
    QVERIFY(added.stored());
    QCOMPARE(added.newId, qint64(2));
    QCOMPARE(names(), QStringLiteral("a,b"));

    editor.setUpdating();
    QVERIFY(store(QStringLiteral("c")).stored());
    QCOMPARE(names(), QStringLiteral("c,b"));
}

QTEST_MAIN(TestRecordEditor)
#include "test_recordeditor.moc"
