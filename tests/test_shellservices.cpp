// Dictionary search, database backup, row-tag lookups, print dispatch and the
// paths in message boxes.

#include "appcore.h"
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "messagetext.h"
#include "modal.h"
#include "registry.h"
#include "testenv.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Inserts one Dictionary row through the given connection and returns its new row id, or -1 when
// the insert fails, so callers can check for a positive id.
qint64 addEntry(Database& db, const QVariant& caption, const QVariant& content)
{
    if (!db.exec(QStringLiteral("INSERT INTO Dictionary (caption, content) VALUES (?, ?)"), {caption, content}))
        return -1;
    return db.lastInsertRowId();
}

// Joins n copies of word with " and ", so times("ab", 3) gives "ab and ab and ab" and n of 0 gives
// an empty string; the separator holds none of the search words used here, so each copy counts as
// exactly one content hit.
QString times(const QString& word, int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << word;
    return parts.join(QStringLiteral(" and "));
}

// Returns every row of the table in id order so two databases can be compared row by row; the name
// is spliced into the SQL as given, so callers pass it already quoted.
QList<QVariantList> allRows(Database& db, const QString& table)
{
    return db.select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)).rows;
}

// Collects the visible top-level widgets named "printPage"; an empty list means no print window is
// showing.
QList<QWidget*> printWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("printPage") && w->isVisible())
            out << w;
    return out;
}
} // namespace

// Qt Test runs each private slot as one test case, and a slot ending in _data supplies the rows
// for the slot of the same name without it.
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
    void pathInABoxStaysWhole_data();
    void pathInABoxStaysWhole();
    void unmarkedTextIsTheBoxsOwn();
};

void TestShellServices::searchRanksCaptionTenTimesContent()
{
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    Database& dbu = *Globals::dbu;
    // The word is five letters long, so a caption hit is worth 50 and each content hit 5.
    const QString w = QStringLiteral("vlmzq"); // five characters
    // Scores are length x (10 x caption hits + content hits).
    const qint64 a = addEntry(db, w + " in the caption", times(w, 3));    // 5 x 13 = 65
    const qint64 nine = addEntry(db, "Nine", times(w, 9));                // 45
    const qint64 ten = addEntry(db, "Ten", times(w, 10));                 // 50
    const qint64 once = addEntry(db, w.toUpper(), "nothing here");        // 50
    const qint64 twelve = addEntry(db, "Twelve", times(w.toUpper(), 12)); // 60
    const qint64 fourteen = addEntry(db, "Fourteen", times(w, 14));       // 70
    addEntry(db, QVariant(), times(w, 20));                               // no caption: never found
    // The term split by a space is not a match, so this row scores nothing and stays out of the
    // results.
    addEntry(db, "Unrelated", "vlmz q");
    // Goes to the user dictionary connection, whose hits are reported with a "dbu@" id prefix
    // instead of "db@".
    const qint64 user = addEntry(dbu, "Mine", w); // 5
    QVERIFY(a > 0 && user > 0);

    // Results come lowest score first: 5, 45, 50, 50, 60, 65, 70. The uppercase caption of "once"
    // and the uppercase content of "twelve" still count, so matching ignores case.
    const QList<ItemID> hits = Globals::SearchDictionary(w);
    // A search that succeeds must not raise any message box.
    QCOMPARE(env.modal.records.size(), 0);
    QStringList ids;
    for (const ItemID& h : hits)
        ids << h.id.toString();
    auto db_ = [](qint64 id) { return QStringLiteral("db@%1").arg(id); };
    // Six main rows plus the user entry; the captionless row and the split-term row are left out.
    QCOMPARE(ids.size(), 7);
    // The user entry, scoring 5, is the lowest and so comes first.
    QCOMPARE(ids[0], QStringLiteral("dbu@%1").arg(user));
    QCOMPARE(ids[1], db_(nine));
    // A caption hit ties with ten content hits.
    QCOMPARE(QSet<QString>(ids.begin() + 2, ids.begin() + 4), (QSet<QString>{db_(ten), db_(once)}));
    // 60, 65 and 70 in ascending order: one caption hit plus three content hits gives 5 x 13 = 65,
    // which sits between twelve and fourteen content hits.
    QCOMPARE(ids.mid(4), (QStringList{db_(twelve), db_(a), db_(fourteen)}));
    // Each hit's item holds the caption, so hits[5] is the row with the word in its caption.
    QCOMPARE(hits[5].item.toString(), w + " in the caption");
    QCOMPARE(hits[0].item.toString(), QStringLiteral("Mine"));
}

