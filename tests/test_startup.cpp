// Start-up: the three databases, their installation and failures, the schema
// upgrade, the scrambler, the state object and uncaught exceptions.

#include "afterfirstframe.h"
#include "appcore.h"
#include "apperror.h"
#include "buildsettings.h"
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "instancelock.h"
#include "messagetext.h"
#include "myfunctions.h"
#include "testenv.h"
#include "vellumory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace {
QByteArray head16(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.read(16);
}

const QByteArray kPlainHeader("SQLite format 3\0", 16);

// A lock of the database held by another process until the test kills it.
constexpr int kUntilKilled = std::numeric_limits<int>::max();

const QStringList kDatabaseFiles{"Vellumory.db", "SystemDictionaryVLM.db", "UserDictionaryVLM.db"};

// The box that tells the writer that the data folder takes no write.
const QString kUnwritable("Vellumory can't store anything in its data folder!");

// The local sockets in a folder.
QStringList socketsIn(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::Hidden)) {
        struct stat st;
        if (::lstat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
            found << fi.fileName();
    }
    return found;
}

// Sets an environment variable for its span (an empty value: unset).
class EnvFor {
public:
    EnvFor(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_before = qgetenv(name);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvFor()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

// Everything under a folder with the bytes of each file.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString& path : fx::everythingIn(folder)) {
        const QString full = QDir(folder).filePath(path);
        contents.insert(path, QFileInfo(full).isDir() ? QByteArray("(folder)") : fileHash(full));
    }
    return contents;
}

QStringList pageFilesIn(const QStringList& paths)
{
    return paths.filter(QRegularExpression(QStringLiteral("(^|/)vellumory-[^/]*\\.html$")));
}

// What the program child (tests/end/program_child.cpp) says at the end of
// its start-up, and when it has heard another copy.
const QByteArray kReady("ready");
const QByteArray kHeard("heard another copy");

