// The idea exchange file: the exact file of a small idea, the round trip
// between databases whose ids overlap (also for an idea that was itself
// imported, for copied avatars and for plan scenes), files the import must
// refuse without changing a byte of the database, and an import stopped at
// any point, or cancelled in its progress window, that changes none either.
// The checks of the chosen file before it is read, and its reading, are those
// of both exchange imports: they run here for the scene-with-tropes file too.

#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "ideaexchange.h"
#include "importfile.h"
#include "myfunctions.h"
#include "testenv.h"
#include "tropesexchange.h"
#include "workprogress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using IdeaExchange::ImportResult;

using fx::readFile;
using fx::withMember;
using fx::writeFile;

namespace {

// After a refused import: the boxes shown begin with `shown` (plain boxes by
// their message, caution boxes as message " | " explanation), no transaction
// is left open and the database file is byte for byte as it was.
void checkRefused(const RecordingModal& modal, const QStringList& shown, const QString& dbFile,
                  const QByteArray& before)
{
    QStringList seen;
    for (const ModalRecord& r : modal.records)
        if (r.kind == "plain")
            seen << r.message;
        else if (r.kind == "caution")
            seen << r.message + " | " + r.explanation;
    QCOMPARE(seen.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(seen[i].startsWith(shown[i]), qPrintable(seen[i]));
    QVERIFY(!Globals::db->inTransaction());
    QCOMPARE(fileHash(dbFile), before);
}

bool run(Database& db, const QStringList& statements)
{
    for (const QString& s : statements)
        if (!db.exec(s)) {
            qWarning() << s << db.lastError();
            return false;
        }
    return true;
}

// Idea 2 of a database that has been used: a filler idea before it, a scene
// whose origin id is stale (it came in by an import and collides with the
// filler's scene 1), a plan scene without one, a copied avatar that shares its
// source's origin id, and an avatar imported from elsewhere.
constexpr qint64 kFixtureIdea = 2;
bool fillFixture(Database& db)
{
    return run(
        db,
        {
            "INSERT INTO Idea (id, title, whatif, created, modified, currentproject) VALUES "
            "(1, 'Filler', 'x', '2023-01-01 10:00:00', '2023-01-01 10:00:00', 0)",
            "INSERT INTO Idea (id, title, whatif, incitingincident, protagonist, created, modified, currentproject, premise) "
            "VALUES (2, 'The Lighthouse''s Keeper', 'What if the light\ngoes out?', 'A storm', NULL, "
            "'2023-03-02 14:05:00', '2023-03-04 09:05:03', 1, 'Grüße \"quoted\" \\ back')",
            "INSERT INTO Scenes (id, Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap, idOrigin) VALUES "
            "(1, 1, 'filler scene', 1, 1, 0, 1), (2, 1, 'filler scene 2', 1, 2, 0, 2)",
            "INSERT INTO Scenes (id, Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap, idOrigin) VALUES "
            "(3, 2, 'Arrival', 2, 1, 0, 3), (4, 2, 'Storm', 1, 3, 0, 1), "
            "(5, 2, 'Plan: It''s late', NULL, NULL, 1, 0)",
            "INSERT INTO Scenes (id, Idea_id, caption, Quadrants_id, FiveCommandments_id, idOrigin, SES) VALUES "
            "(6, 2, 'Rescue', 1, 3, 6, 'line one\nline two')",
            "INSERT INTO TPPC (id, Scenes_id, tppcevent, tppccategory, tppccontent, tphow) VALUES "
            "(1, 1, 'filler tp', 1, '', '00'), (2, 3, 'tp arrival 1', 2, 'door', '10'), (3, 4, 'tp storm', 2, '', '11'), "
            "(4, 5, 'pc plan', 1, '', '00'), (5, 6, 'tp rescue', 2, NULL, '01'), (6, 3, 'tp arrival 2', 1, '', '00')",
            "INSERT INTO Avatar (id, Idea_id, idOrigin, AvatarName, AvatarRole_id, AvatarAge) VALUES "
            "(1, 1, 1, 'Filler avatar', 1, ''), (2, 2, 2, 'Mara', 1, '34'), (3, 2, 2, 'Mara (copy)', 2, '34'), "
            "(4, 2, 9, 'Tom O''Neil', 3, NULL)",
            "INSERT INTO AvatarArchetype (id, Avatar_id, CharacterArchetype_id, category) VALUES "
            "(1, 1, 1, 'filler'), (2, 2, 3, 'Desire'), (3, 3, 5, 'Gift'), (4, 4, 7, 'Shadow'), (5, 2, 8, 'Wound')",
        });
}

// Rows that were in the database before an import, to show they stay as they were.
bool fillOverlapping(Database& db)
{
    QStringList s{
        "INSERT INTO Idea (id, title, whatif, currentproject) VALUES (1, 'B one', 'b', 1), (2, 'B two', 'b', 0)"};
    for (int i = 1; i <= 8; ++i) {
        s << QStringLiteral("INSERT INTO Scenes (id, Idea_id, caption, idOrigin) VALUES (%1, %2, 'B scene %1', %1)")
                 .arg(i)
                 .arg(1 + i % 2);
        s << QStringLiteral("INSERT INTO TPPC (id, Scenes_id, tppcevent) VALUES (%1, %2, 'B tp %1')").arg(i).arg(9 - i);
        s << QStringLiteral("INSERT INTO Avatar (id, Idea_id, idOrigin, AvatarName) VALUES (%1, %2, %1, 'B avatar %1')")
                 .arg(i)
                 .arg(1 + i % 2);
        s << QStringLiteral("INSERT INTO AvatarArchetype (id, Avatar_id, category) VALUES (%1, %2, 'B arch %1')")
                 .arg(i)
                 .arg(9 - i);
    }
    return run(db, s);
}

const char* const kTables[] = {"Idea", "Scenes", "TPPC", "Avatar", "AvatarArchetype"};

// Every row of the five tables with id up to a bound per table.
QList<QVariantList> rowsUpTo(Database& db, const QList<qint64>& bounds)
{
    QList<QVariantList> out;
    for (int t = 0; t < 5; ++t) {
        const QueryResult r = db.select(QStringLiteral("SELECT * FROM %1 WHERE id<=? ORDER BY id").arg(kTables[t]),
                                        {bounds[t]});
        out << QVariantList{kTables[t], r.ok, r.size()};
        for (const QVariantList& row : r.rows)
            out << row;
    }
    return out;
}

QList<qint64> maxIds(Database& db)
{
    QList<qint64> out;
    for (const char* t : kTables)
        out << db.select(QStringLiteral("SELECT ifnull(max(id), 0) AS m FROM %1").arg(t)).integer(0, "m");
    return out;
}

// What hangs under what, by the texts of one idea: "scene caption > tp event"
// and "avatar name > archetype category", sorted.
QStringList links(Database& db, qint64 ideaId)
{
    QStringList out;
    const QueryResult tp = db.select(
        "SELECT Scenes.caption AS a, TPPC.tppcevent AS b FROM Scenes JOIN TPPC ON TPPC.Scenes_id = Scenes.id "
        "WHERE Scenes.Idea_id=?",
        {ideaId});
    const QueryResult ar = db.select(
        "SELECT Avatar.AvatarName AS a, AvatarArchetype.category AS b FROM Avatar JOIN AvatarArchetype ON "
        "AvatarArchetype.Avatar_id = Avatar.id WHERE Avatar.Idea_id=?",
        {ideaId});
    for (const QueryResult* r : {&tp, &ar})
        for (int i = 0; i < r->size(); ++i)
            out << r->text(i, "a") + " > " + r->text(i, "b");
    const QueryResult scenes = db.select("SELECT caption FROM Scenes WHERE Idea_id=?", {ideaId});
    const QueryResult avatars = db.select("SELECT AvatarName FROM Avatar WHERE Idea_id=?", {ideaId});
    out << QStringLiteral("%1 scenes, %2 avatars").arg(scenes.size()).arg(avatars.size());
    out.sort();
    return out;
}

qint64 countOf(Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.select(sql, params).rows.value(0).value(0).toLongLong();
}

QString fixturePath(const QString& name)
{
    return QDir(QStringLiteral(VLM_FIXTURES)).filePath(name);
}

} // namespace

class TestIdeaExchange : public QObject {
    Q_OBJECT
private slots:
    void exportWritesTheExactFile();
    void exportWritesNothingOnFailure_data();
    void exportWritesNothingOnFailure();
    void proposedFileName_data();
    void proposedFileName();
    void roundTripBetweenOverlappingDatabases();
    void importTwiceAndReExportKeepLinks();
    void importReadsAnyJsonSpelling();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void importStoppedAtAnyReportChangesNothing();
    void cancelInTheProgressWindow_data();
    void cancelInTheProgressWindow();
    void filesRefusedBeforeTheirImport_data();
    void filesRefusedBeforeTheirImport();
    void fileIsReadInPiecesThatCanStop();

private:
    QTemporaryDir m_tmp;
};

void TestIdeaExchange::exportWritesTheExactFile()
{
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(fillFixture(*Globals::db));
    const QString out = m_tmp.filePath("golden.js");
    env.modal.fileAnswers << out;
    // The field's text names the file and fills the message; the content
    // comes from the stored row.
    const QString title = QStringLiteral("Keeper: draft 2/3");
    env.modal.expectBoxes(1);
    QVERIFY(IdeaExchange::ExportIdea(nullptr, kFixtureIdea, title));

    const QByteArray written = readFile(out);
    if (qEnvironmentVariableIsSet("VLM_WRITE_GOLDEN"))
        QVERIFY(writeFile(fixturePath("idea_exchange.js"), written));
    QCOMPARE(written, readFile(fixturePath("idea_exchange.js")));

    const QList<ModalRecord> saves = env.modal.ofKind("save");
    QCOMPARE(saves.size(), 1);
    const QString proposed = QFileInfo(saves[0].explanation).fileName();
    QVERIFY2(proposed.startsWith("Vellumory 'Keeper- draft 2-3' ") && proposed.endsWith(".js"), qPrintable(proposed));
    QCOMPARE(saves[0].button, QString()); // no file-type filter
    QCOMPARE(env.modal.ofKind("caution").size(), 1);
    QCOMPARE(env.modal.records.last().message, QStringLiteral("Success: Idea was exported"));
    QCOMPARE(env.modal.records.last().explanation, "Your idea '" + title + "' has been exported.");

    // An idea without scenes and avatars keeps the four members, empty.
    QVERIFY(Globals::db->exec("INSERT INTO Idea (id, title) VALUES (3, 'Bare')"));
    QString error;
    const QJsonObject bare = QJsonDocument::fromJson(IdeaExchange::BuildIdeaExchange(*Globals::db, 3, &error)).object();
    QCOMPARE(bare.keys(), QStringList({"Avatar", "AvatarArchetype", "Idea", "Scenes", "TPPC"}));
    for (const char* k : {"Scenes", "TPPC", "Avatar", "AvatarArchetype"})
        QCOMPARE(bare.value(k), QJsonValue(QString()));

    // Every character is written as the JSON writer of the framework writes
    // it: control characters, quotes and backslashes escaped, the rest as
    // UTF-8.
    QString every;
    for (char16_t c = 1; c < 0x80; ++c)
        every += QChar(c);
    every += QStringLiteral("Grüße – 日本 🎭");
    QVERIFY(Globals::db->exec("UPDATE Idea SET title=? WHERE id=3", {every}));
    const QByteArray file = IdeaExchange::BuildIdeaExchange(*Globals::db, 3, &error);
    QCOMPARE(file, QJsonDocument::fromJson(file).toJson(QJsonDocument::Compact) + '\n');
    QVERIFY(file.contains(every.mid(0x5c).toUtf8()));
}

void TestIdeaExchange::exportWritesNothingOnFailure_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("idea");
    QTest::addColumn<QString>("breakWith"); // SQL run before the export
    QTest::addColumn<bool>("answerDialog");
    QTest::addColumn<QString>("target");    // relative to the temporary folder
    QTest::addColumn<QStringList>("shown"); // kind: message | explanation