void TestShellServices::searchEdgeCases()
{
    TestEnv env;
    QVERIFY(env.start());
    addEntry(*Globals::db, "Single hit qqxyz", "text");
    // An empty term finds nothing, rather than matching every row.
    QVERIFY(Globals::SearchDictionary(QString()).isEmpty());
    // An uppercase term finds a lowercase caption, and the hit comes from the main dictionary.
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
    // Renaming the table makes the main dictionary query fail, while the user dictionary still
    // answers.
    QVERIFY(Globals::db->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryAway")));
    env.modal.expectBoxes(1);
    // The failure must show one box with the engine's error, and the search must carry on to the
    // user dictionary.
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
    // The proposed name is the source's file name up to its first point, then "_v", the version
    // and ".db"; the folder part is dropped.
    QTest::newRow("main") << "/x/Vellumory.db" << 40 << "Vellumory_v40.db";
    QTest::newRow("main, next version") << "/x/Vellumory.db" << 41 << "Vellumory_v41.db";
    QTest::newRow("system dictionary") << "/x/SystemDictionaryVLM.db" << 40 << "SystemDictionaryVLM_v40.db";
    // "/x.y/a.b.c" with 7 gives "a_v7.db": the point in the folder name is ignored, and the name
    // is cut at its first point.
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
    // Known rows in the main database and the system dictionary, so each copy can be shown to hold
    // real data.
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
    // The paths the two save dialogs return, in order: the main database first, then the system
    // dictionary.
    env.modal.fileAnswers = {mainCopy, sysCopy};
    env.modal.expectBoxes(1);

    Globals::BackupSQLiteDB();

    // Each save dialog's explanation holds the proposed path. The main name uses the app's
    // NonReleaseVersion, while the system dictionary name uses 40.
    const QList<ModalRecord> saves = env.modal.ofKind(QStringLiteral("save"));
    QCOMPARE(saves.size(), 2);
    QCOMPARE(QFileInfo(saves[0].explanation).fileName(),
             QStringLiteral("Vellumory_v%1.db").arg(env.app->NonReleaseVersion));
    QCOMPARE(QFileInfo(saves[1].explanation).fileName(), QStringLiteral("SystemDictionaryVLM_v40.db"));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Backup finished!")});

    // For each copy: it must fail to open without the key, open with DatabaseKey(), list the same
    // tables as the live database, and hold the same rows in every table.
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
    // The inserted Idea row is found in the copy, which shows the junk file that held the path was
    // replaced.
    Database keyed;
    QVERIFY(keyed.open(mainCopy, Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    QCOMPARE(keyed.select(QStringLiteral("SELECT title FROM Idea WHERE title='Backed up'")).size(), 1);
    // Only the two copies remain; listing hidden files as well would catch any leftover journal or
    // temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"main.db", "sys.db"}));
}

void TestShellServices::backupCancelledWritesNothing()
{
    TestEnv env;
    QVERIFY(env.start());
    // With no file answers given, both save dialogs still appear and the run still ends with the
    // finished message.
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
    // The open transaction holds an uncommitted write on the same connection that the backup
    // reads.
    QVERIFY(Globals::db->begin());
    QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title) VALUES ('unsaved')")));
    QTemporaryDir dir;
    const QString mainCopy = dir.filePath(QStringLiteral("main.db"));
    env.modal.fileAnswers = {mainCopy, dir.filePath(QStringLiteral("sys.db"))};
    env.modal.expectBoxes(1);

    Globals::BackupSQLiteDB();

    // Only the main save dialog appears: the failure stops the run before the system dictionary is
    // offered.
    QCOMPARE(env.modal.ofKind(QStringLiteral("save")).size(), 1);
    const QStringList messages = env.modal.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("Failed to create backup database. Error: ")),
             qPrintable(messages[0]));
    // The message must carry the engine's error text after the fixed prefix, not the prefix alone.
    QVERIFY(messages[0].size() > QStringLiteral("Failed to create backup database. Error: ").size());
    QVERIFY(!QFileInfo::exists(mainCopy));
    // No partial or temporary file may be left in the target folder.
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
    // The path of the live main database; each row of data picks a target that leads back to a
    // file the program holds open.
    const QString live = Globals::db->path();
    QTemporaryDir dir;
    QString target = live;
    if (which == QLatin1String("link")) {
        target = dir.filePath(QStringLiteral("link.db"));
        // A symbolic link has a different path string, yet it must still be refused because it
        // leads to the live file.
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
    // Fingerprints the target first, so the comparison below proves the refused backup left it
    // unchanged.
    const QByteArray before = fileHash(target);
    // The second answer would serve the system dictionary and must never be used.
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
    // Only the journal case leaves a transaction open; rolling it back keeps its write from
    // staying pending.
    if (Globals::db->inTransaction())
        Globals::db->rollback();
}

void TestShellServices::rowTagLookups()
{
    QComboBox popup;
    // An empty popup has nothing to match, so the lookup gives -1.
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 3), -1);
    popup.addItem(QStringLiteral("-- Select --"), 0);
    popup.addItem(QStringLiteral("a"), 3);
    // An int tag and a qint64 tag of equal value both match 3, and the lookup returns the first of
    // them, at index 1.
    popup.addItem(QStringLiteral("b"), qint64(3));
    // An item with no data never matches any id.
    popup.addItem(QStringLiteral("untagged"));
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 3), 1);
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 5), -1);
    // A tag of 0 is an ordinary id: it finds the placeholder at index 0.
    QCOMPARE(Globals::SelectPopupItemByID(&popup, 0), 0);
    QCOMPARE(popup.currentIndex(), 0); // nothing was selected by the lookups

    QListWidget list;
    QCOMPARE(Globals::SelectListboxItemByID(&list, 1), -1);
    // The tag 9 appears twice; the lookup returns the first, at index 1.
    for (int tag : {7, 9, 9}) {
        auto* item = new QListWidgetItem(QString::number(tag), &list);
        item->setData(Qt::UserRole, tag);
    }
    QCOMPARE(Globals::SelectListboxItemByID(&list, 9), 1);
    QCOMPARE(Globals::SelectListboxItemByID(&list, 8), -1);

    // The same lookup takes a tree widget and reads the tag from column 0 under Qt::UserRole,
    // returning the top-level row index.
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
    // The handler records the title and HTML it receives. It is cleared again before the checks,
    // so a failing comparison cannot leave it set for later tests.
    Registry::setPrintHandler([&](const QString& title, const QString& html) { calls << title << html; });
    Globals::CallPrint(QStringLiteral("Foolscap"), QStringLiteral("<p>page</p>"));
    Registry::setPrintHandler(nullptr);
    QCOMPARE(calls, (QStringList{"Foolscap", "<p>page</p>"}));
    // A registered handler replaces any window of the program's own.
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