// The program (or the program child, VLM_PROGRAM_CHILD) on a data folder,
// with temporary and runtime folders of the test's own. What it writes on
// stdout and stderr is read in the order it was written.
class ProgramRun {
public:
    ProgramRun(const QString& dataHome, const QString& temp, const QString& runtime)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_DATA_HOME", dataHome);
        e.insert("TMPDIR", temp);
        e.insert("XDG_RUNTIME_DIR", runtime);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.remove("VELLUMORY_EXIT_WHEN_SHOWN");
        m_process.setProcessEnvironment(e);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        fx::endsWithTheTest(m_process);
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    void quitWhenShown()
    {
        QProcessEnvironment e = m_process.processEnvironment();
        e.insert("VELLUMORY_EXIT_WHEN_SHOWN", "1");
        m_process.setProcessEnvironment(e);
    }
    // The program starts with these signals ignored, as nohup or a shell's
    // background job leaves them.
    void startIgnoring(QList<int> ignored)
    {
        fx::endsWithTheTest(m_process, [ignored] {
            for (const int sig : ignored)
                ::signal(sig, SIG_IGN);
        });
    }
    bool start(const QString& binary, const QStringList& args = {})
    {
        m_process.start(binary, args);
        return m_process.waitForStarted();
    }
    // Whether the program has written the line (its log goes to stderr as
    // well), from the `from`-th byte of what it wrote on.
    bool said(const QByteArray& line, qsizetype from = 0)
    {
        m_output += m_process.readAll();
        return m_output.mid(from).split('\n').contains(line);
    }
    // Waits until the program child has written the line, or the word it
    // says once the line would have come (`word`, written after the wait
    // began), or has ended, however long a loaded machine takes; whether it
    // wrote the line. A reworded line thus fails the test as soon as the
    // child has said all it had to say, with what it said.
    bool waitToSay(const QByteArray& line, const QByteArray& word = kReady)
    {
        said({});
        const qsizetype from = m_output.size();
        fx::waitFor(line.constData(),
                    [&] { return said(line) || said(word, from) || m_process.state() == QProcess::NotRunning; });
        return said(line);
    }
    bool signal(int sig) { return ::kill(pid_t(m_process.processId()), sig) == 0; }
    // True when the program ended by itself with exit code 0.
    bool endedCleanly()
    {
        return fx::waitForEnd(m_process) && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QProcess& process() { return m_process; }
    QByteArray output()
    {
        said({});
        return m_output;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// The last line of the start-up's log: the dictionaries are open.
const QByteArray kStartedUp("Try to open dbu-file on disk");

QVariant currentIdeaValue(const QString& dataFolder, const QString& column)
{
    Database db;
    if (!db.open(QDir(dataFolder).filePath("Vellumory.db"), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()))
        return QStringLiteral("(does not open)");
    return db.selectValue(QStringLiteral("SELECT %1 FROM Idea WHERE currentproject=1").arg(column));
}

QStringList columnsOf(Database& db, const QString& table)
{
    QStringList cols;
    const QueryResult r = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (int i = 0; i < r.size(); ++i)
        cols << r.text(i, QStringLiteral("name"));
    return cols;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartInstallsAndCreates();
    void dictionariesOpenOnceBeforeAnyInput_data();
    void dictionariesOpenOnceBeforeAnyInput();
    void secondStartCopiesNothing();
    void mainDatabaseThatDoesNotOpenIsLeftAlone_data();
    void mainDatabaseThatDoesNotOpenIsLeftAlone();
    void missingShippedCopyEndsBeforeAnyWindow();
    void unusableDataFolderEndsWithMessage();
    void existingDictionaryThatDoesNotOpenIsReported();
    void dictionaryThatCannotBeCreatedEndsStartUp();
    void dictionaryLeftWithoutTableIsUsable_data();
    void dictionaryLeftWithoutTableIsUsable();
    void emptyMainDatabaseIsSetUpAnewWithOneMessage();
    void busyDatabaseIsWaitedForBriefly_data();
    void busyDatabaseIsWaitedForBriefly();
    void secondCopyOnSameDataFolderIsRefused();
    void unwritableDataFolderIsToldAtOnce_data();
    void unwritableDataFolderIsToldAtOnce();
    void lockFileThatCannotBeCreatedIsReported_data();
    void lockFileThatCannotBeCreatedIsReported();
    void lockFileTheWriterCannotWriteStillLocks();
    void lockBoxesKeepTheirFolderWhole_data();
    void lockBoxesKeepTheirFolderWhole();
    void askingToFrontGoesThroughTheRuntimeFolder_data();
    void askingToFrontGoesThroughTheRuntimeFolder();
    void filesAreTheWritersOwn_data();
    void filesAreTheWritersOwn();
    void otherStagingModeSetsNoKey();
    void version10IsUpgradedKeepingRows();
    void scrambler_data();
    void scrambler();
    void databaseKeyIsTwelveCharacters();
    void stateObjectGenres_data();
    void stateObjectGenres();
    void stateObjectWithoutCurrentProject();
    void stateObjectReplacementNotifies();
    void currentProjectUpdate_data();
    void currentProjectUpdate();
    void msgPopChangedOnlyWithText();
    void deletingIdeaCascadesWithForeignKeysOn();
    void uncaughtExceptionReport();
    void alertReturnsTrueOnlyForAction();
    void programStartsOffscreenAndCreatesFiles();
    void signalEndsTheProgramAsQuit_data();
    void signalEndsTheProgramAsQuit();
    void endFromOutsideLeavesNothing_data();
    void endFromOutsideLeavesNothing();
    void signalIgnoredAtTheStartStaysIgnored_data();
    void signalIgnoredAtTheStartStaysIgnored();
    void killedRunLeavesNothingAfterTheNext();
    void dataFolderIsLetGoAfterTheDatabasesClose();
    void waitForALineEndsWhenTheChildHasSaidAll_data();
    void waitForALineEndsWhenTheChildHasSaidAll();
};

void TestStartup::firstStartInstallsAndCreates()
{
    TestEnv env;
    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);

    const QStringList expected = {
        "Staging-Mode: DEPLOYMENT",
        "Try to open db-file",
        "db-file doesn't exist, so fresh copy",
        "Create folder in ApplicationData",
        "Try to remove db-file so that copy doesn't run into an error",
        "While copying db-file, couldn't remove the db-file. Perhaps fresh install?",
        "Finally trying to copy the db-file",
        "Fresh install of db successful, trying to reconnect",
        "Staging-Mode: DEPLOYMENT",
        "Try to open db-file",
        "db-file exists",
        "Try to connect to db-file",
        "db is connected",
        "Staging-Mode: DEPLOYMENT",
        "Try to open dbs-file on disk",
        "dbs-file doesn't exist, so fresh copy",
        "Try to connect to dbs-file after creating fresh install",
        "Staging-Mode: DEPLOYMENT",
        "Try to open dbu-file on disk",
        "dbu-file doesn't exist, so fresh copy",
        "Try to connect to dbu-file after creating fresh install",
    };
    QCOMPARE(env.log, expected);

    for (const char* name : {"Vellumory.db", "SystemDictionaryVLM.db", "UserDictionaryVLM.db"})
        QVERIFY2(QFile::exists(env.file(name)), name);
    QVERIFY(head16(env.file("Vellumory.db")) != kPlainHeader);
    QVERIFY(head16(env.file("SystemDictionaryVLM.db")) != kPlainHeader);
    QCOMPARE(head16(env.file("UserDictionaryVLM.db")), kPlainHeader);

    QCOMPARE(Globals::db->select("PRAGMA user_version").integer(0, "user_version"), 11);
    QCOMPARE(env.app->CurrentUserVersion, 11);
    QCOMPARE(Globals::db->select("PRAGMA foreign_keys").integer(0, "foreign_keys"), 0);
    QCOMPARE(columnsOf(*Globals::dbs, "Dictionary"), QStringList({"id", "caption", "content", "fldName"}));
    QCOMPARE(columnsOf(*Globals::dbu, "Dictionary"),
             QStringList({"id", "caption", "content", "fldName", "defContent", "defCaption"}));
    // fldName is unique in both dictionaries.
    QVERIFY(Globals::dbu->exec("INSERT INTO Dictionary (fldName) VALUES ('k')"));
    QVERIFY(!Globals::dbu->exec("INSERT INTO Dictionary (fldName) VALUES ('k')"));
    QVERIFY(Globals::vlm);
    QCOMPARE(Globals::vlm->VersionDate, QString("02.03.2023"));
}

void TestStartup::dictionariesOpenOnceBeforeAnyInput_data()
{
    QTest::addColumn<bool>("typeFirst");
    QTest::newRow("the first frame comes first") << false;
    QTest::newRow("the writer types before the first frame") << true;
}

void TestStartup::dictionariesOpenOnceBeforeAnyInput()
{
    QFETCH(bool, typeFirst);
    TestEnv env;
    env.app = std::make_unique<App>();
    // The program's first step: the main database and the state object.
    QVERIFY(env.app->OpeningBeforeWindow());
    QVERIFY(Globals::db && Globals::db->isOpen());
    QVERIFY(Globals::vlm);
    QVERIFY(!env.log.contains("Try to open dbs-file on disk"));
    QVERIFY(!QFile::exists(env.file("SystemDictionaryVLM.db")));

    QWidget window;
    auto* field = new QLineEdit(&window);
    bool openWhenTyped = false;
    connect(field, &QLineEdit::textEdited, &window,
            [&openWhenTyped] { openWhenTyped = Globals::dbs && Globals::dbs->isOpen() && Globals::dbu->isOpen(); });
    auto* gate = new AfterFirstFrame(&window, [&env] { env.app->OpeningDictionaries(); });
    if (typeFirst) {
        // Input that reaches the program before the frame is handled only
        // once the dictionaries are open.
        QTest::keyClick(field, Qt::Key_A);
        QCOMPARE(field->text(), QString("a"));
        QVERIFY(openWhenTyped);
        QVERIFY(gate->done());
    }
    window.show();
    QTRY_VERIFY(gate->done());
    QTest::qWait(20);
    gate->run();
    // The second step, once: the start-up's own messages in its order.
    QCOMPARE(env.log.count("Try to open dbs-file on disk"), 1);
    QCOMPARE(env.log.count("Try to open dbu-file on disk"), 1);
    QVERIFY(env.log.indexOf("Try to open dbs-file on disk") > env.log.indexOf("db is connected"));
    QVERIFY(Globals::dbs->isOpen() && Globals::dbu->isOpen());
    QCOMPARE(columnsOf(*Globals::dbs, "Dictionary"), QStringList({"id", "caption", "content", "fldName"}));
    QVERIFY(env.modal.records.isEmpty());
    delete gate;
}

void TestStartup::secondStartCopiesNothing()
{
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title) VALUES ('kept')"));
    const QByteArray sys = fileHash(env.file("SystemDictionaryVLM.db"));
    env.log.clear();
    QVERIFY(env.start());
    QVERIFY(!env.log.contains("Finally trying to copy the db-file"));
    QVERIFY(!env.log.contains("dbs-file doesn't exist, so fresh copy"));
    QVERIFY(env.log.contains("dbs-file exists"));
    QVERIFY(env.log.contains("Try to connect to existing dbu-file"));
    QCOMPARE(Globals::db->select("SELECT count(*) AS n FROM Idea WHERE title='kept'").integer(0, "n"), 1);
    QCOMPARE(fileHash(env.file("SystemDictionaryVLM.db")), sys);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestStartup::mainDatabaseThatDoesNotOpenIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("other key") << "otherkey";
    QTest::newRow("unencrypted") << "plain";
}

void TestStartup::mainDatabaseThatDoesNotOpenIsLeftAlone()
{
    QFETCH(QString, kind);
    TestEnv env;
    QDir().mkpath(env.folder());
    const QString path = env.file("Vellumory.db");
    if (kind == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\x5a'));
    } else {
        Database other;
        QVERIFY(other.open(path, Database::OpenMode::CreateIfMissing,
                           kind == "otherkey" ? QByteArray("not the key") : QByteArray()));
        QVERIFY(other.exec("CREATE TABLE Idea (id INTEGER PRIMARY KEY, title TEXT)"));
        QVERIFY(other.exec("INSERT INTO Idea (title) VALUES ('years of work')"));
    }
    const QByteArray before = fileHash(path);
    env.modal.expectBoxes(1);
    QVERIFY(!env.start());
    QCOMPARE(env.modal.messages(), QStringList{"Kann Datenbank nicht öffnen!"});
    QCOMPARE(env.modal.quitCount, 1);
    QCOMPARE(fileHash(path), before);
    QVERIFY(!QFile::exists(env.file("SystemDictionaryVLM.db")));
    QVERIFY(!Globals::vlm);
}

void TestStartup::missingShippedCopyEndsBeforeAnyWindow()
{
    TestEnv env;
    QTemporaryDir emptyResources;
    const QByteArray saved = qgetenv("VELLUMORY_RESOURCES");
    qputenv("VELLUMORY_RESOURCES", emptyResources.path().toUtf8());
    env.modal.expectBoxes(1);
    const bool started = env.start();
    qputenv("VELLUMORY_RESOURCES", saved);
    QVERIFY(!started);
    QCOMPARE(env.modal.ofKind("caution").size(), 1);
    QCOMPARE(env.modal.records[0].message, QString("Fresh install: Couldn't copy db-file!"));
    QCOMPARE(env.modal.records[0].explanation, QString("Please contact ") + App::supportAddress());
    QCOMPARE(env.modal.quitCount, 1);
    QCOMPARE(env.log.last(), QString("Fresh install: db couldn't be copied: QUIT"));
    QVERIFY(!QFile::exists(env.file("Vellumory.db")));
    QVERIFY(QDir(env.folder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!Globals::vlm);
}

void TestStartup::unusableDataFolderEndsWithMessage()
{
    TestEnv env;
    // "Vellumory" is a file, so the folder cannot be made; the file stays.
    QFile blocker(env.folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("the writer's file");
    blocker.close();
    env.modal.expectBoxes(1);
    QVERIFY(!env.start());
    QCOMPARE(env.modal.messages(), QStringList{"Fresh install: Couldn't copy db-file!"});
    QCOMPARE(env.modal.quitCount, 1);
    QFile again(env.folder());
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("the writer's file"));
}

void TestStartup::existingDictionaryThatDoesNotOpenIsReported()
{
    TestEnv env;
    QVERIFY(env.start());
    Globals::dbs.reset();
    Globals::db.reset();
    QFile f(env.file("SystemDictionaryVLM.db"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, '\x11'));
    f.close();
    const QByteArray before = fileHash(env.file("SystemDictionaryVLM.db"));
    env.modal.expectBoxes(1);
    QVERIFY(env.start());
    QCOMPARE(env.modal.messages(), QStringList{"Can't connect to existing dbs"});
    QVERIFY(!Globals::dbs->isOpen());
    QVERIFY(Globals::dbu->isOpen());
    QVERIFY(Globals::vlm);
    QCOMPARE(fileHash(env.file("SystemDictionaryVLM.db")), before);
}

void TestStartup::dictionaryThatCannotBeCreatedEndsStartUp()
{
    TestEnv env;
    QVERIFY(env.start());
    TestEnv::resetGlobals();
    // The name the new user dictionary is built under is taken by a folder
    // that holds a file: it can be created by no one, whatever the rights of
    // the process.
    QVERIFY(QFile::remove(env.file("UserDictionaryVLM.db")));
    QVERIFY(QDir().mkpath(env.file("UserDictionaryVLM.db.part/inside")));
    env.log.clear();

    // The start-up's caller hands what reaches it to the report of uncaught
    // errors, as the program's main() does.
    env.app = std::make_unique<App>();
    bool reported = false;
    env.modal.expectBoxes(1);
    try {
        env.app->Opening();
    } catch (...) {
        reported = env.app->UnhandledException(std::current_exception());
    }
    QVERIFY(reported);
    QCOMPARE(env.modal.quitCount, 1);
    const QString text = env.modal.messages().value(0);
    QVERIFY2(text.startsWith("An error occurred. Stack: Can't create dbu-file "), qPrintable(text));
    QVERIFY(env.log.contains("dbu-file doesn't exist, so fresh copy"));
    QVERIFY(!env.log.contains("Try to connect to dbu-file after creating fresh install"));
    QVERIFY(!Globals::vlm);
}

void TestStartup::dictionaryLeftWithoutTableIsUsable_data()
{
    // What a start killed while creating a dictionary file may leave behind.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("left");
    QTest::newRow("dbs: file of no bytes") << "SystemDictionaryVLM.db"
                                           << "empty";
    QTest::newRow("dbs: database without the table") << "SystemDictionaryVLM.db"
                                                     << "notable";
    QTest::newRow("dbs: temporary file only") << "SystemDictionaryVLM.db"
                                              << "temp";
    QTest::newRow("dbu: file of no bytes") << "UserDictionaryVLM.db"
                                           << "empty";
    QTest::newRow("dbu: database without the table") << "UserDictionaryVLM.db"
                                                     << "notable";
}

void TestStartup::dictionaryLeftWithoutTableIsUsable()
{
    QFETCH(QString, file);
    QFETCH(QString, left);
    const bool system = file.startsWith("System");
    TestEnv env;
    QVERIFY(env.start());
    TestEnv::resetGlobals();
    const QString path = env.file(file);
    QVERIFY(QFile::remove(path));
    if (left == "empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (left == "notable") {
        Database d;
        QVERIFY(d.open(path, Database::OpenMode::CreateIfMissing, system ? Globals::DatabaseKey() : QByteArray()));
        QVERIFY(d.exec("PRAGMA user_version = 1"));
    } else {
        QFile f(path + ".part");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, '\x33'));
    }

    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);
    Database& dict = system ? *Globals::dbs : *Globals::dbu;
    QVERIFY(dict.isOpen());
    QStringList expected{"id", "caption", "content", "fldName"};
    if (!system)
        expected << "defContent"
                 << "defCaption";
    QCOMPARE(columnsOf(dict, "Dictionary"), expected);
    QVERIFY(dict.exec("INSERT INTO Dictionary (fldName, caption, content) VALUES ('Q1', 'c', 'text')"));
    QCOMPARE(dict.selectValue("SELECT content FROM dictionary WHERE fldName=?", {"Q1"}).toString(), QString("text"));
    QVERIFY(!QFile::exists(path + ".part"));
    // The repaired file keeps its table and entry through the next start.
    QVERIFY(env.start());
    QCOMPARE((system ? Globals::dbs : Globals::dbu)->selectValue("SELECT count(*) FROM Dictionary").toInt(), 1);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestStartup::emptyMainDatabaseIsSetUpAnewWithOneMessage()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(env.folder()));
    {
        QFile f(env.file("Vellumory.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    env.modal.expectBoxes(1);
    QVERIFY(env.start());
    QCOMPARE(env.modal.ofKind("caution").size(), 1);
    QCOMPARE(env.modal.records[0].message, QString("The database was empty and has been set up anew."));
    QVERIFY(env.modal.records[0].explanation.contains(env.file("Vellumory.db")));
    QCOMPARE(env.modal.dialogSpecs[0].paths, QStringList{env.file("Vellumory.db")});
    QCOMPARE(Globals::db->select("PRAGMA user_version").integer(0, "user_version"), 11);
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title) VALUES ('first')"));
    QVERIFY(Globals::vlm);

    env.modal.clear();
    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);
    QCOMPARE(Globals::db->selectValue("SELECT count(*) FROM Idea WHERE title='first'").toInt(), 1);
}