    QTest::newRow("empty title") << "" << kFixtureIdea << "" << true << "a.js"
                                 << QStringList{
                                        "caution: Failure: Couldn't export idea! | Please enter a (working) title"};
    QTest::newRow("blank title passes, dialog cancelled")
        << " " << kFixtureIdea << "" << false << "a.js" << QStringList{};
    QTest::newRow("last query fails") << "T" << kFixtureIdea << "DROP TABLE AvatarArchetype" << true << "a.js"
                                      << QStringList{"plain: Error: no such table: AvatarArchetype | "};
    QTest::newRow("idea deleted meanwhile")
        << "T" << qint64(99) << "" << true << "a.js"
        << QStringList{"caution: Failure: Couldn't export idea! | The idea is no longer in the database."};
    QTest::newRow("file cannot be written")
        << "T" << kFixtureIdea << "" << true << "no/such/folder/a.js"
        << QStringList{"caution: Failure: Couldn't export idea! | The file @path could not be written: "};
}

void TestIdeaExchange::exportWritesNothingOnFailure()
{
    QFETCH(QString, title);
    QFETCH(qint64, idea);
    QFETCH(QString, breakWith);
    QFETCH(bool, answerDialog);
    QFETCH(QString, target);
    QFETCH(QStringList, shown);
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(fillFixture(*Globals::db));
    if (!breakWith.isEmpty())
        QVERIFY(Globals::db->exec(breakWith));
    const QString out = m_tmp.filePath(target);
    QFile::remove(out);
    if (answerDialog)
        env.modal.fileAnswers << out;
    env.modal.expectBoxes(shown.size());

    QVERIFY(!IdeaExchange::ExportIdea(nullptr, idea, title));

    QVERIFY(!QFile::exists(out));
    QStringList seen;
    for (const ModalRecord& r : env.modal.records)
        if (r.kind != "save")
            seen << r.kind + ": " + r.message + " | " + r.explanation;
    QCOMPARE(seen.size(), shown.size());
    // A box about the file names it, and keeps it whole.
    const QString named = QDir::toNativeSeparators(out);
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(seen[i].startsWith(QString(shown[i]).replace("@path", named)), qPrintable(seen[i]));
    for (const MessageDialogSpec& spec : env.modal.dialogSpecs)
        QCOMPARE(spec.paths, spec.explanation.contains(named) ? QStringList{named} : QStringList{});
    // No dialog after a failed query or a missing idea.
    if (!breakWith.isEmpty() || idea != kFixtureIdea || title.isEmpty())
        QCOMPARE(env.modal.ofKind("save").size(), 0);
}

