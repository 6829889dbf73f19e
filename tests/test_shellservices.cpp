// Dictionary search, database backup, row-tag lookups and print dispatch.

#include "appcore.h"
#include "database.h"
#include "globals.h"
#include "modal.h"
#include "registry.h"
#include "testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtTest>

namespace {
qint64 addEntry(Database& db, const QVariant& caption, const QVariant& content)
{
    if (!db.exec(QStringLiteral("INSERT INTO Dictionary (caption, content) VALUES (?, ?)"), {caption, content}))
        return -1;
    return db.lastInsertRowId();
}

QString times(const QString& word, int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << word;
    return parts.join(QStringLiteral(" and "));
}

QList<QVariantList> allRows(Database& db, const QString& table)
{
    return db.select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)).rows;
}

QList<QWidget*> printWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("printPage") && w->isVisible())
            out << w;
    return out;
}
} // namespace

class TestShellServices : public QObject {
    Q_OBJECT
private slots:
    void searchRanksCaptionTenTimesContent();
    void searchEdgeCases();
    void searchGoesOnWhenTheMainDatabaseFails();
    void backupFileNames_data();
    void backupFileNames();
    void backupCopiesOpenWithTheKeyAndHoldTheSameRows();
    void backupCancelledWritesNothing();
    void backupDuringAWriteEndsWithTheFailure();
    void backupRefusesALiveFile_data();
    void backupRefusesALiveFile();
    void rowTagLookups();
    void callPrintUsesTheRegisteredPreview();
    void callPrintWithoutPreviewOpensNothing();
    void pathInABoxBreaksOnlyWhereItMust_data();
    void pathInABoxBreaksOnlyWhereItMust();
};

void TestShellServices::searchRanksCaptionTenTimesContent()
{
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    Database& dbu = *Globals::dbu;
    const QString w = QStringLiteral("vlmzq"); // five characters
    // Scores are length x (10 x caption hits + content hits).
    const qint64 a = addEntry(db, w + " in the caption", times(w, 3));    // 5 x 13 = 65
    const qint64 nine = addEntry(db, "Nine", times(w, 9));                // 45
    const qint64 ten = addEntry(db, "Ten", times(w, 10));                 // 50
    const qint64 once = addEntry(db, w.toUpper(), "nothing here");        // 50
    const qint64 twelve = addEntry(db, "Twelve", times(w.toUpper(), 12)); // 60
    const qint64 fourteen = addEntry(db, "Fourteen", times(w, 14));       // 70
    addEntry(db, QVariant(), times(w, 20));                               // no caption: never found
    addEntry(db, "Unrelated", "vlmz q");
    const qint64 user = addEntry(dbu, "Mine", w); // 5
    QVERIFY(a > 0 && user > 0);

    const QList<ItemID> hits = Globals::SearchDictionary(w);
    QCOMPARE(env.modal.records.size(), 0);
    QStringList ids;
    for (const ItemID& h : hits)
        ids << h.id.toString();
    auto db_ = [](qint64 id) { return QStringLiteral("db@%1").arg(id); };
    QCOMPARE(ids.size(), 7);
    QCOMPARE(ids[0], QStringLiteral("dbu@%1").arg(user));
    QCOMPARE(ids[1], db_(nine));
    // A caption hit ties with ten content hits.
    QCOMPARE(QSet<QString>(ids.begin() + 2, ids.begin() + 4), (QSet<QString>{db_(ten), db_(once)}));
    QCOMPARE(ids.mid(4), (QStringList{db_(twelve), db_(a), db_(fourteen)}));
    QCOMPARE(hits[5].item.toString(), w + " in the caption");
    QCOMPARE(hits[0].item.toString(), QStringLiteral("Mine"));
}