// The messages that put a path in, with the path's place marked "%1".
const QString kRunning = QStringLiteral("Another copy of Vellumory is working with the data in %1. Please go on in "
                                        "that copy: two copies at once would overwrite each other's work.");
// Each template has one %1, which QString::arg replaces with the path; the read-only text also
// names the lock file and its error.
const QString kReadOnly = QStringLiteral("Nothing could be stored in %1 (Vellumory.lock: Permission denied). Please "
                                         "make the folder and the files in it writable for you, then start "
                                         "Vellumory again.");

// Every text the accessible objects under `iface` give a screen reader.
QStringList accessibleTexts(QAccessibleInterface* iface)
{
    // Walks the tree depth first, giving a node's Name, Description and Value before its
    // children's; a null interface adds nothing.
    QStringList out;
    if (!iface)
        return out;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        out << iface->text(kind);
    for (int i = 0; i < iface->childCount(); ++i)
        out << accessibleTexts(iface->child(i));
    return out;
}

} // namespace

void TestShellServices::pathInABoxStaysWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    // fitsALine says whether the path should stand whole on one line in the box.
    QTest::addColumn<bool>("fitsALine");
    QTest::newRow("spaces in a folder's name")
        << kRunning << QStringLiteral("/home/mara/novel drafts/Vellumory") << true;
    QTest::newRow("spaces and hyphens, read-only folder")
        << kReadOnly << QStringLiteral("/home/mara-lind/my novel - second draft/Vellumory") << true;
    QTest::newRow("from the home folder") << kRunning << QStringLiteral("~/novel drafts/harbour-draft.pdf") << true;
    QTest::newRow("dots and a dash") << kReadOnly << QStringLiteral("/home/mara.lind/.local/share/Vellumory") << true;
    QTest::newRow("short") << kRunning << QStringLiteral("/tmp/Vellumory") << true;
    QTest::newRow("longer than a line, with spaces")
        << kRunning
        << QStringLiteral("/media/mara/Backup Drive 2026/writing/novels/the harbour at night/drafts/third draft - "
                          "revised by the editor/Vellumory")
        << false;
    // A break after a "/" before a digit is none the text has of itself.
    QTest::newRow("longer than a line, years")
        << kReadOnly
        << QStringLiteral("/srv/archive/2026/2025/2024/2023/2022/2021/2020/2019/2018/2017/2016/2015/2014/2013/"
                          "2012/2011/2010/2009/Vellumory")
        << false;
}