void TestIdeaExchange::proposedFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QLocale us(QLocale::English, QLocale::UnitedStates), de(QLocale::German, QLocale::Germany);
    // The abbreviated date, as the Foolscap page writes it.
    QTest::newRow("abbreviated date, English") << "Keeper" << us << "Vellumory 'Keeper' Mar 2, 2023 9-5-3.js";
    QTest::newRow("abbreviated date, German") << "Keeper" << de << "Vellumory 'Keeper' 2. März 2023 9-5-3.js";
    QTest::newRow("separators in the title")
        << "a/b\\c:d*e?f\"g<h>i|j\nk" << de << "Vellumory 'a-b-c-d-e-f-g-h-i-j-k' 2. März 2023 9-5-3.js";
    QTest::newRow("quotes and blanks stay") << "  It's  " << de << "Vellumory '  It's  ' 2. März 2023 9-5-3.js";
}

void TestIdeaExchange::proposedFileName()
{
    QFETCH(QString, title);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2023, 3, 2), QTime(9, 5, 3));
    QCOMPARE(IdeaExchange::ProposedFileName(title, when, locale), expected);

    // A long title is shortened, whole characters only, to fit 255 bytes.
    const QString longName = IdeaExchange::ProposedFileName(QString(200, QChar(0x00FC)) + "🎭", when, locale);
    QVERIFY(longName.toUtf8().size() <= 255);
    QVERIFY(longName.endsWith("' " + MyFunctions::AbbreviatedDate(when.date(), locale) + " 9-5-3.js"));
    QVERIFY(!longName.back().isHighSurrogate());
}