void TestStartup::busyDatabaseIsWaitedForBriefly_data()
{
    QTest::addColumn<bool>("atStart"); // else a write of the running program
    QTest::addColumn<int>("holdMs");
    // A long lock lasts until the test ends it, however long a loaded
    // machine takes to come to the locked database; the program's wait for
    // it is counted on the test's clock.
    QTest::newRow("start-up, brief lock") << true << 500;
    QTest::newRow("start-up, long lock") << true << kUntilKilled;
    QTest::newRow("write, brief lock") << false << 500;
    QTest::newRow("write, long lock") << false << kUntilKilled;
}

void TestStartup::busyDatabaseIsWaitedForBriefly()
{
    QFETCH(bool, atStart);
    QFETCH(int, holdMs);
    const bool brief = holdMs < 1000;
    TestEnv env;
    QVERIFY(env.start());
    const QString path = env.file("Vellumory.db");
    if (atStart)
        TestEnv::resetGlobals();
    const QByteArray before = fileHash(path);

    // Another process holds the database locked (a lock held until it is
    // killed goes with the test however the test ends).
    QProcess holder;
    fx::endsWithTheTest(holder);
    holder.start(VLM_WRITER_CHILD, {path, "--hold", QString::number(holdMs)});
    QVERIFY(holder.waitForStarted());
    QVERIFY2(fx::waitFor("the holder's word",
                         [&holder] { return holder.bytesAvailable() > 0 || holder.state() == QProcess::NotRunning; }),
             qPrintable(fx::childReport(holder)));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));

    // The wait for a long lock runs on the test's clock, which moves a tenth
    // of a second at each reading: it lasts two seconds on that clock,
    // however fast the machine goes.
    QList<qint64> readings;
    const auto realClock = qScopeGuard([] { Database::busyClock = nullptr; });
    if (!brief)
        Database::busyClock = [&readings] {
            readings << (readings.isEmpty() ? 0 : readings.last() + 100);
            return readings.last();
        };

    if (atStart) {
        if (!brief)
            env.modal.expectBoxes(1);
        QCOMPARE(env.start(), brief);
        if (brief) {
            QCOMPARE(env.modal.records.size(), 0);
            QVERIFY(Globals::vlm);
        } else {
            QCOMPARE(env.modal.messages(), QStringList{"Kann Datenbank nicht öffnen!"});
            QCOMPARE(env.modal.quitCount, 1);
        }
    } else {
        const bool written = Globals::db->exec("INSERT INTO Idea (title) VALUES ('typed')");
        QCOMPARE(written, brief);
        if (!brief)
            QVERIFY2(Globals::db->lastError().contains("locked"), qPrintable(Globals::db->lastError()));
    }
    if (!brief) {
        QVERIFY(!readings.isEmpty());
        QCOMPARE(readings.last() - readings.first(), 2000);
        holder.kill();
        QVERIFY(holder.waitForFinished());
        // The wait changed nothing in the file.
        QCOMPARE(fileHash(path), before);
    } else {
        QVERIFY2(fx::waitForEnd(holder), qPrintable(fx::childReport(holder)));
        QCOMPARE(holder.exitCode(), 0);
    }
}