void TestShellServices::pathInABoxStaysWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(bool, fitsALine);
    // The full text the box shows, with the path in place of %1.
    const QString explanation = text.arg(path);
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Vellumory is already running.");
    spec.explanation = explanation;
    // Marking the path here makes the box use a MessageText label; unmarked text keeps Qt's own
    // label, as the last test shows.
    spec.paths = {path};
    QMessageBox box;
    setUpMessageBox(box, spec);
    box.show();
    // Waiting until the box is shown gives the label a real width before its lines are read.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<MessageText*>();
    QVERIFY(label);
    QVERIFY(label->isVisible());

    // The lines as the box lays them out, each no wider than the box.
    const QStringList lines = label->lines();
    // The lines joined with "|" show where each break fell when a check fails.
    const QString shown = lines.join(QLatin1Char('|'));
    // Joined with nothing, the lines give back the exact text: wrapping neither adds nor drops a
    // character.
    QCOMPARE(lines.join(QString()), explanation);
    // More than one line, so there are breaks to check.
    QVERIFY2(lines.size() > 1, qPrintable(shown));
    const QFontMetricsF metrics(label->font());
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= label->contentsRect().width() + 1, qPrintable(shown));
    // A path that fits a line stands whole on one; a longer one breaks,
    // and only after a "/" (never its leading one).
    const QString fault = fx::pathLayoutFault(lines, path, fitsALine);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // A screen reader reads the text as it is, with nothing unseen in it.
    QCOMPARE(label->text(), explanation);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), explanation);
    // Covers the box and every object under it, not only the label.
    for (const QString& said : accessibleTexts(QAccessible::queryAccessibleInterface(&box)))
        QVERIFY2(!said.contains(QChar(0x2060)) && !said.contains(QChar(0x200B)), qPrintable(said));

    // A copy takes it as it is: all of it, or what the mouse selected.
    QTest::keySequence(label, QKeySequence::SelectAll);
    QTest::keySequence(label, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), explanation);
    const QRect area = label->contentsRect();
    // Dragging from just inside the top-left corner to the centre selects the start of the text.
    QTest::mousePress(label, Qt::LeftButton, {}, area.topLeft() + QPoint(1, 1));
    QTest::mouseMove(label, area.center());
    QTest::mouseRelease(label, Qt::LeftButton, {}, area.center());
    const QString selected = label->selection();
    // The selection must be a real part: not empty, shorter than the whole, and the text's own
    // beginning.
    QVERIFY2(!selected.isEmpty() && selected.size() < explanation.size() && explanation.startsWith(selected),
             qPrintable(selected));
    QTest::keySequence(label, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
}

void TestShellServices::unmarkedTextIsTheBoxsOwn()
{
    // A path nobody marked is text like any other: the box's own label shows
    // it, and nothing is added to it.
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Vellumory is already running.");
    spec.explanation = kRunning.arg(QStringLiteral("/home/mara/novel drafts/Vellumory"));
    QMessageBox box;
    setUpMessageBox(box, spec);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Without marked paths, no MessageText is created.
    QVERIFY(!box.findChild<MessageText*>());
    // Qt's message box names its informative label "qt_msgbox_informativelabel", and that label
    // shows the explanation unchanged.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), spec.explanation);
}

QTEST_MAIN(TestShellServices)
#include "test_shellservices.moc"