void TestIdeaExchange::roundTripBetweenOverlappingDatabases()
{
    TestEnv env;
    QVERIFY(env.start());
    // The exporting database: a copy of the fresh one, used for a while.
    const QString sourcePath = m_tmp.filePath("source.db");
    QFile::remove(sourcePath);
    Database source;
    QVERIFY(fx::openCopyOfMain(sourcePath, source));
    QVERIFY(fillFixture(source));
    QString error;
    const QByteArray file = IdeaExchange::BuildIdeaExchange(source, kFixtureIdea, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));

    // The importing database holds rows whose ids are the file's link values.
    Database& db = *Globals::db;
    QVERIFY(fillOverlapping(db));
    const QList<qint64> bounds = maxIds(db);
    const QList<QVariantList> before = rowsUpTo(db, bounds);
    const QString path = m_tmp.filePath("roundtrip.js");
    QVERIFY(writeFile(path, file));
    env.modal.fileAnswers << path;
    env.modal.expectBoxes(1);

    const qint64 id = IdeaExchange::ImportIdea(nullptr);

    QCOMPARE(env.modal.messages(), QStringList{"Success: Idea was imported!"});
    QCOMPARE(env.modal.records.first().kind, QStringLiteral("open"));
    QVERIFY(id > bounds[0]);
    QCOMPARE(links(db, id), links(source, kFixtureIdea));
    QCOMPARE(links(db, id).size(), 10); // 5 turning points, 4 archetypes and the count line
    QCOMPARE(rowsUpTo(db, bounds), before);
    // Every new row hangs under new rows only; the idea is not current.
    QCOMPARE(countOf(db, "SELECT count(*) FROM Scenes WHERE id>? AND Idea_id<>?", {bounds[1], id}), 0);
    QCOMPARE(countOf(db, "SELECT count(*) FROM TPPC WHERE id>? AND Scenes_id<=?", {bounds[2], bounds[1]}), 0);
    QCOMPARE(countOf(db, "SELECT count(*) FROM Avatar WHERE id>? AND Idea_id<>?", {bounds[3], id}), 0);
    QCOMPARE(countOf(db, "SELECT count(*) FROM AvatarArchetype WHERE id>? AND Avatar_id<=?", {bounds[4], bounds[3]}),
             0);
    QCOMPARE(countOf(db, "SELECT count(*) FROM Idea WHERE currentproject=1"), 1);
    QCOMPARE(countOf(db, "SELECT currentproject FROM Idea WHERE id=?", {id}), 0);
    // Everything else comes over as stored, in scene order.
    const QueryResult idea = db.select("SELECT title, whatif, premise, created, modified FROM Idea WHERE id=?", {id});
    QCOMPARE(idea.rows.value(0),
             (QVariantList{"The Lighthouse's Keeper", "What if the light\ngoes out?", "Grüße \"quoted\" \\ back",
                           "2023-03-02 14:05:00", "2023-03-04 09:05:03"}));
    const QueryResult scenes = db.select("SELECT caption, Quadrants_id, SES FROM Scenes WHERE Idea_id=? ORDER BY id",
                                         {id});
    QCOMPARE(scenes.size(), 4);
    QCOMPARE(scenes.text(0, "caption"), QStringLiteral("Plan: It's late"));
    QVERIFY(scenes.value(0, "Quadrants_id").isNull());
    QCOMPARE(scenes.text(2, "SES"), QStringLiteral("line one\nline two"));
}