void TestStartup::secondCopyOnSameDataFolderIsRefused()
{
    TestEnv env;
    // Both copies find each other's socket in a runtime folder of the test's.
    SocketFolder runtime;
    EnvFor runtimeVariable("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    ProgramRun first(env.dataHome(), QDir::tempPath(), runtime.path());
    QVERIFY(first.start(VLM_PROGRAM_CHILD, {"--no-tool"}));
    QVERIFY2(first.waitToSay("db is connected"), first.output().constData());
    QVERIFY(InstanceLock::isHeld(env.folder()));

    {
        InstanceLock second;
        env.modal.expectBoxes(1);
        QVERIFY(!second.claim(env.folder()));
        QVERIFY(!second.holds());
        QCOMPARE(env.modal.ofKind("caution").size(), 1);
        QCOMPARE(env.modal.records[0].message, QString("Vellumory is already running."));
    }
    // The running copy heard of it (and came to the front).
    QVERIFY2(first.waitToSay("Another copy was started on this data folder", kHeard), first.output().constData());

    // A copy on another data folder is allowed meanwhile.
    {
        QTemporaryDir otherHome;
        InstanceLock elsewhere;
        QVERIFY(elsewhere.claim(otherHome.path() + "/Vellumory"));
        QVERIFY(elsewhere.holds());
    }

    // A copy that was killed leaves nothing that keeps the next one out.
    first.process().kill();
    QVERIFY(first.process().waitForFinished());
    QVERIFY(QFile::exists(env.file(InstanceLock::lockFileName())));
    InstanceLock next;
    QVERIFY(next.claim(env.folder()));
    QVERIFY(next.holds());
    QVERIFY(InstanceLock::isHeld(env.folder()));
    QCOMPARE(env.modal.records.size(), 1);
}

void TestStartup::unwritableDataFolderIsToldAtOnce_data()
{
    // Each makes every write to the main database fail as a writer meets it;
    // the journal the engine makes beside the file is the first write to the
    // folder. Through a link into a folder that does not exist the journal
    // cannot be made by anyone, root included.
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only data folder") << "folder";
    QTest::newRow("read-only main database") << "main";
    QTest::newRow("journal that cannot be made") << "journal";
}

void TestStartup::unwritableDataFolderIsToldAtOnce()
{
    QFETCH(QString, kind);
    TestEnv env;
    QVERIFY(env.start());
    TestEnv::resetGlobals();
    QMap<QString, QByteArray> before;
    for (const QString& name : kDatabaseFiles)
        before[name] = fileHash(env.file(name));
    if (kind == "journal")
        QVERIFY(QFile::link(env.dataHome() + "/no such folder/journal", env.file("Vellumory.db-journal")));
    {
        std::optional<ModeFor> readOnly;
        if (kind == "folder")
            readOnly.emplace(env.folder(), 0555);
        else if (kind == "main")
            readOnly.emplace(env.file("Vellumory.db"), 0444);
        AsPlainUser plain;
        QVERIFY(plain.ok());
        env.log.clear();
        env.modal.expectBoxes(1);
        const bool started = env.start();
        TestEnv::resetGlobals();
        QVERIFY(!started);
    }
    QVERIFY(env.app->hasEnded());
    QCOMPARE(env.modal.quitCount, 1);
    // One box, then the end.
    QCOMPARE(env.modal.records.size(), 2);
    QCOMPARE(env.modal.records[0].kind, QString("caution"));
    QCOMPARE(env.modal.records[0].message, kUnwritable);
    QCOMPARE(env.modal.records[1].kind, QString("quit"));
    const QString explanation = env.modal.records[0].explanation;
    QVERIFY2(explanation.startsWith("Nothing could be stored in " + QDir::toNativeSeparators(env.folder()) + " ("),
             qPrintable(explanation));
    QVERIFY(env.log.contains("db is connected"));
    QCOMPARE(env.log.last(), QString("db-file or its folder can't be written: QUIT"));
    QVERIFY(!env.log.contains("Try to open dbs-file on disk"));
    for (const QString& name : kDatabaseFiles)
        QVERIFY2(fileHash(env.file(name)) == before[name], qPrintable(name));

    // Once the folder takes writes again, the start goes on as before.
    QFile::remove(env.file("Vellumory.db-journal"));
    env.modal.clear();
    QVERIFY(env.start());
    QCOMPARE(env.modal.records.size(), 0);
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title) VALUES ('stored')"));
}

void TestStartup::lockFileThatCannotBeCreatedIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only data folder") << "folder";
    // The lock file's name is a link into a folder that does not exist: no
    // one can create the file, root included.
    QTest::newRow("lock file that cannot be made") << "link";
}

void TestStartup::lockFileThatCannotBeCreatedIsReported()
{
    QFETCH(QString, kind);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.folder()));
    const QString lockFile = env.file(InstanceLock::lockFileName());
    if (kind == "link")
        QVERIFY(QFile::link(env.dataHome() + "/no such folder/lock", lockFile));
    {
        std::optional<ModeFor> readOnly;
        if (kind == "folder")
            readOnly.emplace(env.folder(), 0555);
        AsPlainUser plain;
        QVERIFY(plain.ok());
        InstanceLock lock;
        env.modal.expectBoxes(1);
        QVERIFY(!lock.claim(env.folder()));
        QVERIFY(!lock.holds());
    }
    QCOMPARE(env.modal.ofKind("caution").size(), 1);
    QCOMPARE(env.modal.records[0].message, kUnwritable);
    QVERIFY2(env.modal.records[0].explanation.startsWith("Nothing could be stored in " +
                                                         QDir::toNativeSeparators(env.folder()) + " ("),
             qPrintable(env.modal.records[0].explanation));
    QVERIFY(env.log.contains("Data folder can't be written: QUIT"));
    if (kind == "folder")
        QVERIFY(!QFileInfo::exists(lockFile));
    QVERIFY(!InstanceLock::isHeld(env.folder()));
}

void TestStartup::lockBoxesKeepTheirFolderWhole_data()
{
    QTest::addColumn<bool>("running"); // else the folder takes no file
    QTest::newRow("already running") << true;
    QTest::newRow("read-only folder") << false;
}

void TestStartup::lockBoxesKeepTheirFolderWhole()
{
    QFETCH(bool, running);
    TestEnv env;
    const QString folder = env.dataHome() + "/novel drafts - second/Vellumory";
    QVERIFY(QDir().mkpath(folder));
    InstanceLock first;
    if (running)
        QVERIFY(first.claim(folder));
    else
        QVERIFY(QFile::link(env.dataHome() + "/no such folder/lock", folder + "/" + InstanceLock::lockFileName()));
    InstanceLock second;
    env.modal.expectBoxes(1);
    QVERIFY(!second.claim(folder));
    QCOMPARE(env.modal.dialogSpecs.size(), 1);
    const MessageDialogSpec spec = env.modal.dialogSpecs[0];
    QCOMPARE(spec.message, running ? QString("Vellumory is already running.") : kUnwritable);
    // The box is told where the folder is in its text...
    const QString shown = QDir::toNativeSeparators(folder);
    QCOMPARE(spec.paths, QStringList{shown});
    QVERIFY2(spec.explanation.contains(shown), qPrintable(spec.explanation));
    // ...and keeps it whole: on one line where it fits (the test's folders
    // may be long), in a text that is the message as it is. It fits by the
    // box's own measure: with what is joined to it and the spare.
    // What is wrong with the box for a path, if anything; `fits` tells
    // whether the path fits a line of it by the box's own measure.
    const auto faultOf = [](const MessageDialogSpec& spec, const QString& path, bool& fits) -> QString {
        QMessageBox box;
        setUpMessageBox(box, spec);
        box.show();
        if (!QTest::qWaitForWindowExposed(&box))
            return QStringLiteral("the box was not shown");
        const auto* text = box.findChild<MessageText*>();
        if (!text)
            return QStringLiteral("the box has no text that keeps paths whole");
        if (text->text() != spec.explanation)
            return QStringLiteral("the box shows another text: ") + text->text();
        const int line = text->contentsRect().width() - 2 * text->margin();
        const qreal whole = text->wholeWidth(path);
        if (whole <= 0)
            return QStringLiteral("the box does not measure the path");
        fits = whole <= line;
        if (const QString fault = fx::pathLayoutFault(text->lines(), path, fits); !fault.isEmpty())
            return fault;
        // The box keeps room for its measure: never so narrow that the spare
        // alone keeps the path off a line.
        if (!fits && whole - MessageText::kSpare <= line)
            return QStringLiteral("%1 px needed, %2 px wide: %3").arg(whole).arg(line).arg(text->lines().join('|'));
        return {};
    };
    bool fits = false;
    const QString fault = faultOf(spec, shown, fits);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Whether a path fits a line, or misses it by the spare alone, turns on
    // the font's widths at the path's very length: the same box is tried with
    // folders of every length over a range, not only the one the temporary
    // folder gives. Where a folder one character longer no longer fits, the
    // last character is tried in every width the font has, so that the
    // widths tried lie closer together than the spare.
    QString longer = QStringLiteral("/home/writer");
    while (longer.size() < 200)
        longer += QStringLiteral("/novel drafts - second");
    QString lastCharacters;
    for (char c = '!'; c <= '~'; ++c)
        if (c != '/')
            lastCharacters += QLatin1Char(c);
    const auto tryFolder = [&](const QString& folder, bool& fits) {
        MessageDialogSpec tried = spec;
        tried.explanation.replace(shown, folder);
        tried.paths = {folder};
        const QString fault = faultOf(tried, folder, fits);
        return fault.isEmpty() ? fault : QStringLiteral("%1: %2").arg(folder, fault);
    };
    bool fitted = true;
    for (int length = 4; length <= longer.size(); ++length) {
        const QString fault = tryFolder(longer.left(length), fits);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (fitted && !fits)
            for (const QChar last : lastCharacters) {
                bool unused = false;
                const QString fault = tryFolder(longer.left(length - 1) + last, unused);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        fitted = fits;
    }
}

void TestStartup::lockFileTheWriterCannotWriteStillLocks()
{
    // A lock file that a run under another user left behind, which the
    // writer may read but not write: the lock is taken on it all the same.
    TestEnv env;
    QVERIFY(QDir().mkpath(env.folder()));
    const QString lockFile = env.file(InstanceLock::lockFileName());
    {
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4711\n");
    }
    ModeFor readOnly(lockFile, 0444);
    AsPlainUser plain;
    QVERIFY(plain.ok());
    InstanceLock lock;
    QVERIFY(lock.claim(env.folder()));
    QVERIFY(lock.holds());
    QVERIFY(InstanceLock::isHeld(env.folder()));
    QCOMPARE(env.modal.records.size(), 0);
}

void TestStartup::askingToFrontGoesThroughTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("runtimeSet");
    QTest::newRow("runtime folder set") << true;
    QTest::newRow("no runtime folder") << false;
}