void TestShellServices::searchEdgeCases()
{
    TestEnv env;
    QVERIFY(env.start());
    addEntry(*Globals::db, "Single hit qqxyz", "text");
    QVERIFY(Globals::SearchDictionary(QString()).isEmpty());
    const QList<ItemID> one = Globals::SearchDictionary(QStringLiteral("QQXYZ"));
    QCOMPARE(one.size(), 1);
    QVERIFY(one[0].id.toString().startsWith(QStringLiteral("db@")));
    QVERIFY(Globals::SearchDictionary(QStringLiteral("no such text anywhere 4711")).isEmpty());
    QCOMPARE(env.modal.records.size(), 0);
}

void TestShellServices::searchGoesOnWhenTheMainDatabaseFails()
{
    TestEnv env;
    QVERIFY(env.start());
    addEntry(*Globals::dbu, "Mine", "zebra");
    QVERIFY(Globals::db->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryAway")));
    env.modal.expectBoxes(1);
    const QList<ItemID> hits = Globals::SearchDictionary(QStringLiteral("zebra"));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Error: no such table: Dictionary")});
    QCOMPARE(hits.size(), 1);
    QVERIFY(hits[0].id.toString().startsWith(QStringLiteral("dbu@")));
}

void TestShellServices::backupFileNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("main") << "/x/Vellumory.db" << 40 << "Vellumory_v40.db";
    QTest::newRow("main, next version") << "/x/Vellumory.db" << 41 << "Vellumory_v41.db";
    QTest::newRow("system dictionary") << "/x/SystemDictionaryVLM.db" << 40 << "SystemDictionaryVLM_v40.db";
    QTest::newRow("up to the first point") << "/x.y/a.b.c" << 7 << "a_v7.db";
    QTest::newRow("no point") << "/x/data" << 40 << "data_v40.db";
}

void TestShellServices::backupFileNames()
{
    QFETCH(QString, source);
    QFETCH(int, version);
    QFETCH(QString, proposed);
    QCOMPARE(Globals::BackupFileName(source, version), proposed);
}

void TestShellServices::backupCopiesOpenWithTheKeyAndHoldTheSameRows()
{
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title, whatif) VALUES ('Backed up', 'What if?')")));
    QVERIFY(Globals::dbs->exec(
        QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES ('k', 'c', 'x')")));
    QTemporaryDir dir;
    const QString mainCopy = dir.filePath(QStringLiteral("main.db"));
    const QString sysCopy = dir.filePath(QStringLiteral("sys.db"));
    // An existing file is replaced by the copy, whatever it held.
    {
        QFile junk(mainCopy);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database at all");
    }
    env.modal.fileAnswers = {mainCopy, sysCopy};
    env.modal.expectBoxes(1);

    Globals::BackupSQLiteDB();

    const QList<ModalRecord> saves = env.modal.ofKind(QStringLiteral("save"));
    QCOMPARE(saves.size(), 2);
    QCOMPARE(QFileInfo(saves[0].explanation).fileName(),
             QStringLiteral("Vellumory_v%1.db").arg(env.app->NonReleaseVersion));
    QCOMPARE(QFileInfo(saves[1].explanation).fileName(), QStringLiteral("SystemDictionaryVLM_v40.db"));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Backup finished!")});

    for (const auto& [copy, live] : {std::pair{mainCopy, Globals::db}, std::pair{sysCopy, Globals::dbs}}) {
        Database plain;
        QVERIFY2(!plain.open(copy, Database::OpenMode::ExistingOnly), "a copy of an encrypted database is encrypted");
        Database keyed;
        QVERIFY2(keyed.open(copy, Database::OpenMode::ExistingOnly, Globals::DatabaseKey()),
                 qPrintable(keyed.lastError()));
        const QueryResult tables = live->select(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        QCOMPARE(keyed.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")).rows,
                 tables.rows);
        for (const QVariantList& t : tables.rows)
            QCOMPARE(allRows(keyed, quoteIdentifier(t[0].toString())),
                     allRows(*live, quoteIdentifier(t[0].toString())));
    }
    Database keyed;
    QVERIFY(keyed.open(mainCopy, Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    QCOMPARE(keyed.select(QStringLiteral("SELECT title FROM Idea WHERE title='Backed up'")).size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"main.db", "sys.db"}));
}

void TestShellServices::backupCancelledWritesNothing()
{
    TestEnv env;
    QVERIFY(env.start());
    env.modal.expectBoxes(1);
    Globals::BackupSQLiteDB();
    QCOMPARE(env.modal.ofKind(QStringLiteral("save")).size(), 2);
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Backup finished!")});
}

void TestShellServices::backupDuringAWriteEndsWithTheFailure()
{
    // The engine cannot copy a database while the same connection writes to
    // it; the backup must give up with its failure message, not wait forever.
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::db->begin());
    QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title) VALUES ('unsaved')")));
    QTemporaryDir dir;
    const QString mainCopy = dir.filePath(QStringLiteral("main.db"));
    env.modal.fileAnswers = {mainCopy, dir.filePath(QStringLiteral("sys.db"))};
    env.modal.expectBoxes(1);

    Globals::BackupSQLiteDB();

    QCOMPARE(env.modal.ofKind(QStringLiteral("save")).size(), 1);
    const QStringList messages = env.modal.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Failed to create backup database. Error: ")),
             qPrintable(messages[0]));
    QVERIFY(messages[0].size() > QStringLiteral("Failed to create backup database. Error: ").size());
    QVERIFY(!QFileInfo::exists(mainCopy));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The writer's transaction is untouched and still open.
    QVERIFY(Globals::db->inTransaction());
    QVERIFY(Globals::db->rollback());
}