void TestIdeaExchange::importTwiceAndReExportKeepLinks()
{
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QVERIFY(fillFixture(db));
    QString error;
    const QByteArray file = IdeaExchange::BuildIdeaExchange(db, kFixtureIdea, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const QStringList expected = links(db, kFixtureIdea);

    const ImportResult first = IdeaExchange::ImportIdeaExchange(db, file);
    const ImportResult second = IdeaExchange::ImportIdeaExchange(db, file);
    QVERIFY2(first.ok() && second.ok(), qPrintable(first.error + second.error));
    QVERIFY(first.ideaId != second.ideaId);
    QCOMPARE(links(db, first.ideaId), expected);
    QCOMPARE(links(db, second.ideaId), expected);
    QCOMPARE(QList<int>(std::begin(second.rows), std::end(second.rows)), (QList<int>{1, 4, 5, 3, 4}));

    // The imported rows keep the exporting database's origin ids, which are
    // not their keys here; their export and import must still keep every link.
    QVERIFY(countOf(db, "SELECT count(*) FROM Scenes WHERE Idea_id=? AND idOrigin<>id", {second.ideaId}) > 0);
    const QByteArray again = IdeaExchange::BuildIdeaExchange(db, second.ideaId, &error);
    QVERIFY2(!again.isEmpty(), qPrintable(error));
    const ImportResult third = IdeaExchange::ImportIdeaExchange(db, again);
    QVERIFY2(third.ok(), qPrintable(third.error));
    QCOMPARE(links(db, third.ideaId), expected);
    QCOMPARE(links(db, first.ideaId), expected);
    QCOMPARE(links(db, kFixtureIdea), expected);
    QCOMPARE(env.modal.records.size(), 0); // the lower level shows nothing
}

void TestIdeaExchange::importReadsAnyJsonSpelling()
{
    // The exporter's compact file, the same indented, and the same with
    // every character outside printable ASCII, every quote and every slash
    // written as an escape (upper-case hex, surrogate pairs) and blanks
    // around the punctuation: one and the same idea.
    const QByteArray golden = readFile(fixturePath("idea_exchange.js"));
    const QJsonObject members = QJsonDocument::fromJson(golden).object();
    QByteArray escaped = " {\r\n";
    auto string = [&](const QString& text) {
        escaped += '"';
        for (const QChar c : text) {
            if (c == QLatin1Char('/'))
                escaped += "\\/";
            else if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\'))
                escaped += char(c.unicode());
            else
                escaped += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        }
        escaped += '"';
    };
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it != members.begin())
            escaped += " ,\n";
        string(it.key());
        escaped += " :\t";
        string(it.value().toString() + QStringLiteral("-- 🎭"));
    }
    escaped += "\n}\n";
    QCOMPARE(QJsonDocument::fromJson(escaped).object().value("Idea").toString(),
             members.value("Idea").toString() + QStringLiteral("-- 🎭"));

    // A member of another kind, with commas, brackets and quotes of its own,
    // sends the file to the framework's parser; it is no member named twice.
    const QJsonObject other{{"a", QJsonArray{1, QJsonObject{{"b", 2}, {"c", "\\\",}]"}}}}, {"d", 3}};
    const QList<QByteArray> spellings{golden, QJsonDocument(members).toJson(QJsonDocument::Indented),
                                      withMember(golden, "Other", other),
                                      QByteArray(escaped).replace("-- \\uD83C\\uDFAD", "")};
    QVERIFY(!spellings.last().contains("uD83C"));
    QList<int> counts;
    for (const QByteArray& file : spellings) {
        TestEnv env;
        QVERIFY(env.start());
        Database& db = *Globals::db;
        const IdeaExchange::ImportResult r = IdeaExchange::ImportIdeaExchange(db, file);
        QVERIFY2(r.ok(), qPrintable(r.table + ": " + r.error));
        QCOMPARE(db.select("SELECT premise FROM Idea WHERE id=?", {r.ideaId}).text(0, "premise"),
                 QStringLiteral("Grüße \"quoted\" \\ back"));
        const QList<int> rows(std::begin(r.rows), std::end(r.rows));
        if (counts.isEmpty())
            counts = rows;
        QCOMPARE(rows, counts);
        QVERIFY(rows.at(1) > 0 && rows.at(2) > 0);
    }
    // A surrogate pair decodes to its one character: the script then holds
    // text after its last statement, which the script reader refuses.
    TestEnv env;
    QVERIFY(env.start());
    const IdeaExchange::ImportResult r = IdeaExchange::ImportIdeaExchange(*Globals::db, escaped);
    QCOMPARE(r.status, IdeaExchange::ImportResult::Status::TableFailed);
    QVERIFY2(r.error.contains("line"), qPrintable(r.error));
}