void TestStartup::askingToFrontGoesThroughTheRuntimeFolder()
{
    QFETCH(bool, runtimeSet);
    TestEnv env;
    // A temporary folder of the test's own, so that no other program's
    // socket comes between.
    SocketFolder runtime, temp;
    EnvFor tmpdir("TMPDIR", temp.path().toUtf8());
    EnvFor variable("XDG_RUNTIME_DIR", runtimeSet ? runtime.path().toUtf8() : QByteArray());
    QCOMPARE(QDir::tempPath(), temp.path());
    const QString expected = runtimeSet ? runtime.path() : temp.path();
    QStringList made;
    {
        InstanceLock first;
        QSignalSpy asked(&first, &InstanceLock::otherCopyStarted);
        QVERIFY(first.claim(env.folder()));
        QVERIFY(first.holds());
        made = socketsIn(expected);
        QCOMPARE(made.size(), 1);
        QVERIFY(made[0].startsWith("vellumory-"));
        if (runtimeSet)
            QCOMPARE(socketsIn(temp.path()), QStringList());

        // A second copy on the same folder reaches the first through it.
        InstanceLock second;
        env.modal.expectBoxes(1);
        QVERIFY(!second.claim(env.folder()));
        QTRY_COMPARE(asked.count(), 1);
    }
    // The first copy takes its socket with it.
    QCOMPARE(socketsIn(expected), QStringList());
}

void TestStartup::filesAreTheWritersOwn_data()
{
    // The data folder is made by the lock in the program, by the database
    // set-up where no lock comes first.
    QTest::addColumn<bool>("lockFirst");
    QTest::newRow("the lock makes the folder") << true;
    QTest::newRow("the database set-up makes the folder") << false;
}

void TestStartup::filesAreTheWritersOwn()
{
    QFETCH(bool, lockFirst);
    // The usual umask, which lets everyone read what is made with it.
    const mode_t umaskBefore = ::umask(022);
    TestEnv env;
    {
        InstanceLock lock;
        if (lockFirst) {
            QVERIFY(lock.claim(env.folder()));
            QCOMPARE(modeOf(env.file(InstanceLock::lockFileName())), 0600);
        }
        QVERIFY(env.start());
        QCOMPARE(env.modal.records.size(), 0);
        QCOMPARE(modeOf(env.folder()), 0700);
        for (const QString& name : kDatabaseFiles)
            QVERIFY2(modeOf(env.file(name)) == 0600, qPrintable(name));
        // The journal of a write is the database's own.
        QVERIFY(Globals::db->begin());
        QVERIFY(Globals::db->exec("INSERT INTO Idea (title) VALUES ('private')"));
        QCOMPARE(modeOf(env.file("Vellumory.db-journal")), 0600);
        QVERIFY(Globals::db->commit());
    }
    TestEnv::resetGlobals();

    // What the owner set for existing files and the folder stays.
    QVERIFY(::chmod(QFile::encodeName(env.folder()).constData(), 0750) == 0);
    QVERIFY(::chmod(QFile::encodeName(env.file("Vellumory.db")).constData(), 0640) == 0);
    QVERIFY(::chmod(QFile::encodeName(env.file("UserDictionaryVLM.db")).constData(), 0644) == 0);
    QVERIFY(QFile::remove(env.file("SystemDictionaryVLM.db")));
    {
        InstanceLock lock;
        QVERIFY(lock.claim(env.folder()));
        QVERIFY(env.start());
    }
    QCOMPARE(modeOf(env.folder()), 0750);
    QCOMPARE(modeOf(env.file("Vellumory.db")), 0640);
    QCOMPARE(modeOf(env.file("UserDictionaryVLM.db")), 0644);
    QCOMPARE(modeOf(env.file("SystemDictionaryVLM.db")), 0600);
    ::umask(umaskBefore);
}

void TestStartup::otherStagingModeSetsNoKey()
{
    TestEnv env;
    QVERIFY(env.start());
    Globals::db.reset();
    Globals::gStaging = "DEVELOPMENT";
    App other;
    env.modal.expectBoxes(1);
    QVERIFY(!other.dbConnect());
    QCOMPARE(env.modal.messages(), QStringList{"Kann Datenbank nicht öffnen!"});
    QVERIFY(env.log.contains("Staging-Mode: DEVELOPMENT"));
}

void TestStartup::version10IsUpgradedKeepingRows()
{
    TestEnv env;
    QDir().mkpath(env.folder());
    {
        // What a version-10 database held: fewer tables and columns.
        Database old;
        QVERIFY(old.open(env.file("Vellumory.db"), Database::OpenMode::CreateIfMissing, Globals::DatabaseKey()));
        QVERIFY(old.execScript(R"(
            CREATE TABLE Idea (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, whatif TEXT,
                               currentproject INTEGER DEFAULT 0, GenreIDExternal INTEGER DEFAULT 0,
                               GenreIDInternal INTEGER DEFAULT 0, GenreGlobal INTEGER DEFAULT -1);
            CREATE TABLE Scenes (id INTEGER PRIMARY KEY AUTOINCREMENT,
                                 Idea_id INTEGER REFERENCES Idea(id) ON DELETE CASCADE,
                                 caption TEXT, Quadrants_id INTEGER, FiveCommandments_id INTEGER);
            CREATE TABLE Quadrants (id INTEGER PRIMARY KEY AUTOINCREMENT, quadrant TEXT);
            INSERT INTO Quadrants (id, quadrant) VALUES (1, 'an old text the writer never sees');
            INSERT INTO Idea (id, title, whatif, currentproject, GenreGlobal) VALUES (7, 'My novel', 'What if…', 1, 0);
            INSERT INTO Idea (id, title) VALUES (9, 'Second');
            INSERT INTO Scenes (Idea_id, caption, Quadrants_id, FiveCommandments_id) VALUES (7, 'Opening', 1, 1);
            PRAGMA user_version = 10;
        )"));
    }
    QVERIFY(env.start());
    QVERIFY(env.log.contains("db must be updated"));
    QCOMPARE(env.modal.records.size(), 0);
    Database& db = *Globals::db;
    QCOMPARE(db.select("PRAGMA user_version").integer(0, "user_version"), 11);
    const QueryResult ideas = db.select("SELECT id, title, whatif, currentproject FROM Idea ORDER BY id");
    QCOMPARE(ideas.size(), 2);
    QCOMPARE(ideas.integer(0, "id"), 7);
    QCOMPARE(ideas.text(0, "whatif"), QString("What if…"));
    QCOMPARE(db.select("SELECT caption FROM Scenes WHERE Idea_id=7").text(0, "caption"), QString("Opening"));
    // New columns and tables of the current schema exist, with their shipped rows.
    QVERIFY(columnsOf(db, "Idea").contains("GenreRealityID"));
    QVERIFY(columnsOf(db, "Scenes").contains("isFoolscap"));
    QCOMPARE(db.select("SELECT count(*) AS n FROM FiveCommandments").integer(0, "n"), 5);
    QCOMPARE(db.select("SELECT count(*) AS n FROM Quadrants").integer(0, "n"), 4);
    // Reference rows are the shipped ones, not the file's older texts.
    QVERIFY(db.select("SELECT quadrant FROM Quadrants WHERE id=1").text(0, "quadrant") !=
            QString("an old text the writer never sees"));
    QCOMPARE(db.select("SELECT count(*) AS n FROM SysSettings WHERE caption='SES_Formula'").integer(0, "n"), 1);
    QCOMPARE(Globals::vlm->CurrentProjectID, 7);
    // A second start finds nothing to do.
    env.log.clear();
    QVERIFY(env.start());
    QVERIFY(!env.log.contains("db must be updated"));
}

void TestStartup::scrambler_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << "";
    QTest::newRow("one") << "A";
    QTest::newRow("twelve") << "Vlm-Qx7&Rp2!";
    QTest::newRow("seventeen") << "abcdefghijklmnopa";
    QTest::newRow("umlaut") << "Größe";
}