void TestShellServices::backupRefusesALiveFile_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the main database itself") << "main";
    QTest::newRow("a link to the main database") << "link";
    QTest::newRow("the user dictionary") << "dbu";
    QTest::newRow("the main database's journal") << "journal";
}

void TestShellServices::backupRefusesALiveFile()
{
    QFETCH(QString, which);
    TestEnv env;
    QVERIFY(env.start());
    const QString live = Globals::db->path();
    QTemporaryDir dir;
    QString target = live;
    if (which == QLatin1String("link")) {
        target = dir.filePath(QStringLiteral("link.db"));
        QVERIFY(QFile::link(live, target));
    } else if (which == QLatin1String("dbu")) {
        target = Globals::dbu->path();
    } else if (which == QLatin1String("journal")) {
        // The engine's journal exists while a write transaction is open.
        QVERIFY(Globals::db->begin());
        QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title) VALUES ('x')")));
        target = live + QStringLiteral("-journal");
        QVERIFY(QFileInfo::exists(target));
    }
    const QByteArray before = fileHash(target);
    env.modal.fileAnswers = {target, dir.filePath(QStringLiteral("never.db"))};
    env.modal.expectBoxes(1);

    Globals::BackupSQLiteDB();

    // The failure ends the backup: the system dictionary is not offered.
    QCOMPARE(env.modal.ofKind(QStringLiteral("save")).size(), 1);
    QCOMPARE(env.modal.messages(),
             QStringList{QStringLiteral(
                 "Failed to create backup database. Error: the chosen file is a database the program has open")});
    QCOMPARE(fileHash(target), before);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("never.db"))));
    if (Globals::db->inTransaction())
        Globals::db->rollback();
}

void TestShellServices::rowTagLookups()
{
    QComboBox popup;
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 3), -1);
    popup.addItem(QStringLiteral("-- Select --"), 0);
    popup.addItem(QStringLiteral("a"), 3);
    popup.addItem(QStringLiteral("b"), qint64(3));
    popup.addItem(QStringLiteral("untagged"));
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 3), 1);
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 5), -1);
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 0), 0);
    QCOMPARE(popup.currentIndex(), 0); // nothing was selected by the lookups

    QListWidget list;
    QCOMPARE(Globals::SelectListboxItemByID(&list, 1), -1);
    for (int tag : {7, 9, 9}) {
        auto* item = new QListWidgetItem(QString::number(tag), &list);
        item->setData(Qt::UserRole, tag);
    }
    QCOMPARE(Globals::SelectListboxItemByID(&list, 9), 1);
    QCOMPARE(Globals::SelectListboxItemByID(&list, 8), -1);

    QTreeWidget tree;
    tree.setColumnCount(2);
    for (int tag : {4, 2}) {
        auto* item = new QTreeWidgetItem(&tree, {QStringLiteral("x"), QStringLiteral("y")});
        item->setData(0, Qt::UserRole, tag);
    }
    QCOMPARE(Globals::SelectListboxItemByID(&tree, 2), 1);
    QCOMPARE(Globals::SelectListboxItemByID(&tree, 3), -1);
}