void TestIdeaExchange::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("file");   // empty: the open dialog is cancelled
    QTest::addColumn<QStringList>("shown"); // beginnings of the texts shown, in order

    const QByteArray good = readFile(fixturePath("idea_exchange.js"));
    QVERIFY(!good.isEmpty());
    const QString notFormat = "Ooops - the format of the input file is not correct!";
    const QString notInput = "Ooops - this seems not to be the correct input!";
    auto corrupt = [](const QString& table, const QString& reason) {
        return QStringList{"DB Error: " + reason,
                           "Error while importing | Import for table '" + table + "' seems to be corrupt."};
    };
    const QString scene = "INSERT INTO \"Scenes\" (\"id\", \"caption\", \"idOrigin\") VALUES (NULL, 'x', 4);\n";

    QTest::newRow("cancelled") << QByteArray() << QStringList{};
    QTest::newRow("not JSON") << good.left(good.size() / 2) << QStringList{notFormat};
    QTest::newRow("blank file") << QByteArray("\n") << QStringList{notFormat};
    QTest::newRow("an array") << QByteArray("[\"Idea\", \"Scenes\", \"TPPC\"]\n") << QStringList{notInput};
    QTest::newRow("lacks TPPC") << withMember(good, "TPPC", QJsonValue::Undefined) << QStringList{notInput};
    QTest::newRow("lacks Idea") << withMember(good, "Idea", QJsonValue::Undefined) << QStringList{notInput};
    QTest::newRow("no idea row") << withMember(good, "Idea", "") << corrupt("Idea", "the member holds no idea");
    QTest::newRow("two idea rows") << withMember(
                                          good, "Idea",
                                          QJsonDocument::fromJson(good).object().value("Idea").toString().repeated(2))
                                   << corrupt("Idea", "the member holds 2 ideas, not one");
    QTest::newRow("member not text") << withMember(good, "Scenes", 5)
                                     << corrupt("Scenes", "the member \"Scenes\" does not hold text");
    QTest::newRow("constraint at the last table")
        << withMember(good, "AvatarArchetype",
                      "INSERT INTO \"AvatarArchetype\" (\"id\", \"Avatar_id\", \"nosuch\") VALUES (NULL, 2, 1);\n")
        << corrupt("AvatarArchetype", "table AvatarArchetype has no column named nosuch");
    QTest::newRow("turning point of no scene in the file")
        << withMember(good, "TPPC",
                      "INSERT INTO \"TPPC\" (\"id\", \"Scenes_id\", \"tppcevent\") VALUES (NULL, 1, 'stray');\n")
        << corrupt("TPPC", "row 1 names Scenes 1 in Scenes_id, which is no row of table Scenes in the file");
    QTest::newRow("archetype without link")
        << withMember(good, "AvatarArchetype",
                      "INSERT INTO \"AvatarArchetype\" (\"id\", \"category\") VALUES (NULL, 'x');\n")
        << corrupt("AvatarArchetype", "row 1 names Avatar nothing in Avatar_id");
    QTest::newRow("a DROP") << withMember(good, "Scenes", scene + "DROP TABLE \"Idea\";\n")
                            << corrupt("Scenes", "INSERT script refused at line 2: a statement must begin with");
    QTest::newRow("an ATTACH") << withMember(good, "TPPC", "ATTACH DATABASE '/tmp/x.db' AS x;\n")
                               << corrupt("TPPC", "INSERT script refused at line 1");
    QTest::newRow("a PRAGMA") << withMember(good, "Avatar", "PRAGMA writable_schema = 1;\n")
                              << corrupt("Avatar", "INSERT script refused at line 1");
    QTest::newRow("an explicit id")
        << withMember(good, "Scenes", scene + "INSERT INTO \"Scenes\" (\"id\", \"caption\") VALUES (1, 'y');\n")
        << corrupt("Scenes", "INSERT script refused at line 2: the column \"id\" must be NULL");
    QTest::newRow("a foreign table")
        << withMember(good, "Avatar", "INSERT INTO \"Dictionary\" (\"id\", \"fldName\") VALUES (NULL, 'x');\n")
        << corrupt("Avatar",
                   "INSERT script refused at line 1: the statement is for table \"Dictionary\", not \"Avatar\"");
    QTest::newRow("whole number beyond 64 bits")
        << withMember(
               good, "Scenes",
               "INSERT INTO \"Scenes\" (\"id\", \"caption\", \"idOrigin\") VALUES (NULL, 'x', 99999999999999999999999999);\n")
        << corrupt("Scenes",
                   "INSERT script refused at line 1: the whole number 99999999999999999999999999 does not fit 64 bits");
    // Escapes the exporter never writes: a surrogate without its partner.
    QVERIFY(good.contains("s Keeper'"));
    QTest::newRow("unpaired surrogate escape")
        << QByteArray(good).replace("s Keeper'", "s Keeper\\ud800'")
        << corrupt("Idea", "INSERT script refused at line 1: the script contains the unpaired surrogate \\ud800");
    QTest::newRow("surrogate escapes in the wrong order")
        << QByteArray(good).replace("s Keeper'", "s Keeper\\uDC00\\uD83C'")
        << corrupt("Idea", "INSERT script refused at line 1: the script contains the unpaired surrogate \\udc00");
    QTest::newRow("the schema table") << withMember(
                                             good, "Idea",
                                             "INSERT INTO \"sqlite_master\" (\"id\", \"sql\") VALUES (NULL, 'x');\n")
                                      << corrupt("Idea", "INSERT script refused at line 1");
}

void TestIdeaExchange::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(fillOverlapping(*Globals::db));
    const QString dbFile = Globals::db->path();
    const QByteArray before = fileHash(dbFile);
    if (!file.isEmpty()) {
        const QString path = m_tmp.filePath("refused.js");
        QVERIFY(writeFile(path, file));
        env.modal.fileAnswers << path;
    }
    env.modal.expectBoxes(shown.size());

    QCOMPARE(IdeaExchange::ImportIdea(nullptr), 0);

    checkRefused(env.modal, shown, dbFile, before);
}