void TestStartup::scrambler()
{
    QFETCH(QString, plain);
    MyFunctions mf;
    const QString scrambled = mf.EncryptF(plain);
    QCOMPARE(scrambled.size(), plain.size() * 3);
    QVERIFY(scrambled.isEmpty() || scrambled.contains(QRegularExpression("^[0-9]+$")));
    QCOMPARE(mf.DecryptF(scrambled), plain);
    if (plain.size() == 17) {
        // The first and the seventeenth character share the first key character.
        QCOMPARE(scrambled.mid(0, 3), scrambled.mid(48, 3));
    }
}

void TestStartup::databaseKeyIsTwelveCharacters()
{
    MyFunctions mf;
    QCOMPARE(mf.AddNull(7, 3), QString("007"));
    QCOMPARE(mf.AddNull(1234, 3), QString("1234"));
    QCOMPARE(mf.AddNull(42, 0), QString("42"));
    QCOMPARE(mf.DecryptF(VLM_DB_KEY_SCRAMBLED).size(), 12);
    QCOMPARE(mf.DecryptF(""), QString());
}

void TestStartup::stateObjectGenres_data()
{
    QTest::addColumn<int>("genreGlobal");
    QTest::addColumn<int>("globalId");
    QTest::addColumn<int>("supportiveId");
    QTest::addColumn<bool>("noData");
    QTest::newRow("none") << -1 << 0 << 0 << true;
    QTest::newRow("external global") << 0 << 3 << 7 << false;
    QTest::newRow("internal global") << 1 << 7 << 3 << false;
    QTest::newRow("unknown value") << 2 << 0 << 0 << false;
}

void TestStartup::stateObjectGenres()
{
    QFETCH(int, genreGlobal);
    QFETCH(int, globalId);
    QFETCH(int, supportiveId);
    QFETCH(bool, noData);
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QVERIFY(db.exec(
        "INSERT INTO Idea (title, currentproject, GenreIDExternal, GenreIDInternal, GenreGlobal, whatif, povIDTense)"
        " VALUES ('p', 1, 3, 7, ?, 'w', 4)",
        {genreGlobal}));
    Vellumory v;
    QCOMPARE(v.CurrentProjectID, db.lastInsertRowId());
    QCOMPARE(v.GenreIDXGlobal, genreGlobal);
    QCOMPARE(v.GenreIDGlobal, globalId);
    QCOMPARE(v.GenreIDSupportive, supportiveId);
    QCOMPARE(v.whatif, QString("w"));
    QCOMPARE(v.povIDTense, 4);
    const QString caption = [&](qint64 id) {
        return db.select("SELECT caption FROM ContentGenre WHERE id=?", {id}).text(0, "caption");
    }(globalId);
    if (noData) {
        QCOMPARE(v.GenreCaptionGlobal, QString("[No data]"));
        QCOMPARE(v.GenreValueSupportive, QString("[No data]"));
    } else {
        QCOMPARE(v.GenreCaptionGlobal, caption);
        if (globalId)
            QVERIFY(!v.GenreCaptionGlobal.isEmpty());
    }
    QCOMPARE(v.CurrentSceneID, 0);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestStartup::stateObjectWithoutCurrentProject()
{
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title, currentproject, GenreGlobal) VALUES ('p', 0, -1)"));
    Vellumory v;
    QCOMPARE(v.CurrentProjectID, 0);
    QCOMPARE(v.GenreIDXGlobal, 0);
    QCOMPARE(v.GenreCaptionGlobal, QString());
    QCOMPARE(Vellumory::SystemFamily("Debian GNU/Linux 12"), QString("Linux"));
    QCOMPARE(Vellumory::SystemFamily("MACOS 14.1"), QString("macOS"));
    QCOMPARE(Vellumory::SystemFamily("Haiku R1"), QString("Undetected"));
}

void TestStartup::stateObjectReplacementNotifies()
{
    TestEnv env;
    QVERIFY(env.start());
    QSignalSpy spy(Globals::events(), &GlobalsEvents::vlmReplaced);
    QSignalSpy changed(Globals::events(), &GlobalsEvents::vlmChanged);
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title, whatif, currentproject) VALUES ('A', 'a', 1)"));
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title, whatif) VALUES ('B', 'b')"));
    Globals::ReloadVlm();
    const qint64 a = Globals::vlm->CurrentProjectID;
    QVERIFY(a > 0);

    // Field by field: each change is told, nothing else moves.
    Globals::SetCurrentScene(5);
    Globals::SetCurrentTPPC(6);
    Globals::SetCurrentAvatar(7);
    Globals::ChangeVlm(&ProjectState::GenreTimeID, 3);
    QCOMPARE(changed.count(), 4);
    QVERIFY(changed.at(0).first().value<StateField>() == &ProjectState::CurrentSceneID);
    QVERIFY(changed.last().first().value<StateField>() == &ProjectState::GenreTimeID);
    QVERIFY(changed.last().first().value<StateField>() != &ProjectState::GenreTimeAvatar);
    QCOMPARE(Globals::vlm->GenreTimeID, 3);

    // Reread for the same project (a genre stored elsewhere): what the writer
    // chose below the project stays chosen.
    Globals::ReloadVlm();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(Globals::vlm->CurrentProjectID, a);
    QCOMPARE(Globals::vlm->CurrentSceneID, 5);
    QCOMPARE(Globals::vlm->CurrentTPPCId, 6);
    QCOMPARE(Globals::vlm->CurrentAvatarID, 7);

    // A project switch clears them.
    QVERIFY(Globals::vlm->dbUdateCurrentProject(a + 1));
    Globals::ReloadVlm();
    QCOMPARE(Globals::vlm->CurrentProjectID, a + 1);
    QCOMPARE(Globals::vlm->CurrentSceneID, 0);
    QCOMPARE(Globals::vlm->CurrentTPPCId, 0);
    QCOMPARE(Globals::vlm->CurrentAvatarID, 0);
}

void TestStartup::currentProjectUpdate_data()
{
    QTest::addColumn<int>("target"); // index into the three ideas, or a literal id when negative/huge
    QTest::addColumn<int>("expectedFlagged");
    QTest::newRow("second idea") << 1 << 1;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("minus one") << -1 << 0;
    QTest::newRow("vanished") << 99999 << 0;
}

void TestStartup::currentProjectUpdate()
{
    QFETCH(int, target);
    QFETCH(int, expectedFlagged);
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(db.exec("INSERT INTO Idea (title, currentproject) VALUES ('i', ?)", {i == 0 ? 1 : 0}));
        ids << db.lastInsertRowId();
    }
    const qint64 id = target == 1 ? ids[1] : target;
    const qint64 before = Globals::vlm->CurrentProjectID;
    QVERIFY(Globals::vlm->dbUdateCurrentProject(id));
    QCOMPARE(db.select("SELECT count(*) AS n FROM Idea WHERE currentproject=1").integer(0, "n"), expectedFlagged);
    if (expectedFlagged)
        QCOMPARE(db.select("SELECT id FROM Idea WHERE currentproject=1").integer(0, "id"), ids[1]);
    QCOMPARE(Globals::vlm->CurrentProjectID, before);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestStartup::msgPopChangedOnlyWithText()
{
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    QVERIFY(db.exec("INSERT INTO Idea (title, currentproject, popCoreNeedsDetermined) VALUES ('p', 1, '')"));
    auto v = std::make_shared<Vellumory>();
    v->MsgPOPChanged("m", "e", "popCoreNeedsDetermined");
    QCOMPARE(env.modal.records.size(), 0);
    QVERIFY(db.exec("UPDATE Idea SET popCoreNeedsDetermined='text'"));
    env.modal.expectBoxes(1);
    v->MsgPOPChanged("m", "e", "popCoreNeedsDetermined");
    QCOMPARE(env.modal.messages(), QStringList{"m"});
    v->CurrentProjectID = 0;
    v->MsgPOPChanged("m", "e", "popCoreNeedsDetermined");
    QCOMPARE(env.modal.records.size(), 1);
}