void TestShellServices::callPrintUsesTheRegisteredPreview()
{
    QStringList calls;
    Registry::setPrintHandler([&](const QString& title, const QString& html) { calls << title << html; });
    Globals::CallPrint(QStringLiteral("Foolscap"), QStringLiteral("<p>page</p>"));
    Registry::setPrintHandler(nullptr);
    QCOMPARE(calls, (QStringList{"Foolscap", "<p>page</p>"}));
    QVERIFY(printWindows().isEmpty());
}

void TestShellServices::callPrintWithoutPreviewOpensNothing()
{
    // The print preview is the one dispatch: without it nothing opens.
    QVERIFY(!Registry::printHandler());
    Globals::CallPrint(QStringLiteral("Genre"), QStringLiteral("<p>Genre summary</p>"));
    QVERIFY(printWindows().isEmpty());
}

namespace {

// Where a line may end in the text: the positions after which it may break.
QList<qsizetype> breaksIn(const QString& text)
{
    QList<qsizetype> out;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size(); at = lines.toNextBoundary())
        out << at;
    return out;
}

// The lines of a label's text as it lays them out at its width.
QStringList linesOf(const QLabel* label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
    }
    layout.endLayout();
    return lines;
}

} // namespace

void TestShellServices::pathInABoxBreaksOnlyWhereItMust_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("data folder") << QStringLiteral("/tmp/test_startup-Xa1b2C/Vellumory");
    QTest::newRow("home, with a dash and a dot") << QStringLiteral("/home/mara.lind/.local/share/Vellumory");
    QTest::newRow("from the home folder") << QStringLiteral("~/novels/harbour-draft.pdf");
    QTest::newRow("longer than a line") << QStringLiteral(
        "/media/mara/backup-drive-2026/writing/novels/the-harbour/drafts/third/Vellumory");
}

void TestShellServices::pathInABoxBreaksOnlyWhereItMust()
{
    QFETCH(QString, path);
    const QString before = QStringLiteral("Another copy of Vellumory is working with the data in ");
    const QString text = before + path + QStringLiteral(". Please go on in that copy.");
    const QString shown = keepPathsWhole(text);
    QCOMPARE(QString(shown).remove(QChar(0x2060)), text);

    // Never a line break right after the path's first character; inside a
    // path of a line's length none at all.
    const qsizetype start = before.size();
    const qsizetype end = start + keepPathsWhole(path).size();
    const qsizetype lead = start + (path.startsWith(QLatin1Char('~')) ? 4 : 2); // the leading "~/" or "/", joined
    const bool fitsALine = path.size() <= 60;
    for (const qsizetype at : breaksIn(shown)) {
        QVERIFY2(at <= start || at > lead, qPrintable(shown.left(at)));
        if (fitsALine)
            QVERIFY2(at <= start || at >= end, qPrintable(shown.left(at)));
    }

    // The box itself: a path that fits a line stands whole on one.
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Vellumory is already running.");
    spec.explanation = text;
    QMessageBox box;
    setUpMessageBox(box, spec);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    const QStringList lines = linesOf(label);
    QVERIFY(lines.size() > 1);
    if (fitsALine) {
        bool whole = false;
        for (const QString& line : lines)
            whole = whole || line.contains(path);
        QVERIFY2(whole, qPrintable(lines.join(QLatin1Char('|'))));
    }
    for (const QString& line : lines)
        QVERIFY2(!line.endsWith(QLatin1Char(' ') + path.left(1)) && !line.endsWith(QLatin1Char(' ') + path.left(2)),
                 qPrintable(lines.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestShellServices)
#include "test_shellservices.moc"