void TestIdeaExchange::importStoppedAtAnyReportChangesNothing()
{
    // Told to stop at its first report, its second, and so on: every import
    // that stops changes no byte of the database, until one that is never
    // told to stop goes through.
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QVERIFY(fillFixture(db));
    QString error;
    const QByteArray file = IdeaExchange::BuildIdeaExchange(db, kFixtureIdea, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const QByteArray before = fileHash(db.path());
    int stopAt = 1;
    for (;; ++stopAt) {
        fx::StoppingProgress stopping(stopAt);
        const QList<int>& steps = stopping.reported;
        const ImportResult r = IdeaExchange::ImportIdeaExchange(db, file, &stopping.progress);
        QVERIFY(!steps.isEmpty());
        QVERIFY2(std::is_sorted(steps.cbegin(), steps.cend()), qPrintable(QString::number(stopAt)));
        if (r.status == ImportResult::Status::Imported) {
            // Every report came, the last one at the end.
            QCOMPARE(steps.size(), stopAt - 1);
            QCOMPARE(steps.last(), WorkProgress::kSteps);
            QCOMPARE(links(db, r.ideaId), links(db, kFixtureIdea));
            break;
        }
        QCOMPARE(r.status, ImportResult::Status::Cancelled);
        QCOMPARE(steps.size(), stopAt);
        QCOMPARE(r.ideaId, 0);
        QCOMPARE(r.table, QString());
        QVERIFY(!db.inTransaction());
        QCOMPARE(fileHash(db.path()), before);
    }
    // A report before each of the 17 rows and at the start of each piece.
    QVERIFY2(stopAt > 17, qPrintable(QString::number(stopAt)));
}

void TestIdeaExchange::cancelInTheProgressWindow_data()
{
    QTest::addColumn<int>("cancelAt"); // the progress value at which Cancel is pressed; -1: never
    QTest::newRow("before the file is read") << 0;
    QTest::newRow("at the first rows") << 1;
    QTest::newRow("half-way") << WorkProgress::kSteps / 2;
    QTest::newRow("after the last row, before the commit") << WorkProgress::kSteps;
    QTest::newRow("not cancelled") << -1;
}

void TestIdeaExchange::cancelInTheProgressWindow()
{
    // An idea larger than the database's page cache: its pages would reach
    // the file before the commit, and a rollback would write them back in
    // other bytes (every page is encrypted with a fresh IV).
    QFETCH(int, cancelAt);
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QVERIFY(fillFixture(db));
    QVERIFY(db.exec("INSERT INTO Scenes (Idea_id, caption, SES, idOrigin) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                    "SELECT 2, 'bulk ' || i, hex(zeroblob(2000)), 1000 + i FROM n"));
    QVERIFY(db.exec("INSERT INTO TPPC (Scenes_id, tppcevent, tppccontent) SELECT id, 'tp of ' || caption, SES "
                    "FROM Scenes WHERE caption LIKE 'bulk %'"));
    QString error;
    const QByteArray file = IdeaExchange::BuildIdeaExchange(db, kFixtureIdea, &error);
    QVERIFY2(file.size() > 8 * 1024 * 1024, qPrintable(error));
    const QString path = m_tmp.filePath("large.js");
    QVERIFY(writeFile(path, file));
    const QByteArray before = fileHash(db.path());
    const QList<qint64> bounds = maxIds(db);
    QSignalSpy changed(Globals::events(), &GlobalsEvents::ideasChanged);
    env.modal.fileAnswers << path;
    env.modal.cancelProgressAt = cancelAt;
    if (cancelAt < 0)
        env.modal.expectBoxes(1);

    const qint64 id = IdeaExchange::ImportIdea(nullptr);

    // One window, its steps in order, over the whole import.
    const QList<ModalRecord> windows = env.modal.ofKind("progress");
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0].message, QStringLiteral("Importing the idea …"));
    QCOMPARE(windows[0].explanation, QString::number(WorkProgress::kSteps));
    const QList<int>& steps = env.modal.progressValues;
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    QVERIFY(!db.inTransaction());
    if (cancelAt < 0) {
        QVERIFY(id > bounds[0]);
        QCOMPARE(steps.last(), WorkProgress::kSteps);
        QCOMPARE(env.modal.messages(), QStringList{"Success: Idea was imported!"});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(links(db, id), links(db, kFixtureIdea));
        return;
    }
    // Cancelled: no message, nothing new, the file as it was.
    QCOMPARE(id, 0);
    QVERIFY(steps.last() >= cancelAt);
    QCOMPARE(env.modal.messages(), QStringList());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(fileHash(db.path()), before);
    QCOMPARE(maxIds(db), bounds);
}

namespace {

// What the chosen path is.
enum class Chosen {
    Bytes,       // a file that holds the bytes
    Pipe,        // a named pipe that nobody writes to
    ZeroLink,    // a symbolic link to /dev/zero
    Folder,      // a folder
    BeyondLimit, // a file one byte larger than the limit (sparse: it takes no room)
    BrokenLink   // a symbolic link to a file that is not there
};

} // namespace

void TestIdeaExchange::filesRefusedBeforeTheirImport_data()
{
    QTest::addColumn<bool>("tropes"); // the scene-with-tropes import; otherwise the idea import
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("shown"); // beginnings of the texts shown, in order

    const QStringList notFormat{"Ooops - the format of the input file is not correct!"};
    const QStringList tooLarge{"Error while importing | The file @path is larger than 256 MB"};
    // The same member again at the end, empty: where the last one wins, the
    // idea loses its archetypes and the scene its tropes without a word.
    auto twice = [](const QByteArray& file, const QByteArray& member) {
        QByteArray out = file.trimmed();
        out.chop(1);
        return out + ",\"" + member + "\":\"\"}\n";
    };
    for (const bool tropes : {false, true}) {
        const QByteArray good = readFile(fixturePath(tropes ? "tropes_exchange.js" : "idea_exchange.js"));
        QVERIFY(!good.isEmpty());
        const QByteArray last = tropes ? "TropeTropes" : "AvatarArchetype";
        const QByteArray first = tropes ? "TropeScenes" : "Idea";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(((tropes ? "tropes: " : "idea: ") + QByteArray(name)).constData()) << tropes;
        };
        row("a named pipe") << int(Chosen::Pipe) << QByteArray() << notFormat;
        row("a link to /dev/zero") << int(Chosen::ZeroLink) << QByteArray() << notFormat;
        row("a folder") << int(Chosen::Folder) << QByteArray() << notFormat;
        row("beyond the limit") << int(Chosen::BeyondLimit) << QByteArray() << tooLarge;
        row("a link to nothing") << int(Chosen::BrokenLink) << QByteArray()
                                 << QStringList{
                                        "Error while importing | The file @path could not be read: No such file"};
        row("a member twice") << int(Chosen::Bytes) << twice(good, last) << notFormat;
        row("the first member twice, spelled another way")
            << int(Chosen::Bytes)
            << twice(good, "\\u" + QByteArray::number(first.at(0), 16).rightJustified(4, '0') + first.mid(1))
            << notFormat;
        // A member that holds no text leaves the file to the framework's parser.
        const QJsonObject other{{"a", QJsonArray{1, 2}}, {"b", "{\"x\", 'y'}"}};
        row("a member twice, beside one that is no text")
            << int(Chosen::Bytes) << twice(withMember(good, "Other", other), last) << notFormat;
    }
}

