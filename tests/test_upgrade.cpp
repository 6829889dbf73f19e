// Upgrade of a writer's main database at start: the reference content it
// holds is brought up to the shipped one, the writer's rows stay as they were;
// the one list of reference tables against the schema.

#include "appcore.h"
#include "database.h"
#include "dbmigrate.h"
#include "globals.h"
#include "testenv.h"
#include "vellumory.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kFixture = QStringLiteral(VLM_FIXTURES "/olddb");

// Reads the whole file as UTF-8 text; the open is checked so that a missing fixture file is
// reported.
QString readText(const QString& path)
{
    QFile f(path);
    VLM_CHECK(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// A main database as the first builds made theirs: that build's SQL text run
// into a new encrypted file, then the writer's work on it.
void makeOldDatabase(const QString& path)
{
    // The file is created encrypted with the program's database key, so the started program can
    // open it as its own main database.
    Database db;
    VLM_CHECK(db.open(path, Database::OpenMode::CreateIfMissing, Globals::DatabaseKey()));
    // Schema and reference scripts run in one transaction, and the writer's script runs only after
    // the commit.
    VLM_CHECK(db.begin());
    VLM_CHECK(db.execScript(readText(kFixture + "/schema.sql")));
    const QDir refs(kFixture + "/reference");
    // QDir::Name gives the reference scripts a fixed order on every run, so rows that depend on
    // earlier scripts always find them.
    for (const QString& name : refs.entryList({"*.sql"}, QDir::Files, QDir::Name))
        VLM_CHECK(db.execScript(readText(refs.filePath(name))));
    VLM_CHECK(db.commit());
    // VACUUM comes after the commit because SQLite refuses to vacuum inside an open transaction.
    VLM_CHECK(db.exec("VACUUM"));
    VLM_CHECK(db.execScript(readText(kFixture + "/writer.sql")));
}

// A dictionary file as the program creates it, with one entry of the writer.
void makeDictionary(const QString& path, const QByteArray& key, const QString& ddl, const QString& insert,
                    const QVariantList& values)
{
    // The key is passed straight to open, so each caller chooses how its dictionary file is
    // opened.
    Database db;
    VLM_CHECK(db.open(path, Database::OpenMode::CreateIfMissing, key));
    VLM_CHECK(db.exec(ddl));
    VLM_CHECK(db.exec(insert, values));
}

// Table names sorted by name, leaving out SQLite's internal sqlite_ tables such as
// sqlite_sequence, which AUTOINCREMENT creates; the sorting lets the result be compared with
// sorted lists.
QStringList tablesOf(Database& db)
{
    QStringList names;
    const QueryResult r = db.select(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (int i = 0; i < r.size(); ++i)
        names << r.text(i, "name");
    return names;
}

// Column names in declared order, each already quoted so rowsOf can paste the list into a SELECT
// unchanged.
QStringList columnsOf(Database& db, const QString& table)
{
    QStringList cols;
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    for (int i = 0; i < r.size(); ++i)
        cols << quoteIdentifier(r.text(i, "name"));
    return cols;
}

// Every row of a table in id order, the given columns only.
QList<QVariantList> rowsOf(Database& db, const QString& table, const QStringList& cols, const QString& where = {})
{
    // The where text goes in raw between the table and ORDER BY, and ORDER BY id means every table
    // read here must have an id column; an empty where reads all rows.
    const QueryResult r = db.select(
        QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY id").arg(cols.join(','), quoteIdentifier(table), where));
    VLM_CHECK(r.ok);
    return r.rows;
}

// Joins the first value of each row with commas; for example, rows starting with 3 and 5 give
// "3,5". Callers use it as an IN list, so the first column must be the id, and no rows give an
// empty string.
QString idList(const QList<QVariantList>& rows)
{
    QStringList ids;
    for (const QVariantList& row : rows)
        ids << row.value(0).toString();
    return ids.join(',');
}

// The SysSettings value stored under the caption, as text.
QString setting(Database& db, const QString& caption)
{
    return db.selectValue("SELECT value FROM SysSettings WHERE caption=?", {caption}).toString();
}

} // namespace

// QTEST_MAIN runs these slots; each slot named with _data fills the rows that its same-named test
// slot fetches, one run per row.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void olderDataFolderGainsReferenceContentKeepingTheWritersWork();
    void newerReferenceContentIsUsedAsItIs();
    void onlyTheProgramsOwnSchemaIsUpgraded_data();
    void onlyTheProgramsOwnSchemaIsUpgraded();
    void failedUpgradeLeavesTheFileAsItWas_data();
    void failedUpgradeLeavesTheFileAsItWas();
    void referenceListAgreesWithTheSchema();
    void shippedDatabaseRecordsTheProgramsReferenceVersion();
};

void TestUpgrade::olderDataFolderGainsReferenceContentKeepingTheWritersWork()
{
    TestEnv env;
    // The folder must exist before the old files are written into it, because the program has not
    // started yet to create it.
    QVERIFY(QDir().mkpath(env.folder()));
    makeOldDatabase(env.file("Vellumory.db"));
    // The writer's edit of a built-in entry and an entry of the writer's own.
    makeDictionary(env.file("SystemDictionaryVLM.db"), Globals::DatabaseKey(),
                   R"(CREATE TABLE "Dictionary" ("id" Integer NOT NULL PRIMARY KEY AUTOINCREMENT, "caption" Text,
                      "content" Text, "fldName" Text, CONSTRAINT "unique_id" UNIQUE ("id"),
                      CONSTRAINT "unique_fldName" UNIQUE ("fldName")))",
                   "INSERT INTO Dictionary (fldName, caption, content) VALUES (?, ?, ?)",
                   {"IdeaPlot", "Plot: my way", "<p>My own words about the plot.</p>"});
    // Unlike the system dictionary, the user dictionary has defCaption and defContent columns, so
    // each dictionary is created with its own DDL.
    makeDictionary(env.file("UserDictionaryVLM.db"), {},
                   R"(CREATE TABLE "Dictionary" ("id" Integer NOT NULL PRIMARY KEY AUTOINCREMENT, "caption" Text,
                      "content" Text, "fldName" Text, "defContent" Text, "defCaption" Text,
                      CONSTRAINT "unique_id" UNIQUE ("id"), CONSTRAINT "unique_fldName" UNIQUE ("fldName")))",
                   "INSERT INTO Dictionary (fldName, caption, content, defCaption, defContent) VALUES (?, ?, ?, ?, ?)",
                   {"Lighthouses", "Lighthouses", "<p>Notes.</p>", "Lighthouses", "<p>Notes.</p>"});
    // Hashes of both dictionary files, so that the end of the test can prove the upgrade left them
    // byte for byte as they were.
    const QByteArray systemDictionary = fileHash(env.file("SystemDictionaryVLM.db"));
    const QByteArray userDictionary = fileHash(env.file("UserDictionaryVLM.db"));

    // The writer's tables as they were, and the reference rows they point at.
    QMap<QString, QStringList> oldColumns;
    // Only writer tables are snapshotted, keyed by table; reference tables are expected to be
    // replaced and are checked against the shipped file instead.
    QMap<QString, QList<QVariantList>> oldRows;
    QList<QVariantList> pointedAt;
    // Resolves the reference rows that Idea 3 points at through its four foreign ids. If replacing
    // the reference rows changed what an id means, the captions read after the upgrade would
    // differ.
    const QString pointedSql = "SELECT (SELECT caption FROM ContentGenre WHERE id=i.GenreIDExternal), "
                               "(SELECT caption FROM ContentGenre WHERE id=i.GenreIDInternal), "
                               "(SELECT Content FROM POV WHERE id=i.povIDPerson), "
                               "(SELECT Content FROM POV WHERE id=i.povIDTense) FROM Idea i WHERE id=3";
    {
        Database old;
        QVERIFY(old.open(env.file("Vellumory.db"), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
        // The old file records no reference version, which recordedVersion reports as 0, so the
        // start must upgrade it.
        QCOMPARE(ReferenceContent::recordedVersion(old), qint64(0));
        for (const QString& table : tablesOf(old)) {
            if (ReferenceContent::tables().contains(table))
                continue;
            oldColumns[table] = columnsOf(old, table);
            oldRows[table] = rowsOf(old, table, oldColumns[table]);
        }
        pointedAt = old.select(pointedSql).rows;
        // Guards the later comparison: if the lookup found nothing before the upgrade, an equal
        // empty result afterwards would prove nothing.
        QVERIFY(!pointedAt.value(0).value(0).toString().isEmpty());
    }
    // Sanity checks on the fixture itself, two Idea rows and twenty skeleton cells, so that the
    // counts asserted later mean what they say.
    QCOMPARE(oldRows["Idea"].size(), 2);
    QCOMPARE(oldRows["FCSkeletons"].size(), 20);

    QVERIFY(env.start());
    // A successful upgrade shows no message box; the two log lines prove that it ran and finished.
    QCOMPARE(env.modal.records.size(), 0);
    QVERIFY(env.log.contains("db must be updated"));
    QVERIFY(env.log.contains("db was updated"));
    Database& db = *Globals::db;

    // The writer's rows, value for value. Only the seeded tables gain rows.
    for (auto it = oldRows.cbegin(); it != oldRows.cend(); ++it) {
        const QString& table = it.key();
        const QString ids = idList(it.value());
        // Old rows are looked up by their old ids, so shipped rows added to a seeded table do not
        // disturb the comparison; an empty table gives WHERE 0, which selects nothing and matches
        // the empty list.
        QCOMPARE(rowsOf(db, table, oldColumns[table], ids.isEmpty() ? "WHERE 0" : "WHERE id IN (" + ids + ")"),
                 it.value());
        // Only FCSkeletons and SysSettings receive shipped rows; every other writer table must
        // keep exactly its old row count.
        const bool seeded = table == "FCSkeletons" || table == "SysSettings";
        if (!seeded)
            QCOMPARE(db.selectValue("SELECT count(*) FROM " + quoteIdentifier(table)).toInt(), it.value().size());
    }
    QCOMPARE(db.select(pointedSql).rows, pointedAt);
    // The writer's SES_Formula value of 2 survives, and seeding the shipped settings must not add
    // a second row under that caption.
    QCOMPARE(setting(db, "SES_Formula"), QString("2"));
    QCOMPARE(db.selectValue("SELECT count(*) FROM SysSettings WHERE caption='SES_Formula'").toInt(), 1);
    QCOMPARE(ReferenceContent::recordedVersion(db), ReferenceContent::programVersion());
    QCOMPARE(db.selectValue("SELECT count(*) FROM SysSettings WHERE caption='ReferenceVersion'").toInt(), 1);

    // Every reference row and built-in entry as shipped.
    Database shipped;
    QVERIFY(shipped.open(App::shippedDbPath(), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    // Columns come from the shipped file, and each reference table must be non-empty there, so an
    // empty pair of tables cannot pass as equal.
    for (const QString& table : ReferenceContent::tables()) {
        const QStringList cols = columnsOf(shipped, table);
        const QList<QVariantList> want = rowsOf(shipped, table, cols);
        QVERIFY2(!want.isEmpty(), qPrintable(table));
        QVERIFY2(rowsOf(db, table, cols) == want, qPrintable(table));
    }
    // Exactly one built-in IdeaPlot entry in the main database after the upgrade.
    QVERIFY(db.selectValue("SELECT count(*) FROM Dictionary WHERE fldName='IdeaPlot'").toInt() == 1);

    // Skeletons: the genre the writer saved keeps the writer's twenty cells,
    // every other shipped genre comes as shipped.
    QCOMPARE(db.selectValue("SELECT count(*) FROM FCSkeletons WHERE ContentGenre_id=1").toInt(), 20);
    // All twenty cells saved for genre 1 keep the writer's captions rather than being replaced by
    // shipped cells.
    QCOMPARE(db.selectValue("SELECT count(*) FROM FCSkeletons WHERE ContentGenre_id=1 AND caption LIKE 'My own cell%'")
                 .toInt(),
             20);
    // No id column, so cells are compared by content alone, still in id order; the 100 shipped
    // cells of the other genres must arrive unchanged.
    const QStringList cellCols{"ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption"};
    const QList<QVariantList> shippedOthers = rowsOf(shipped, "FCSkeletons", cellCols, "WHERE ContentGenre_id<>1");
    QCOMPARE(shippedOthers.size(), 100);
    QCOMPARE(rowsOf(db, "FCSkeletons", cellCols, "WHERE ContentGenre_id<>1"), shippedOthers);

    // The rewritten file must pass SQLite's integrity and foreign-key checks and carry schema
    // version 11.
    QCOMPARE(db.selectValue("PRAGMA integrity_check").toString(), QString("ok"));
    QVERIFY(db.select("PRAGMA foreign_key_check").isEmpty());
    QCOMPARE(db.selectValue("PRAGMA user_version").toInt(), 11);
    QCOMPARE(fileHash(env.file("SystemDictionaryVLM.db")), systemDictionary);
    QCOMPARE(fileHash(env.file("UserDictionaryVLM.db")), userDictionary);
    // After the upgrade the program loads the writer's current project, id 3.
    QCOMPARE(Globals::vlm->CurrentProjectID, 3);

    // The next start finds nothing to do.
    env.log.clear();
    // A second start on the upgraded file must find its versions current and neither upgrade nor
    // show any box.
    QVERIFY(env.start());
    QVERIFY(!env.log.contains("db must be updated"));
    QCOMPARE(env.modal.records.size(), 0);
}

void TestUpgrade::newerReferenceContentIsUsedAsItIs()
{
    TestEnv env;
    QVERIFY(env.start());
    // A reference version one above the program's, as a newer program would have recorded it.
    const qint64 newer = ReferenceContent::programVersion() + 1;
    QVERIFY(Globals::db->exec("UPDATE SysSettings SET value=? WHERE caption='ReferenceVersion'", {newer}));
    // Changes to reference rows that an upgrade would undo, so their survival shows that no
    // upgrade ran.
    QVERIFY(Globals::db->exec("UPDATE Quadrants SET quadrant='As a newer program wrote it' WHERE id=1"));
    QVERIFY(Globals::db->exec("DELETE FROM Sources WHERE id=2"));
    // Globals are reset before the file is hashed, and again before the final hash.
    TestEnv::resetGlobals();
    const QByteArray before = fileHash(env.file("Vellumory.db"));

    env.log.clear();
    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);
    QVERIFY(!env.log.contains("db must be updated"));
    // The log names both numbers, the recorded version and the program's version.
    QVERIFY(
        env.log.contains(QStringLiteral("db holds reference content %1, newer than this program's %2: used as it is")
                             .arg(newer)
                             .arg(ReferenceContent::programVersion())));
    QCOMPARE(Globals::db->selectValue("SELECT quadrant FROM Quadrants WHERE id=1").toString(),
             QString("As a newer program wrote it"));
    QCOMPARE(Globals::db->selectValue("SELECT count(*) FROM Sources").toInt(), 1);
    TestEnv::resetGlobals();
    // Using the file as it is means not writing it at all: the bytes must be identical.
    QCOMPARE(fileHash(env.file("Vellumory.db")), before);
}

void TestUpgrade::onlyTheProgramsOwnSchemaIsUpgraded_data()
{
    // The schema version of the file and the reference version it records
    // (-1: none, 0: older, 1: the program's own, 2: newer).
    QTest::addColumn<int>("schema");
    // Stored as programVersion() - 1 + recorded; for example, with a program version of 5, row
    // values 0, 1 and 2 store 4, 5 and 6, and -1 deletes the row.
    QTest::addColumn<int>("recorded");
    QTest::addColumn<bool>("upgraded");
    // Schema 12 is newer than the program's 11 and is never upgraded, whatever its reference
    // version.
    QTest::newRow("newer schema, no reference version") << 12 << -1 << false;
    QTest::newRow("newer schema, older reference version") << 12 << 0 << false;
    QTest::newRow("newer schema, newer reference version") << 12 << 2 << false;
    // With schema 11, only a missing or older reference version triggers an upgrade.
    QTest::newRow("own schema, no reference version") << 11 << -1 << true;
    QTest::newRow("own schema, older reference version") << 11 << 0 << true;
    QTest::newRow("own schema, own reference version") << 11 << 1 << false;
    QTest::newRow("own schema, newer reference version") << 11 << 2 << false;
    // An older schema is always upgraded, even when its reference content is newer.
    QTest::newRow("older schema, no reference version") << 10 << -1 << true;
    QTest::newRow("older schema, newer reference version") << 10 << 2 << true;
}

void TestUpgrade::onlyTheProgramsOwnSchemaIsUpgraded()
{
    QFETCH(int, schema);
    QFETCH(int, recorded);
    QFETCH(bool, upgraded);
    TestEnv env;
    QVERIFY(env.start());
    Database& made = *Globals::db;
    // What a newer program may have done to the reference tables: a row
    // added, a row changed; and a writer's row that points at the new row.
    QVERIFY(made.exec("INSERT INTO ContentGenre (id, caption) VALUES (900, 'A genre a newer program added')"));
    QVERIFY(made.exec("UPDATE Quadrants SET quadrant='As a newer program wrote it' WHERE id=1"));
    QVERIFY(made.exec("INSERT INTO Idea (title, GenreIDExternal) VALUES ('My novel', 900)"));
    const qint64 idea = made.lastInsertRowId();
    const qint64 own = ReferenceContent::programVersion();
    if (recorded < 0)
        QVERIFY(made.exec("DELETE FROM SysSettings WHERE caption='ReferenceVersion'"));
    else
        QVERIFY(made.exec("UPDATE SysSettings SET value=? WHERE caption='ReferenceVersion'", {own - 1 + recorded}));
    QVERIFY(made.exec(QString("PRAGMA user_version = %1").arg(schema)));
    TestEnv::resetGlobals();
    const QByteArray before = fileHash(env.file("Vellumory.db"));

    env.log.clear();
    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);
    Database& db = *Globals::db;
    QCOMPARE(env.log.contains("db must be updated"), upgraded);
    // Either way the writer's Idea keeps its title and its GenreIDExternal of 900, even when an
    // upgrade removes genre 900.
    QCOMPARE(db.selectValue("SELECT title FROM Idea WHERE id=?", {idea}).toString(), QString("My novel"));
    QCOMPARE(db.selectValue("SELECT GenreIDExternal FROM Idea WHERE id=?", {idea}).toInt(), 900);
    const QString genre = db.selectValue("SELECT caption FROM ContentGenre WHERE id=900").toString();
    const QString quadrant = db.selectValue("SELECT quadrant FROM Quadrants WHERE id=1").toString();
    // When upgraded, row 900 is gone, the quadrant is restored, and the schema rises to at least
    // 11 (10 becomes 11, 11 stays), with the program's reference version recorded.
    if (upgraded) {
        QCOMPARE(genre, QString());
        QVERIFY(quadrant != QString("As a newer program wrote it"));
        QCOMPARE(db.selectValue("PRAGMA user_version").toInt(), std::max(schema, 11));
        QCOMPARE(ReferenceContent::recordedVersion(db), own);
        return;
    }
    // Used as it is: the newer program's rows, and the file byte for byte.
    QCOMPARE(genre, QString("A genre a newer program added"));
    QCOMPARE(quadrant, QString("As a newer program wrote it"));
    QCOMPARE(db.selectValue("PRAGMA user_version").toInt(), schema);
    if (schema > 11)
        QVERIFY(env.log.contains(
            QString("db has schema version %1, newer than this program's 11: used as it is").arg(schema)));
    if (recorded > 1)
        QVERIFY(env.log.contains(QString("db holds reference content %1, newer than this program's %2: used as it is")
                                     .arg(own + 1)
                                     .arg(own)));
    // Exactly one "used as it is" line for each newer version; for example, schema 12 with
    // recorded 2 gives two lines, and schema 11 with recorded 1 gives none. The $ anchors the
    // match at the end of each log line.
    QCOMPARE(env.log.filter(QRegularExpression("used as it is$")).size(),
             (schema > 11 ? 1 : 0) + (recorded > 1 ? 1 : 0));
    TestEnv::resetGlobals();
    QCOMPARE(fileHash(env.file("Vellumory.db")), before);
}

void TestUpgrade::failedUpgradeLeavesTheFileAsItWas_data()
{
    // A trigger of the file refuses one step of the upgrade, after tables and
    // columns were added and reference rows replaced before it.
    QTest::addColumn<QString>("refusal");
    // RAISE(ABORT) inside a trigger makes SQLite abort the statement with the given message, which
    // here fails the upgrade partway through.
    QTest::newRow("replacing reference rows")
        << "CREATE TRIGGER refuse BEFORE DELETE ON Quadrants BEGIN SELECT RAISE(ABORT, 'the disk said no'); END;";
    QTest::newRow("adding shipped settings")
        << "CREATE TRIGGER refuse BEFORE INSERT ON SysSettings BEGIN SELECT RAISE(ABORT, 'the disk said no'); END;";
}

void TestUpgrade::failedUpgradeLeavesTheFileAsItWas()
{
    QFETCH(QString, refusal);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.folder()));
    {
        Database old;
        QVERIFY(old.open(env.file("Vellumory.db"), Database::OpenMode::CreateIfMissing, Globals::DatabaseKey()));
        // A file with schema 11 and no ReferenceVersion setting, which a start must try to
        // upgrade.
        QVERIFY(old.execScript(R"(
            CREATE TABLE Idea (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, currentproject INTEGER DEFAULT 0);
            CREATE TABLE SysSettings (id INTEGER PRIMARY KEY AUTOINCREMENT, caption TEXT, value TEXT);
            CREATE TABLE Quadrants (id INTEGER PRIMARY KEY AUTOINCREMENT, quadrant TEXT);
            INSERT INTO Quadrants (id, quadrant) VALUES (1, 'old');
            INSERT INTO Idea (title, currentproject) VALUES ('Kept', 1);
            PRAGMA user_version = 11;
        )"));
        QVERIFY(old.exec(refusal));
    }
    const QByteArray before = fileHash(env.file("Vellumory.db"));

    // The failure is expected to show exactly one message box.
    env.modal.expectBoxes(1);
    // The start fails and the application ends, without any project loaded.
    QVERIFY(!env.start());
    QVERIFY(env.app->hasEnded());
    QCOMPARE(env.modal.messages(), QStringList{"Couldn't bring the database up to date!"});
    // The box passes on SQLite's trigger message and tells the writer their data is unchanged.
    QVERIFY2(env.modal.records[0].explanation.contains("the disk said no"),
             qPrintable(env.modal.records[0].explanation));
    QVERIFY(env.modal.records[0].explanation.contains("Your data has not been changed."));
    QVERIFY(env.log.contains("db couldn't be updated"));
    QVERIFY(!Globals::vlm);
    TestEnv::resetGlobals();

    QCOMPARE(fileHash(env.file("Vellumory.db")), before);
    // A rollback journal left behind could be replayed later; none may remain.
    QVERIFY(!QFile::exists(env.file("Vellumory.db-journal")));
    Database db;
    QVERIFY(db.open(env.file("Vellumory.db"), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    // Tables, the three Idea columns, the old quadrant and the empty SysSettings all show that
    // every earlier step of the upgrade was rolled back.
    QCOMPARE(tablesOf(db), QStringList({"Idea", "Quadrants", "SysSettings"}));
    QCOMPARE(columnsOf(db, "Idea").size(), 3);
    QCOMPARE(db.selectValue("SELECT quadrant FROM Quadrants").toString(), QString("old"));
    QCOMPARE(db.selectValue("SELECT count(*) FROM SysSettings").toInt(), 0);
}

void TestUpgrade::referenceListAgreesWithTheSchema()
{
    // schema.sql declares the writer tables first, then, under its banner,
    // the reference tables.
    QStringList writer, reference;
    bool inReference = false;
    // Only lines that begin with CREATE TABLE and a double-quoted name count; a table declared any
    // other way is not seen.
    static const QRegularExpression create(R"re(^CREATE TABLE "(\w+)")re");
    for (const QString& line : readText(VLM_DB_SOURCE_DIR "/schema.sql").split('\n')) {
        // Every CREATE TABLE line after the banner, and none before it, is counted as a reference
        // table.
        if (line.startsWith("-- Reference tables"))
            inReference = true;
        const auto m = create.match(line);
        if (m.hasMatch())
            (inReference ? reference : writer) << m.captured(1);
    }
    // An empty writer list would mean the parse matched nothing, and the later comparisons would
    // then prove little.
    QVERIFY(!writer.isEmpty());
    QStringList listed = ReferenceContent::tables();
    // The reference list must hold no duplicates, since sorting and comparing would not reveal
    // them.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    listed.sort();
    reference.sort();
    QCOMPARE(listed, reference);

    // The seeded tables are writer tables; reference SQL fills no other.
    QSet<QString> filled;
    // A seeded table gets shipped rows but keeps the writer's rows, so it must never be a
    // reference table, which would be wholly replaced.
    for (const ReferenceContent::SeededTable& s : ReferenceContent::seededTables()) {
        QVERIFY2(writer.contains(s.table), qPrintable(s.table));
        filled << s.table;
    }
    for (const QString& t : listed)
        filled << t;
    // Quotes around the table name are optional; each INSERT in the reference scripts must target
    // a reference or seeded table.
    static const QRegularExpression insert(R"re(INSERT INTO "?(\w+)"?)re");
    const QDir refs(VLM_DB_SOURCE_DIR "/reference");
    for (const QString& name : refs.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        auto it = insert.globalMatch(readText(refs.filePath(name)));
        while (it.hasNext()) {
            const QString table = it.next().captured(1);
            QVERIFY2(filled.contains(table), qPrintable(name + ": " + table));
        }
    }

    // And the shipped database has exactly the tables of the schema.
    Database shipped;
    QVERIFY(shipped.open(App::shippedDbPath(), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    QStringList all = writer + reference;
    all.sort();
    // tablesOf leaves out sqlite_ tables, so only the schema's declared tables are compared.
    QCOMPARE(tablesOf(shipped), all);
}

void TestUpgrade::shippedDatabaseRecordsTheProgramsReferenceVersion()
{
    Database shipped;
    QVERIFY(shipped.open(App::shippedDbPath(), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()));
    QVERIFY(ReferenceContent::programVersion() > 0);
    // setting returns text, so the program's version is compared as its decimal string.
    QCOMPARE(setting(shipped, "ReferenceVersion"), QString::number(ReferenceContent::programVersion()));
    QCOMPARE(shipped.selectValue("SELECT count(*) FROM SysSettings WHERE caption='ReferenceVersion'").toInt(), 1);
    // The shipped file carries the program's own schema version, 11, and a positive reference
    // version recorded exactly once.
    QCOMPARE(shipped.selectValue("PRAGMA user_version").toInt(), 11);
}

QTEST_MAIN(TestUpgrade)
#include "test_upgrade.moc"