void TestStartup::deletingIdeaCascadesWithForeignKeysOn()
{
    TestEnv env;
    QVERIFY(env.start());
    Database& db = *Globals::db;
    auto addFamily = [&]() {
        VLM_CHECK(db.exec("INSERT INTO Idea (title) VALUES ('x')"));
        const qint64 idea = db.lastInsertRowId();
        VLM_CHECK(db.exec("INSERT INTO Scenes (Idea_id, caption) VALUES (?, 's')", {idea}));
        const qint64 scene = db.lastInsertRowId();
        VLM_CHECK(db.exec("INSERT INTO TPPC (Scenes_id) VALUES (?)", {scene}));
        VLM_CHECK(db.exec("INSERT INTO Avatar (Idea_id) VALUES (?)", {idea}));
        const qint64 avatar = db.lastInsertRowId();
        VLM_CHECK(db.exec("INSERT INTO AvatarArchetype (Avatar_id) VALUES (?)", {avatar}));
        return idea;
    };
    const qint64 a = addFamily();
    const qint64 b = addFamily();
    auto count = [&](const char* table) {
        return db.select(QString("SELECT count(*) AS n FROM %1").arg(table)).integer(0, "n");
    };
    QVERIFY(db.exec("PRAGMA FOREIGN_KEYS = ON;"));
    QVERIFY(db.exec("DELETE FROM Idea WHERE id=?", {a}));
    QVERIFY(db.exec("PRAGMA FOREIGN_KEYS = OFF;"));
    for (const char* t : {"Scenes", "TPPC", "Avatar", "AvatarArchetype"})
        QVERIFY2(count(t) == 1, t);
    // With enforcement off only the row itself goes.
    QVERIFY(db.exec("DELETE FROM Idea WHERE id=?", {b}));
    QCOMPARE(count("Scenes"), 1);
}

void TestStartup::uncaughtExceptionReport()
{
    TestEnv env;
    App app;
    env.modal.expectBoxes(1);
    try {
        throw AppError("broken");
    } catch (...) {
        QVERIFY(app.UnhandledException(std::current_exception()));
    }
    QCOMPARE(env.modal.quitCount, 1);
    const QString text = env.modal.messages().value(0);
    QVERIFY(text.startsWith("An error occurred. Stack: broken\n"));
    QVERIFY(text.count('\n') >= 2);
    QVERIFY2(text.contains("(main+"), qPrintable(text));

    env.modal.clear();
    env.modal.expectBoxes(1);
    try {
        throw 42;
    } catch (...) {
        app.UnhandledException(std::current_exception());
    }
    QCOMPARE(env.modal.messages(), QStringList{"An error occurred. Stack: "});
}

void TestStartup::alertReturnsTrueOnlyForAction()
{
    RecordingModal modal;
    modal.answers = {DialogButton::Action, DialogButton::Cancel, DialogButton::Alternate};
    QVERIFY(Globals::Alert("Delete?", "Really", "Delete"));
    QVERIFY(!Globals::Alert("Delete?", "Really", "Delete"));
    QVERIFY(!Globals::Alert("Delete?", "Really", "Delete"));
    QCOMPARE(modal.records[0].button, QString("Delete"));
    modal.expectBoxes(1);
    Globals::MsgBox("Something is missing!", "");
    QCOMPARE(modal.records[3].button, QString("OK"));

    // A question before a destructive step makes Cancel the default button
    // of the real box, so Return never destroys; a message keeps its OK.
    QVERIFY(modal.dialogSpecs[0].cancelIsDefault);
    QVERIFY(!modal.dialogSpecs[3].cancelIsDefault);
    QMessageBox question;
    QPushButton* action = setUpMessageBox(question, modal.dialogSpecs[0]);
    QCOMPARE(action->text(), QString("Delete"));
    QCOMPARE(question.defaultButton(), question.button(QMessageBox::Cancel));
    QMessageBox message;
    QPushButton* ok = setUpMessageBox(message, modal.dialogSpecs[3]);
    QCOMPARE(message.defaultButton(), ok);
}

void TestStartup::programStartsOffscreenAndCreatesFiles()
{
    QTemporaryDir home;
    SocketFolder runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("XDG_DATA_HOME", home.path());
    e.insert("XDG_RUNTIME_DIR", runtime.path());
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("VELLUMORY_EXIT_WHEN_SHOWN", "1");
    // The loader and Qt say which libraries and plugins they load.
    e.insert("LD_DEBUG", "files");
    e.insert("QT_DEBUG_PLUGINS", "1");
    p.setProcessEnvironment(e);
    fx::endsWithTheTest(p);
    p.start(VLM_APP_BINARY, {});
    QVERIFY2(fx::waitForEnd(p), qPrintable(fx::childReport(p)));
    QCOMPARE(p.exitCode(), 0);
    // The socket a second copy would ask through is gone with the program.
    QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    // The writer's folder and files are the writer's alone, whatever the umask.
    QCOMPARE(modeOf(home.path() + "/Vellumory"), 0700);
    for (const QString& name : kDatabaseFiles)
        QVERIFY2(modeOf(home.path() + "/Vellumory/" + name) == 0600, qPrintable(name));

    // Until its window is drawn the program loads neither the transfer
    // library (the update check loads it), nor the print support (its
    // printing module does), nor any image-format plugin.
    for (const QByteArray& line : p.readAllStandardError().split('\n')) {
        QVERIFY2(!line.contains("libcurl"), line.constData());
        QVERIFY2(!line.contains("PrintSupport") && !line.contains("vlm_print"), line.constData());
        QVERIFY2(!(line.contains("imageformats") && line.contains("loaded library")), line.constData());
    }
    // The printing module lies beside the program, where it looks first.
    QLibrary printing(QFileInfo(VLM_APP_BINARY).absolutePath() + "/vlm_print");
    QVERIFY2(printing.resolve("vlmPrintDocument"), qPrintable(printing.errorString()));
}

void TestStartup::signalEndsTheProgramAsQuit_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM (the session ends, a kill)") << int(SIGTERM);
    QTest::newRow("SIGHUP (the terminal is closed)") << int(SIGHUP);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
}

void TestStartup::signalEndsTheProgramAsQuit()
{
    QFETCH(int, sig);
    QTemporaryDir home, temp;
    SocketFolder runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString folder = home.path() + "/Vellumory";

    // The program with its start window.
    {
        ProgramRun run(home.path(), temp.path(), runtime.path());
        QVERIFY(run.start(VLM_PROGRAM_CHILD, {"--no-tool"}));
        QVERIFY2(run.waitToSay(kStartedUp), run.output().right(2000).constData());
        QVERIFY(run.signal(sig));
        QVERIFY2(run.endedCleanly(), run.output().right(2000).constData());
        QCOMPARE(fx::everythingIn(temp.path()), QStringList());
        QCOMPARE(fx::everythingIn(runtime.path()), QStringList());
        QVERIFY(!InstanceLock::isHeld(folder));
    }

    // The program with a tool window open, its pages shown, and a text typed
    // on a full disk that the field keeps; room was freed since, and only the
    // end tries the text again.
    ProgramRun run(home.path(), temp.path(), runtime.path());
    QVERIFY(run.start(VLM_PROGRAM_CHILD, {"--keep", " typed before the end"}));
    QVERIFY2(run.waitToSay(kReady), run.output().right(2000).constData());
    QVERIFY(!pageFilesIn(fx::everythingIn(temp.path())).isEmpty());
    QCOMPARE(socketsIn(runtime.path()).size(), 1);
    QCOMPARE(currentIdeaValue(folder, "oodWant").toString(), QString());
    QVERIFY(run.signal(sig));
    QVERIFY2(run.endedCleanly(), run.output().right(2000).constData());
    QCOMPARE(fx::everythingIn(temp.path()), QStringList());
    QCOMPARE(fx::everythingIn(runtime.path()), QStringList());
    QVERIFY(!InstanceLock::isHeld(folder));
    // The last try stored the text.
    QCOMPARE(currentIdeaValue(folder, "oodWant").toString(), QString(" typed before the end"));
}