void TestIdeaExchange::filesRefusedBeforeTheirImport()
{
    QFETCH(bool, tropes);
    QFETCH(int, chosen);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(fillOverlapping(*Globals::db));
    const QString dbFile = Globals::db->path();
    const QByteArray before = fileHash(dbFile);
    QTemporaryDir tmp;
    QString path = tmp.filePath("chosen.js");
    switch (Chosen(chosen)) {
    case Chosen::Bytes:
        QVERIFY(writeFile(path, file));
        break;
    case Chosen::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Chosen::ZeroLink:
        QVERIFY(QFile::link("/dev/zero", path));
        break;
    case Chosen::Folder:
        path = tmp.path();
        break;
    case Chosen::BeyondLimit: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(ImportFile::kLargestFile + 1));
        break;
    }
    case Chosen::BrokenLink:
        QVERIFY(QFile::link(tmp.filePath("gone.js"), path));
        break;
    }
    env.modal.fileAnswers << path;
    env.modal.expectBoxes(int(shown.size()));
    // A box about the file names it, and keeps it whole.
    const QString named = QDir::toNativeSeparators(path);
    for (QString& text : shown)
        text.replace("@path", named);

    if (tropes)
        QVERIFY(!TropesExchange::ImportScene(nullptr));
    else
        QCOMPARE(IdeaExchange::ImportIdea(nullptr), 0);

    checkRefused(env.modal, shown, dbFile, before);
    for (const MessageDialogSpec& spec : env.modal.dialogSpecs)
        QCOMPARE(spec.paths, spec.explanation.contains(named) ? QStringList{named} : QStringList{});
}

void TestIdeaExchange::fileIsReadInPiecesThatCanStop()
{
    // Told to stop at its first report, its second, and so on, the reading
    // ends there without the file's bytes; the reports come while the file
    // is read, so that the window's Cancel works from the start.
    QTemporaryDir tmp;
    const QString path = tmp.filePath("large.js");
    QByteArray file(40 * 1024 * 1024, 'x');
    for (qsizetype i = 0; i < file.size(); i += 4093)
        file[i] = char('a' + i % 26);
    QVERIFY(writeFile(path, file));
    QString error;
    for (int stopAt = 1;; ++stopAt) {
        fx::StoppingProgress stopping(stopAt);
        const QList<int>& steps = stopping.reported;
        QByteArray bytes;
        const ImportFile::Outcome outcome = ImportFile::read(path, stopping.progress, bytes, &error);
        QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
        if (outcome == ImportFile::Outcome::Ran) {
            QVERIFY(bytes == file);
            QCOMPARE(steps.size(), stopAt - 1);
            QCOMPARE(steps.last(), WorkProgress::kSteps);
            // Several reports on the way, not one at the end.
            QVERIFY2(stopAt > 5, qPrintable(QString::number(stopAt)));
            break;
        }
        QCOMPARE(outcome, ImportFile::Outcome::Cancelled);
        QCOMPARE(steps.size(), stopAt);
        QVERIFY(bytes.isEmpty());
    }

    // A file of the largest size is read whole (sparse: it takes no room).
    QFile largest(tmp.filePath("largest.js"));
    QVERIFY(largest.open(QIODevice::WriteOnly) && largest.resize(ImportFile::kLargestFile));
    largest.close();
    WorkProgress quiet;
    QByteArray bytes;
    QCOMPARE(ImportFile::read(largest.fileName(), quiet, bytes, &error), ImportFile::Outcome::Ran);
    QCOMPARE(bytes.size(), ImportFile::kLargestFile);
}

QTEST_MAIN(TestIdeaExchange)
#include "test_ideaexchange.moc"