void TestStartup::endFromOutsideLeavesNothing_data()
{
    QTest::addColumn<QByteArray>("command"); // to the program child
    QTest::addColumn<bool>("edited");        // a form edited, a text kept unstored
    // Nobody is there to answer a question (one asked would never be
    // answered and the program would not end).
    QTest::newRow("the session manager's Die, with edits") << QByteArray("die") << true;
    // Its close button is Quit, which with nothing edited asks nothing.
    QTest::newRow("the start window closed, nothing edited") << QByteArray("close") << false;
}

void TestStartup::endFromOutsideLeavesNothing()
{
    // The program with a tool window ends at once, its closing steps run and
    // nothing is left behind.
    QFETCH(QByteArray, command);
    QFETCH(bool, edited);
    QTemporaryDir home, temp;
    SocketFolder runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString folder = home.path() + "/Vellumory";
    ProgramRun run(home.path(), temp.path(), runtime.path());
    QVERIFY(run.start(VLM_PROGRAM_CHILD,
                      edited ? QStringList{"--keep", " typed before the end", "--edit"} : QStringList()));
    QVERIFY2(run.waitToSay(kReady), run.output().right(2000).constData());

    QVERIFY(run.process().write(command + '\n') == command.size() + 1);
    QVERIFY2(run.endedCleanly(), run.output().right(2000).constData());
    QCOMPARE(fx::everythingIn(temp.path()), QStringList());
    QCOMPARE(fx::everythingIn(runtime.path()), QStringList());
    QVERIFY(!InstanceLock::isHeld(folder));
    if (edited) {
        // The kept text had its last try; the form's edit went unasked, as
        // at a signal.
        QCOMPARE(currentIdeaValue(folder, "oodWant").toString(), QString(" typed before the end"));
        QCOMPARE(currentIdeaValue(folder, "title").toString(), QString("Harbour"));
    }
}

void TestStartup::signalIgnoredAtTheStartStaysIgnored_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGHUP (nohup, then the terminal closed)") << int(SIGHUP);
    QTest::newRow("SIGINT (a background job of a script)") << int(SIGINT);
}

void TestStartup::signalIgnoredAtTheStartStaysIgnored()
{
    QFETCH(int, sig);
    QTemporaryDir home, temp;
    SocketFolder runtime;
    ProgramRun run(home.path(), temp.path(), runtime.path());
    run.startIgnoring({sig});
    QVERIFY(run.start(VLM_PROGRAM_CHILD, {"--no-tool"}));
    QVERIFY2(run.waitToSay(kStartedUp), run.output().right(2000).constData());
    // The kernel's own record of what the process does with each signal.
    const auto signalMask = [&run](const QByteArray& field) {
        QFile status(QStringLiteral("/proc/%1/status").arg(run.process().processId()));
        if (!status.open(QIODevice::ReadOnly))
            return quint64(0);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().toULongLong(nullptr, 16);
        return quint64(0);
    };
    const auto bit = [](int s) { return quint64(1) << (s - 1); };
    QVERIFY(signalMask("SigIgn") & bit(sig));
    QVERIFY(signalMask("SigCgt") & bit(SIGTERM));
    // The ignored signal goes nowhere; the program runs on.
    QVERIFY(run.signal(sig));
    QTest::qWait(300);
    QCOMPARE(run.process().state(), QProcess::Running);
    QVERIFY(signalMask("SigIgn") & bit(sig));
    // SIGTERM ends it as Quit does.
    QVERIFY(run.signal(SIGTERM));
    QVERIFY2(run.endedCleanly(), run.output().right(2000).constData());
    QCOMPARE(fx::everythingIn(temp.path()), QStringList());
    QCOMPARE(fx::everythingIn(runtime.path()), QStringList());
}

void TestStartup::killedRunLeavesNothingAfterTheNext()
{
    QTemporaryDir home, otherHome, temp;
    SocketFolder runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // A copy on another data folder runs throughout with its pages shown.
    ProgramRun other(otherHome.path(), temp.path(), runtime.path());
    QVERIFY(other.start(VLM_PROGRAM_CHILD));
    QVERIFY2(other.waitToSay(kReady), other.output().right(2000).constData());
    const QMap<QString, QByteArray> othersTemp = contentsOf(temp.path());
    const QStringList othersRuntime = fx::everythingIn(runtime.path());
    QVERIFY(!pageFilesIn(othersTemp.keys()).isEmpty());

    // A run on the writer's data folder, killed with its pages shown.
    {
        ProgramRun killed(home.path(), temp.path(), runtime.path());
        QVERIFY(killed.start(VLM_PROGRAM_CHILD));
        QVERIFY2(killed.waitToSay(kReady), killed.output().right(2000).constData());
        killed.process().kill();
        QVERIFY(killed.process().waitForFinished());
    }
    QStringList left = fx::everythingIn(temp.path());
    for (const QString& path : othersTemp.keys())
        left.removeOne(path);
    QVERIFY2(!pageFilesIn(left).isEmpty(), qPrintable(left.join(", ")));

    // The next start on that data folder and its Quit.
    {
        ProgramRun next(home.path(), temp.path(), runtime.path());
        next.quitWhenShown();
        QVERIFY(next.start(VLM_APP_BINARY));
        QVERIFY2(next.endedCleanly(), next.output().right(2000).constData());
    }
    // Nothing of either is left, and the other copy's files are as they were.
    QCOMPARE(contentsOf(temp.path()), othersTemp);
    QCOMPARE(fx::everythingIn(runtime.path()), othersRuntime);

    // The other copy still has what it needs, and takes it with it.
    QVERIFY(other.process().state() == QProcess::Running);
    QVERIFY(other.signal(SIGTERM));
    QVERIFY(other.endedCleanly());
    QCOMPARE(fx::everythingIn(temp.path()), QStringList());
    QCOMPARE(fx::everythingIn(runtime.path()), QStringList());
}

void TestStartup::dataFolderIsLetGoAfterTheDatabasesClose()
{
    TestEnv env;
    env.app = std::make_unique<App>();
    QVERIFY(env.app->claimDataFolder());
    QVERIFY(env.app->Opening());
    // What a copy started at each moment of the end would find.
    const auto state = [&env] {
        const bool open = Globals::db->isOpen() || Globals::dbs->isOpen() || Globals::dbu->isOpen();
        return QStringLiteral("databases %1, data folder %2")
            .arg(open ? "open" : "closed", InstanceLock::isHeld(env.folder()) ? "taken" : "free");
    };
    QStringList seen;
    env.app->atClosing([&] { seen << "closing step: " + state(); });
    QVERIFY(env.app->dataFolderLock());
    connect(env.app->dataFolderLock(), &QObject::destroyed, this, [&] { seen << "folder let go: " + state(); });
    env.app->Closing();
    seen << "ended: " + state();
    QCOMPARE(seen, QStringList({"closing step: databases open, data folder taken",
                                "folder let go: databases closed, data folder free",
                                "ended: databases closed, data folder free"}));
}

void TestStartup::waitForALineEndsWhenTheChildHasSaidAll_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("line"); // one that the child never writes
    QTest::newRow("a reworded start-up line") << QStringList{"--no-tool"} << QByteArray("Try to open the dbu-file");
    QTest::newRow("with the Foolscap window open") << QStringList() << QByteArray("db connected");
}

void TestStartup::waitForALineEndsWhenTheChildHasSaidAll()
{
    // A line the child never writes ends the wait as soon as the child has
    // said what it had to say: by its own word, not at the net before the
    // time limit, and the child runs on.
    QFETCH(QStringList, args);
    QFETCH(QByteArray, line);
    QTemporaryDir home, temp;
    SocketFolder runtime;
    ProgramRun run(home.path(), temp.path(), runtime.path());
    QVERIFY(run.start(VLM_PROGRAM_CHILD, args));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Gave up waiting")));
    QVERIFY(!run.waitToSay(line));
    QVERIFY2(run.said(kReady) && run.said(kStartedUp), run.output().right(2000).constData());
    QCOMPARE(run.process().state(), QProcess::Running);
    QVERIFY(run.signal(SIGTERM));
    QVERIFY2(run.endedCleanly(), run.output().right(2000).constData());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
